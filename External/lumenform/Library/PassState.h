// PassState: the fixed-function render state of a pass in the form the device takes, with the values
// the shader gave through properties left to be read from the material's sheet each time the pass
// is applied, and the pass's vertex and fragment program lists.
#pragma once

#include "External/lumenform/Library/ParserTree.h"

class ColorRGBAf;
class ShaderChannelBinding;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;

namespace Lumenform
{
class ProgramList;
class PropertySheet;

enum
{
    kProgramSlotVertex = 1,
    kProgramSlotFragment = 2,
    kProgramSlotCount = 3, // slot 0 is never used
};

class PassState
{
public:
    PassState();
    ~PassState();
    PassState(const PassState&) = delete;
    PassState& operator=(const PassState&) = delete;

    // Sends fog, programs, lighting, material, colour and the blend, depth and raster states to the
    // device, in that order.
    void Apply(const PropertySheet* sheet) const;
    // False after an unusable program list, or for blend factors the device cannot do.
    bool IsSupported() const;
    // Some program list has a variant that uses a shadow keyword.
    bool UsesShadowKeywords() const;
    // Stores a list that holds a usable program (raising its count) and merges its programs' channel
    // bindings into the pass's; any other list sets programError. Null changes nothing.
    void SetProgramList(int slot, ProgramList* list, ShaderChannelBinding& passChannels);
    ProgramList* GetProgramList(int slot) const { return programs[slot]; }

    const DeviceBlendState* blendState = nullptr;
    const DeviceDepthState* depthState = nullptr;
    const DeviceRasterState* rasterState = nullptr;
    FloatVal alphaRef;
    FloatVal shininess;
    bool lighting = false;
    bool alphaToMask = false;
    VectorVal color, diffuse, ambient, specular, emission;
    bool separateSpecular = false;
    FloatVal fogStart, fogEnd, fogDensity;
    VectorVal fogColor;
    int fogMode = 0; // -1: the scene's mode
    int colorMaterial = 0;
    bool programError = false;

private:
    ProgramList* programs[kProgramSlotCount] = {nullptr, nullptr, nullptr};
};

// Fills the state from a parsed block and makes its device state objects.
void CreateStateObjects(PassState& state, const ParserState& parsed);

// A parsed value as the runtime keeps it: a property reference drops its literal part.
FloatVal ConvertFloatVal(const FloatVal& parsed);
VectorVal ConvertVectorVal(const VectorVal& parsed);

// The value now: the literal, or the property through the lookup chain.
float EvaluateFloat(const FloatVal& value, const PropertySheet* sheet);
ColorRGBAf EvaluateVector(const VectorVal& value, const PropertySheet* sheet);
} // namespace Lumenform
