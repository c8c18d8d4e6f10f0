#pragma once
// The scene's input singleton; it holds nothing of its own, its presence marks a scene that
// takes input.

#include "engine/core/SingletonBehaviour.h"

class InputManager : public vx::SingletonBehaviour<InputManager> {};
