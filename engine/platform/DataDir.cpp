#include "engine/platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace vx {

namespace {

std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

// An environment path counts only when it is set, non-empty and absolute: a relative
// XDG_DATA_HOME is invalid by that convention and would put the save wherever we were started.
std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    std::filesystem::path p(v);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

std::filesystem::path HomeDir() {
    if (auto home = AbsoluteEnv("HOME")) return *home;
    // Services started without HOME still have a password-database entry.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

}  // namespace

std::filesystem::path DataDir::Default() {
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / "vornaxis";
    return HomeDir() / ".local" / "share" / "vornaxis";
}

const std::filesystem::path& DataDir::Get() {
    auto& dir = Chosen();
    if (!dir) dir = Default();
    return *dir;
}

void DataDir::Set(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(dir, ec);
    // Resolved once now, so a later change of working directory cannot move the save.
    Chosen() = (ec ? dir : abs).lexically_normal();
}

bool DataDir::Ensure(std::string* error) {
    const std::filesystem::path& dir = Get();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (error) *error = "cannot create the data dir " + dir.string() + ": " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        if (error) *error = "the data dir " + dir.string() + " exists but is not a folder";
        return false;
    }
    if (error) error->clear();
    return true;
}

}  // namespace vx
