/*
 * Resolves libcurl's functions by name at run time into a table of pointers that callers use for
 * every curl call. GetCurlLibrary runs OpenCurlLibrary and then global_init inside one call_once,
 * and keeps the table or the failure text in function statics. OpenCurlLibrary alone does not run
 * global_init, so a table taken straight from it is not yet initialised.
 */
#include "Platform/Http/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

const char* const kCurlLibraryName = "libcurl.so.4";

namespace
{
// Function is deduced from the table's field, so the cast yields the signature curl's header
// declares. A missing symbol gives, for example, "libcurl.so.4 has no curl_multi_poll".
template <typename Function>
bool Find(void* handle, const char* symbol, Function& function, const char* name, std::string& error)
{
    function = reinterpret_cast<Function>(dlsym(handle, symbol));
    if (function)
        return true;
    error = std::string(name) + " has no " + symbol;
    return false;
}
} // namespace

bool OpenCurlLibrary(const char* name, CurlLibrary& library, std::string& error)
{
    // RTLD_NOW makes unresolved references fail here rather than at a later call; RTLD_LOCAL keeps
    // curl's symbols out of the lookups of libraries loaded afterwards.
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        // Read once and tested, since dlerror clears its message when read and may return null.
        const char* reason = dlerror();
        error = std::string("could not open ") + name + (reason ? std::string(": ") + reason : std::string());
        return false;
    }
    CurlLibrary found;
    // The && chain stops at the first missing symbol, so error names that one.
    const bool complete = Find(handle, "curl_global_init", found.global_init, name, error) &&
                          Find(handle, "curl_easy_init", found.easy_init, name, error) &&
                          Find(handle, "curl_easy_setopt", found.easy_setopt, name, error) &&
                          Find(handle, "curl_easy_getinfo", found.easy_getinfo, name, error) &&
                          Find(handle, "curl_easy_perform", found.easy_perform, name, error) &&
                          Find(handle, "curl_easy_cleanup", found.easy_cleanup, name, error) &&
                          Find(handle, "curl_easy_strerror", found.easy_strerror, name, error) &&
                          Find(handle, "curl_easy_unescape", found.easy_unescape, name, error) &&
                          Find(handle, "curl_free", found.free, name, error) &&
                          Find(handle, "curl_slist_append", found.slist_append, name, error) &&
                          Find(handle, "curl_slist_free_all", found.slist_free_all, name, error) &&
                          Find(handle, "curl_multi_init", found.multi_init, name, error) &&
                          Find(handle, "curl_multi_add_handle", found.multi_add_handle, name, error) &&
                          Find(handle, "curl_multi_remove_handle", found.multi_remove_handle, name, error) &&
                          Find(handle, "curl_multi_perform", found.multi_perform, name, error) &&
                          Find(handle, "curl_multi_info_read", found.multi_info_read, name, error) &&
                          Find(handle, "curl_multi_poll", found.multi_poll, name, error) &&
                          Find(handle, "curl_multi_wakeup", found.multi_wakeup, name, error) &&
                          Find(handle, "curl_multi_cleanup", found.multi_cleanup, name, error);
    if (!complete)
    {
        dlclose(handle);
        return false;
    }
    // The handle is not kept, so nothing can unload the library under these pointers.
    library = found;
    return true;
}

const CurlLibrary* GetCurlLibrary(std::string& error)
{
    static std::once_flag once;
    static CurlLibrary library;
    static bool opened = false;
    static std::string failure;
    // Concurrent callers block until this returns, so the statics can be read below without a
    // lock. A failure also counts as done and is not retried.
    std::call_once(once, [] {
        opened = OpenCurlLibrary(kCurlLibraryName, library, failure);
        if (opened && library.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        {
            opened = false;
            failure = std::string(kCurlLibraryName) + " could not be initialised";
        }
    });
    if (!opened)
    {
        error = failure;
        return nullptr;
    }
    return &library;
}
