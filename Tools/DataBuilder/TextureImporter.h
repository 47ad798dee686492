// The data builder's importers that need the engine itself: "texture" (PNG and JPEG files become
// Texture2D objects through the engine's own decoders).
#pragma once

namespace DataBuilder
{
// RegisterBuiltinImporters, then the engine's importers in place of their hooks (once per process).
void RegisterEngineImporters();
} // namespace DataBuilder
