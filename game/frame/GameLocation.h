#pragma once
// Which scene an Initializer stands in, and how a scene change is shown.

enum class GameLocation : int { Galaxy = 0, SolarSystem = 1, Initializer = 2 };

enum class LoadingStyle : int { Instant = 0, LoadingScreen = 1 };
