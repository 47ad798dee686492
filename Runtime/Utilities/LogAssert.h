// The engine's one logging entry point, its mode flags, and the hooks that observe it.
#pragma once

#include <functional>
#include <string>

// Mode flags of a log entry. An entry may carry several; LogTypeFromModeFlags reduces them to a LogType.
enum LogModeFlags
{
    kError = 1,
    kAssert = 2,
    kLog = 4,
    kFatal = 0x10,
    kAssetImportError = 0x40,
    kAssetImportWarning = 0x80,
    kScriptingError = 0x100,
    kScriptingWarning = 0x200,
    kScriptingLog = 0x400,
    kScriptCompileError = 0x800,
    kScriptCompileWarning = 0x1000,
    kStickyError = 0x2000,
    kMayIgnoreLineNumber = 0x4000,
    kReportBug = 0x8000,
    kDisplayPreviousErrorInStatusBar = 0x10000,
    kScriptingException = 0x20000,
};

// The kinds scripts see (LogType in managed code).
enum LogType
{
    LogType_Error = 0,
    LogType_Assert = 1,
    LogType_Warning = 2,
    LogType_Log = 3,
    LogType_Exception = 4,
};

LogType LogTypeFromModeFlags(int mode);

// One log entry as handed to observers.
struct LogEntry
{
    const char* message;
    const char* stackTrace; // may be empty, never null
    int errorCode;
    const char* file;
    long line;
    int mode;
    int instanceID;
    int identifier;
    const char* strippedStackTrace; // the script-facing form of the stack trace; may be empty, never null
};

// Writes one entry to the error log and the console: "%s (Filename: %s Line: %li)\n".
void ReportLogEntry(const char* message, int errorCode, const char* file, long line, int mode,
                    int objectInstanceID = 0, int identifier = 0);
void ReportLogEntryString(const std::string& message, int errorCode, const char* file, long line, int mode,
                          int objectInstanceID = 0, int identifier = 0);
// The same with a separate stack-trace text (used for script exceptions).
void FormatLogEntry(const char* message, const char* stackTrace, int errorCode, const char* file, long line,
                    int mode, int objectInstanceID, int identifier);
// The same with both stack texts: the stripped one goes to the log callback, the full one to the console.
void FormatLogEntry(const char* message, const char* strippedStackTrace, const char* stackTrace, int errorCode,
                    const char* file, long line, int mode, int objectInstanceID, int identifier);

// printf-style formatting into a string (10240-byte buffer; longer output is cut there).
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats and writes to standard output, flushed. Makes no log entry.
void PrintConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Observers. A handler that returns false keeps the entry off the console (used by tests and by
// the managed log callback, which still sees every entry).
using LogEntryHandler = std::function<bool(const LogEntry&)>;
int AddLogEntryHandler(LogEntryHandler handler); // returns a handle for RemoveLogEntryHandler
void RemoveLogEntryHandler(int handle);

// From now on every error, assert and exception entry is also appended to the file at `path`, in the
// console's form (message, stack lines, source line) and flushed entry by entry: on the console
// every kind reads alike, so a test that must tell errors from messages reads them there. False when
// the file cannot be opened (nothing is kept); once a file is kept, later calls keep it.
bool KeepErrorLogFile(const char* path);

// The log callback (installed by the scripting host): receives the message, the stripped stack trace and
// the LogType of every entry. Not threaded: called only for entries made on the main thread. A callback
// that logs while it runs does not receive its own entries (they still reach the console and handlers).
// Null removes it.
typedef void (*LogCallback)(const char* message, const char* stackTrace, int logType);
void SetLogCallback(LogCallback callback, bool threaded);

// The instance ID a log entry names: 0 without an object. A function, so that a caller's `this` is
// tested as any pointer (or handle) is.
template <class T>
inline int LogEntryInstanceID(const T& object)
{
    return object ? object->GetInstanceID() : 0;
}

#define ErrorString(msg) ReportLogEntryString((msg), 0, __FILE__, __LINE__, kError)
#define ErrorStringObject(msg, obj) \
    ReportLogEntryString((msg), 0, __FILE__, __LINE__, kError, LogEntryInstanceID(obj))
#define WarningString(msg) ReportLogEntryString((msg), 0, __FILE__, __LINE__, kScriptingWarning)
#define WarningStringObject(msg, obj) \
    ReportLogEntryString((msg), 0, __FILE__, __LINE__, kScriptingWarning, LogEntryInstanceID(obj))
#define LogString(msg) ReportLogEntryString((msg), 0, __FILE__, __LINE__, kLog)
#define LogStringObject(msg, obj) \
    ReportLogEntryString((msg), 0, __FILE__, __LINE__, kLog, LogEntryInstanceID(obj))
#define AssertString(msg) ReportLogEntryString((msg), 0, __FILE__, __LINE__, kAssert)
#define AssertIf(cond)                                                                                   \
    do                                                                                                   \
    {                                                                                                    \
        if (cond)                                                                                        \
            ReportLogEntry("Assertion failed: " #cond, 0, __FILE__, __LINE__, kAssert);                  \
    } while (0)
