/*
 * Builds the shop's capsule button and the capsule selection panel as object trees and wires their
 * parts into the components that drive them. A tap on the shop button asks UI_Main to show the
 * selection, and the panel's close button asks it to hide it again. Both builders also store their
 * result on UI_Main, which must therefore not be null. The panel receives two model functions for
 * its list entries, and one entry is built here at once.
 */
#include "game/scenes/CapsuleBuilder.h"

#include <functional>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/content/ScreenIcons.h"
#include "game/localization/LangMgr.h"
#include "game/scenes/ScreenWidgets.h"
#include "game/widgets/BetterButton.h"
#include "game/ui/ButtonCapsules.h"
#include "game/ui/TutorialTexts.h"
#include "game/ui/UI_CapsuleButton.h"
#include "game/ui/UI_CapsuleSelection.h"
#include "game/ui/UI_Main.h"

namespace {

using namespace ScreenWidgets;
namespace Style = ScreenStyle;
using vx::Image;
using vx::RectTransform;

constexpr glm::vec4 kCapsuleBlue{0.26f, 0.36f, 0.72f, 1};
constexpr glm::vec4 kSelected{1.0f, 0.78f, 0.22f, 1};
constexpr glm::vec4 kLocked{0.22f, 0.25f, 0.40f, 1};
constexpr float kCell = 250;

// Adapts an action without arguments to the button's list of pointer callbacks; the event itself
// is dropped.
void OnClick(BetterButton* button, std::function<void()> action) {
    button->m_eventsOnClick.push_back(
        [action = std::move(action)](const vx::PointerEvent&) { action(); });
}

// One capsule of the list: its icon on a face that turns gold while it is on the rocket.
vx::GameObject* CapsuleButtonModel(vx::Transform* parent) {
    ButtonParts b = Button("CapsuleButton", parent, kCentre, {kCell, kCell}, {0, 0}, kCapsuleBlue);
    auto* entry = b.root->gameObject().AddComponent<UI_CapsuleButton>();
    entry->m_bg = b.face->GetComponent<Image>();
    entry->m_colorSelected = kSelected;
    entry->m_colorNotSelected = kCapsuleBlue;
    RectTransform* icon = Fixed("Icon", T(b.face), kCentre, {190, 190}, {0, 0});
    // The icon starts without a picture; the entry component holds the image so that one can be
    // set later.
    entry->m_image = AddIcon(icon, nullptr);
    entry->m_image->preserveAspect = true;
    // The click goes through a vx::Ref that is tested first, so an entry that no longer exists is
    // skipped.
    vx::Ref<UI_CapsuleButton> ref(entry);
    OnClick(b.button, [ref] {
        if (ref) ref->Apply();
    });
    return &b.root->gameObject();
}

// Takes a cell of the same size as a real entry, but has no UI_CapsuleButton and no click handler,
// so a tap on it selects nothing.
vx::GameObject* LockedModel(vx::Transform* parent) {
    RectTransform* root = Fixed("capsule-locked", parent, kCentre, {kCell, kCell}, {0, 0});
    // The root is the darker edge, at 0.7 of kLocked (red 0.22 becomes 0.154). The face over it
    // ends FaceLift above the bottom, which leaves a strip of the edge in view.
    AddRounded(root, kLocked * glm::vec4(0.7f, 0.7f, 0.7f, 1));
    RectTransform* face = Node("Face", T(root));
    face->Stretch(0, Style::FaceLift, 0, 0);
    AddRounded(face, kLocked);
    AddIcon(Fixed("Lock", T(face), kCentre, {120, 120}, {0, 0}), ScreenIcons::Lock(),
            glm::vec4(1, 1, 1, 0.55f));
    return &root->gameObject();
}

}  // namespace

ButtonCapsules* BuildCapsulesButton(vx::Transform* shop, UI_Main* main) {
    ButtonParts b = Button("capsules", shop, kBottom, {200, 200}, {0, 470}, kCapsuleBlue);
    auto* capsules = b.root->gameObject().AddComponent<ButtonCapsules>();
    AddIcon(Fixed("Glow", T(b.face), kCentre, {220, 220}, {0, 0}), ScreenIcons::Glow(),
            glm::vec4(0.6f, 0.8f, 1, 0.35f));
    capsules->m_capsuleImage = AddIcon(Fixed("Icon", T(b.face), kCentre, {160, 160}, {0, 4}),
                                       ScreenIcons::Capsule());
    capsules->m_capsuleImage->preserveAspect = true;
    DimWithButton(b, capsules->m_capsuleImage.Get());
    RectTransform* badge = Fixed("Badge", T(b.root), kTopRight, {70, 70}, {10, 10});
    AddImage(badge, Style::Red)->shape = Image::Shape::Circle;
    AddLabel(Stretched("BadgeText", T(badge)), "!", 50);
    // Starts hidden; the component holds the badge as m_notification to switch it.
    badge->gameObject().SetActive(false);
    capsules->m_notification = &badge->gameObject();
    vx::Ref<UI_Main> ref(main);
    OnClick(b.button, [ref] {
        if (ref) ref->ShowCapsuleSelection();
    });
    main->m_capsulesButton = capsules;
    return capsules;
}

UI_CapsuleSelection* BuildCapsuleSelection(vx::Transform* canvas, UI_Main* main) {
    RectTransform* root = Stretched("CapsuleSelection", canvas);
    auto* panel = root->gameObject().AddComponent<UI_CapsuleSelection>();
    // Only the card takes taps: a tap beside it reaches the flight's button, which closes the
    // panel first.
    RectTransform* content = Stretched("Content", T(root));
    // The alpha curves of both clips below drive this group, so the card and all it holds fade as
    // one.
    content->gameObject().AddComponent<vx::CanvasGroup>();
    RectTransform* card = Card("Card", T(content), kCentre, {960, 1240}, {0, 60});
    // A fully transparent image over the whole card that takes taps, so a tap between the card's
    // controls does not fall through to the flight.
    AddImage(Stretched("Catch", T(card)), glm::vec4(0), true);
    Label("Title", T(card), LangMgr::Instance().getWord(TutorialTexts::kCapsules), 80, kTop,
          {0, -46}, {600, 110});
    RectTransform* counter = Fixed("Counter", T(card), kTop, {220, 80}, {-300, -60});
    AddRounded(counter, glm::vec4(0, 0, 0, 0.35f), 40);
    panel->m_capsuleCounterText = AddLabel(Stretched("CapsuleCounterText", T(counter)), "0/0", 48,
                                           true, Style::Gold);
    ButtonParts close = Button("capsules-close", T(card), kTopRight, {110, 110}, {-30, -30},
                               Style::Red, "✕", 60);
    vx::Ref<UI_Main> ref(main);
    OnClick(close.button, [ref] {
        if (ref) ref->HideCapsuleSelection();
    });

    RectTransform* view = Node("List", T(card));
    // The insets run left, bottom, right, top. On the 960 by 1240 card they leave a view of 900 by
    // 1020, with 180 free at the top for the title, the counter and the close button.
    view->Stretch(30, 40, 30, 180);
    AddImage(view, glm::vec4(0, 0, 0, 0.22f));
    auto* scroll = view->gameObject().AddComponent<vx::ScrollView>();
    RectTransform* list = Node("Capsules", T(view));
    // Anchored along the view's top edge with the pivot there too, so the list grows downwards as
    // its height is raised. A width delta of 0 keeps it as wide as the view.
    list->SetAnchors({0, 1}, {1, 1});
    list->pivot = {0.5f, 1.0f};
    list->sizeDelta = {0, 0};
    scroll->content = list;
    panel->m_scrollRect = scroll;
    panel->m_buttonParent = list;
    panel->m_cellSize = kCell;
    panel->m_buttonModel = CapsuleButtonModel;
    panel->m_lockedModel = LockedModel;
    // Made by the same function the panel gets as m_buttonModel, but created right away and kept
    // in a field of its own.
    vx::GameObject* exclusive = CapsuleButtonModel(T(list));
    exclusive->SetName("ExclusiveCapsule");
    panel->m_exclusiveButton = exclusive->GetComponent<UI_CapsuleButton>();

    auto* animator = root->gameObject().AddComponent<vx::AnimationPlayer>();
    // The scale curves act on the card alone, the alpha curves on all of Content. On appearing,
    // the card grows from 0.6 past its size to 1.05 at 0.18 s and settles at 1 by 0.26 s; it is
    // already opaque at 0.12 s.
    auto appear = ScaleClip("CapsulesAppear", "Content/Card", {{0, 0.6f}, {0.18f, 1.05f}, {0.26f, 1}});
    appear->SetFloatCurve("Content", "CanvasGroup.alpha", Keys({{0, 0}, {0.12f, 1}}));
    auto disappear = ScaleClip("CapsulesDisappear", "Content/Card", {{0, 1}, {0.16f, 0.7f}});
    disappear->SetFloatCurve("Content", "CanvasGroup.alpha", Keys({{0, 1}, {0.16f, 0}}));
    animator->AddClip(appear);
    animator->AddClip(disappear);
    panel->m_content = &content->gameObject();
    panel->m_animator = animator;
    // These strings repeat the names given to the clips above, so the two must change together.
    panel->m_appearClip = "CapsulesAppear";
    panel->m_disappearClip = "CapsulesDisappear";
    // Only Content is switched off. The panel component and its animation player sit on the root,
    // which stays active, so the panel can still be driven while it is hidden.
    content->gameObject().SetActive(false);
    main->m_capsuleSelection = panel;
    return panel;
}
