#pragma once
// The popups of the services, built into a screen's popup node (scene data of the popups: their
// cards, contents, buttons and clips).

namespace vx {
class Transform;
}

// Settings, level-up, income boost, ad failed, voyager message, capsule found, quit dialog,
// notification prompt and help: the popups that open anywhere.
void BuildGenericServicePopups(vx::Transform* parent);
// Lost astronauts and hospital: the popups of the in-flight screen.
void BuildIngameServicePopups(vx::Transform* parent);
