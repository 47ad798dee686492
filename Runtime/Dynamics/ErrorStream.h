// ErrorStream: the kit's output stream; its messages reach the engine's log.
#pragma once

#include "Platform/Physics/NxFoundation.h"

class ErrorStream : public NxUserOutputStream
{
public:
    // Logged as an error with the kit's message, file and line; the kit's debug warnings (206) are
    // dropped.
    void reportError(NxErrorCode code, const char* message, const char* file, int line) override;
    // Logged as an assertion; the kit continues.
    NxAssertResponse reportAssertViolation(const char* message, const char* file, int line) override;
    // A plain log line.
    void print(const char* message) override;
};
