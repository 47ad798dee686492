// A runtime pass: light mode, support test, channels, application and grab passes.
#include "External/lumenform/Library/Pass.h"

#include "External/lumenform/Library/GrabTextureSource.h"
#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/LumenformTags.h"
#include "External/lumenform/Library/ProgramList.h"
#include "External/lumenform/Library/PropertyLookup.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/RenderSeam.h"
#include "External/lumenform/Library/TexEnv.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include "Runtime/Utilities/Word.h"

namespace Lumenform
{
namespace
{
// Runs one shader pass: derives its light mode from tags, tests whether the device can run it,
// applies its state and texture combiners, and settles which vertex channels feed it. Grab passes
// branch off early and copy the render target into a texture published through the global
// properties. The grab textures and their source are file-level variables shared by the passes, so
// a named grab is reused until ReleaseGrabTextures returns it.
const char* const kLightModeNames[kLightModeCount] = {
    "ALWAYS",      "VERTEX",       "VERTEXLM",     "VERTEXLMRGBM", "FORWARDBASE",
    "FORWARDADD",  "PREPASSBASE",  "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR",
};

// Rebuilds a property name from its stored ID by setting the index directly, with no string
// lookup.
FastPropertyName PropertyName(int id)
{
    FastPropertyName name;
    name.index = id;
    return name;
}

// The grab textures of the camera being rendered.
GrabTextureSource* gGrabSource = nullptr;
Texture* gSharedGrabTexture = nullptr;
// Pairs a property ID with the texture grabbed under it; the textures come from gGrabSource and go
// back through ReleaseTemporary.
std::vector<std::pair<int, Texture*>> gNamedGrabTextures;
} // namespace

GrabTextureSource* GetGrabTextureSource()
{
    return gGrabSource;
}

void SetGrabTextureSource(GrabTextureSource* source)
{
    gGrabSource = source;
}

Pass* Pass::Create(int kind)
{
    // Ownership passes to the caller as a raw pointer; Release deletes the pass when the count
    // reaches zero.
    return std::make_unique<Pass>(kind).release();
}

Pass::Pass(int kind) : kind(kind) {}

Pass::~Pass()
{
    if (combiners)
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DeleteTextureCombiners(combiners);
}

void Pass::Release()
{
    // The temporary owner deletes this pass at once, so no member may be touched afterwards.
    if (--refCount == 0)
        std::unique_ptr<Pass> last(this);
}

int Pass::ComputeLightMode()
{
    int lightMode = state.lighting ? kLightModeVertex : kLightModeAlways;
    auto tag = tags.find(TagNameToID("LIGHTMODE"));
    if (tag != tags.end())
    {
        const char* value = TagIDToName(tag->second);
        // A tag overrides the choice made from lighting even when its value is unknown: that
        // reports an error and leaves ALWAYS.
        lightMode = kLightModeAlways;
        bool found = false;
        for (int i = 0; i < kLightModeCount && !found; ++i)
            if (StrICmp(value, kLightModeNames[i]) == 0)
            {
                // The array index is the mode itself, so kLightModeNames must keep the order of
                // the light mode constants.
                lightMode = i;
                found = true;
            }
        if (!found)
            ErrorString(std::string("Invalid lightMode: ") + value);
    }
    uint32_t options = 0;
    auto required = tags.find(TagNameToID("REQUIREOPTIONS"));
    if (required != tags.end() && ToUpper(TagIDToName(required->second)).find("SOFTVEGETATION") != std::string::npos)
        options |= 1;
    // The mode sits above the low 16 option bits: FORWARDBASE (4) with soft vegetation gives
    // 0x40001.
    lightModeAndOptions = (static_cast<uint32_t>(lightMode) << 16) | options;
    return lightMode;
}

bool Pass::IsSupported(const PropertySheet* sheet)
{
    if (kind == kPassGrab)
        return gGrabSource && gGrabSource->IsAvailable() && GetGraphicsCaps().npot > 0;
    if (kind != kPassNormal)
        return false;
    if (!state.IsSupported())
        return false;
    // Combiners are created once and kept, so later calls return early whatever sheet they pass; a
    // failed creation is tried again next time.
    if (combiners)
        return true;
    combiners = GetGfxDevice().CreateTextureCombiners(static_cast<int>(stages.size()), stages.data(), sheet);
    return combiners != nullptr;
}

const ShaderChannelBinding* Pass::ApplyPass(const PropertySheet* sheet)
{
    if (kind == kPassGrab)
    {
        ApplyGrab();
        return nullptr;
    }
    state.Apply(sheet);
    GfxDevice& device = GetGfxDevice();
    // Tested after state.Apply so that it sees the state just set; combiners are used only while
    // no shader is active.
    if (!device.IsShaderActive())
        device.SetTextureCombiners(combiners, sheet);
    return &channels;
}

void Pass::ApplyGrab()
{
    const RenderedCamera* camera = GetRenderedCamera();
    if (!camera || !gGrabSource)
        return;
    int width = 0, height = 0;
    if (!gGrabSource->GetActiveTargetSize(width, height))
    {
        // Adding 0.5 before the cast rounds to the nearest pixel: 639.6 becomes 640.
        width = static_cast<int>(camera->screenViewport[2] + 0.5F);
        height = static_cast<int>(camera->screenViewport[3] + 0.5F);
    }

    Texture* texture = nullptr;
    bool fresh = false;
    if (grabTextureName == -1)
    {
        // Each unnamed grab returns the previous shared texture and takes a new one, so it copies
        // the target every time.
        if (gSharedGrabTexture)
            gGrabSource->ReleaseTemporary(gSharedGrabTexture);
        gSharedGrabTexture = texture = gGrabSource->GetTemporary(width, height);
        fresh = true;
    }
    else
    {
        // The first pass to use a name does the copy; later passes with that name find the same
        // texture and skip it.
        auto it = std::find_if(gNamedGrabTextures.begin(), gNamedGrabTextures.end(),
                               [this](const std::pair<int, Texture*>& e) { return e.first == grabTextureName; });
        if (it != gNamedGrabTextures.end() && it->second)
            texture = it->second;
        else
        {
            texture = gGrabSource->GetTemporary(width, height);
            gNamedGrabTextures.emplace_back(grabTextureName, texture);
            fresh = true;
        }
    }
    if (!texture)
        return;
    GfxDevice& device = GetGfxDevice();
    if (fresh)
    {
        const float* r = camera->renderRectangle;
        gGrabSource->Grab(texture, static_cast<int>(r[0] + 0.5F), static_cast<int>(r[1] + 0.5F),
                          static_cast<int>(r[2] + 0.5F), static_cast<int>(r[3] + 0.5F),
                          !device.openGLStyleProjection);
    }

    // Looked up at every grab: the globals' clean-up forgets every property name.
    const FastPropertyName grabTexture("_GrabTexture");
    const FastPropertyName target = grabTextureName == -1 ? grabTexture : PropertyName(grabTextureName);
    TexEnv& env = GetGlobalProperties().SetTexture(target, texture);
    env.ResetPlacement();
    Matrix4x4f bias;
    // The bias maps -1..1 to 0..1: x = -1 gives 0 and x = 1 gives 1. With s negative, y is
    // mirrored, so y = 1 gives 0.
    const float s = (device.GetRenderTargetFlip() || device.openGLStyleProjection) ? 0.5F : -0.5F;
    bias.SetRow(0, Vector4f(0.5F, 0, 0, 0.5F));
    bias.SetRow(1, Vector4f(0, s, 0, 0.5F));
    bias.SetRow(2, Vector4f(0, 0, 0.5F, 0.5F));
    bias.SetRow(3, Vector4f(0, 0, 0, 1));
    // The projection acts first and the bias second, so eye-space positions from the eye-linear
    // generation become grab texture coordinates.
    env.SetMatrix(bias * camera->projection);
    env.SetTexGen(kTexGenEyeLinear);
}

void Pass::ComputeChannels(ShaderChannelBinding& destination, const PropertySheet* sheet)
{
    ProgramList* vertexList = state.GetProgramList(kProgramSlotVertex);
    ProgramList* fragmentList = state.GetProgramList(kProgramSlotFragment);
    // A non-empty mask means bindings already exist and are only refined; otherwise they are
    // derived from lighting, colour material and the texture stages.
    if (channels.GetTargetMask() != 0)
    {
        if (!vertexList)
        {
            if (channels.GetSourceForTarget(kVertexCompTexCoord) == -1)
            {
                destination.BindAll(channels);
                return;
            }
            const int source = channels.GetSourceForTarget(kVertexCompTexCoord);
            // Without a vertex program, the generic texture coordinate is spread over the first
            // eight stages that generate none themselves. If stages 0 and 2 have kTexGenNone and
            // stage 1 a sphere map, units 0 and 2 get the source.
            for (size_t i = 0; i < stages.size() && i < 8; ++i)
            {
                const TexEnv* env = sheet ? sheet->GetTexEnv(PropertyName(stages[i].textureProperty)) : nullptr;
                if (env && env->texGen == kTexGenNone)
                    channels.Bind(source, kVertexCompTexCoord0 + static_cast<int>(i));
            }
        }
        // The generic target is only a shorthand, so it is removed before the bindings are handed
        // on.
        channels.Unbind(kVertexCompTexCoord);
    }
    else
    {
        channels = ShaderChannelBinding();
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        if (state.lighting)
            channels.Bind(kShaderChannelNormal, kVertexCompNormal);
        if (state.colorMaterial != 0)
            channels.Bind(kShaderChannelColor, kVertexCompColor);
        for (size_t i = 0; i < stages.size() && i < 8; ++i)
        {
            int dimension = -1, texGen = -1;
            LookupTexEnvInfo(sheet, PropertyName(stages[i].textureProperty), dimension, texGen);
            switch (texGen)
            {
            case kTexGenSphereMap:
            case kTexGenCubeReflect:
            case kTexGenCubeNormal:
                // These modes compute coordinates from the normal, so the mesh must supply normals
                // even when lighting is off.
                channels.Bind(kShaderChannelNormal, kVertexCompNormal);
                break;
            // Object-linear coordinates come from the position, which is bound already.
            case kTexGenObject:
                break;
            default:
                channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0 + static_cast<int>(i));
                break;
            }
        }
        if (fragmentList && !vertexList)
            fragmentList->MergeTextureChannels(channels, sheet);
    }
    destination.BindAll(channels);
}

TexEnv& GetTexEnvForStage(const TextureStage& stage, const PropertySheet* sheet)
{
    TexEnv& env = LookupTexEnv(sheet, PropertyName(stage.textureProperty), kTexDimAny);
    if (stage.matrixProperty != -1)
    {
        // The matrix is now supplied by a property, so the environment must no longer count as
        // identity.
        env.matrixName = PropertyName(stage.matrixProperty);
        env.identityMatrix = false;
    }
    return env;
}

void ReleaseGrabTextures()
{
    if (gGrabSource)
    {
        if (gSharedGrabTexture)
            gGrabSource->ReleaseTemporary(gSharedGrabTexture);
        for (const auto& entry : gNamedGrabTextures)
            if (entry.second)
                gGrabSource->ReleaseTemporary(entry.second);
    }
    // Forgotten after their return, or the next named grab would find and reuse a texture already
    // handed back.
    gSharedGrabTexture = nullptr;
    gNamedGrabTextures.clear();
}
} // namespace Lumenform
