// OpenSoundDecoder: picks the codec for a sound's bytes.
#include "Platform/Sound/Decoders/SoundDecoder.h"

#include "Platform/Sound/Decoders/SoundByteSource.h"

namespace
{
typedef std::unique_ptr<SoundDecoder> (*DecoderMaker)(SoundByteSource&, const SoundDecoderRequest&);

// The codec that reads a sound type first.
DecoderMaker MakerForType(FMOD_SOUND_TYPE type)
{
    switch (type)
    {
    case FMOD_SOUND_TYPE_WAV:
    case FMOD_SOUND_TYPE_AIFF:
    case FMOD_SOUND_TYPE_RAW:
        return &OpenSndfileDecoder;
    case FMOD_SOUND_TYPE_OGGVORBIS:
        return &OpenVorbisDecoder;
    case FMOD_SOUND_TYPE_MPEG:
    case FMOD_SOUND_TYPE_AUDIOQUEUE:
        return &OpenMpg123Decoder;
    case FMOD_SOUND_TYPE_IT:
    case FMOD_SOUND_TYPE_XM:
    case FMOD_SOUND_TYPE_S3M:
    case FMOD_SOUND_TYPE_MOD:
        return &OpenXmpDecoder;
    default:
        return nullptr;
    }
}
} // namespace

std::unique_ptr<SoundDecoder> OpenSoundDecoder(SoundByteSource& source, const SoundDecoderRequest& request,
                                               FMOD_RESULT& result)
{
    // MPEG comes last among the guesses: its frame search accepts more than the others' headers.
    const DecoderMaker order[] = {&OpenSndfileDecoder, &OpenVorbisDecoder, &OpenXmpDecoder, &OpenMpg123Decoder};
    const DecoderMaker first =
        (request.mode & FMOD_OPENRAW) ? &OpenSndfileDecoder : MakerForType(request.suggestedType);
    bool sawNotReady = false;
    auto attempt = [&](DecoderMaker maker) -> std::unique_ptr<SoundDecoder> {
        if (!source.Seek(0))
            return nullptr;
        std::unique_ptr<SoundDecoder> decoder = maker(source, request);
        sawNotReady = sawNotReady || source.NotReady();
        return decoder;
    };
    if (first)
    {
        if (std::unique_ptr<SoundDecoder> decoder = attempt(first))
        {
            result = FMOD_OK;
            return decoder;
        }
    }
    // Raw data is what the record says it is: no other codec is asked.
    if (!(request.mode & FMOD_OPENRAW))
    {
        for (DecoderMaker maker : order)
        {
            if (maker == first)
                continue;
            if (std::unique_ptr<SoundDecoder> decoder = attempt(maker))
            {
                result = FMOD_OK;
                return decoder;
            }
        }
    }
    result = sawNotReady ? FMOD_ERR_NOTREADY : FMOD_ERR_FORMAT;
    return nullptr;
}
