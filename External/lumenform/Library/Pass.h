// Pass: one pass of a runtime shader (normal or grab), shared by reference between subshaders and
// shaders: its render state and programs, vertex channels, texture stages and combiners, name, tags
// and light mode.
#pragma once

#include "External/lumenform/Library/ParserTree.h"
#include "External/lumenform/Library/PassState.h"
#include "External/lumenform/Library/TextureStage.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"

#include <cstdint>
#include <string>
#include <vector>

struct TextureCombiners;

namespace Lumenform
{
class PropertySheet;
class TexEnv;

enum LightMode
{
    kLightModeAlways = 0,
    kLightModeVertex,
    kLightModeVertexLM,
    kLightModeVertexLMRGBM,
    kLightModeForwardBase,
    kLightModeForwardAdd,
    kLightModePrePassBase,
    kLightModePrePassFinal,
    kLightModeShadowCaster,
    kLightModeShadowCollector,
    kLightModeCount
};

enum PassKind
{
    kPassNormal = 0,
    kPassGrab = 2,
};

class Pass
{
public:
    // A pass with one reference (its creator's).
    static Pass* Create(int kind);
    explicit Pass(int kind);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void Retain() { ++refCount; }
    // Deletes the pass when the last reference goes.
    void Release();

    // The light mode from the LIGHTMODE tag (VERTEX or ALWAYS by lighting without one), stored with
    // the required options in lightModeAndOptions.
    int ComputeLightMode();
    int GetLightMode() const { return static_cast<int>(lightModeAndOptions >> 16) & 0xFF; }
    // Whether the device can draw the pass; makes the texture combiners on first call.
    bool IsSupported(const PropertySheet* sheet);
    // Sets the pass up on the device; the vertex channels it needs, null for a grab pass.
    const ShaderChannelBinding* ApplyPass(const PropertySheet* sheet);
    // Adds the channels the pass reads to the binding (working out fixed-function defaults).
    void ComputeChannels(ShaderChannelBinding& destination, const PropertySheet* sheet);

    PassState state;
    ShaderChannelBinding channels;
    std::string name; // upper case
    int kind;
    std::vector<TextureStage> stages;
    TextureCombiners* combiners = nullptr;
    int refCount = 1;
    uint32_t lightModeAndOptions = 0; // bits 16-23 light mode, bit 0 "SOFTVEGETATION"
    ParserTags tags;
    int grabTextureName = -1; // -1: the shared "_GrabTexture"

private:
    void ApplyGrab();
};

// The stage's texture environment through the lookup chain, with the stage's matrix property.
TexEnv& GetTexEnvForStage(const TextureStage& stage, const PropertySheet* sheet);
// Gives every grab texture of this camera back to the pool (the end of a camera's render loop).
void ReleaseGrabTextures();
} // namespace Lumenform
