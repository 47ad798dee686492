// The libxmp codec: IT, XM, S3M and MOD modules, loaded whole from the byte source and rendered at
// the mixer's rate as 16-bit stereo.
#include "Platform/Sound/Decoders/SoundByteSource.h"
#include "Platform/Sound/Decoders/SoundDecoder.h"

#include <xmp.h>

#include <cctype>
#include <cstring>
#include <vector>

namespace
{
// Modules larger than this are refused (the largest real modules are a few megabytes).
const int64_t kMaxModuleBytes = 64 * 1024 * 1024;

// Which of the four module formats the bytes carry, by their signatures; unknown for any other.
FMOD_SOUND_TYPE ModuleTypeFromSignature(const std::vector<uint8_t>& bytes)
{
    auto at = [&](size_t offset, const char* text) {
        const size_t n = std::strlen(text);
        return bytes.size() >= offset + n && std::memcmp(bytes.data() + offset, text, n) == 0;
    };
    if (at(0, "Extended Module: "))
        return FMOD_SOUND_TYPE_XM;
    if (at(0, "IMPM"))
        return FMOD_SOUND_TYPE_IT;
    if (at(44, "SCRM"))
        return FMOD_SOUND_TYPE_S3M;
    if (bytes.size() >= 1084)
    {
        const char* s = reinterpret_cast<const char*>(bytes.data()) + 1080;
        const char* known[] = {"M.K.", "M!K!", "M&K!", "FLT4", "FLT8", "CD81", "OKTA", "OCTA", "N.T."};
        for (const char* k : known)
            if (std::memcmp(s, k, 4) == 0)
                return FMOD_SOUND_TYPE_MOD;
        const bool digit0 = std::isdigit(static_cast<unsigned char>(s[0])) != 0;
        const bool digit1 = std::isdigit(static_cast<unsigned char>(s[1])) != 0;
        if (digit0 && std::memcmp(s + 1, "CHN", 3) == 0)
            return FMOD_SOUND_TYPE_MOD;
        if (digit0 && digit1 && (std::memcmp(s + 2, "CH", 2) == 0 || std::memcmp(s + 2, "CN", 2) == 0))
            return FMOD_SOUND_TYPE_MOD;
        if (std::memcmp(s, "TDZ", 3) == 0 && std::isdigit(static_cast<unsigned char>(s[3])))
            return FMOD_SOUND_TYPE_MOD;
    }
    return FMOD_SOUND_TYPE_UNKNOWN;
}

class XmpDecoder : public SoundDecoder
{
public:
    XmpDecoder(xmp_context context, int rate, FMOD_SOUND_TYPE type) : m_Context(context)
    {
        m_Channels = 2;
        m_Frequency = rate;
        m_Type = type;
        m_Format = FMOD_SOUND_FORMAT_PCM16;
        m_Bits = 16;
        xmp_frame_info info;
        xmp_get_frame_info(m_Context, &info);
        m_LengthFrames = info.total_time > 0 ? static_cast<int64_t>(info.total_time) * rate / 1000 : -1;
    }
    ~XmpDecoder() override
    {
        xmp_end_player(m_Context);
        xmp_release_module(m_Context);
        xmp_free_context(m_Context);
    }

    int Read(float* out, int frames) override
    {
        if (m_Ended)
            return 0;
        m_Scratch.resize(static_cast<size_t>(frames) * 2);
        // One pass through the module; a loop is the mixer's business.
        if (xmp_play_buffer(m_Context, m_Scratch.data(), frames * 4, 1) != 0)
        {
            m_Ended = true;
            return 0;
        }
        for (int i = 0; i < frames * 2; ++i)
            out[i] = m_Scratch[i] / 32768.0F;
        return frames;
    }

    bool Seek(int64_t frame) override
    {
        xmp_end_player(m_Context);
        if (xmp_start_player(m_Context, m_Frequency, 0) != 0)
            return false;
        m_Ended = false;
        if (frame > 0)
            xmp_seek_time(m_Context, static_cast<int>(frame * 1000 / m_Frequency));
        return true;
    }

private:
    xmp_context m_Context;
    std::vector<int16_t> m_Scratch;
    bool m_Ended = false;
};
} // namespace

std::unique_ptr<SoundDecoder> OpenXmpDecoder(SoundByteSource& source, const SoundDecoderRequest& request)
{
    // libxmp loads a module whole: read every byte the source has.
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    for (;;)
    {
        const int64_t got = source.Read(chunk, sizeof(chunk));
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < static_cast<int64_t>(sizeof(chunk)) || static_cast<int64_t>(bytes.size()) > kMaxModuleBytes)
            break;
        // Stop early when the first bytes already show it is no module.
        if (bytes.size() >= 2048 && ModuleTypeFromSignature(bytes) == FMOD_SOUND_TYPE_UNKNOWN)
            return nullptr;
    }
    if (source.NotReady() || static_cast<int64_t>(bytes.size()) > kMaxModuleBytes)
        return nullptr;
    const FMOD_SOUND_TYPE type = ModuleTypeFromSignature(bytes);
    if (type == FMOD_SOUND_TYPE_UNKNOWN)
        return nullptr;
    xmp_context context = xmp_create_context();
    if (!context)
        return nullptr;
    if (xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size())) != 0)
    {
        xmp_free_context(context);
        return nullptr;
    }
    const int rate = request.moduleRate >= XMP_MIN_SRATE && request.moduleRate <= XMP_MAX_SRATE ? request.moduleRate : 44100;
    if (xmp_start_player(context, rate, 0) != 0)
    {
        xmp_release_module(context);
        xmp_free_context(context);
        return nullptr;
    }
    return std::make_unique<XmpDecoder>(context, rate, type);
}
