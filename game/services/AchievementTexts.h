#pragma once
// What the player reads about each achievement and leaderboard (Chinese; the English is in the
// interface's translation table).

#include <array>
#include <string_view>

#include "game/services/AchievementIDs.h"

struct AchievementText {
    std::string_view name;
    std::string_view description;
};

inline constexpr std::array<AchievementText, AchievementIDs::Count> kAchievementTexts = {{
    {"闪电升空", "升空3秒内用完10个助推器"},
    {"金子之心", "把一个星系命名为 HEART OF GOLD"},
    {"疯狂三连", "连续3次疯狂助推"},
    {"烧焦屁股", "最后一个助推器连续疯狂助推"},
    {"殖民者", "让一个星系住满"},
    {"大师", "敬请期待"},
    {"惩罚罪犯", "载着200名宇航员爆炸"},
    {"疯狂机器", "一次飞行中4次疯狂助推"},
    {"新的开始", "船上有200名宇航员"},
    {"精准爆破", "在9995到10005分之间爆炸"},
}};

inline constexpr std::array<std::string_view, LeaderboardID::Count> kLeaderboardTexts = {
    "最高得分", "最多人口", "牺牲的宇航员"};
