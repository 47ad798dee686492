// AudioClip: the sound asset. It keeps an encoded sound file with its sound type and sample format,
// owns the kit sound made from it (decoded at load, compressed in memory, or streamed from memory or
// from a download), and hands paused channels to sources, with a pool of stream instances so that
// one streamed clip can play on several sources at once.
#pragma once

#include "Runtime/Audio/AudioManagerMembers.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Platform/Sound/SoundTypes.h"

#include <string>
#include <utility>
#include <vector>

class WWW;

class AudioClip : public NamedObject, public AudioManagedClip
{
    REGISTER_DERIVED_CLASS(AudioClip, NamedObject)
    DECLARE_OBJECT_SERIALIZE(AudioClip)
public:
    // Load types (m_Stream).
    enum
    {
        kDecompressOnLoad = 0,
        kCompressedInMemory = 1,
        kStreamFromDisk = 2,
    };

    AudioClip(BaseAllocator* allocator, ObjectCreationMode mode);
    ~AudioClip() override;

    // Builds the kit sound, except for a clip read on the loading thread (already built there).
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void PrepareOnLoadingThread() override;
    // The encoded bytes a compressed-in-memory clip keeps while it plays.
    int GetMemoryFootprint() const override;

    // ---- The kit sound. ----
    // Releases and rebuilds the sound; false without one.
    bool Reload();
    // Reads the clip from its file first when its bytes were given back after decoding.
    void ReloadFromDisk() override;
    void ReleaseSound() override;
    // A paused channel of the clip in its 2D or 3D mode, for a source to configure and start.
    FMOD::Channel* CreateChannel();
    // Clips that do not stream from a download are always ready; a download clip once its sound
    // could be made (each call tries again).
    bool IsReadyToPlay();
    FMOD::Sound* GetSound() const { return m_Sound; }

    // ---- What scripts read. ----
    float GetLength() const;
    unsigned int GetSamples() const;
    int GetChannels() const { return m_Channels; }
    int GetFrequency() const { return m_Frequency; }
    int GetBitsPerSample() const { return m_BitsPerSample; }
    FMOD_MODE GetMode() const;
    bool Is3D() const { return m_3D; }
    void Set3D(bool threeD) { m_3D = threeD; }

    // ---- Streaming from a download. ----
    // Takes the sound type from the URL's extension; false (with an error) when it has none here.
    bool InitStream(WWW* download, bool playWhileDownloading);
    WWW* GetDownload() const { return m_Download; }
    bool PlaysWhileDownloading() const { return m_PlayWhileDownloading; }
    // "mp2"/"mp3" 13, "wav" 20, "it" 10, "xm" 21, "s3m" 17, "mod" 12 (lower case); anything else 0.
    static FMOD_SOUND_TYPE GetTypeFromExtension(const std::string& extension);
    // The four file callbacks a download stream is read through (the handle is the download).
    static FMOD_CREATESOUNDEXINFO DownloadStreamCallbacks();
    // The stream instances of a pooled stream clip: (sound, channel or null) in pool order.
    const std::vector<std::pair<FMOD::Sound*, FMOD::Channel*>>& GetStreamPool() const { return m_StreamPool; }

    // Serialized fields.
    int m_Format;
    int m_Type;
    bool m_3D;
    bool m_UseHardware;
    int m_Stream;
    std::vector<UInt8> m_AudioData;

private:
    FMOD_CREATESOUNDEXINFO CreationRecord() const;
    FMOD::Sound* CreateSound();
    // A new sound from the clip's own bytes (hardware streams and new pool instances).
    FMOD::Sound* CreateOwnSound();
    bool IsStreamMode() const { return (GetMode() & FMOD_CREATESTREAM) != 0; }

    FMOD::Sound* m_Sound = nullptr;
    int m_Frequency = 0;
    int m_Channels = 0;
    int m_BitsPerSample = 0;
    WWW* m_Download = nullptr;
    bool m_DownloadStream = false;
    bool m_PlayWhileDownloading = false;
    int m_LoadState = 3; // 3 not loaded, 0 loaded
    bool m_PreparedOnLoad = false; // PrepareOnLoadingThread built the sound the next awake would
    std::vector<std::pair<FMOD::Sound*, FMOD::Channel*>> m_StreamPool;
};
