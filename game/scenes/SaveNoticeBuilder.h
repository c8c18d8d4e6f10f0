#pragma once
// The strip along the bottom edge that says progress is not being saved (SaveNotice).

namespace vx {
class Transform;
}

void BuildSaveNotice(vx::Transform* canvas);
