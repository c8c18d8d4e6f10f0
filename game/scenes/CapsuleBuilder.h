#pragma once
// The capsules of the main screen: the button in the shop and the selection panel it opens.

class ButtonCapsules;
class UI_CapsuleSelection;
class UI_Main;
namespace vx {
class Transform;
}

ButtonCapsules* BuildCapsulesButton(vx::Transform* shop, UI_Main* main);
// The panel the main screen swaps with, on the in-flight screen's canvas.
UI_CapsuleSelection* BuildCapsuleSelection(vx::Transform* canvas, UI_Main* main);
