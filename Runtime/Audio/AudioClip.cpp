// AudioClip: the mode a clip's sound is made with, its creation and reload, channels and the
// stream-instance pool, and streaming from a download through four file callbacks.
#include "Runtime/Audio/AudioClip.h"

#include "Platform/Sound/Channel.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Sound/System.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstring>

// Turns an encoded sound file, held as bytes or arriving through a download, into kit sounds and
// paused channels. Reload releases the old sound, has CreateSound build a new one in the mode
// GetMode derives from the fields, and reads the sample figures back from it. CreateChannel then
// plays that sound or, for streams, picks, rebuilds or adds an instance. While m_StreamPool holds
// entries it owns the sounds and m_Sound merely points at one of them. For downloads InitStream
// comes first, and IsReadyToPlay repeats the build until it succeeds.
IMPLEMENT_CLASS(AudioClip)
IMPLEMENT_OBJECT_SERIALIZE(AudioClip)

namespace
{
// The read record of one download stream instance, made at open and freed at close.
struct DownloadReadRecord
{
    uint32_t first; // always 0
    WWW* download;
    // Offset of the next byte to hand to the kit; reads advance it and seeks set it.
    uint32_t position;
    uint32_t fileSize;
};

FMOD_RESULT OpenDownload(const char* name, int, unsigned int* fileSize, void** handle, void** userData)
{
    if (name == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // The name is no string here but the download's own address in disguise, so this callback may
    // be used only with sounds created from a WWW pointer.
    WWW* download = reinterpret_cast<WWW*>(const_cast<char*>(name));
    download->LockPartialData();
    const size_t received = download->GetSize();
    const float progress = download->GetProgress();
    // Without bytes, or before the expected length is known (progress 0), the size cannot be told yet.
    if (received == 0 || progress <= 0.0F)
    {
        download->UnlockPartialData();
        return FMOD_ERR_NOTREADY;
    }
    // The full length is estimated from the share received: 50,000 bytes at progress 0.25 give
    // 200,000. It is capped below because converting a double beyond the 32-bit range is
    // undefined.
    const double total = static_cast<double>(received) / static_cast<double>(progress);
    DownloadReadRecord* record = new DownloadReadRecord; // freed by CloseDownload
    record->first = 0;
    record->download = download;
    record->position = 0;
    record->fileSize = total >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(total);
    download->UnlockPartialData();
    *fileSize = record->fileSize;
    *handle = download;
    *userData = record;
    return FMOD_OK;
}

FMOD_RESULT CloseDownload(void* handle, void* userData)
{
    if (handle == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    delete static_cast<DownloadReadRecord*>(userData);
    return FMOD_OK;
}

FMOD_RESULT ReadDownload(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead, void* userData)
{
    *bytesRead = 0;
    if (handle == nullptr || userData == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    DownloadReadRecord& record = *static_cast<DownloadReadRecord*>(userData);
    WWW& download = *record.download;
    download.LockPartialData();
    const size_t received = download.GetSize();
    // A seek may have gone past the bytes received so far. Without this check the unsigned
    // subtraction below would wrap to a huge count.
    if (received < record.position)
    {
        download.UnlockPartialData();
        return FMOD_ERR_NOTREADY;
    }
    const size_t count = std::min<size_t>(received - record.position, sizeBytes);
    if (count > 0)
        std::memcpy(buffer, download.GetData() + record.position, count);
    // With a file size of 200,000, 50,000 bytes received and position 49,000, a request for 4,096
    // yields 1,000 bytes and FMOD_OK. Once all has arrived, the same request at 198,000 yields
    // 2,000 bytes together with the end-of-file result.
    record.position += static_cast<uint32_t>(count);
    download.UnlockPartialData();
    *bytesRead = static_cast<unsigned int>(count);
    // A short read while the download runs only means the rest has not arrived: the end of the
    // file is at the file size.
    if (count < sizeBytes && record.position >= record.fileSize)
        return FMOD_ERR_FILE_EOF;
    return FMOD_OK;
}

FMOD_RESULT SeekDownload(void* handle, unsigned int position, void* userData)
{
    if (handle == nullptr || userData == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    DownloadReadRecord& record = *static_cast<DownloadReadRecord*>(userData);
    const AudioClip* clip = record.download->GetAudioClip();
    // Seeking exactly to the file size is allowed; the next read then reports the end. A clip that
    // plays during its download refuses every seek, even back to 0, which is why CreateChannel
    // builds it a new stream each time.
    if ((clip != nullptr && clip->PlaysWhileDownloading()) || position > record.fileSize)
        return FMOD_ERR_FILE_COULDNOTSEEK;
    record.position = position;
    return FMOD_OK;
}

// Sound types decoded while playing when kept compressed in memory; the others stream from memory.
bool IsCompressedSampleType(int type)
{
    switch (type)
    {
    case FMOD_SOUND_TYPE_AIFF:
    case FMOD_SOUND_TYPE_GCADPCM:
    case FMOD_SOUND_TYPE_IT:
    case FMOD_SOUND_TYPE_MOD:
    case FMOD_SOUND_TYPE_MPEG:
    case FMOD_SOUND_TYPE_S3M:
    case FMOD_SOUND_TYPE_WAV:
    case FMOD_SOUND_TYPE_XM:
    case FMOD_SOUND_TYPE_XMA:
        return true;
    default:
        return false;
    }
}
} // namespace

AudioClip::AudioClip(BaseAllocator* allocator, ObjectCreationMode mode)
    : NamedObject(allocator, mode), m_Format(0), m_Type(0), m_3D(true), m_UseHardware(false), m_Stream(0)
{
}

AudioClip::~AudioClip()
{
    // The sounds must go before the download, because an open stream reads through the raw
    // download pointer in its record.
    ReleaseSound();
    if (m_Download != nullptr)
    {
        // Another clip may have been attached to the same download since; its link must stay.
        if (m_Download->GetAudioClip() == this)
            m_Download->SetAudioClip(nullptr);
        m_Download->Release();
        m_Download = nullptr;
    }
}

template <class TransferFunction> void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    const TransferMetaFlags flags = static_cast<TransferMetaFlags>(0x10);
    transfer.Transfer(m_Format, "m_Format", flags);
    transfer.Transfer(m_Type, "m_Type", flags);
    transfer.Transfer(m_3D, "m_3D", flags);
    transfer.Transfer(m_UseHardware, "m_UseHardware", flags);
    // Pads after the two bools so that m_Stream starts aligned. Dropping this would shift every
    // later field in existing data.
    transfer.Align();
    transfer.Transfer(m_Stream, "m_Stream", flags);
    // The file format has no separate resource images: the encoded file is always stored inline.
    transfer.Transfer(m_AudioData, "m_AudioData");
    transfer.Align();
}

void AudioClip::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // A clip its loading already prepared keeps that sound: a decoded clip has given its bytes back
    // and could not be built again. (Loads that run the loading steps on the main thread prepare
    // without marking the awake as threaded.)
    const bool prepared = m_PreparedOnLoad;
    // The flag counts for one awake only, so that a later awake of the same clip with newly read
    // bytes builds its sound again.
    m_PreparedOnLoad = false;
    if ((mode & kDidLoadThreaded) == 0 && !prepared)
        Reload();
}

void AudioClip::PrepareOnLoadingThread()
{
    Reload();
    m_PreparedOnLoad = true;
}

int AudioClip::GetMemoryFootprint() const
{
    // A compressed sample has handed its bytes back in CreateSound and counts 0 here; a clip
    // streamed from memory still counts its whole buffer.
    return m_Stream == kCompressedInMemory ? static_cast<int>(m_AudioData.capacity()) : 0;
}

FMOD_MODE AudioClip::GetMode() const
{
    FMOD_MODE mode = FMOD_3D_CUSTOMROLLOFF | FMOD_MPEGSEARCH | FMOD_SOFTWARE | FMOD_LOOP_NORMAL |
                     (m_3D ? FMOD_3D : FMOD_2D);
    if (m_DownloadStream)
        return mode | FMOD_CREATESTREAM;
    mode |= FMOD_OPENMEMORY;
    // A type that cannot be decoded as a compressed sample becomes a stream over m_AudioData. The
    // other load types get neither flag, so the kit decodes them when the sound is made.
    if (m_Stream == kCompressedInMemory)
        mode |= IsCompressedSampleType(m_Type) ? FMOD_CREATECOMPRESSEDSAMPLE : FMOD_CREATESTREAM;
    return mode;
}

FMOD_CREATESOUNDEXINFO AudioClip::CreationRecord() const
{
    FMOD_CREATESOUNDEXINFO exinfo = {};
    exinfo.cbsize = sizeof(exinfo);
    exinfo.length = static_cast<unsigned int>(m_AudioData.size());
    // Channels and frequency are 0 before the first build; a rebuild passes the values Reload last
    // read from the kit.
    exinfo.numchannels = m_Channels;
    exinfo.defaultfrequency = m_Frequency;
    exinfo.format = static_cast<FMOD_SOUND_FORMAT>(m_Format);
    exinfo.suggestedsoundtype = static_cast<FMOD_SOUND_TYPE>(m_Type);
    return exinfo;
}

FMOD::Sound* AudioClip::CreateOwnSound()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || m_AudioData.empty())
        return nullptr;
    // Unlike CreateSound, this leaves m_AudioData in place whatever the mode.
    return manager->CreateFMODSound(m_AudioData.data(), CreationRecord(), GetMode(), m_UseHardware);
}

FMOD::Sound* AudioClip::CreateSound()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return nullptr;
    if (m_DownloadStream)
    {
        if (m_Download == nullptr || (!m_PlayWhileDownloading && m_Download->GetProgress() != 1.0F))
            return nullptr; // not ready yet
        return manager->CreateFMODStreamFromWWW(m_Download, m_3D, static_cast<FMOD_SOUND_TYPE>(m_Type),
                                                static_cast<FMOD_SOUND_FORMAT>(m_Format), m_Frequency, m_Channels,
                                                DownloadStreamCallbacks());
    }
    // A memory stream keeps reading from m_AudioData while it lives, so the buffer may be freed
    // only for the other modes and must not be changed while a stream instance exists.
    FMOD::Sound* sound = CreateOwnSound();
    // The kit copied or decoded the bytes: give them back (ReloadFromDisk reads them again).
    if (sound != nullptr && !IsStreamMode())
        std::vector<UInt8>().swap(m_AudioData);
    return sound;
}

bool AudioClip::Reload()
{
    ReleaseSound();
    m_Sound = CreateSound();
    if (m_Sound == nullptr)
        return false;
    m_LoadState = 0;
    // The first instance enters the pool with a null channel, which marks it as not played yet.
    // Clips that play while downloading and hardware clips stay out, since CreateChannel replaces
    // their sound at every playback.
    if (IsStreamMode() && !m_UseHardware && !m_PlayWhileDownloading)
        m_StreamPool.emplace_back(m_Sound, nullptr);
    int channels = 0;
    int bits = 0;
    m_Sound->getFormat(nullptr, nullptr, &channels, &bits);
    m_Channels = channels;
    m_BitsPerSample = bits;
    float frequency = 0.0F;
    m_Sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
    m_Frequency = static_cast<int>(frequency);
    // Hardware streams are made per playback.
    if (m_UseHardware && IsStreamMode())
    {
        m_StreamPool.clear();
        // The figures read above outlive the sound. Until the next CreateChannel m_Sound is null,
        // so GetLength and GetSamples answer 0 although Reload returns true.
        m_Sound->release();
        m_Sound = nullptr;
    }
    return true;
}

void AudioClip::ReloadFromDisk()
{
    // The clip read again is awakened, which rebuilds its sound: it is not built a second time.
    if (m_AudioData.empty() && !m_DownloadStream && GetPersistentManagerPtr() != nullptr &&
        GetPersistentManager().ReloadFromDisk(this))
        return;
    Reload();
}

void AudioClip::ReleaseSound()
{
    // With a filled pool m_Sound is one of its entries, so releasing it as well would release the
    // same sound twice.
    if (!m_StreamPool.empty())
    {
        for (auto& instance : m_StreamPool)
        {
            if (instance.second != nullptr)
                instance.second->stop();
            if (instance.first != nullptr)
                instance.first->release();
        }
        m_StreamPool.clear();
    }
    else if (m_Sound != nullptr)
        m_Sound->release();
    m_Sound = nullptr;
}

FMOD::Channel* AudioClip::CreateChannel()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return nullptr;
    FMOD::Channel* channel = nullptr;
    // A decoded or compressed sample can sound on many channels at once, so one kit sound serves
    // all sources. A kit stream plays on one channel at a time, hence the separate ways below.
    if (!IsStreamMode())
        channel = manager->PlaySound(m_Sound, true);
    else if (m_PlayWhileDownloading)
    {
        // A fresh stream from the first byte of the download for every playback.
        ReleaseSound();
        m_Sound = CreateSound();
        channel = manager->PlaySound(m_Sound, true);
    }
    else if (m_UseHardware)
    {
        // The new stream replaces the old one, so starting a hardware clip again ends its earlier
        // playback.
        ReleaseSound();
        m_Sound = CreateOwnSound();
        channel = manager->PlaySound(m_Sound, true);
    }
    else
    {
        for (auto& instance : m_StreamPool)
        {
            // A paused channel counts as busy because it may just have been handed to a source
            // that has not started it yet.
            if (instance.second != nullptr)
            {
                bool playing = false;
                bool paused = false;
                instance.second->isPlaying(&playing);
                instance.second->getPaused(&paused);
                if (playing || paused)
                    continue; // busy
                // A source that still holds the idle instance's old channel lets it go first.
                if (AudioManagedSource* owner = AudioManager::FindChannelSource(instance.second))
                    owner->Stop();
            }
            m_Sound = instance.first;
            FMOD::Channel* reused = nullptr;
            if (manager->GetFMODSystem()->playSound(FMOD_CHANNEL_FREE, instance.first, true, &reused) != FMOD_OK)
                reused = nullptr;
            // A failed play stores null, which leaves the instance idle for later, and the loop
            // tries the next one.
            instance.second = reused;
            if (reused != nullptr)
            {
                channel = reused;
                break;
            }
        }
        if (channel == nullptr)
        {
            // Reached when no instance could be reused: with two instances both busy, a third
            // source gets a third one. It stays in the pool for reuse until the sounds are
            // released.
            FMOD::Sound* sound = CreateSound();
            channel = manager->PlaySound(sound, true);
            if (channel != nullptr)
            {
                m_StreamPool.emplace_back(sound, channel);
                m_Sound = sound;
            }
            else if (sound != nullptr)
                sound->release();
        }
    }
    // Set3D changes only the field, so a sound built earlier may still carry the old mode; the
    // channel gets the current one.
    if (channel != nullptr)
        channel->setMode(m_3D ? FMOD_3D : FMOD_2D);
    return channel;
}

bool AudioClip::IsReadyToPlay()
{
    // A loaded download clip is not rebuilt, because Reload would release the instances now
    // playing.
    if (!m_DownloadStream || m_LoadState == 0)
        return true;
    if (!Reload())
    {
        m_LoadState = 3;
        return false;
    }
    m_LoadState = 0;
    return true;
}

float AudioClip::GetLength() const
{
    if (m_Sound == nullptr)
        return 0.0F;
    unsigned int length = 0;
    m_Sound->getLength(&length, FMOD_TIMEUNIT_MS);
    return static_cast<float>(length) / 1000.0F;
}

unsigned int AudioClip::GetSamples() const
{
    if (m_Sound == nullptr)
        return 0;
    // Counted per channel: one second of stereo at 44,100 Hz gives 44,100, not 88,200.
    unsigned int samples = 0;
    m_Sound->getLength(&samples, FMOD_TIMEUNIT_PCM);
    return samples;
}

FMOD_SOUND_TYPE AudioClip::GetTypeFromExtension(const std::string& extension)
{
    // The extension is expected without its dot: "MP3" matches, ".mp3" does not.
    const std::string e = ToLower(extension);
    if (e == "mp2" || e == "mp3")
        return FMOD_SOUND_TYPE_MPEG;
    if (e == "wav")
        return FMOD_SOUND_TYPE_WAV;
    if (e == "it")
        return FMOD_SOUND_TYPE_IT;
    if (e == "xm")
        return FMOD_SOUND_TYPE_XM;
    if (e == "s3m")
        return FMOD_SOUND_TYPE_S3M;
    if (e == "mod")
        return FMOD_SOUND_TYPE_MOD;
    return FMOD_SOUND_TYPE_UNKNOWN;
}

FMOD_CREATESOUNDEXINFO AudioClip::DownloadStreamCallbacks()
{
    FMOD_CREATESOUNDEXINFO callbacks = {};
    callbacks.useropen = &OpenDownload;
    callbacks.userclose = &CloseDownload;
    callbacks.userread = &ReadDownload;
    callbacks.userseek = &SeekDownload;
    return callbacks;
}

bool AudioClip::InitStream(WWW* download, bool playWhileDownloading)
{
    if (download == nullptr)
        return false;
    const std::string extension = ToLower(GetPathNameExtension(download->GetUrl()));
    m_Type = GetTypeFromExtension(extension);
    if (m_Type == FMOD_SOUND_TYPE_UNKNOWN)
    {
        ErrorString(FormatString("Streaming of '%s' on this platform is not supported", extension.c_str()));
        return false;
    }
    m_Download = download;
    // The link and both flags must be set before Reload: SeekDownload finds the clip through the
    // download, and GetMode and CreateSound branch on m_DownloadStream. The reference taken here
    // is given back by the destructor.
    download->SetAudioClip(this);
    download->Retain();
    m_PlayWhileDownloading = playWhileDownloading;
    m_DownloadStream = true;
    // The result is ignored on purpose, as too few bytes may have arrived; IsReadyToPlay tries
    // again.
    Reload();
    return true;
}
