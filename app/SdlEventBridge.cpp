/*
 * Passes each SDL event of the frame, in order, to vx::Input.
 */
#include "app/SdlEventBridge.h"

#include "engine/input/Input.h"
#include "engine/render/WindowEvents.h"

void SdlEventBridge::BeginFrame() {
    for (const SDL_Event& e : vx::WindowEvents::FrameEvents()) vx::Input::HandleSdlEvent(e);
}
