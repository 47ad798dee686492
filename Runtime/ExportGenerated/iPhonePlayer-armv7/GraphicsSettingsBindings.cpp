// The graphics settings binding group: the internal calls of the static classes Screen,
// QualitySettings, RenderSettings and LightmapSettings, over the screen manager, the quality levels
// and the current scene's render and lightmap settings. None takes a target:
// a manager that does not exist answers the neutral value and takes nothing.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsSettingsBindings.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindingSupport.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>
#include <vector>

namespace
{
// Answers script reads and writes of screen, quality, render and lightmap settings. A typical call
// fetches its manager's pointer afresh, tests it and forwards one value, so no manager pointer is
// kept between calls. Macros generate the uniform property pairs, while pairs that convert arrays
// or object references are written out. The queued frame limit lives in a variable here, and the
// texture limit and anisotropic mode go to Texture's static functions. Skybox and lightmaps are
// stored as instance IDs and turned back into managed wrappers when read. One table binds all of
// it to the script names.
ManagedResolution ToManaged(const Resolution& resolution)
{
    return ManagedResolution{resolution.width, resolution.height, resolution.refreshRate};
}

// ---- Screen. ----

int Screen_get_width()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetWidth() : 0;
}

int Screen_get_height()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetHeight() : 0;
}

ManagedResolution Screen_get_currentResolution()
{
    // The structure is returned by value, whereas the colour getters below write through a
    // pointer; each form has to match its managed declaration.
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? ToManaged(screen->GetCurrentResolution()) : ManagedResolution{0, 0, 0};
}

MonoArray* Screen_get_resolutions()
{
    // The modes are converted into one contiguous buffer, from which the managed array is then
    // filled. Without a screen manager the buffer stays empty and an array of length 0 is asked
    // for.
    std::vector<ManagedResolution> resolutions;
    if (ScreenManager* screen = GetScreenManagerPtr())
        for (const Resolution& resolution : screen->GetResolutions())
            resolutions.push_back(ToManaged(resolution));
    // The buffer is passed untyped by its element class, so ManagedResolution must keep the layout
    // of the managed structure that GetMonoCommonClasses names.
    return NewManagedArrayFromBuffer(resolutions.data(), (int)resolutions.size(), GetMonoCommonClasses().resolution);
}

void Screen_SetResolution(int width, int height, ManagedBool fullscreen, int preferredRefreshRate)
{
    // This only passes a request to the manager: nothing here waits for the change or tells the
    // script whether it was accepted.
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestResolution(width, height, fullscreen != 0, preferredRefreshRate);
}

ManagedBool Screen_get_fullScreen()
{
    ScreenManager* screen = GetScreenManagerPtr();
    // The null test comes first and short-circuits, so a missing manager reads as false. The other
    // boolean getters of Screen work in the same way.
    return screen != nullptr && screen->IsFullScreen();
}

void Screen_set_fullScreen(ManagedBool fullScreen)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestSetFullscreen(fullScreen != 0);
}

int Screen_get_orientation()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetScreenOrientation() : 0;
}

void Screen_set_orientation(int orientation)
{
    // The setter passes a requested orientation, while the getter asks for the screen's
    // orientation. These are different calls on the manager, so a script should not count on
    // reading back what it has just written.
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetRequestedOrientation(orientation);
}

// Generates a getter and a setter for one allowed orientation. Name is pasted into the function
// names, which must come out as Screen_get_Name and Screen_set_Name because the table at the end
// builds the same ones; Bit selects the orientation within the manager.
#define TALMAR_AUTOROTATE(Name, Bit)                                                                                   \
    ManagedBool Screen_get_##Name()                                                                                    \
    {                                                                                                                  \
        ScreenManager* screen = GetScreenManagerPtr();                                                                 \
        return screen != nullptr && screen->GetIsOrientationEnabled(Bit);                                              \
    }                                                                                                                  \
    void Screen_set_##Name(ManagedBool enabled)                                                                        \
    {                                                                                                                  \
        if (ScreenManager* screen = GetScreenManagerPtr())                                                             \
            screen->SetIsOrientationEnabled(Bit, enabled != 0);                                                        \
    }
// This line yields Screen_get_autorotateToPortrait and Screen_set_autorotateToPortrait. The next
// three differ only in name and orientation, so behaviour common to all four is changed in the
// macro.
TALMAR_AUTOROTATE(autorotateToPortrait, kAutorotateToPortrait)
TALMAR_AUTOROTATE(autorotateToPortraitUpsideDown, kAutorotateToPortraitUpsideDown)
TALMAR_AUTOROTATE(autorotateToLandscapeLeft, kAutorotateToLandscapeLeft)
TALMAR_AUTOROTATE(autorotateToLandscapeRight, kAutorotateToLandscapeRight)
#undef TALMAR_AUTOROTATE

ManagedBool Screen_get_showCursor()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr && screen->GetShowCursor();
}

void Screen_set_showCursor(ManagedBool show)
{
    // The comparison reduces the managed byte to a real bool, so 1 and 255 both mean true.
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetShowCursor(show != 0);
}

ManagedBool Screen_get_lockCursor()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr && screen->GetLockCursor();
}

void Screen_set_lockCursor(ManagedBool lock)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetLockCursor(lock != 0);
}

float Screen_get_sleepTimeout()
{
    ScreenManager* screen = GetScreenManagerPtr();
    // The neutral 0 cannot be told apart from a timeout of 0 that the manager itself reports.
    return screen != nullptr ? screen->GetScreenTimeout() : 0.0F;
}

void Screen_set_sleepTimeout(float seconds)
{
    // The value is passed on without a range check, so the meaning of zero or negative seconds is
    // left to the manager.
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetScreenTimeout(seconds);
}

// ---- QualitySettings: the current level's record. ----

int QualitySettings_get_currentLevel()
{
    QualitySettings* quality = GetQualitySettingsPtr();
    // The neutral value 0 is also the index of the first level, so a script cannot tell the two
    // cases apart.
    return quality != nullptr ? quality->GetCurrentIndex() : 0;
}

void QualitySettings_set_currentLevel(int level)
{
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->SetCurrentIndex(level, true);
}

void QualitySettings_IncreaseLevel()
{
    // Asks for the neighbouring index without limiting it: from level 2 this requests 3, and from
    // the last level it requests one past the end. Handling an index out of range is left to
    // SetCurrentIndex. The second argument is false here and in DecreaseLevel but true in the
    // currentLevel setter; keep that difference when merging the functions.
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->SetCurrentIndex(quality->GetCurrentIndex() + 1, false);
}

void QualitySettings_DecreaseLevel()
{
    // At level 0 this requests -1, which is likewise left to SetCurrentIndex.
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->SetCurrentIndex(quality->GetCurrentIndex() - 1, false);
}

// Generates the pair for one value of the current quality level. Name is both the member read from
// GetCurrent() and the script property, so the two must be spelt alike. Reading goes straight to
// the member, while writing goes through the setter, which leaves QualitySettings in control of
// the change. Without a manager the getter returns ManagedType(), which is zero for the types used
// here.
#define TALMAR_QUALITY_FIELD(Name, Type, ManagedType, Setter)                                                          \
    ManagedType QualitySettings_get_##Name()                                                                           \
    {                                                                                                                  \
        QualitySettings* quality = GetQualitySettingsPtr();                                                            \
        return quality != nullptr ? (ManagedType)quality->GetCurrent().Name : ManagedType();                           \
    }                                                                                                                  \
    void QualitySettings_set_##Name(ManagedType value)                                                                 \
    {                                                                                                                  \
        if (QualitySettings* quality = GetQualitySettingsPtr())                                                        \
            quality->Setter((Type)value);                                                                              \
    }
// Native and managed type are given separately for the sake of softVegetation: a managed byte of 2
// is cast to bool and reaches the setter as true, and a true member reads back as 1. For the int
// and float values both types are the same and the casts change nothing.
TALMAR_QUALITY_FIELD(pixelLightCount, int, int, SetPixelLightCount)
TALMAR_QUALITY_FIELD(shadowProjection, int, int, SetShadowProjection)
TALMAR_QUALITY_FIELD(shadowCascades, int, int, SetShadowCascades)
TALMAR_QUALITY_FIELD(shadowDistance, float, float, SetShadowDistance)
TALMAR_QUALITY_FIELD(softVegetation, bool, ManagedBool, SetSoftVegetation)
TALMAR_QUALITY_FIELD(antiAliasing, int, int, SetAntiAliasing)
TALMAR_QUALITY_FIELD(vSyncCount, int, int, SetVSyncCount)
#undef TALMAR_QUALITY_FIELD

// How many frames the driver may queue ahead: -1 (the driver's default) or 0..10. No OpenGL ES
// driver here takes the value, so it is kept for the process rather than by a device.
int gMaxQueuedFrames = -1;

int QualitySettings_get_maxQueuedFrames()
{
    // Needs no manager, so a value set before the quality settings exist is kept and read back.
    return gMaxQueuedFrames;
}

void QualitySettings_set_maxQueuedFrames(int frames)
{
    // Any negative number becomes -1 and large ones stop at 10: -5 gives -1, 0 stays 0, 4 stays 4
    // and 25 gives 10. The getter therefore returns the limited value, not the one the script
    // passed.
    gMaxQueuedFrames = frames < 0 ? -1 : std::min(frames, 10);
}

// The anisotropic mode and the master texture limit are Texture's (its calls serve both classes).
void QualitySettings_set_masterTextureLimit(int limit)
{
    // This wrapper exists because Texture's setter takes a second argument that the script call
    // does not supply. The matching getter and the anisotropic pair need no such help and are
    // entered in the table directly.
    Texture::SetMasterTextureLimit(limit, true);
}

// ---- RenderSettings: the current scene's. ----

#define TALMAR_RENDER_SETTING(Name, ManagedType, Type, Get, Set)                                                       \
    ManagedType RenderSettings_get_##Name()                                                                            \
    {                                                                                                                  \
        RenderSettings* settings = GetRenderSettingsPtr();                                                             \
        return settings != nullptr ? (ManagedType)settings->Get() : ManagedType();                                     \
    }                                                                                                                  \
    void RenderSettings_set_##Name(ManagedType value)                                                                  \
    {                                                                                                                  \
        if (RenderSettings* settings = GetRenderSettingsPtr())                                                         \
            settings->Set((Type)value);                                                                                \
    }
// Here the accessors are passed by name, because they differ from the script names:
// fogStartDistance, for example, reads GetLinearFogStart and writes SetLinearFogStart. Exchanging
// the start and end accessors would still compile, since both are float.
TALMAR_RENDER_SETTING(fog, ManagedBool, bool, GetUseFog, SetUseFog)
TALMAR_RENDER_SETTING(fogMode, int, int, GetFogMode, SetFogMode)
TALMAR_RENDER_SETTING(fogStartDistance, float, float, GetLinearFogStart, SetLinearFogStart)
TALMAR_RENDER_SETTING(fogEndDistance, float, float, GetLinearFogEnd, SetLinearFogEnd)
TALMAR_RENDER_SETTING(fogDensity, float, float, GetFogDensity, SetFogDensity)
TALMAR_RENDER_SETTING(haloStrength, float, float, GetHaloStrength, SetHaloStrength)
TALMAR_RENDER_SETTING(flareStrength, float, float, GetFlareStrength, SetFlareStrength)
#undef TALMAR_RENDER_SETTING

#define TALMAR_RENDER_COLOR(Name, Get, Set)                                                                            \
    void RenderSettings_INTERNAL_get_##Name(ColorRGBAf* out)                                                           \
    {                                                                                                                  \
        RenderSettings* settings = GetRenderSettingsPtr();                                                             \
        *out = settings != nullptr ? settings->Get() : ColorRGBAf(0.0F, 0.0F, 0.0F, 0.0F);                             \
    }                                                                                                                  \
    void RenderSettings_INTERNAL_set_##Name(const ColorRGBAf* value)                                                   \
    {                                                                                                                  \
        if (RenderSettings* settings = GetRenderSettingsPtr())                                                         \
            settings->Set(*value);                                                                                     \
    }
TALMAR_RENDER_COLOR(fogColor, GetFogColor, SetFogColor)
TALMAR_RENDER_COLOR(ambientLight, GetAmbientLight, SetAmbientLight)
#undef TALMAR_RENDER_COLOR

MonoObject* RenderSettings_get_skybox()
{
    // A missing manager, an empty reference and a material that cannot be resolved all look the
    // same to the script: null.
    RenderSettings* settings = GetRenderSettingsPtr();
    if (settings == nullptr)
        return nullptr;
    Talmar::Material* skybox = settings->GetSkyboxMaterial().Deref();
    // The wrapper is requested only for a material that was found.
    return skybox != nullptr ? GetManagedWrapper(skybox) : nullptr;
}

// Stores the reference as the wrapper names it; the material is found when the skybox is drawn.
void RenderSettings_set_skybox(MonoObject* material)
{
    RenderSettings* settings = GetRenderSettingsPtr();
    if (settings == nullptr)
        return;
    PPtr<Talmar::Material> reference;
    // A null material is stored as ID 0, which removes the skybox. The ID is taken from the
    // wrapper without looking for the native object, so a material that is not loaded keeps its
    // reference.
    reference.SetInstanceID(material != nullptr ? GetWrapperInstanceID(material) : 0);
    settings->SetSkyboxMaterial(reference);
}

// ---- LightmapSettings: the current scene's. ----

int LightmapSettings_get_lightmapsMode()
{
    LightmapSettings* settings = GetLightmapSettingsPtr();
    // The neutral mode is 0; other modes cross as plain ints in both directions, without a check
    // here.
    return settings != nullptr ? settings->GetLightmapsMode() : 0;
}

void LightmapSettings_set_lightmapsMode(int mode)
{
    if (LightmapSettings* settings = GetLightmapSettingsPtr())
        settings->SetLightmapsMode(mode);
}

// Finds the texture by its instance ID and returns the managed object that stands for it. A
// reference that is empty or does not resolve gives null, so a lightmap entry can have one texture
// and lack the other.
MonoObject* WrapperOfReference(const PPtr<Texture2D>& reference)
{
    Object* texture = PPtrDerefInstanceID(reference.GetInstanceID());
    return texture != nullptr ? GetManagedWrapper(texture) : nullptr;
}

MonoArray* LightmapSettings_get_lightmaps()
{
    // Takes the place of the settings' list when there are no settings, so the script gets an
    // empty array rather than null. It is static, so it is built once and never changed.
    static const std::vector<LightmapData> kNone;
    LightmapSettings* settings = GetLightmapSettingsPtr();
    // If the class cannot be found this is null, and the converter template then returns null
    // instead of an array.
    MonoClass* dataClass = GetEngineClassInImage(GetEngineImage(), "LightmapData", false);
    // Each record becomes a new managed object. Changing the returned array or its elements
    // therefore does not alter the scene; the script has to assign the array back through the
    // setter.
    return ManagedObjectArrayFromVector(settings != nullptr ? settings->GetLightmaps() : kNone, dataClass,
                                        [](const LightmapData& data, MonoObject* element) {
                                            // The field names must be exactly those of the managed
                                            // class. An unknown name is ignored without an error,
                                            // and the texture would then simply be missing from
                                            // the element.
                                            SetManagedObjectField(element, "m_Lightmap",
                                                                  WrapperOfReference(data.m_Lightmap));
                                            SetManagedObjectField(element, "m_IndirectLightmap",
                                                                  WrapperOfReference(data.m_IndirectLightmap));
                                        });
}

// The instance ID of the texture a wrapper stands for; 0 for null, a texture that is gone, and an
// object of another class.
int TextureInstanceID(MonoObject* wrapper)
{
    Texture2D* texture = ManagedObjectToNative<Texture2D>(wrapper);
    // Asking the native object for its ID, rather than the wrapper as the skybox setter does, is
    // what turns a destroyed texture or one of the wrong class into 0.
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

void LightmapSettings_set_lightmaps(MonoArray* lightmaps)
{
    // The records are built completely before the settings are touched. A null array or element is
    // also reported when no settings exist, because the conversion comes before that test.
    std::vector<LightmapData> records;
    const bool converted =
        VectorFromManagedObjectArray(lightmaps, records, [](MonoObject* element, LightmapData& data) {
            // A null field gives ID 0, so an element without an indirect lightmap is valid; only
            // the element itself must not be null.
            data.m_Lightmap.SetInstanceID(TextureInstanceID(GetManagedObjectField(element, "m_Lightmap")));
            data.m_IndirectLightmap.SetInstanceID(
                TextureInstanceID(GetManagedObjectField(element, "m_IndirectLightmap")));
        });
    // The exception has already been raised at this point. With three elements of which the second
    // is null, nothing is stored and the scene keeps all its former lightmaps.
    if (!converted)
        return;
    if (LightmapSettings* settings = GetLightmapSettingsPtr())
        settings->SetLightmaps(records);
}

// A PROPERTY or VALUE line adds two entries, a getter and a setter, so the number beside each
// class counts entries, not lines. The colours use VALUE because their functions carry the
// INTERNAL_get_ and INTERNAL_set_ prefixes. The entries written out in full point straight at
// static functions of Texture; a change to those signatures would break the script calls without a
// compile error, as the cast hides the types.
const InternalCallEntry kGraphicsSettingsBindings[] = {
    // RenderSettings (20)
    TALMAR_GFX_PROPERTY(RenderSettings, fog),
    TALMAR_GFX_PROPERTY(RenderSettings, fogMode),
    TALMAR_GFX_VALUE(RenderSettings, fogColor),
    TALMAR_GFX_PROPERTY(RenderSettings, fogDensity),
    TALMAR_GFX_PROPERTY(RenderSettings, fogStartDistance),
    TALMAR_GFX_PROPERTY(RenderSettings, fogEndDistance),
    TALMAR_GFX_VALUE(RenderSettings, ambientLight),
    TALMAR_GFX_PROPERTY(RenderSettings, haloStrength),
    TALMAR_GFX_PROPERTY(RenderSettings, flareStrength),
    TALMAR_GFX_PROPERTY(RenderSettings, skybox),
    // QualitySettings (24)
    TALMAR_GFX_PROPERTY(QualitySettings, currentLevel),
    TALMAR_GFX_CALL(QualitySettings, IncreaseLevel),
    TALMAR_GFX_CALL(QualitySettings, DecreaseLevel),
    TALMAR_GFX_PROPERTY(QualitySettings, pixelLightCount),
    TALMAR_GFX_PROPERTY(QualitySettings, shadowProjection),
    TALMAR_GFX_PROPERTY(QualitySettings, shadowCascades),
    TALMAR_GFX_PROPERTY(QualitySettings, shadowDistance),
    {"TalmarEngine.QualitySettings::get_masterTextureLimit", (const void*)&Texture::GetMasterTextureLimit},
    TALMAR_GFX_CALL(QualitySettings, set_masterTextureLimit),
    {"TalmarEngine.QualitySettings::get_anisotropicFiltering", (const void*)&Texture::GetAnisoLimit},
    {"TalmarEngine.QualitySettings::set_anisotropicFiltering", (const void*)&Texture::SetAnisoLimit},
    TALMAR_GFX_PROPERTY(QualitySettings, softVegetation),
    TALMAR_GFX_PROPERTY(QualitySettings, maxQueuedFrames),
    TALMAR_GFX_PROPERTY(QualitySettings, vSyncCount),
    TALMAR_GFX_PROPERTY(QualitySettings, antiAliasing),
    // LightmapSettings (4)
    TALMAR_GFX_PROPERTY(LightmapSettings, lightmaps),
    TALMAR_GFX_PROPERTY(LightmapSettings, lightmapsMode),
    // Screen (23)
    TALMAR_GFX_CALL(Screen, get_resolutions),
    TALMAR_GFX_CALL(Screen, get_currentResolution),
    TALMAR_GFX_CALL(Screen, SetResolution),
    TALMAR_GFX_PROPERTY(Screen, showCursor),
    TALMAR_GFX_PROPERTY(Screen, lockCursor),
    TALMAR_GFX_CALL(Screen, get_width),
    TALMAR_GFX_CALL(Screen, get_height),
    TALMAR_GFX_PROPERTY(Screen, fullScreen),
    TALMAR_GFX_PROPERTY(Screen, autorotateToPortrait),
    TALMAR_GFX_PROPERTY(Screen, autorotateToPortraitUpsideDown),
    TALMAR_GFX_PROPERTY(Screen, autorotateToLandscapeLeft),
    TALMAR_GFX_PROPERTY(Screen, autorotateToLandscapeRight),
    TALMAR_GFX_PROPERTY(Screen, orientation),
    TALMAR_GFX_PROPERTY(Screen, sleepTimeout),
};
} // namespace

// Adds the calls of all four classes together. This has to happen before a script first uses one
// of them, since Mono looks an internal call up by its name.
void RegisterGraphicsSettingsInternalCalls()
{
    AddInternalCalls(kGraphicsSettingsBindings);
}
