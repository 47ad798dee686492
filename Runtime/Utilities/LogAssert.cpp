// The central log: formats entries, writes them to the console and hands them to observers.
#include "Runtime/Utilities/LogAssert.h"

#include "Runtime/Utilities/MainThread.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace
{
// Turns each log request into one LogEntry and passes it to the script callback, then to the
// registered handlers, then to stdout unless a handler objects. The Report functions and the
// shorter FormatLogEntry end in the longer FormatLogEntry, which does the delivery. LogMutex
// guards the callback settings, the handler list and the error file, but is released while the
// callback runs. KeepErrorLogFile is itself a handler on this path.
struct HandlerSlot
{
    int handle;
    LogEntryHandler handler;
};

// Recursive because handlers run with the lock held and may log, add or remove handlers on the
// same thread; a plain mutex would deadlock there.
std::recursive_mutex& LogMutex()
{
    static std::recursive_mutex m;
    return m;
}

std::vector<HandlerSlot>& Handlers()
{
    static std::vector<HandlerSlot> handlers;
    return handlers;
}

int g_NextHandle = 1;

LogCallback g_LogCallback = nullptr;
bool g_LogCallbackThreaded = false;
// Set while this thread runs the log callback, so that a callback that logs does not recurse.
thread_local bool t_InLogCallback = false;

// An entry in the console's form: its message, its stack lines, the line naming its source.
void WriteEntry(std::FILE* to, const LogEntry& entry)
{
    if (entry.stackTrace[0] != '\0')
        std::fprintf(to, "%s\n%s", entry.message, entry.stackTrace);
    else
        std::fprintf(to, "%s", entry.message);
    std::fprintf(to, " (Filename: %s Line: %li)\n", entry.file, entry.line);
    // Flushed per entry, so that the text has left the process's buffer if it crashes next.
    std::fflush(to);
}

std::FILE* g_ErrorLogFile = nullptr;
} // namespace

void SetLogCallback(LogCallback callback, bool threaded)
{
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    g_LogCallback = callback;
    g_LogCallbackThreaded = threaded;
}

// The first match wins, so the order ranks the kinds: a mode with both kScriptingException and
// kError is an exception, and one with kError and kAssert is an error.
LogType LogTypeFromModeFlags(int mode)
{
    if (mode & kScriptingException)
        return LogType_Exception;
    if (mode & (kError | kFatal | kAssetImportError | kScriptingError | kScriptCompileError | kStickyError))
        return LogType_Error;
    if (mode & kAssert)
        return LogType_Assert;
    if (mode & (kAssetImportWarning | kScriptingWarning | kScriptCompileWarning))
        return LogType_Warning;
    return LogType_Log;
}

void FormatLogEntry(const char* message, const char* stackTrace, int errorCode, const char* file, long line,
                    int mode, int objectInstanceID, int identifier)
{
    FormatLogEntry(message, stackTrace, stackTrace, errorCode, file, line, mode, objectInstanceID, identifier);
}

void FormatLogEntry(const char* message, const char* strippedStackTrace, const char* stackTrace, int errorCode,
                    const char* file, long line, int mode, int objectInstanceID, int identifier)
{
    // Nulls become empty strings, so readers can test the first character directly. The entry
    // borrows the caller's pointers; a handler that keeps text beyond the call must copy it.
    LogEntry entry{message ? message : "", stackTrace ? stackTrace : "", errorCode, file ? file : "", line,
                   mode, objectInstanceID, identifier, strippedStackTrace ? strippedStackTrace : ""};
    LogCallback callback = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(LogMutex());
        // Unless the callback was set as threaded, entries from other threads skip it and still
        // reach the handlers.
        if (g_LogCallbackThreaded || CurrentThreadIsMainThread())
            callback = g_LogCallback;
    }
    // Outside the log lock: the callback runs script code, which must not hold up other threads' logging.
    if (callback != nullptr && !t_InLogCallback)
    {
        // An entry logged by the callback itself passes over this block but still goes to handlers
        // and console.
        t_InLogCallback = true;
        callback(entry.message, entry.strippedStackTrace, LogTypeFromModeFlags(mode));
        t_InLogCallback = false;
    }

    // Held through the handlers and the console write, so entries from different threads do not
    // mix.
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    bool toConsole = true;
    // Copy: a handler may add or remove handlers.
    std::vector<HandlerSlot> handlers = Handlers();
    // A false return only keeps the entry off the console; the remaining handlers still run.
    for (const HandlerSlot& slot : handlers)
        if (!slot.handler(entry))
            toConsole = false;
    if (toConsole)
        WriteEntry(stdout, entry);
}

bool KeepErrorLogFile(const char* path)
{
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    // The first file opened stays: a later call succeeds without looking at its path. After a
    // failed open the pointer is null, so another call can try again.
    if (g_ErrorLogFile != nullptr)
        return true;
    g_ErrorLogFile = path != nullptr && path[0] != '\0' ? std::fopen(path, "a") : nullptr;
    if (g_ErrorLogFile == nullptr)
        return false;
    // The handle is dropped, so this handler stays registered. It returns true to leave the
    // console output as it was.
    AddLogEntryHandler([](const LogEntry& entry) {
        const LogType kind = LogTypeFromModeFlags(entry.mode);
        if (kind == LogType_Error || kind == LogType_Assert || kind == LogType_Exception)
            WriteEntry(g_ErrorLogFile, entry);
        return true;
    });
    return true;
}

void ReportLogEntry(const char* message, int errorCode, const char* file, long line, int mode,
                    int objectInstanceID, int identifier)
{
    FormatLogEntry(message, "", errorCode, file, line, mode, objectInstanceID, identifier);
}

void ReportLogEntryString(const std::string& message, int errorCode, const char* file, long line, int mode,
                          int objectInstanceID, int identifier)
{
    FormatLogEntry(message.c_str(), "", errorCode, file, line, mode, objectInstanceID, identifier);
}

std::string FormatString(const char* format, ...)
{
    // Longer results are cut to 10239 characters plus the terminator.
    char buffer[10240];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return std::string(buffer);
}

// Goes straight to stdout, past the callback, the handlers and the log lock.
void PrintConsole(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fflush(stdout);
}

// Handles count up and are not reused. A handler added from within another handler first sees the
// next entry, since delivery walks a copy of the list.
int AddLogEntryHandler(LogEntryHandler handler)
{
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    int handle = g_NextHandle++;
    Handlers().push_back({handle, std::move(handler)});
    return handle;
}

void RemoveLogEntryHandler(int handle)
{
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    auto& handlers = Handlers();
    for (auto it = handlers.begin(); it != handlers.end(); ++it)
        if (it->handle == handle)
        {
            // Erasing invalidates the iterator, so the walk must stop here. An unknown handle
            // falls through with no effect.
            handlers.erase(it);
            return;
        }
}
