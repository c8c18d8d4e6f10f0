#pragma once
// How every popup is built, so all of them look and move alike: the popup's node under a screen's
// popup node, its hidden content with a dim that swallows taps, a card that pops in and out with
// the same two clips, an optional title and close control, and the small pieces popups share.
//
// Adding a popup: its type in the list in game/ui/Popup.h, its class in game/ui/, a builder that
// calls MakePopup and fills the card, and one line in the list of PopupCatalogue.cpp naming the
// screen it opens on.

#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/ScreenWidgets.h"
#include "game/widgets/BetterButton.h"
#include "game/ui/Popup.h"

namespace vx {
class Text;
class Transform;
}  // namespace vx

struct PopupLook {
    glm::vec2 cardSize{860, 960};
    std::string_view title;    // empty: no title
    bool closeControl = true;  // the ✕ button "close" in the card's corner
    float titleMargin = 200;   // the title's box is the card's width less this
};

struct PopupParts {
    vx::RectTransform* root = nullptr;     // the popup's node: the popup and its animator
    vx::RectTransform* content = nullptr;  // shown while the popup is open
    vx::RectTransform* dim = nullptr;      // the full-screen dim around the card
    vx::RectTransform* card = nullptr;     // the face to fill
};

// Gives the popup on `root` its type, content, card and clips.
PopupParts FramePopup(Popup& popup, vx::RectTransform& root, Popup::Type type,
                      const PopupLook& look);

// A popup of class P named `name` (its node's name) under a screen's popup node.
template <class P>
P* MakePopup(vx::Transform* parent, const char* name, Popup::Type type, const PopupLook& look,
             PopupParts& parts) {
    vx::RectTransform* root = ScreenWidgets::Stretched(name, parent);
    P* popup = root->gameObject().AddComponent<P>();
    parts = FramePopup(*popup, *root, type, look);
    return popup;
}

// A popup that shows nothing of its own: a content node is all the popup's start-up step asks for.
template <class P>
P* MakeBarePopup(vx::Transform* parent, const char* name, Popup::Type type) {
    vx::RectTransform* root = ScreenWidgets::Stretched(name, parent);
    P* popup = root->gameObject().AddComponent<P>();
    popup->m_type = type;
    popup->m_content = &ScreenWidgets::Stretched("Content", &root->transform())->gameObject();
    return popup;
}

namespace PopupPieces {

// Calls a member of the popup on a click while the popup exists (a button may outlive a popup
// being unloaded).
template <class P>
void OnClick(const ScreenWidgets::ButtonParts& b, P* popup, void (P::*action)()) {
    vx::Ref<P> self(popup);
    b.button->OnClick.Add([self, action] {
        if (P* p = self.Get()) (p->*action)();
    });
}

// A button that closes the top popup of its screen.
ScreenWidgets::ButtonParts ClosingButton(vx::Transform* parent, const char* name, glm::vec2 anchor,
                                         glm::vec2 size, glm::vec2 position, glm::vec4 color,
                                         std::string_view caption = {}, float captionSize = 64.0f);
// One of a card's alternative contents (before and after a reward).
vx::RectTransform* Part(vx::RectTransform* card, const char* name, bool shown);
// Wrapped body text under the title.
vx::Text* Body(vx::Transform* parent, std::string_view text, float y, glm::vec2 box = {760, 180},
               float size = 48, bool bold = false, glm::vec4 color = ScreenStyle::White);
// The big reward button "watch": the video icon and a caption.
ScreenWidgets::ButtonParts WatchButton(vx::Transform* parent, std::string_view caption, float y);
// A picture in a soft halo at the top of a card.
void Emblem(vx::RectTransform* card, const vx::TexturePtr& icon, glm::vec4 halo, float y,
            glm::vec4 tint = ScreenStyle::White);

}  // namespace PopupPieces
