// ErrorStream: the kit's output stream.
#include "Runtime/Dynamics/ErrorStream.h"

#include "Runtime/Utilities/LogAssert.h"

// Passes the kit's errors, assertions and prints to ReportLogEntry, each under its own log kind.
// Null messages and file names become empty strings first, so the log gets a valid string in
// either case.
void ErrorStream::reportError(NxErrorCode code, const char* message, const char* file, int line)
{
    if (code == NXE_DB_WARNING)
        return;
    ReportLogEntry(message ? message : "", 0, file ? file : "", line, kError);
}

NxAssertResponse ErrorStream::reportAssertViolation(const char* message, const char* file, int line)
{
    ReportLogEntry(message ? message : "", 0, file ? file : "", line, kAssert);
    return NX_AR_CONTINUE;
}

void ErrorStream::print(const char* message)
{
    ReportLogEntry(message ? message : "", 0, "", 0, kLog);
}
