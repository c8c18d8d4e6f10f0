#pragma once
// The host bridge's vocabulary: command codes (sent as decimal text in "cmd"), the result
// field, the identifiers of the remote switch request, and the switches it may turn on.

#include <string_view>

class Const {
  public:
    static constexpr int NATIVE_CMD_INIT = 1;
    static constexpr int NATIVE_CMD_INIT_AD = 2;
    static constexpr int NATIVE_CMD_HIDE_COVER = 3;
    static constexpr int NATIVE_CMD_VIBRATE = 4;
    static constexpr int NATIVE_CMD_SHOW_MORE = 5;
    static constexpr int CMD_SHOW_VIEDO = 6;
    static constexpr int CMD_SHOW_VIEDO_FAIL = -6;
    static constexpr int CMD_SHOW_INTERSTITIAL = 7;
    static constexpr int CMD_CLOSE_VIEDO = 8;
    static constexpr int CMD_CLOSE_INTERSTITIAL = 9;
    static constexpr int CMD_SHOW_BANNER = 10;
    static constexpr int CMD_HIDE_BANNER = 11;
    static constexpr int CMD_CLICK_YINSI = 30;

    static constexpr std::string_view FLAG = "flag";
    static constexpr std::string_view FLAG_TRUE = "1";
    static constexpr std::string_view FLAG_FALSE = "0";

    static constexpr int GAME_ID = 1020;
    static constexpr int PLAT_ID = 1117;
    static constexpr int VERSION_CODE = 1100;

    // Set by the remote switch response; false until then. Only forceToExit is read (by the
    // init command).
    static inline bool adShow = false;
    static inline bool permanent_banner = false;
    static inline bool forceToExit = false;
    static inline bool autoVedio = false;

    static void ResetSwitches() { adShow = permanent_banner = forceToExit = autoVedio = false; }
};
