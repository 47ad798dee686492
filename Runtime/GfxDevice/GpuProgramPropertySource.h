// GpuProgramPropertySource: how the devices read shader properties and apply texture environments
// while they upload a program's parameters or a pass's texture stages. The shader runtime, which
// stands above the devices, installs its lookup chain here; without it the devices read the
// built-in values and defaults only.
#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

class Matrix4x4f;
class Vector4f;

// What applying one texture stage leaves for the device to record.
struct AppliedTextureStage
{
    ColorRGBAf constantColor; // zero when the stage has none
    uint32_t colorCombiner = 0;
    uint32_t alphaCombiner = 0;
    bool hasConstantColor = false;
};

// What a device checks of a texture stage before it accepts it.
struct TextureStageDescription
{
    uint32_t colorCombiner = 0;
    uint32_t alphaCombiner = 0;
    int textureDimension = kTexDim2D; // of the texture environment the sheet gives the stage
};

struct GpuProgramPropertySource
{
    float (*lookupFloat)(const Lumenform::PropertySheet* sheet, int nameID) = nullptr;
    const Vector4f& (*lookupVector)(const Lumenform::PropertySheet* sheet, int nameID) = nullptr;
    const Matrix4x4f& (*lookupMatrix)(const Lumenform::PropertySheet* sheet, int nameID) = nullptr;
    // Looks the texture environment of the name up for the dimension, prepares its binding and
    // applies it to the unit (bind, texture transform, bias).
    void (*applyTexEnv)(int unit, const Lumenform::PropertySheet* sheet, int nameID, int dimension) = nullptr;
    // Applies the texture environment of stage `index` of the array to the unit `index`; answers
    // the stage's combiner words and its constant colour evaluated against the sheet.
    AppliedTextureStage (*applyTextureStage)(const Lumenform::TextureStage* stages, int index,
                                             const Lumenform::PropertySheet* sheet) = nullptr;
    // Describes stage `index` of the array against the sheet, applying nothing.
    TextureStageDescription (*describeTextureStage)(const Lumenform::TextureStage* stages, int index,
                                                    const Lumenform::PropertySheet* sheet) = nullptr;
    // The global property sheet, or null while there is none.
    const Lumenform::PropertySheet* (*globalProperties)() = nullptr;
};

void SetGpuProgramPropertySource(const GpuProgramPropertySource& source);
const GpuProgramPropertySource& GetGpuProgramPropertySource();

// The lookups through the installed source, else from the device's built-in values (zero or
// identity for any other name).
float GpuProgramLookupFloat(const Lumenform::PropertySheet* sheet, int nameID);
const Vector4f& GpuProgramLookupVector(const Lumenform::PropertySheet* sheet, int nameID);
const Matrix4x4f& GpuProgramLookupMatrix(const Lumenform::PropertySheet* sheet, int nameID);
