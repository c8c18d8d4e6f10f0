#pragma once
// The capsules of the main screen: the button in the shop and the selection panel it opens.

class ButtonCapsules;
class UI_CapsuleSelection;
class UI_Main;
namespace vx {
class Transform;
}

ButtonCapsules* BuildCapsulesButton(vx::Transform* shop, UI_Main* main);
// Under the main screen's root, beside its sliding content (the panel swaps with it).
UI_CapsuleSelection* BuildCapsuleSelection(vx::Transform* mainRoot, UI_Main* main);
