#pragma once
// The achievements and the leaderboards of the local service, each list read from the save as
// the popup opens: an earned achievement in gold with the date it was first earned (in the
// player's locale), one not yet earned greyed behind a lock; each leaderboard's best value.

#include <array>

#include "engine/core/GameObject.h"
#include "game/services/AchievementIDs.h"
#include "game/ui/Popup.h"

namespace vx {
class Image;
class Text;
}  // namespace vx

class Popup_Achievements : public Popup {
  public:
    struct Row {
        vx::Ref<vx::Image> back, trophy, lock;
        vx::Ref<vx::Text> name, description, date;
    };
    // Scene data.
    std::array<Row, AchievementIDs::Count> m_rows;
    vx::Ref<vx::Text> m_summary;

    void Open() override;
    // Reads every achievement again.
    void Refresh();
};

class Popup_Leaderboards : public Popup {
  public:
    // Scene data.
    std::array<vx::Ref<vx::Text>, LeaderboardID::Count> m_values;

    void Open() override;
    void Refresh();
};
