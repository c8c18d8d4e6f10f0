#pragma once
// The services' keys of the automation snapshot.

void RegisterServicesSnapshot();
