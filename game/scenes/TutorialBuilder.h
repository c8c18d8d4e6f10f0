#pragma once
// The tutorial's interface: the view on the shared screen (banner, finger, hints, welcome panel,
// galaxy hint) and the tap marker on the in-flight screen, which follows a world object.

class TutorialView;
class TutorialIndicators;
namespace vx {
class Transform;
}

TutorialView* BuildTutorialView(vx::Transform* canvas);
TutorialIndicators* BuildTapMarker(vx::Transform* canvas);
