// Test helper: records every log entry while alive and keeps them off the console.
#pragma once

#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

// Copies log entries into a list guarded by a mutex for as long as the capture object exists. The
// constructor registers a handler that stores each entry's texts as strings of its own, and the
// destructor removes that handler. Entries() takes a copy of the list under the lock, and the
// searching and listing methods work on such a copy.
struct CapturedLogEntry
{
    std::string message;
    std::string stackTrace;
    std::string file;
    long line;
    int mode;
    int instanceID;
    std::string strippedStackTrace; // the stack text as processed for display
};

class LogCapture
{
public:
    explicit LogCapture(bool passToConsole = false)
    {
        // The handler holds this object's address, so the object must stay where it was built;
        // that is why copying is deleted. Returning false keeps the entry off the console.
        m_Handle = AddLogEntryHandler([this, passToConsole](const LogEntry& e) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Entries.push_back({e.message, e.stackTrace, e.file, e.line, e.mode, e.instanceID, e.strippedStackTrace});
            return passToConsole;
        });
    }
    ~LogCapture() { RemoveLogEntryHandler(m_Handle); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<CapturedLogEntry> Entries() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        // The copy lives until the loop ends, and the mutex is already free while it is walked.
        for (const CapturedLogEntry& e : Entries())
            out.push_back(e.message);
        return out;
    }
    bool Contains(const std::string& text) const
    {
        for (const CapturedLogEntry& e : Entries())
            if (e.message.find(text) != std::string::npos)
                return true;
        return false;
    }
    size_t Count() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries.size();
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.clear();
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex m_Mutex;
    std::vector<CapturedLogEntry> m_Entries;
    int m_Handle;
};
