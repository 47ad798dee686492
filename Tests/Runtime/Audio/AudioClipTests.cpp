// AudioClip on the recording sound system: the mode by load type and what happens to the encoded
// bytes, reading them again from the file, the stream-instance pool, download streams (types from
// the URL, the four file callbacks) and the ready test.
#include "Runtime/Audio/AudioClip.h"

#include "Runtime/Misc/WWW.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Audio/AudioTestFixture.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>

namespace
{
// A download whose bytes, expected size and URL the test sets.
class FakeDownload : public WWW
{
public:
    explicit FakeDownload(std::string url) : WWW(false, 0), m_Url(std::move(url)) {}
    // Only counts and never deletes, so a test can keep the download on the stack and read from
    // the count how many references the clip holds.
    void Retain() override { ++references; }
    void Release() override { --references; }
    const std::uint8_t* GetData() override { return data.data(); }
    // Partial and complete data are the same buffer, so a test moves the download forward by
    // replacing data.
    const std::uint8_t* GetPartialData() override { return data.data(); }
    size_t GetSize() override { return data.size(); }
    size_t GetPartialSize() override { return data.size(); }
    double GetETA() override { return 0.0; }
    // Goes up on lock and down on unlock, so any value but 0 after a callback means an unpaired
    // lock.
    void LockPartialData() override { ++locks; }
    void UnlockPartialData() override { --locks; }
    void Cancel() override {}
    // Compares exactly, so a fresh download with no bytes and an expected size of 0 already counts
    // as done.
    bool IsDone() override { return data.size() == expected; }
    float GetProgress() override
    {
        // With 100 of 400 bytes this is 0.25. An expected size of 0 reports no progress instead of
        // dividing by zero.
        return expected > 0 ? static_cast<float>(static_cast<double>(data.size()) / expected) : 0.0F;
    }
    float GetUploadProgress() override { return 1.0F; }
    const char* GetError() override { return nullptr; }
    const char* GetUrl() override { return m_Url.c_str(); }
    bool IsDownloadingDone() override { return IsDone(); }
    bool FinishWebStream() override { return false; }
    WWWType GetType() override { return kWWWTypePlain; }

    std::vector<uint8_t> data;
    size_t expected = 0;
    int references = 0;
    int locks = 0;

private:
    std::string m_Url;
};

// Byte i is i * 7 cut to eight bits, so byte 10 is 70 and byte 37 is 259 - 256 = 3. A longer
// result starts with the same bytes as a shorter one, which lets a test swap 100 bytes for 400 as
// if more had arrived.
std::vector<UInt8> SomeBytes(size_t count)
{
    std::vector<UInt8> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<UInt8>(i * 7);
    return bytes;
}
} // namespace

// Owns the clips a test makes and destroys them before the base fixture is torn down. A test that
// destroys a clip itself must also take it out of m_Clips, or it would be destroyed twice.
class AudioClipTest : public AudioComponentTest
{
protected:
    void TearDown() override
    {
        DestroyClips();
        AudioComponentTest::TearDown();
    }
    // Before the downloads they stream from go.
    void DestroyClips()
    {
        // Tests whose downloads are locals call this at their end, since locals are gone by the
        // time TearDown runs. The list is cleared, so the second call from TearDown does nothing.
        for (AudioClip* clip : m_Clips)
            DestroyObject(clip);
        m_Clips.clear();
    }
    // Sets the fields directly instead of loading them, so the clip has no sound until a test
    // calls Reload, PrepareOnLoadingThread or InitStream. Download tests pass 0 bytes because
    // their data comes from the WWW object.
    AudioClip& MakeClip(int type, int stream, size_t bytes = 100)
    {
        AudioClip* clip = CreateObjectFromCode<AudioClip>();
        m_Clips.push_back(clip);
        clip->m_Type = type;
        clip->m_Stream = stream;
        clip->m_AudioData = SomeBytes(bytes);
        return *clip;
    }
    std::vector<AudioClip*> m_Clips;
};

TEST_F(AudioClipTest, LoadTypeDecidesTheModeAndWhetherTheEncodedBytesStay)
{
    // Load type 1 keeps WAV and MPEG as compressed samples but streams Ogg Vorbis, while 0 and 2
    // ask for neither flag. Only the streamed row keeps its bytes: FMOD goes on reading a memory
    // stream from the caller's buffer, whereas a sample has its own copy.
    const struct
    {
        int type;
        int stream;
        FMOD_MODE required;
        FMOD_MODE absent;
        bool keepsBytes;
    } cases[] = {
        {FMOD_SOUND_TYPE_WAV, 1, FMOD_OPENMEMORY | FMOD_CREATECOMPRESSEDSAMPLE, FMOD_CREATESTREAM, false},
        {FMOD_SOUND_TYPE_MPEG, 1, FMOD_OPENMEMORY | FMOD_CREATECOMPRESSEDSAMPLE, FMOD_CREATESTREAM, false},
        {FMOD_SOUND_TYPE_OGGVORBIS, 1, FMOD_OPENMEMORY | FMOD_CREATESTREAM, FMOD_CREATECOMPRESSEDSAMPLE, true},
        {FMOD_SOUND_TYPE_WAV, 0, FMOD_OPENMEMORY, FMOD_CREATESTREAM | FMOD_CREATECOMPRESSEDSAMPLE, false},
        {FMOD_SOUND_TYPE_OGGVORBIS, 2, FMOD_OPENMEMORY, FMOD_CREATESTREAM | FMOD_CREATECOMPRESSEDSAMPLE, false},
    };
    for (const auto& c : cases)
    {
        AudioClip& clip = MakeClip(c.type, c.stream);
        const FMOD_MODE base = FMOD_3D_CUSTOMROLLOFF | FMOD_MPEGSEARCH | FMOD_SOFTWARE | FMOD_LOOP_NORMAL | FMOD_3D;
        // The mask holds the wanted and the forbidden flags together, so one comparison shows that
        // the former are set and the latter clear. Other mode bits are ignored.
        EXPECT_EQ(clip.GetMode() & (base | c.required | c.absent), base | c.required)
            << "type " << c.type << " stream " << c.stream;
        ASSERT_TRUE(clip.Reload());
        // Must follow Reload, since the encoded bytes are given up only once the sound has been
        // made from them.
        EXPECT_EQ(clip.m_AudioData.empty(), !c.keepsBytes) << "type " << c.type << " stream " << c.stream;
        EXPECT_EQ(clip.GetMemoryFootprint() > 0, c.keepsBytes);
    }
    AudioClip& flat = MakeClip(FMOD_SOUND_TYPE_WAV, 0);
    flat.Set3D(false);
    EXPECT_EQ(flat.GetMode() & (FMOD_2D | FMOD_3D), FMOD_2D);
}

TEST_F(AudioClipTest, ASoundTakesItsFormatAndTheClipReportsLengthAndSamples)
{
    AudioClip& clip = MakeClip(FMOD_SOUND_TYPE_WAV, 0);
    // Without a sound, length and sample count are 0 rather than an error.
    EXPECT_EQ(clip.GetLength(), 0.0F);
    EXPECT_EQ(clip.GetSamples(), 0U);
    ASSERT_TRUE(clip.Reload());
    RecordingSound& sound = *static_cast<RecordingSound*>(clip.GetSound());
    EXPECT_THAT(Kit().CallsStartingWith("System::createSound"),
                testing::ElementsAre(testing::HasSubstr("memory 100")));
    // The recording sound reports whatever the test sets. Milliseconds become seconds, so 2500
    // gives 2.5, and 110250 samples over 2.5 seconds agree with the 44100 Hz below.
    sound.lengthMs = 2500;
    sound.lengthPCM = 110250;
    EXPECT_FLOAT_EQ(clip.GetLength(), 2.5F);
    EXPECT_EQ(clip.GetSamples(), 110250U);
    EXPECT_EQ(clip.GetFrequency(), 44100);
    EXPECT_EQ(clip.GetChannels(), 1);
    EXPECT_EQ(clip.GetBitsPerSample(), 16);
    // A refused sound leaves no sound and the kit's text with the manager; nothing is logged.
    AudioClip& refused = MakeClip(FMOD_SOUND_TYPE_WAV, 0);
    // Set only after the first clip has its sound, so the refusal hits just the second one.
    Kit().SetResult("System::createSound", FMOD_ERR_FORMAT);
    EXPECT_FALSE(refused.Reload());
    EXPECT_EQ(refused.GetSound(), nullptr);
    EXPECT_EQ(Manager().GetLastError(), FMOD_ERR_FORMAT);
    // With no sound to play, asking for a channel gives null.
    EXPECT_EQ(refused.CreateChannel(), nullptr);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AudioClipTest, DecodedClipsReadTheirBytesAgainFromTheirFileBeforeRebuilding)
{
    // Writes below the directory named by the environment, or below /tmp when the variable is not
    // set.
    const char* binary = getenv("TALMAR_BINARY_DIR");
    const std::string folder = AppendPathName(binary != nullptr ? binary : "/tmp", "AudioClipReloadTest");
    CreateDirectoryRecursive(folder);
    PathNamePersistentManager persistent(0, 2);
    // Objects are stored under the short name "sounds", and the remap sends that name to the real
    // file in the test folder.
    persistent.SetPathRemap("sounds", AppendPathName(folder, "sounds.assets"));
    AudioClip& clip = MakeClip(FMOD_SOUND_TYPE_WAV, 0, 64);
    ASSERT_GT(persistent.MakeObjectPersistent(clip.GetInstanceID(), "sounds"), 0);
    // The file has to be written before Reload, while the clip still holds its 64 bytes.
    // Afterwards m_AudioData is empty and there would be nothing to read back.
    ASSERT_TRUE(persistent.WriteFile("sounds"));

    ASSERT_TRUE(clip.Reload());
    EXPECT_TRUE(clip.m_AudioData.empty());
    // Drops the createSound call of the first Reload, so the single call expected below can only
    // come from ReloadFromDisk.
    Kit().ClearCalls();
    clip.ReloadFromDisk();
    EXPECT_NE(clip.GetSound(), nullptr);
    EXPECT_THAT(Kit().CallsStartingWith("System::createSound"),
                testing::ElementsAre(testing::HasSubstr("memory 64")));
    EXPECT_TRUE(clip.m_AudioData.empty()) << "decoded again, the bytes are given back again";
    // The clip is registered with the local persistent manager, so it goes while that manager
    // still exists. The pop keeps TearDown from destroying it again.
    DestroyObject(&clip);
    m_Clips.pop_back();
}

TEST_F(AudioClipTest, AClipItsLoadingPreparedKeepsThatSoundThroughTheAwake)
{
    // Loads that run the loading steps on the main thread prepare without marking the awake threaded.
    AudioClip& clip = MakeClip(FMOD_SOUND_TYPE_WAV, 0);
    // Makes the sound ahead of the awake and uses up the encoded bytes, so an awake that rebuilt
    // at once would end with no sound.
    clip.PrepareOnLoadingThread();
    FMOD::Sound* prepared = clip.GetSound();
    ASSERT_NE(prepared, nullptr);
    // The first awake takes over the prepared sound. That holds once only, as the second awake
    // below shows.
    clip.AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(clip.GetSound(), prepared);
    clip.AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(clip.GetSound(), nullptr) << "a later awake rebuilds, and a decoded clip has no bytes left";
}

TEST_F(AudioClipTest, AStreamedClipPlaysOnTwoSourcesFromTwoInstancesAndReusesIdleOnes)
{
    AudioClip& clip = MakeClip(FMOD_SOUND_TYPE_OGGVORBIS, 1);
    ASSERT_TRUE(clip.Reload());
    // Reload puts its own sound into the pool as the first instance, with no need to play it
    // first.
    ASSERT_EQ(clip.GetStreamPool().size(), 1U);
    FMOD::Channel* first = clip.CreateChannel();
    // The first channel is still in use, so a second instance is needed: one stream has a single
    // read position and cannot serve two sources.
    FMOD::Channel* second = clip.CreateChannel();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(clip.GetStreamPool().size(), 2U);
    EXPECT_NE(clip.GetStreamPool()[0].first, clip.GetStreamPool()[1].first);
    // Channels come back paused, so the caller can set them up before anything is heard.
    EXPECT_TRUE(Rec(first).paused);
    EXPECT_EQ(Rec(first).mode & (FMOD_2D | FMOD_3D), FMOD_3D);

    // Ending both channels leaves two idle instances, which makes the choice of the first one
    // visible.
    Rec(first).End();
    Rec(second).End();
    FMOD::Channel* third = clip.CreateChannel();
    EXPECT_EQ(clip.GetStreamPool().size(), 2U) << "both ended: the first instance is used again";
    // The entry keeps its sound and gets the new channel, replacing the one that ended.
    EXPECT_EQ(clip.GetStreamPool()[0].second, third);
    EXPECT_EQ(clip.GetSound(), clip.GetStreamPool()[0].first);
    // Releases the whole pool, not just the sound that GetSound returns.
    clip.ReleaseSound();
    EXPECT_TRUE(clip.GetStreamPool().empty());
}

TEST_F(AudioClipTest, DownloadsStreamOnlyWhenTheUrlNamesATypeOfThisPlatform)
{
    const struct
    {
        const char* url;
        int type;
        // Null marks a URL that must be accepted. Otherwise this is the text the error must quote:
        // case does not matter for a match, as Theme.MP3 shows, but a query counts as part of the
        // extension, so mp3?session=1 is refused.
        const char* extension;
    } cases[] = {
        {"http://127.0.0.1/music/Theme.MP3", FMOD_SOUND_TYPE_MPEG, nullptr},
        {"http://127.0.0.1/a.mp2", FMOD_SOUND_TYPE_MPEG, nullptr},
        {"http://127.0.0.1/a.wav", FMOD_SOUND_TYPE_WAV, nullptr},
        {"http://127.0.0.1/song.xm", FMOD_SOUND_TYPE_XM, nullptr},
        {"http://127.0.0.1/a.ogg", 0, "ogg"},
        {"http://127.0.0.1/music/theme", 0, ""},
        {"http://127.0.0.1/a.mp3?session=1", 0, "mp3?session=1"},
    };
    for (const auto& c : cases)
    {
        // A fresh capture for each URL, so that Errors() holds only the message of this one.
        m_Log = std::make_unique<LogCapture>();
        FakeDownload download(c.url);
        AudioClip& clip = MakeClip(0, 0, 0);
        EXPECT_EQ(clip.InitStream(&download, false), c.type != 0) << c.url;
        EXPECT_EQ(clip.m_Type, c.type) << c.url;
        if (c.extension != nullptr)
        {
            EXPECT_THAT(Errors(), testing::ElementsAre("Streaming of '" + std::string(c.extension) +
                                                       "' on this platform is not supported"));
            // A refused download must be left untouched, with no reference taken and no link back
            // to the clip.
            EXPECT_EQ(download.references, 0);
            EXPECT_EQ(download.GetAudioClip(), nullptr);
        }
        else
        {
            EXPECT_EQ(download.references, 1);
            EXPECT_EQ(download.GetAudioClip(), &clip);
        }
        // Destroyed inside the loop because the download ends with this iteration, and the clip
        // must let go of it first.
        DestroyObject(&clip);
        m_Clips.pop_back();
        EXPECT_EQ(download.references, 0) << "the clip drops its reference";
        EXPECT_EQ(download.GetAudioClip(), nullptr);
    }
}

TEST_F(AudioClipTest, ADownloadClipIsReadyOnceTheDownloadIsCompleteUnlessItPlaysWhileDownloading)
{
    FakeDownload download("http://127.0.0.1/a.mp3");
    download.expected = 1000;
    download.data = SomeBytes(400);
    AudioClip& waiting = MakeClip(0, 0, 0);
    ASSERT_TRUE(waiting.InitStream(&download, false));
    // InitStream succeeds with 400 of 1000 bytes, but a clip that waits for the whole download
    // gets no sound yet.
    EXPECT_EQ(waiting.GetSound(), nullptr);
    EXPECT_FALSE(waiting.IsReadyToPlay());
    download.data = SomeBytes(1000);
    // Nothing calls Reload here: once all 1000 bytes are in, asking the clip is enough for it to
    // be ready and have its sound.
    EXPECT_TRUE(waiting.IsReadyToPlay());
    EXPECT_NE(waiting.GetSound(), nullptr);
    const std::vector<std::string> made = Kit().CallsStartingWith("System::createSound");
    ASSERT_FALSE(made.empty());
    EXPECT_THAT(made.back(), testing::HasSubstr("user"));
    EXPECT_THAT(made.back(), testing::HasSubstr("type 13"));

    FakeDownload live("http://127.0.0.1/b.mp3");
    live.expected = 1000;
    live.data = SomeBytes(10);
    AudioClip& streaming = MakeClip(0, 0, 0);
    // With true the clip plays while downloading, so 10 of 1000 bytes are enough to be ready.
    ASSERT_TRUE(streaming.InitStream(&live, true));
    EXPECT_TRUE(streaming.IsReadyToPlay());
    // Kept only to compare addresses. CreateChannel replaces this sound, so it must not be used
    // afterwards.
    FMOD::Sound* before = streaming.GetSound();
    ASSERT_NE(streaming.CreateChannel(), nullptr);
    EXPECT_NE(streaming.GetSound(), before) << "a fresh stream from the first byte for every playback";
    // These clips bypass the pool, because idle instances are not reused for them.
    EXPECT_TRUE(streaming.GetStreamPool().empty());
    // Both downloads are locals of this test, so the clips have to go before it returns.
    DestroyClips();
}

TEST_F(AudioClipTest, DownloadStreamCallbacksWaitForDataAndEndOnlyAtTheFileSize)
{
    const FMOD_CREATESOUNDEXINFO callbacks = AudioClip::DownloadStreamCallbacks();
    FakeDownload download("http://127.0.0.1/a.mp3");
    AudioClip& clip = MakeClip(0, 0, 0);
    ASSERT_TRUE(clip.InitStream(&download, false));
    // The file name handed to FMOD is really the address of the WWW object. The cast to WWW* comes
    // first so that the address is that of the base class, whatever the layout of FakeDownload.
    const char* name = reinterpret_cast<const char*>(static_cast<WWW*>(&download));
    unsigned int size = 0;
    void* handle = nullptr;
    void* record = nullptr;

    EXPECT_EQ(callbacks.useropen(nullptr, 0, &size, &handle, &record), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(callbacks.useropen(name, 0, &size, &handle, &record), FMOD_ERR_NOTREADY) << "no bytes yet";
    download.data = SomeBytes(100);
    EXPECT_EQ(callbacks.useropen(name, 0, &size, &handle, &record), FMOD_ERR_NOTREADY)
        << "bytes but no expected length: the size is not known";
    // The fake shows its expected size only through its progress and done state, so the 400 must
    // be worked out: 100 bytes at a progress of 0.25 make 400.
    download.expected = 400;
    ASSERT_EQ(callbacks.useropen(name, 0, &size, &handle, &record), FMOD_OK);
    EXPECT_EQ(size, 400U);
    EXPECT_EQ(download.locks, 0) << "every lock is paired";

    char buffer[256];
    unsigned int got = 0;
    // Reads go on from a position kept between calls: this one takes bytes 0 to 63 of the 100 that
    // are there.
    EXPECT_EQ(callbacks.userread(handle, buffer, 64, &got, record), FMOD_OK);
    EXPECT_EQ(got, 64U);
    EXPECT_EQ(std::memcmp(buffer, download.data.data(), 64), 0);
    EXPECT_EQ(callbacks.userread(handle, buffer, 256, &got, record), FMOD_OK) << "short, but not the end";
    // 100 - 64 = 36 bytes are left. The file size is 400, so running out of data is not the end of
    // the file.
    EXPECT_EQ(got, 36U);
    EXPECT_EQ(callbacks.userread(handle, buffer, 256, &got, record), FMOD_OK);
    // Even a read that gets nothing succeeds, since an end-of-file result here would stop playback
    // while the download is still running.
    EXPECT_EQ(got, 0U);
    // The new data begins with the same 100 bytes, so the position stays valid and the next read
    // covers bytes 100 to 355.
    download.data = SomeBytes(400);
    EXPECT_EQ(callbacks.userread(handle, buffer, 256, &got, record), FMOD_OK);
    EXPECT_EQ(got, 256U);
    // Only 400 - 356 = 44 bytes remain. The read that reaches the file size reports the end and
    // still delivers them, so the caller must use got even with this result.
    EXPECT_EQ(callbacks.userread(handle, buffer, 256, &got, record), FMOD_ERR_FILE_EOF);
    EXPECT_EQ(got, 44U);

    // 500 lies beyond the 400 bytes of the file.
    EXPECT_EQ(callbacks.userseek(handle, 500, record), FMOD_ERR_FILE_COULDNOTSEEK);
    EXPECT_EQ(callbacks.userseek(handle, 10, record), FMOD_OK);
    EXPECT_EQ(callbacks.userread(handle, buffer, 4, &got, record), FMOD_OK);
    // After the seek the first byte is number 10, which SomeBytes made 10 * 7 = 70. This also
    // shows that seeking back works after the end was reached.
    EXPECT_EQ(static_cast<UInt8>(buffer[0]), static_cast<UInt8>(70));
    // Read, seek and close each refuse a null handle instead of following it.
    EXPECT_EQ(callbacks.userread(nullptr, buffer, 4, &got, record), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(callbacks.userseek(nullptr, 0, record), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(callbacks.userclose(nullptr, record), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(callbacks.userclose(handle, record), FMOD_OK);

    AudioClip& live = MakeClip(0, 0, 0);
    FakeDownload liveDownload("http://127.0.0.1/b.mp3");
    liveDownload.expected = 400;
    liveDownload.data = SomeBytes(400);
    ASSERT_TRUE(live.InitStream(&liveDownload, true));
    const char* liveName = reinterpret_cast<const char*>(static_cast<WWW*>(&liveDownload));
    ASSERT_EQ(callbacks.useropen(liveName, 0, &size, &handle, &record), FMOD_OK);
    // Position 10 is already downloaded, so the refusal comes from the play-while-downloading flag
    // and not from missing data.
    EXPECT_EQ(callbacks.userseek(handle, 10, record), FMOD_ERR_FILE_COULDNOTSEEK) << "plays while downloading";
    callbacks.userclose(handle, record);
    // The clips still refer to the two local downloads, so they are destroyed before those go out
    // of scope.
    DestroyClips();
}
