/*
 * Turns the total population into one of fifty titles, numbered from 1. CurrentRank is a stored
 * copy, filled on Awake and renewed by UpdateRank, so population gained in between shows only
 * after the next call.
 */
#include "game/economy/Ranks.h"

#include "game/economy/PopulationTargets.h"
#include "game/frame/GameSave.h"

const char* const Ranks::Names[50] = {
    "太空新秀",     "工程师候选人", "明星泰罗",     "新手飞行员", "飞行学员",   "太空飞行员",
    "星际飞行员",   "飞行员头等舱", "太空中士",     "大副",       "太阳能中士", "船长",
    "星际管理员",   "星体工程师",   "飞行少尉",     "学员主任",   "星官",       "飞行中尉",
    "中尉工程师",   "副指挥官",     "飞行员指挥官", "卫队队长",   "最高工程师", "彗星船长",
    "殖民地上校",   "太空将军",     "太阳能",       "最高将领",   "船舰将军",   "银河元帅",
    "星际舰队船长", "海军少将",     "舰队上将",     "海军上将",   "总督",       "星骑士",
    "太阳能能源",   "男爵",         "恒星计数",     "星爵",       "行星王子",   "星界摄政",
    "王储",         "杜克区",       "大维齐尔",     "太阳",       "太阳宗主",   "大元首",
    "宇宙征服者",   "银河统治者",
};

Status Ranks::GetRank() {
    Status s{Names[0], 1};
    const int total = GameSave::GetTotalPopulation();
    // Searched from the top, so the first target reached has the highest index: k = 4 gives the
    // fifth title and Index 5. With no target reached, the first title stands.
    for (int k = 49; k >= 0; --k) {
        if (total >= PopulationTargets::GetPopulationTargetAtIndex(k)) {
            s = Status{Names[k], k + 1};
            break;
        }
    }
    // The titles are Chinese, which upper-casing leaves unchanged.
    return s;
}

void Ranks::UpdateRank() {
    CurrentRank = GetRank();
}

void Ranks::Awake() {
    UpdateRank();
}
