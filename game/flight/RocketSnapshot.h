#pragma once
// Adds the rocket's keys to the automation snapshot's "game" object ("altitude" and the
// rocket's placement and speed). Call once at start-up.

void RegisterRocketSnapshot();
