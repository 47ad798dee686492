// The data builder's importers that need the engine itself: "texture" (PNG and JPEG files become
// Texture2D objects through the engine's own decoders), "shader" (ShaderImporter.h), "audio"
// (AudioImporter.h), "mesh" (MeshImporter.h) and "font" (FontImporter.h).
#pragma once

namespace DataBuilder
{
// RegisterBuiltinImporters, then the engine's importers in place of their hooks (once per process):
// "texture" and "shader".
void RegisterEngineImporters();
} // namespace DataBuilder
