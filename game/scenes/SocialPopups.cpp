/*
 * Builds the achievements and leaderboards popups and the unlock toast as node trees, and hands
 * the nodes that change later to the component of each tree. The popups start from MakePopup,
 * whose card becomes the parent of the rows; a row's place follows from its index and a fixed
 * step. The popup texts set here are the starting state, with nothing unlocked and no records. The
 * toast needs no parent, because it makes its own canvas.
 */
#include "game/scenes/SocialPopups.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ScreenIcons.h"
#include "game/scenes/CanvasOrders.h"
#include "game/scenes/PopupBuilder.h"
#include "game/scenes/ScreenWidgets.h"
#include "game/services/AchievementTexts.h"
#include "game/ui/AchievementToast.h"
#include "game/ui/Popup_Achievements.h"

namespace {

using namespace ScreenWidgets;
namespace Style = ScreenStyle;
using vx::RectTransform;
using vx::Text;

const glm::vec4 kSoft{0.80f, 0.85f, 1.0f, 1.0f};
// Black at 28% alpha, so a row darkens the card under it instead of bringing a colour of its own.
const glm::vec4 kGlass{0, 0, 0, 0.28f};

constexpr float kRowWidth = 880;
constexpr float kRowHeight = 118;
// Counted from top edge to top edge, so rows 118 high are 10 units apart. With ten rows the last
// one starts at -220 - 9 * 128 = -1372 and ends at -1490, inside the card's 1560; an eleventh
// would need a taller card.
constexpr float kRowStep = 128;

// A one-line label that shrinks to its box instead of running out of it.
Text* Fitted(const char* name, vx::Transform* parent, std::string_view text, float size,
             glm::vec2 anchor, glm::vec2 position, glm::vec2 box, bool bold, glm::vec4 color,
             vx::TextAnchor alignment) {
    Text* t = Label(name, parent, text, size, anchor, position, box, bold, color);
    t->wrap = false;
    // With wrapping off, a long text can only get smaller: a size of 40 may drop to 24, the 60%
    // floor, and no further.
    t->bestFit = true;
    t->minSize = size * 0.6f;
    t->maxSize = size;
    t->alignment = alignment;
    return t;
}

}  // namespace

void BuildAchievements(vx::Transform* parent) {
    PopupParts f;
    auto* popup = MakePopup<Popup_Achievements>(parent, "AchievementsPopup", Popup::Type::Achievements,
                                                {.cardSize = {960, 1560}, .title = "成就"}, f);
    popup->m_summary = Label("Summary", T(f.card), "0 / 10 已解锁", 40, kTop, {0, -150}, {700, 60},
                             false, kSoft);
    for (int i = 0; i < AchievementIDs::Count; ++i) {
        // Texts, platform IDs and the popup's rows are read at one index, so the three must keep
        // the same order.
        const AchievementText& text = kAchievementTexts[std::size_t(i)];
        const std::string rowName = "Achievement" + std::string(AchievementIDs::PlatformIDs[std::size_t(i)]);
        RectTransform* row = Fixed(rowName.c_str(), T(f.card), kTop, {kRowWidth, kRowHeight},
                                   {0, -220 - i * kRowStep});
        Popup_Achievements::Row& r = popup->m_rows[std::size_t(i)];
        r.back = AddRounded(row, kGlass, 28);
        RectTransform* badge = Fixed("Badge", T(row), {0, 0.5f}, {84, 84}, {24, 0}, {0, 0.5f});
        r.trophy = AddIcon(Fixed("Trophy", T(badge), {0.5f, 0.5f}, {84, 84}, {0, 0}), ScreenIcons::Trophy(),
                           Style::Gold);
        r.lock = AddIcon(Fixed("Lock", T(badge), {0.5f, 0.5f}, {70, 70}, {0, 0}), ScreenIcons::Lock(),
                         Style::DisabledInk);
        // Trophy and lock share the centre of the badge, so one of them has to be hidden; a new
        // row starts locked.
        r.trophy->gameObject().SetActive(false);
        r.name = Fitted("Name", T(row), text.name, 40, kTopLeft, {130, -10}, {420, 54}, true,
                        Style::White, vx::TextAnchor::MiddleLeft);
        // Pinned to the right edge with a margin of 24, the date covers x 556 to 856 of the row,
        // while the name ends at 130 + 420 = 550. Widening either box by more than 6 makes them
        // overlap.
        r.date = Fitted("Date", T(row), "未解锁", 26, kTopRight, {-24, -14}, {300, 46}, false, kSoft,
                        vx::TextAnchor::MiddleRight);
        r.description = Fitted("Description", T(row), text.description, 30, kTopLeft, {130, -64},
                               {726, 46}, false, kSoft, vx::TextAnchor::MiddleLeft);
    }
}

void BuildLeaderboards(vx::Transform* parent) {
    PopupParts f;
    auto* popup = MakePopup<Popup_Leaderboards>(parent, "LeaderboardsPopup", Popup::Type::Leaderboards,
                                                {.cardSize = {880, 900}, .title = "排行榜"}, f);
    PopupPieces::Emblem(f.card, ScreenIcons::Trophy(), {1, 0.85f, 0.3f, 0.55f}, -190, Style::Gold);
    for (int i = 0; i < LeaderboardID::Count; ++i) {
        const std::string rowName = "Leaderboard" + std::string(LeaderboardID::PlatformIDs[std::size_t(i)]);
        // A step of 146 leaves 16 between rows 130 high. A third row ends at -400 - 2 * 146 - 130
        // = -822, within the card's 900; a fourth would not fit.
        RectTransform* row = Fixed(rowName.c_str(), T(f.card), kTop, {760, 130}, {0, -400 - i * 146.0f});
        AddRounded(row, kGlass, 32);
        Fitted("Caption", T(row), kLeaderboardTexts[std::size_t(i)], 44, {0, 0.5f}, {30, 0}, {380, 70},
               true, Style::White, vx::TextAnchor::MiddleLeft);
        // This box starts at 760 - 30 - 320 = 410, exactly where the caption's ends (30 + 380).
        popup->m_values[std::size_t(i)] =
            Fitted("Value", T(row), "还没有记录", 48, {1, 0.5f}, {-30, 0}, {320, 70}, true, Style::Gold,
                   vx::TextAnchor::MiddleRight);
    }
}

void BuildAchievementToast() {
    // Keeps the new components from waking while the toast is half built, so it wakes with m_name,
    // m_group and m_card set.
    vx::BuildScope build;
    vx::Canvas* canvas = vx::Canvas::Create("ToastCanvas", CanvasOrder::Toasts);
    auto* toast = canvas->gameObject().AddComponent<AchievementToast>();
    RectTransform* card = Card("AchievementToast", &canvas->transform(), kTop, {820, 170}, {0, -250});
    // Card returns the face, so the group goes on the face's parent to take in the darker edge as
    // well.
    auto* group = card->transform().Parent()->gameObject().AddComponent<vx::CanvasGroup>();
    group->blocksRaycasts = false;  // the game goes on under it
    group->interactable = false;
    AddIcon(Fixed("Trophy", T(card), {0, 0.5f}, {110, 110}, {30, 0}, {0, 0.5f}), ScreenIcons::Trophy(),
            Style::Gold);
    Fitted("Caption", T(card), "成就解锁!", 34, kTopLeft, {170, -18}, {600, 50}, false, kSoft,
           vx::TextAnchor::MiddleLeft);
    toast->m_name = Fitted("Name", T(card), kAchievementTexts[0].name, 54, kTopLeft, {170, -70},
                           {600, 76}, true, Style::Gold, vx::TextAnchor::MiddleLeft);
    toast->m_group = group;
    // The toast component sits on the canvas above this node, so switching the card off leaves the
    // component active.
    toast->m_card = &card->transform().Parent()->gameObject();
}
