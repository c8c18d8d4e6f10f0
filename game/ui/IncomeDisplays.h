#pragma once
// What a reward that changes the income refreshes on screen.

// The coin display's income per hour.
void RefreshIncomePerHour();
// The income-boost button stops calling for attention once the boost runs.
void StopBoostButtonParticle();
