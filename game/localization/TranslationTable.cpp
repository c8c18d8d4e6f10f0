/*
 * Keeps the fixed labels as a constant array of English and Chinese pairs and hands it out as a
 * span, so callers copy nothing and the views stay valid for the whole run.
 */
#include "game/localization/TranslationTable.h"

namespace {

// The English side is matched exactly, so the trailing space of "YEAR ", the leading one of "
// INVENTED!" and the \r\n of the astronaut label must stay. Row order matters for the way back to
// English: "点击" belongs to both "TAP" and "TAP!", and the earlier row is the one kept.
constexpr Translation kTable[] = {
    {"EPISODE II", "第二集"},
    {"REBORN", "重生"},
    {"CONQUER THE", "征服"},
    {"GALAXY", "银河"},
    {"BEST", "最好"},
    {"TOTAL", "总得分"},
    {"TAP", "点击"},
    {"NEW HIGHSCORE!", "最高分!"},
    {"TAP TO START", "点击开始游戏"},
    {"SPACE ROOKIE", "太空新秀"},
    {"WAIT, AND TAP AS\nLATE AS POSSIBLE!", "等待，并尽可能晚地点击!"},
    {"TAP NOW!", "立即点击!"},
    {"GOOD, AGAIN!", "好，再来一次!"},
    {"TAP!", "点击"},
    {"INSANE", "疯狂"},
    {"PERFECT", "完美"},
    {"GREAT", "真棒"},
    {"GOOD", "好极了"},
    {"OK", "真好"},
    {"YEAR ", "年 "},
    {"GREAT!", "好极了!"},
    {"great!", "好极了!"},
    {"LOST", "丢失"},
    {"GET", "获取"},
    {"LEVEL NAME", "关卡"},
    {"DOUBLE", "双倍"},
    {"COLLECT", "收集"},
    {"NOT ENOUGH COINS", "没有足够的金币"},
    {"LEVEL X REQUIRED", "X级要求"},
    {"YOU'VE EARNED", "你赚了"},
    {"WELCOME BACK!", "欢迎回来!"},
    {"SAVED!", "拯救!"},
    {" INVENTED!", " 发明!"},
    {"ADD ASTRONAUTS\r\nTO YOUR SHIP!", "将宇航员添加\r\n到您的船上"},
    {"UPGRADE YOUR\nSHIP!", "升级你的飞船!"},
    {"YOUR CREW LIVES HERE NOW\nAND EARNS COINS!", "你的宇航员住在这里了\n他们为你赚金币!"},
    {"REACH THE POPULATION\nTARGET FOR THE GALAXY!", "达到人口目标\n前往银河!"},
    {"WELCOME TO THE GALAXY!\nFIND NEW SOLAR SYSTEMS", "欢迎来到银河!\n去发现新的太阳系"},
    {"WELCOME, COMMANDER!", "欢迎你，指挥官!"},
    {"YOUR ROCKET IS READY", "你的火箭已准备就绪"},
    {"CAPSULES", "太空舱"},
};

}  // namespace

std::span<const Translation> ChineseTranslations() {
    return kTable;
}
