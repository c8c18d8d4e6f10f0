/*
 * Builds the frame that popups share and the pieces they put on it. FramePopup lays out a dimmed
 * backdrop and a card, makes the two clips and stores them in the Popup, which plays them from
 * there; the caller then fills the returned card. The PopupPieces helpers add common parts such as
 * closing buttons and emblems.
 */
#include "game/scenes/PopupBuilder.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ScreenIcons.h"
#include "game/ui/PopupButtons.h"

using namespace ScreenWidgets;
namespace Style = ScreenStyle;
using vx::RectTransform;
using vx::Text;
using vx::Transform;

namespace {

}  // namespace

// The clips' paths start at root, where the player is added, so the names Content and Card must
// stay as they are.
PopupParts FramePopup(Popup& popup, RectTransform& root, Popup::Type type, const PopupLook& look) {
    PopupParts f;
    f.root = &root;
    popup.m_type = type;
    f.content = Stretched("Content", T(&root));
    // The alpha curves act on this group, which fades backdrop and card together, while the scale
    // curves move the card alone.
    f.content->gameObject().AddComponent<vx::CanvasGroup>();
    f.dim = Stretched("Dim", T(f.content));
    AddImage(f.dim, Style::Dim, true);
    f.card = Card("Card", T(f.content), kCentre, look.cardSize, {0, 40});
    if (!look.title.empty())
        Label("Title", T(f.card), look.title, 76, kTop, {0, -44},
              {look.cardSize.x - look.titleMargin, 110});
    // Without this button the popup must bring its own way to close. The autoplayer in GameRun
    // also looks for the name "close".
    if (look.closeControl)
        PopupPieces::ClosingButton(T(f.card), "close", kTopRight, {110, 110}, {-30, -30},
                                   Style::Red, "✕", 60);
    auto* animator = root.gameObject().AddComponent<vx::AnimationPlayer>();
    auto appear =
        ScaleClip("PopupAppear", "Content/Card", {{0, 0.55f}, {0.16f, 1.06f}, {0.24f, 1}});
    appear->SetFloatCurve("Content", "CanvasGroup.alpha", Keys({{0, 0}, {0.12f, 1}}));
    // Scale and alpha both end at 0.14 s, so the card is fully faded when it stops shrinking.
    auto disappear = ScaleClip("PopupDisappear", "Content/Card", {{0, 1}, {0.14f, 0.7f}});
    disappear->SetFloatCurve("Content", "CanvasGroup.alpha", Keys({{0, 1}, {0.14f, 0}}));
    popup.m_content = &f.content->gameObject();
    popup.m_animator = animator;
    popup.m_appearAnimation = appear;
    popup.m_disappearAnimation = disappear;
    return f;
}

namespace PopupPieces {

ButtonParts ClosingButton(Transform* parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                          glm::vec2 position, glm::vec4 color, std::string_view caption,
                          float captionSize) {
    ButtonParts b = Button(name, parent, anchor, size, position, color, caption, captionSize);
    b.root->gameObject().AddComponent<PopupCloseButton>();
    return b;
}

// Makes a layer as large as the card, so that a popup can stack several and show one at a time.
RectTransform* Part(RectTransform* card, const char* name, bool shown) {
    RectTransform* rt = Stretched(name, T(card));
    rt->gameObject().SetActive(shown);
    return rt;
}

Text* Body(Transform* parent, std::string_view text, float y, glm::vec2 box, float size, bool bold,
           glm::vec4 color) {
    Text* t = Label("Body", parent, text, size, kTop, {0, y}, box, bold, color);
    t->wrap = true;
    t->lineSpacing = 1.2f;
    return t;
}

ButtonParts WatchButton(Transform* parent, std::string_view caption, float y) {
    ButtonParts b = Button("watch", parent, kBottom, {640, 180}, {0, y}, Style::Green, caption, 70);
    // Moves the caption right to make room for the icon on the left.
    b.label->transform().SetLocalPosition({50, 0, 0});
    DimWithButton(b, AddIcon(Fixed("VideoIcon", T(b.face), {0, 0.5f}, {110, 110}, {120, 0}),
                             ScreenIcons::Video()));
    return b;
}

void Emblem(RectTransform* card, const vx::TexturePtr& icon, glm::vec4 halo, float y,
            glm::vec4 tint) {
    // The halo is 380 high and the icon 200, so raising the halo by half the difference, 90, gives
    // both the same centre, 100 below y.
    AddIcon(Fixed("Halo", T(card), kTop, {380, 380}, {0, y + 90}), ScreenIcons::Glow(), halo);
    AddIcon(Fixed("Emblem", T(card), kTop, {200, 200}, {0, y}), icon, tint);
}

}  // namespace PopupPieces
