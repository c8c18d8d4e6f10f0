#pragma once
// Where the game keeps its save and log: $XDG_DATA_HOME/vornaxis, else ~/.local/share/vornaxis,
// unless --data-dir names another.

#include <filesystem>
#include <string>

namespace vx {

class DataDir {
public:
    static std::filesystem::path Default();
    static const std::filesystem::path& Get();
    static void Set(const std::filesystem::path& dir);
    // Creates the folder if needed; false with a message when it cannot be made.
    static bool Ensure(std::string* error);
};

}  // namespace vx
