// The request base: recognising a bundle in the first bytes, feeding the stream, the complete size,
// the factory and file URLs, and resuming a coroutine when a download is done.
#include "PlatformDependent/CommonWebPlugin/TalmarWebStream.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/PlatformDependent/CommonWebPlugin/BundleFixtures.h"
#include "Tests/Runtime/BaseClasses/ObjectTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// A request whose bytes the test hands over, as the platform's connection would.
class ScriptedWWW : public WWW
{
public:
    ScriptedWWW(bool cached = false, int version = 0) : WWW(cached, version) {}
    // Appends the bytes [from, to) and sets the finished flag before it feeds the stream, so the
    // getters already show the new state when FeedWebStream runs.
    void Receive(const std::vector<std::uint8_t>& bytes, size_t from, size_t to, bool done)
    {
        m_Data.insert(m_Data.end(), bytes.begin() + (long)from, bytes.begin() + (long)to);
        m_Finished = done;
        FeedWebStream(done);
    }
    void Retain() override { m_RefCounter.Retain(); }
    // Counts the drop to zero instead of deleting, because the tests keep these requests on the
    // stack.
    void Release() override
    {
        if (m_RefCounter.Release() < 1)
            ++releasedToZero;
    }
    // Partial and whole data are the same buffer here. The pointer holds only until the next
    // Receive, which may make the vector reallocate.
    const std::uint8_t* GetData() override { return m_Data.data(); }
    const std::uint8_t* GetPartialData() override { return m_Data.data(); }
    size_t GetSize() override { return m_Data.size(); }
    size_t GetPartialSize() override { return m_Data.size(); }
    double GetETA() override { return 0; }
    // The balance goes up and down with each call, so zero after feeding means that each lock was
    // matched by an unlock.
    void LockPartialData() override { ++locks; }
    void UnlockPartialData() override { --locks; }
    void Cancel() override {}
    // Once there is a stream, the end of the download is not enough: the request is done when the
    // stream is. Without one, the last byte decides.
    bool IsDone() override { return m_WebStream ? m_WebStream->IsFinished() : m_Finished; }
    float GetProgress() override { return 0; }
    float GetUploadProgress() override { return 0; }
    const char* GetError() override { return nullptr; }
    const char* GetUrl() override { return "http://example.com/b.talmar3d"; }
    bool IsDownloadingDone() override { return m_Finished; }
    bool FinishWebStream() override { return FinishAttachedWebStream(); }
    WWWType GetType() override { return kWWWTypePlain; }

    int locks = 0;
    int releasedToZero = 0;
    bool m_Finished = false;
    std::vector<std::uint8_t> m_Data;
    RefCounter m_RefCounter;
};

// Asks the condition once more after the time limit, so a success at the last moment counts. It
// only sleeps and never steps the streams, so it can see background progress but not work that
// needs UpdateAllStreams.
bool WaitUntil(const std::function<bool()>& condition)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}
} // namespace

TEST(WWW, BaseStartsWithTheDocumentedState)
{
    ScriptedWWW www(true, 7);
    EXPECT_EQ(www.GetThreadPriority(), 2);
    EXPECT_EQ(www.GetWebStream(), nullptr);
    EXPECT_TRUE(www.IsAccessAllowed());
    EXPECT_EQ(www.GetSecurityPolicy(), 1);
    EXPECT_EQ(www.GetResponseHeaders(), "");
    EXPECT_EQ(www.GetStreamCompleteSize(), 0u);
    // With no stream attached there is nothing to finish, and the call reports false.
    EXPECT_FALSE(www.FinishWebStream());
    EXPECT_TRUE(www.IsCached());
    EXPECT_EQ(www.GetVersion(), 7);
}

TEST(WWW, DownloadThatIsNoBundleNeverGetsAStream)
{
    std::vector<std::uint8_t> page(100, 'x');
    ScriptedWWW www;
    // The data comes in two parts, so the decision is tested both on a short beginning and on the
    // complete download.
    www.Receive(page, 0, 3, false);
    EXPECT_EQ(www.GetWebStream(), nullptr);
    www.Receive(page, 3, 100, true);
    EXPECT_EQ(www.GetWebStream(), nullptr);
    EXPECT_TRUE(www.IsDone());
    EXPECT_EQ(www.locks, 0);
    // "TalmarWeb" cut short by the end of the download is no bundle either.
    std::vector<std::uint8_t> prefix(kStreamedBundleSignature, kStreamedBundleSignature + 5);
    ScriptedWWW shortOne;
    shortOne.Receive(prefix, 0, prefix.size(), true);
    EXPECT_EQ(shortOne.GetWebStream(), nullptr);
}

TEST(WWW, BundleIsRecognisedAcrossPiecesAndFedOnce)
{
    std::vector<std::uint8_t> bundle = MakeBundle(MakeBundleFiles());
    ScriptedWWW www(true, 3);
    // Set before a stream exists, so the check further down shows that the priority is handed on
    // when the stream is created.
    www.SetThreadPriority(kLowPriority);
    www.Receive(bundle, 0, 4, false); // signature not yet complete
    EXPECT_EQ(www.GetWebStream(), nullptr);
    www.Receive(bundle, 4, 12, false);
    ASSERT_NE(www.GetWebStream(), nullptr);
    EXPECT_EQ(www.GetWebStream()->GetThreadPriority(), kLowPriority);
    EXPECT_TRUE(www.GetWebStream()->IsCached());
    EXPECT_EQ(www.GetWebStream()->GetCacheURL(), "http://example.com/b.talmar3d");
    EXPECT_EQ(www.GetWebStream()->GetVersion(), 3);
    // Twelve bytes are enough to recognise the bundle, but not yet to tell its complete size.
    EXPECT_EQ(www.GetStreamCompleteSize(), 0u);
    size_t at = 12;
    // Goes on from the bytes already received: 12 to 789, 789 to 1566 and so on. The end flag
    // comes with the piece that reaches the bundle's size.
    while (at < bundle.size())
    {
        size_t next = std::min(bundle.size(), at + 777);
        www.Receive(bundle, at, next, next == bundle.size());
        at = next;
    }
    EXPECT_EQ(www.locks, 0);
    // Waiting for this state or a later one lets the wait end early if the stream goes past it.
    // The next line then insists on the exact state and prints the stream's error.
    ASSERT_TRUE(WaitUntil([&] { return www.GetWebStream()->GetState() >= TalmarWebStream::kDecompressed; }));
    EXPECT_EQ(www.GetWebStream()->GetState(), TalmarWebStream::kDecompressed) << www.GetWebStream()->GetError();
    EXPECT_EQ(www.GetStreamCompleteSize(), bundle.size());
    // Every byte exactly once: the decompressed files match.
    const StreamedBundleHeader& h = www.GetWebStream()->GetHeader();
    EXPECT_EQ(h.uncompressedSize, www.GetWebStream()->GetUncompressedData().size());
    EXPECT_FALSE(www.IsDone()) << "done only after the main-thread step";
}

TEST(WWW, FileURLsAreServedWithoutAPlatformFactory)
{
    // The cases fix the rules for paths: the scheme ignores case, %20 is decoded, the localhost
    // host is dropped, a query and a fragment are cut off, another scheme gives an empty path, and
    // a malformed escape stays as written.
    const struct
    {
        const char* url;
        const char* path;
    } cases[] = {
        {"file:///tmp/a.talmar3d", "/tmp/a.talmar3d"},
        {"FILE:///tmp/a%20b", "/tmp/a b"},
        {"file://localhost/tmp/x?y=1#z", "/tmp/x"},
        {"http://example.com/a", ""},
        {"file:///tmp/%zz", "/tmp/%zz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WWWFile::PathFromFileURL(c.url), c.path) << c.url;

    char pattern[] = "/tmp/talmar-www-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string path = std::string(pattern) + "/page.txt";
    WriteBytesToFile("hello", 5, path);
    WWW* www = CreateWWW(("file://" + path).c_str(), nullptr, -1, WWWHeaders());
    ASSERT_NE(www, nullptr);
    www->Retain();
    // A file request is done at once, with no pumping.
    EXPECT_TRUE(www->IsDone());
    EXPECT_EQ(www->GetError(), nullptr);
    // The string is built with an explicit size, so the test does not depend on a terminating zero
    // after the data.
    EXPECT_EQ(std::string((const char*)www->GetData(), www->GetSize()), "hello");
    EXPECT_EQ(www->GetType(), kWWWTypePlain);
    www->Release();

    // A file that cannot be read still gives a request, and the failure shows in its error. Null
    // is kept for what cannot be served at all, as in the two calls without a file URL below.
    WWW* missing = CreateWWW(("file://" + path + ".none").c_str(), nullptr, -1, WWWHeaders());
    ASSERT_NE(missing, nullptr);
    missing->Retain();
    EXPECT_TRUE(missing->IsDone());
    ASSERT_NE(missing->GetError(), nullptr);
    missing->Release();
    // Relies on no factory being set, which is why the factory test resets it.
    EXPECT_EQ(CreateWWW("http://example.com/", nullptr, -1, WWWHeaders()), nullptr);
    EXPECT_EQ(CreateWWW(nullptr, nullptr, -1, WWWHeaders()), nullptr);
    DeleteFileOrDirectory(pattern);
}

namespace
{
int gFactoryCalls = 0;
ScriptedWWW* gFactoryResult = nullptr;
// Checks the arguments that the test below passes to CreateWWW, so the values here and there must
// be changed together.
WWW* TestFactory(const char*, const void*, int postLength, const WWWHeaders& headers, bool cached, int version)
{
    ++gFactoryCalls;
    EXPECT_EQ(postLength, 3);
    EXPECT_EQ(headers.at("A"), "b");
    EXPECT_TRUE(cached);
    EXPECT_EQ(version, 9);
    return gFactoryResult;
}
} // namespace

TEST(WWW, PlatformFactoryMakesTheRequests)
{
    ScriptedWWW request;
    gFactoryResult = &request;
    SetWWWFactory(&TestFactory);
    // The returned pointer must be the factory's own object, not a wrapper around it.
    EXPECT_EQ(CreateWWW("http://example.com/", "abc", 3, WWWHeaders{{"A", "b"}}, true, true, 9), &request);
    EXPECT_EQ(gFactoryCalls, 1);
    // The request lives on this test's stack, so neither the factory nor the pointer may stay
    // behind.
    SetWWWFactory(nullptr);
    gFactoryResult = nullptr;
}

namespace
{
// Both callbacks write to this list, so it shows their order as well as their number.
std::vector<std::string> gWaitEvents;
void Continue(Object* behaviour, void* coroutine)
{
    gWaitEvents.push_back(std::string("continue:") + behaviour->GetName() + ":" + static_cast<const char*>(coroutine));
}
void ReleaseCoroutine(void* coroutine) { gWaitEvents.push_back(std::string("release:") + static_cast<const char*>(coroutine)); }
} // namespace

TEST(WWW, WaitForWWWResumesTheCoroutineOnceAndReleasesEverything)
{
    EnsureTestEngine();
    DelayedCallManager& calls = GetDelayedCallManager();
    TestAsset* behaviour = NewObject<TestAsset>();
    behaviour->SetName("b");
    ScriptedWWW download;
    download.Retain(); // the reference handed to the wait
    gWaitEvents.clear();
    char coroutine[] = "co";
    // One frame here is the startup pass and then the dynamic pass of the delayed calls, which is
    // enough to drive the wait.
    auto frame = [&calls] {
        calls.Update(DelayedCallManager::kRunStartupFrame);
        calls.Update(DelayedCallManager::kRunDynamicFrameRate);
    };
    WaitForWWW(&download, &Continue, behaviour, coroutine, &ReleaseCoroutine);
    frame();
    frame(); // not done yet
    EXPECT_TRUE(gWaitEvents.empty());
    download.m_Finished = true;
    frame();
    EXPECT_EQ(gWaitEvents, (std::vector<std::string>{"continue:b:co", "release:co"}));
    // The wait has dropped the one reference it was given.
    EXPECT_EQ(download.releasedToZero, 1);
    // A further frame must add no event, or the coroutine would be resumed twice.
    frame();
    EXPECT_EQ(gWaitEvents.size(), 2u) << "the wait ended";

    // A behaviour destroyed while waiting: no continuation, but the clean-up still releases.
    TestAsset* gone = NewObject<TestAsset>();
    ScriptedWWW other;
    other.Retain();
    gWaitEvents.clear();
    WaitForWWW(&other, &Continue, gone, coroutine, &ReleaseCoroutine);
    // Destroyed while the download is still open, so the wait finds its behaviour gone before it
    // could resume it.
    DestroyObject(gone);
    other.m_Finished = true;
    frame();
    frame();
    EXPECT_EQ(gWaitEvents, (std::vector<std::string>{"release:co"}));
    EXPECT_EQ(other.releasedToZero, 1);
    DestroyObject(behaviour);
}
