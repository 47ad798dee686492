// iPhoneWWW: the player's download request. The transfer runs over Platform/Http on its own
// thread; what it reports is queued and handled by the request's connection delegate on the thread
// that asks the request (the main thread), so the delegate's state needs no further locking and the
// streamed-bundle feed runs where the engine expects it.
#pragma once

#include "Runtime/Misc/WWW.h"

#include <cstdint>
#include <memory>
#include <string>

struct ConnectionDelegate;
class HttpTransfer;

class iPhoneWWW : public WWW
{
public:
    // postData may be null; postLength <= 0 makes a GET that ignores the headers. The creator takes
    // the first reference (Retain).
    iPhoneWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers, bool cached,
              int version);

    void Retain() override;
    void Release() override;
    const std::uint8_t* GetData() override;
    const std::uint8_t* GetPartialData() override;
    size_t GetSize() override;
    size_t GetPartialSize() override;
    double GetETA() override;
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override;
    bool IsDone() override;
    float GetProgress() override;
    float GetUploadProgress() override;
    const char* GetError() override;
    const char* GetUrl() override;
    std::string GetResponseHeaders() override;
    bool IsDownloadingDone() override;
    bool FinishWebStream() override;
    WWWType GetType() override { return kWWWTypePlain; }
    void SetSizeLimit(std::uint64_t bytes) override;
    // The expected length, else the bundle header's complete size (0 while unknown).
    virtual std::uint64_t GetEstimatedDownloadSize();

    // Handles what the transfer reported so far (every query above does this first).
    void Pump();
    // Capacity of the receive buffer (tests of its growth).
    std::uint64_t GetAllocatedSize();

protected:
    ~iPhoneWWW() override;

private:
    friend struct ConnectionDelegate;
    void StartRequest(const char* url, const void* postData, int postLength, const WWWHeaders& headers);
    void ReleaseConnection();

    std::shared_ptr<ConnectionDelegate> m_Delegate;
    std::unique_ptr<HttpTransfer> m_Transfer;
    std::string m_URL; // without credentials
    RefCounter m_Counter;
};

// Installs iPhoneWWW as the engine's request factory (http, https and file URLs).
void RegisterIPhoneWWW();
WWW* CreateIPhoneWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers, bool cached,
                     int version);

// The URL with a "user:password@" part of its authority removed (the authority is the text after
// "://" up to the first "/", "?" or "#"; without "://" the URL's start).
std::string RemoveURLCredentials(const std::string& url);
// The user and password of that part (each at most 255 characters; the password is empty without
// a ":"); false when the authority holds none.
bool ParseURLUserAndPassword(const std::string& url, std::string& user, std::string& password);

// The most bytes a download may ever hold: what a script's byte array can take.
const std::uint64_t kWWWMaxDownloadSize = 0x7FFFFFFFull;
// The most a download may hold on this machine: kWWWMaxDownloadSize, but no more than a quarter of
// the machine's memory or of the address space the process may use. A download that announces more,
// or grows beyond it, ends with "WWW: out of memory" and its buffer freed. A request's own size limit
// (WWW::SetSizeLimit) ends it sooner, with that limit's error and no log line.
std::uint64_t GetWWWDownloadLimit();
// Tests: receive buffers may not grow beyond this many bytes (at most GetWWWDownloadLimit, the
// default, which 0 puts back).
void SetWWWBufferLimitForTests(std::uint64_t bytes);
// The largest expected length used to size the buffer up front (256 MiB).
const std::uint32_t kWWWMaxUpFrontBuffer = 256u * 1024u * 1024u;
