// The data builder's "audio" importer: a sound file becomes an AudioClip that keeps the encoded
// bytes, with its sound type and sample format found by the sound layer's decoders.
#pragma once

namespace DataBuilder
{
// Registers the importer in place of its hook.
void RegisterAudioImporter();
} // namespace DataBuilder
