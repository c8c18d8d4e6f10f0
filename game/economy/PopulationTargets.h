#pragma once
// The total population each rank needs.

class PopulationTargets {
public:
    static inline const float BaseTarget = 2.0f;
    static inline const float Exponent = 1.9f;
    static inline const float TargetOnLastSolarSystem = 50000.0f - 2.0f;

    static int GetPopulationTargetAtIndex(int index);
    // The target of the rank after the current one.
    static int PopulationTarget();
};
