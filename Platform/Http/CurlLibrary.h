// CurlLibrary: libcurl, opened the first time a transfer needs it. A player that makes no request
// never maps libcurl and the TLS, name-lookup and authentication libraries it brings with it (about
// 4 MiB resident at start-up).
#pragma once

#include <curl/curl.h>

#include <string>

struct CurlLibrary
{
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_unescape) easy_unescape = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
};

// The shared library's name: the soname of libcurl's stable interface.
extern const char* const kCurlLibraryName;

// Opens the named library and looks up every function above; on failure fills error with the
// library's name and what is missing, and leaves library untouched. The library stays open.
bool OpenCurlLibrary(const char* name, CurlLibrary& library, std::string& error);

// The process's libcurl, opened and globally initialised once, on the first call from any thread;
// null when it cannot be opened, with the reason in error (the same reason on every later call).
const CurlLibrary* GetCurlLibrary(std::string& error);
