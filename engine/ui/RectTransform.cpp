/*
 * Turns anchors, sizes, pivots and transforms into placements on the canvas, and maps points
 * between an element's local space and canvas space. PlacementOf gathers the ancestors up to the
 * root canvas, and PlaceChild then fits each into its parent's rectangle while multiplying the
 * matrices. Nothing is cached, so each call walks the whole chain and reflects the current values.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"

namespace vx {

glm::vec2 UiPlacement::ToCanvas(glm::vec2 local) const {
    return glm::vec2(toCanvas * glm::vec3(local, 1.0f));
}

bool UiPlacement::ToLocal(glm::vec2 canvas, glm::vec2& local) const {
    const float det = glm::determinant(glm::mat2(toCanvas));
    // A zero scale on either axis flattens the element and leaves no inverse; local is then not
    // written.
    if (std::fabs(det) < 1e-12f) return false;
    local = glm::vec2(glm::inverse(toCanvas) * glm::vec3(canvas, 1.0f));
    return true;
}

UiRect UiPlacement::CanvasBounds() const {
    const UiRect r = LocalRect();
    // All four corners are needed, since a turn can make any of them the extreme one. A 2 by 2
    // square turned 45 degrees about its centre has bounds of about 1.41 each way.
    const glm::vec2 c[4] = {ToCanvas(r.min), ToCanvas({r.max.x, r.min.y}), ToCanvas(r.max),
                            ToCanvas({r.min.x, r.max.y})};
    UiRect out{c[0], c[0]};
    for (const auto& p : c) {
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

bool UiPlacement::IsTranslationOnly() const {
    // Only the turn and scale part is compared with the identity; the offset may be anything.
    return std::fabs(toCanvas[0][0] - 1.0f) < 1e-5f && std::fabs(toCanvas[1][1] - 1.0f) < 1e-5f &&
           std::fabs(toCanvas[0][1]) < 1e-5f && std::fabs(toCanvas[1][0]) < 1e-5f;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    return glm::vec2(transform().LocalPosition());
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    const glm::vec3 old = transform().LocalPosition();
    // Layout works in x and y alone, so the depth is kept.
    transform().SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::SetFixed(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    // The anchors span the parent, so the insets are taken off its size: in a parent 100 wide,
    // left 10 and right 20 give -30, a width of 70.
    sizeDelta = {-(left + right), -(bottom + top)};
    // The inset rectangle's pivot point, relative to the anchors' pivot point.
    const glm::vec2 offMin{left, bottom}, offMax{-right, -top};
    // Uses the pivot as it is now, so set the pivot before calling this. With the insets above and
    // a pivot of 0.5 the x position is -5: the centre lies at 45 instead of 50.
    SetAnchoredPosition(offMin + (offMax - offMin) * pivot);
}

UiPlacement RectTransform::PlaceChild(const RectTransform* rt, const Transform& t,
                                      const UiPlacement& parent) {
    // An object without a RectTransform is transparent to layout: its children are placed in the
    // grandparent's rectangle and its own transform is ignored.
    if (!rt) return parent;
    const UiRect pr = parent.LocalRect();
    const glm::vec2 aMin = pr.min + rt->anchorMin * parent.size;
    const glm::vec2 aMax = pr.min + rt->anchorMax * parent.size;
    UiPlacement out;
    // Insets larger than the parent give an empty rectangle, not a negative size.
    out.size = glm::max(glm::vec2(0.0f), (aMax - aMin) + rt->sizeDelta);
    out.pivot = rt->pivot;
    const glm::vec2 pos = aMin + (aMax - aMin) * rt->pivot + glm::vec2(t.LocalPosition());

    // Only the turn about the screen axis matters on a flat canvas.
    const glm::vec3 xAxis = t.LocalRotation() * glm::vec3(1, 0, 0);
    // Most elements are not turned: their x axis lies on +x, the angle is a zero (of y's sign)
    // and its cosine and sine are 1 and that zero, without the trigonometry.
    float c = 1.0f, s = xAxis.y;
    // The sign of x matters: a half turn also has y at zero but points along -x, and must take the
    // trigonometry.
    if (!(xAxis.y == 0.0f && xAxis.x > 0.0f)) {
        const float angle = std::atan2(xAxis.y, xAxis.x);
        c = std::cos(angle);
        s = std::sin(angle);
    }
    const glm::vec3 scale = t.LocalScale();
    glm::mat3 local(1.0f);
    // The columns hold the turned axes, each multiplied by its own scale, so scaling happens
    // before turning.
    local[0] = glm::vec3(c * scale.x, s * scale.x, 0);
    local[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
    local[2] = glm::vec3(pos, 1);
    out.toCanvas = parent.toCanvas * local;
    return out;
}

UiPlacement PlacementOf(const GameObject& obj) {
    // Collect the chain up to the canvas root, then place top-down.
    std::vector<const GameObject*> chain;
    const GameObject* root = nullptr;
    for (const Transform* t = &obj.transform(); t; t = t->Parent()) {
        const GameObject& go = t->gameObject();
        if (Canvas* c = go.GetComponent<Canvas>(); c && c->IsRoot()) {
            root = &go;
            break;
        }
        chain.push_back(&go);
    }
    // If the walk met no root canvas, the topmost ancestor is placed directly in the root
    // placement.
    UiPlacement p = Canvas::RootPlacement();
    if (root == &obj) return p;
    // The chain was collected from the object upwards, so it is read in reverse to have each
    // parent placed before its child.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = RectTransform::PlaceChild((*it)->GetComponent<RectTransform>(), (*it)->transform(), p);
    return p;
}

UiPlacement RectTransform::Placement() const {
    return PlacementOf(gameObject());
}

glm::vec2 RectTransform::CanvasCenter() const {
    const UiPlacement p = Placement();
    // The centre of the rectangle, which differs from the element's position unless the pivot is
    // 0.5 on both axes.
    return p.ToCanvas(p.LocalRect().Center());
}

glm::vec2 RectTransform::ScreenCenter() const {
    return Canvas::CanvasToScreen(CanvasCenter());
}

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    return go->AddComponent<RectTransform>();
}

}  // namespace vx
