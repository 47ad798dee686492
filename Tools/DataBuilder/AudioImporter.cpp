// The "audio" importer: the file's bytes become m_AudioData; m_Type comes from what the content is
// (the decoder that reads it), m_Format from that decoder; the 3D flag, hardware flag and load type
// come from the described fields. A file no decoder reads fails the import, naming the file.
#include "Tools/DataBuilder/AudioImporter.h"

#include "Platform/Sound/Decoders/SoundByteSource.h"
#include "Platform/Sound/Decoders/SoundDecoder.h"
#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/SourceFile.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace DataBuilder
{
namespace
{
bool ImportAudio(const ImportContext& context, Json& fields, std::string& error)
{
    std::string bytes;
    if (!ReadSourceFile(context.sourcePath, "the sound file", bytes, error))
        return false;
    auto data = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    MemoryByteSource source(data);
    SoundDecoderRequest request;
    request.mode = FMOD_OPENMEMORY;
    FMOD_RESULT result = FMOD_OK;
    std::unique_ptr<SoundDecoder> decoder = OpenSoundDecoder(source, request, result);
    if (decoder == nullptr || decoder->GetType() == FMOD_SOUND_TYPE_UNKNOWN)
    {
        error = "'" + context.sourcePath +
                "' is not a sound file the engine can read (WAV, AIFF, MPEG, Ogg Vorbis, IT, XM, S3M or MOD)";
        return false;
    }
    fields["m_Name"] = std::filesystem::path(context.sourcePath).stem().string();
    fields["m_Type"] = static_cast<int>(decoder->GetType());
    fields["m_Format"] = static_cast<int>(decoder->GetFormat());
    fields["m_AudioData"] = Json::object({{"base64", EncodeBase64(data->data(), data->size())}});
    return true;
}
} // namespace

void RegisterAudioImporter()
{
    Importer audio;
    audio.name = "audio";
    audio.classNames = {"AudioClip"};
    audio.function = &ImportAudio;
    RegisterImporter(audio);
}
} // namespace DataBuilder
