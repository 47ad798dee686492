// Internal calls of the managed test host for the graphics script API tests: the managers the calls
// act on (a headless graphics device, the quality levels, the scene's render and lightmap settings,
// the render manager, the screen and the pool of temporary render textures), and views of native
// state the script API does not show (live objects of a class, read flags, the keyword mask, a
// property block's size, a renderer's sub-mesh indices and visible flag, a skinned renderer's stored
// bone references, the flare manager's slots, the device's immediate mode, matrices and draw count,
// the textures Graphics.DrawTexture hands on, the meshes queued on a camera), a flare asset, a cube
// face as the render target, the camera treated as rendering, and a device without a render-texture
// format or without non-power-of-two textures.
#include "Tests/Managed/GraphicsTestCalls.h"

#include "External/lumenform/Library/ShaderKeyword.h"
#include "Platform/Device/Settings/IdleTimer.h"
#include "Platform/Device/Settings/PrefsStore.h"
#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MaterialBindings.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Support/GraphicsManagers.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// The preferences folder of this process (the tests' own, so that none of them touches the
// user's); empty until the graphics calls are set up.
std::string gPreferencesFolder;

// Once per process: every manager the graphics calls use; false without a graphics device.
mono_bool GraphicsNative_SetUp()
{
    static bool done = false;
    static bool haveDevice = false;
    if (!done)
    {
        done = true;
        char folder[] = "/tmp/talmar-graphics-prefs-XXXXXX";
        if (mkdtemp(folder) != nullptr)
        {
            gPreferencesFolder = folder;
            SetPreferencesFolder(folder);
        }
        haveDevice = GetGfxDevicePtr() != nullptr || MakeGlobalHeadlessGfxDevice(64, 64);
        MakeGraphicsManagers();
    }
    return haveDevice;
}

// The file the standard preferences store is kept in (in the folder SetUp made).
MonoString* GraphicsNative_PreferencesFilePath()
{
    return mono_string_new(mono_domain_get(), GetPreferencesFilePath().c_str());
}

int GraphicsNative_LiveObjectCount(int classID)
{
    std::vector<int> ids;
    return Object::FindAllDerivedObjects(classID, &ids);
}

void GraphicsNative_SetReadFlags(MonoObject* texture, mono_bool readable, mono_bool readAllowed)
{
    if (Texture2D* native = ManagedObjectToNative<Texture2D>(texture))
    {
        native->SetIsReadable(readable != 0);
        native->SetReadAllowed(readAllowed != 0);
    }
}

// Marks the texture as stored upside down (a negative texel height), as a flipped camera image is.
void GraphicsNative_FlipTexelHeight(MonoObject* texture)
{
    if (RenderTexture* native = ManagedObjectToNative<RenderTexture>(texture))
        native->SetTexelSize(native->GetTexelSizeX(), -std::fabs(native->GetTexelSizeY()));
}

int GraphicsNative_KeywordMask()
{
    return (int)gShaderKeywords;
}

int GraphicsNative_PropertyBlockSize(MonoObject* block)
{
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(block), "m_Ptr");
    MaterialPropertyBlock* native = nullptr;
    mono_field_get_value(block, field, &native);
    return native != nullptr ? native->GetSize() : -1;
}

// A wrapper of the type whose header names the target's native object, as a stale or mistaken
// binding would leave it: what the calls do with a wrapper of the wrong class.
MonoObject* GraphicsNative_WrapperOfTypeFor(MonoObject* type, MonoObject* target)
{
    MonoClass* klass = ManagedClassOfType(type);
    if (klass == nullptr || target == nullptr)
        return nullptr;
    MonoObject* wrapper = mono_object_new(mono_domain_get(), klass);
    SetWrapperFields(wrapper, GetWrapperInstanceID(target), GetCachedNativePointer(target));
    return wrapper;
}

// The sub-mesh index of every material slot the renderer stores (empty when it stores none).
MonoArray* GraphicsNative_SubsetIndices(MonoObject* renderer)
{
    std::vector<UInt32> indices;
    if (Renderer* native = ManagedObjectToNative<Renderer>(renderer))
        indices = native->GetSubsetIndices();
    return NewManagedArrayFromBuffer(indices.data(), (int)indices.size(), mono_get_int32_class());
}

// The renderer's visible flag (culling's switch, apart from the enabled one).
void GraphicsNative_SetRendererVisible(MonoObject* renderer, mono_bool visible)
{
    if (Renderer* native = ManagedObjectToNative<Renderer>(renderer))
        native->SetVisible(visible != 0);
}

// The instance IDs the renderer stores for its bones, unresolved.
MonoArray* GraphicsNative_BoneInstanceIDs(MonoObject* renderer)
{
    std::vector<int> ids;
    if (SkinnedMeshRenderer* native = ManagedObjectToNative<SkinnedMeshRenderer>(renderer))
        for (const PPtr<Transform>& bone : native->GetBones())
            ids.push_back(bone.GetInstanceID());
    return NewManagedArrayFromBuffer(ids.data(), (int)ids.size(), mono_get_int32_class());
}

// A new flare asset (scripts cannot make one).
MonoObject* GraphicsNative_NewFlare()
{
    Flare* flare = NewObject<Flare>();
    flare->Reset();
    flare->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return GetManagedWrapper(flare);
}

// The lens flare's slot in the flare manager; -1 while it holds none.
int GraphicsNative_FlareHandle(MonoObject* lensFlare)
{
    LensFlare* native = ManagedObjectToNative<LensFlare>(lensFlare);
    return native != nullptr ? native->GetHandle() : -1;
}

float GraphicsNative_FlareSlotBrightness(int slot)
{
    const std::vector<FlareRecord>& slots = GetFlareManager().GetSlots();
    return slot >= 0 && slot < (int)slots.size() ? slots[(size_t)slot].brightness : -1.0F;
}

MonoObject* GraphicsNative_FlareSlotFlare(int slot)
{
    const std::vector<FlareRecord>& slots = GetFlareManager().GetSlots();
    return slot >= 0 && slot < (int)slots.size() ? GetManagedWrapper(slots[(size_t)slot].flare.Deref()) : nullptr;
}

// Makes one face of a cube render texture the render target (what scripts read pixels from next).
mono_bool GraphicsNative_ActivateCubeFace(MonoObject* texture, int face)
{
    RenderTexture* native = ManagedObjectToNative<RenderTexture>(texture);
    if (native == nullptr)
        return false;
    RenderTexture::SetActive(native, face);
    return RenderTexture::GetActive() == native;
}

// Stands in for a device that lacks a render-texture format or non-power-of-two textures (which
// image effects need); each returns what the device said before, so a test can put it back.
mono_bool GraphicsNative_SetRenderTextureFormatSupported(int format, mono_bool supported)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    if (format < 0 || format >= kGraphicsCapsRenderTextureFormatCount)
        return false;
    const bool before = caps.supportsRenderTextureFormat[format];
    caps.supportsRenderTextureFormat[format] = supported != 0;
    return before;
}

int GraphicsNative_SetNonPowerOfTwo(int npot)
{
    const int before = GetGraphicsCaps().npot;
    GetGraphicsCaps().npot = npot;
    return before;
}

mono_bool GraphicsNative_IdleTimerEnabled()
{
    return IsIdleTimerEnabled();
}

// ---- Immediate drawing: the device's immediate-mode primitive, matrices and draw count, what
// Graphics.DrawTexture hands the GUI layer, and the meshes queued on a camera.
int GraphicsNative_ImmediatePrimitive()
{
    return GetGfxDevice().GetImmediatePrimitive();
}

void GraphicsNative_DeviceMatrices(Matrix4x4f* view, Matrix4x4f* world, Matrix4x4f* projection)
{
    GfxDevice& device = GetGfxDevice();
    *view = device.GetViewMatrix();
    *world = device.GetWorldMatrix();
    *projection = device.GetProjectionMatrix();
}

int GraphicsNative_DrawCallCount()
{
    return GetGfxDevice().GetFrameStats().drawCalls;
}

void GraphicsNative_ForgetAppliedPass()
{
    ForgetScriptMaterialPass();
}

std::string gDrawnTextures;
void RecordDrawTexture(const Rectf& screen, Texture* texture, const Rectf& source, int left, int right,
                       int top, int bottom, ColorRGBA32 color, Talmar::Material* material)
{
    gDrawnTextures += FormatString(
        "screen (%g, %g, %g, %g) texture %d source (%g, %g, %g, %g) borders (%d, %d, %d, %d) "
        "color (%d, %d, %d, %d) material %d\n",
        screen.x, screen.y, screen.width, screen.height, texture != nullptr ? texture->GetInstanceID() : 0,
        source.x, source.y, source.width, source.height, left, right, top, bottom, color.r, color.g, color.b,
        color.a, material != nullptr ? material->GetInstanceID() : 0);
}

// From here on Graphics.DrawTexture draws into the record; each call takes what was drawn since.
MonoString* GraphicsNative_TakeDrawnTextures()
{
    SetGraphicsDrawTextureFunction(&RecordDrawTexture);
    MonoString* drawn = mono_string_new(mono_domain_get(), gDrawnTextures.c_str());
    gDrawnTextures.clear();
    return drawn;
}

// The camera the render manager treats as rendering (null for none).
void GraphicsNative_SetCurrentCamera(MonoObject* camera)
{
    GetRenderManager().SetCurrentCamera(ManagedObjectToNative<Camera>(camera));
}

// One line per mesh queued on the camera: "layer L submesh S mesh M material I custom C".
MonoString* GraphicsNative_QueuedOnCamera(MonoObject* camera)
{
    std::string lines;
    if (Camera* native = ManagedObjectToNative<Camera>(camera))
        for (IntermediateRenderer* renderer : native->GetIntermediateRenderers())
            lines += FormatString("layer %d submesh %d mesh %d material %d custom %d\n", renderer->GetLayer(),
                                  renderer->GetSubMeshIndex(),
                                  renderer->GetMesh() != nullptr ? renderer->GetMesh()->GetInstanceID() : 0,
                                  renderer->GetMaterial(0).GetInstanceID(),
                                  renderer->HasCustomProperties() ? 1 : 0);
    return mono_string_new(mono_domain_get(), lines.c_str());
}
} // namespace

void AddGraphicsTestInternalCalls()
{
    AddInternalCall("TalmarTests.GraphicsNative::SetUp", (const void*)&GraphicsNative_SetUp);
    AddInternalCall("TalmarTests.GraphicsNative::PreferencesFilePath", (const void*)&GraphicsNative_PreferencesFilePath);
    AddInternalCall("TalmarTests.GraphicsNative::LiveObjectCount", (const void*)&GraphicsNative_LiveObjectCount);
    AddInternalCall("TalmarTests.GraphicsNative::SetReadFlags", (const void*)&GraphicsNative_SetReadFlags);
    AddInternalCall("TalmarTests.GraphicsNative::FlipTexelHeight", (const void*)&GraphicsNative_FlipTexelHeight);
    AddInternalCall("TalmarTests.GraphicsNative::KeywordMask", (const void*)&GraphicsNative_KeywordMask);
    AddInternalCall("TalmarTests.GraphicsNative::PropertyBlockSize", (const void*)&GraphicsNative_PropertyBlockSize);
    AddInternalCall("TalmarTests.GraphicsNative::WrapperOfTypeFor", (const void*)&GraphicsNative_WrapperOfTypeFor);
    AddInternalCall("TalmarTests.GraphicsNative::IdleTimerEnabled", (const void*)&GraphicsNative_IdleTimerEnabled);
    AddInternalCall("TalmarTests.GraphicsNative::SetRenderTextureFormatSupported",
                    (const void*)&GraphicsNative_SetRenderTextureFormatSupported);
    AddInternalCall("TalmarTests.GraphicsNative::SetNonPowerOfTwo", (const void*)&GraphicsNative_SetNonPowerOfTwo);
    AddInternalCall("TalmarTests.GraphicsNative::SubsetIndices", (const void*)&GraphicsNative_SubsetIndices);
    AddInternalCall("TalmarTests.GraphicsNative::SetRendererVisible", (const void*)&GraphicsNative_SetRendererVisible);
    AddInternalCall("TalmarTests.GraphicsNative::BoneInstanceIDs", (const void*)&GraphicsNative_BoneInstanceIDs);
    AddInternalCall("TalmarTests.GraphicsNative::NewFlare", (const void*)&GraphicsNative_NewFlare);
    AddInternalCall("TalmarTests.GraphicsNative::FlareHandle", (const void*)&GraphicsNative_FlareHandle);
    AddInternalCall("TalmarTests.GraphicsNative::FlareSlotBrightness", (const void*)&GraphicsNative_FlareSlotBrightness);
    AddInternalCall("TalmarTests.GraphicsNative::FlareSlotFlare", (const void*)&GraphicsNative_FlareSlotFlare);
    AddInternalCall("TalmarTests.GraphicsNative::ActivateCubeFace", (const void*)&GraphicsNative_ActivateCubeFace);
    AddInternalCall("TalmarTests.GraphicsNative::ImmediatePrimitive", (const void*)&GraphicsNative_ImmediatePrimitive);
    AddInternalCall("TalmarTests.GraphicsNative::DeviceMatrices", (const void*)&GraphicsNative_DeviceMatrices);
    AddInternalCall("TalmarTests.GraphicsNative::DrawCallCount", (const void*)&GraphicsNative_DrawCallCount);
    AddInternalCall("TalmarTests.GraphicsNative::ForgetAppliedPass", (const void*)&GraphicsNative_ForgetAppliedPass);
    AddInternalCall("TalmarTests.GraphicsNative::TakeDrawnTextures", (const void*)&GraphicsNative_TakeDrawnTextures);
    AddInternalCall("TalmarTests.GraphicsNative::SetCurrentCamera", (const void*)&GraphicsNative_SetCurrentCamera);
    AddInternalCall("TalmarTests.GraphicsNative::QueuedOnCamera", (const void*)&GraphicsNative_QueuedOnCamera);
}

void RemoveGraphicsPreferencesFolder()
{
    std::error_code ignored;
    if (!gPreferencesFolder.empty())
        std::filesystem::remove_all(gPreferencesFolder, ignored);
}
