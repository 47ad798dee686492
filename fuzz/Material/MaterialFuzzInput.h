// The shape of one material fuzz input: its first byte chooses what the rest is.
#pragma once

#include <cstdint>

enum MaterialFuzzMode : std::uint8_t
{
    kMaterialFuzzFile = 0,               // a serialized file of shaders, textures and materials
    kMaterialFuzzStoredMaterial = 1,     // the stored form of one Material
    kMaterialFuzzStoredProcedural = 2,   // of one ProceduralMaterial
    kMaterialFuzzModeCount = 3,
};

// The path name the file of mode kMaterialFuzzFile is loaded under.
inline const char* MaterialFuzzFileName() { return "materials.assets"; }
