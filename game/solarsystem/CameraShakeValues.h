#pragma once
// How hard and how long the world camera shakes (a boost's rank, an effect's blast).

struct CameraShakeValues {
    float Power = 0;  // largest camera offset on each axis, world units
    float Time = 0;   // seconds
    CameraShakeValues() = default;
    CameraShakeValues(float power, float time) : Power(power), Time(time) {}
};
