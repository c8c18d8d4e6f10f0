/*
 * Looks up an invention's name by using the discovery position directly as an index into a fixed
 * table.
 */
#include "game/economy/Inventions.h"

// Order is the key: inserting or removing an entry shifts the invention of every later position.
// The last two entries are equal, so positions 51 and 52 show the same text.
const std::array<std::string_view, 53> Inventions::List = {
    "-",          "星际旅行",     "助推器",           "冷却剂推进剂",       "连接流体",
    "冠军",       "点火连接器",   "稳定的中间助推器", "助推器的主控制",     "盘旋着陆",
    "助推器模型的全面改造",       "连接的助推器处理", "助推器模型 v3",      "结束助推器平衡",
    "较轻的中间连接器",           "高效反应",         "控制器小工具",       "大气扰频器",
    "电脑灭菌器", "自适应发光",   "推进机械装置",     "机器人复苏器",       "检测器小工具",
    "第一个小工具",               "便携式辅助复苏器", "综合脱位器",         "屏障控制器",
    "金属断路器", "巴特勒尔",     "合成的转速机",     "叶片门",             "广播变换系统",
    "循环器转轮", "电脑合成",     "加密",             "实用程序",           "电动排毒器",
    "结界区-PDA", "金属化仪",     "吉尔德",           "毒药部队地区",       "污染物清除剂",
    "拉力检测器", "达到崩溃的矿工",                   "接待处",             "屏蔽分析器",
    "浸泡武装灵质掩蔽器",         "传送门破碎",       "通风区",             "病毒电荷发生器",
    "星系中心开启者",             "凝视星空",         "凝视星空",
};

std::string_view Inventions::Get(int discoveredSeqIndex) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (discoveredSeqIndex < 0 || discoveredSeqIndex >= int(List.size())) return List[0];
    return List[std::size_t(discoveredSeqIndex)];
}
