// The data builder's "shader" importer: Lumenform text becomes a Shader's m_Script, checked by the
// engine's parser at build time.
#pragma once

namespace DataBuilder
{
// Registers the "shader" importer in place of its hook.
void RegisterShaderImporter();
} // namespace DataBuilder
