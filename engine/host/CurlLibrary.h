#pragma once
// The HTTP client library, opened the first time a transfer needs it instead of at every start.
// Linked in, it and the ≈ 25 libraries it pulls in were mapped and relocated by every run
// (≈ 12 ms and ≈ 6 MB), though most runs post nothing.

#include <curl/curl.h>

#include <string>

namespace vx {

struct CurlLibrary {
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;

    // The library, opened and globally initialised once; nullptr when it cannot be opened, with
    // the reason in *error.
    static const CurlLibrary* Get(std::string* error);
};

}  // namespace vx
