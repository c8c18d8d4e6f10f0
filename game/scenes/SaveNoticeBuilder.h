#pragma once
// The strip under the top bar that says progress is not being saved (SaveNotice).

namespace vx {
class Transform;
}

void BuildSaveNotice(vx::Transform* canvas);
