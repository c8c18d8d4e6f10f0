/*
 * Opens libcurl at run time and hands out a table of its functions, so callers go through pointers
 * instead of linking to it. Get runs Load once per process and keeps the result, good or bad, in a
 * static; Load opens the library, looks up the functions and initialises curl globally before the
 * table counts as usable.
 */
#include "engine/host/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace vx {

namespace {

// The library's ABI name: the one its development package links against.
constexpr const char* kLibraryName = "libcurl.so.4";

struct Loaded {
    CurlLibrary library;
    bool ok = false;
    std::string error;
};

// Stores null in out when the symbol is absent. An error already in the string is kept, so one
// missing name is reported rather than a list.
template <typename Fn>
bool Resolve(void* handle, const char* name, Fn& out, std::string& error) {
    out = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!out && error.empty()) error = std::string("the HTTP client library has no ") + name;
    return out != nullptr;
}

Loaded Load() {
    Loaded loaded;
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = std::string("the HTTP client library could not be opened: ") +
                       (why ? why : kLibraryName);
        return loaded;
    }
    CurlLibrary& l = loaded.library;
    std::string& e = loaded.error;
    decltype(&::curl_global_init) globalInit = nullptr;
    // The single & does not short-circuit as && would, so every lookup runs even after one has
    // failed.
    const bool all = Resolve(handle, "curl_global_init", globalInit, e) &
                     Resolve(handle, "curl_easy_init", l.easyInit, e) &
                     Resolve(handle, "curl_easy_cleanup", l.easyCleanup, e) &
                     Resolve(handle, "curl_easy_setopt", l.easySetopt, e) &
                     Resolve(handle, "curl_easy_getinfo", l.easyGetinfo, e) &
                     Resolve(handle, "curl_easy_strerror", l.easyStrerror, e) &
                     Resolve(handle, "curl_multi_init", l.multiInit, e) &
                     Resolve(handle, "curl_multi_cleanup", l.multiCleanup, e) &
                     Resolve(handle, "curl_multi_add_handle", l.multiAddHandle, e) &
                     Resolve(handle, "curl_multi_remove_handle", l.multiRemoveHandle, e) &
                     Resolve(handle, "curl_multi_perform", l.multiPerform, e) &
                     Resolve(handle, "curl_multi_info_read", l.multiInfoRead, e);
    if (!all) return loaded;  // the handle stays open: nothing is unloaded while a run lasts
    // Must succeed before a caller creates a handle, so ok is set after it.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        e = "the HTTP client library could not initialise";
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}

}  // namespace

// A failed load is not retried: later calls get nullptr and the same stored reason. error may be
// null, and is left untouched on success.
const CurlLibrary* CurlLibrary::Get(std::string* error) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace vx
