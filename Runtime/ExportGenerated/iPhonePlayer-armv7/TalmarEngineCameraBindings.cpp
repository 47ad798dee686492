// Internal calls of the camera group: the properties, conversions, lists and explicit renders of
// Camera, and the properties and light list of Light.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/TalmarEngineCameraBindings.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindingSupport.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Shaders/Shader.h"

#include <vector>

namespace
{
// ---- Camera: projection.

#define TALMAR_CAMERA_FLOAT(Name, Get, Set)                                                                       \
    float Camera_get_##Name(MonoObject* self)                                                                     \
    {                                                                                                             \
        Camera* camera = GraphicsSelf<Camera>(self);                                                              \
        return camera != nullptr ? camera->Get() : 0.0F;                                                          \
    }                                                                                                             \
    void Camera_set_##Name(MonoObject* self, float value)                                                         \
    {                                                                                                             \
        if (Camera* camera = GraphicsSelf<Camera>(self))                                                          \
            camera->Set(value);                                                                                   \
    }

// Each line makes a getter and a setter. For fieldOfView, Camera_get_fieldOfView answers GetFov(),
// or 0 when there is no camera, and Camera_set_fieldOfView passes the value to SetFov as it came,
// without a range check at this level. The first argument also forms the function names, so it
// must agree with the entry in the binding table.
TALMAR_CAMERA_FLOAT(fieldOfView, GetFov, SetFov)
TALMAR_CAMERA_FLOAT(nearClipPlane, GetNear, SetNear)
TALMAR_CAMERA_FLOAT(farClipPlane, GetFar, SetFar)
TALMAR_CAMERA_FLOAT(orthographicSize, GetOrthographicSize, SetOrthographicSize)

ManagedBool Camera_get_orthographic(MonoObject* self)
{
    Camera* camera = GraphicsSelf<Camera>(self);
    // The test on the left keeps a null camera from being used and makes it read as false.
    return camera != nullptr && camera->GetOrthographic();
}

void Camera_set_orthographic(MonoObject* self, ManagedBool value)
{
    // Any non-zero byte counts as true, so the camera receives a proper bool.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->SetOrthographic(value != 0);
}

TALMAR_CAMERA_FLOAT(aspect, GetAspect, SetAspect)

void Camera_INTERNAL_CALL_ResetAspect(MonoObject* self)
{
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->ResetAspect();
}

// ---- Camera: rendering set-up.

#define TALMAR_CAMERA_INT(Name, Get, Set)                                                                         \
    int Camera_get_##Name(MonoObject* self)                                                                       \
    {                                                                                                             \
        Camera* camera = GraphicsSelf<Camera>(self);                                                              \
        return camera != nullptr ? (int)camera->Get() : 0;                                                        \
    }                                                                                                             \
    void Camera_set_##Name(MonoObject* self, int value)                                                           \
    {                                                                                                             \
        if (Camera* camera = GraphicsSelf<Camera>(self))                                                          \
            camera->Set(value);                                                                                   \
    }

// The int form casts the getter's result, so enumerations and unsigned masks reach the script as
// plain int. This property reads and writes the setting itself; actualRenderingPath below asks a
// different method.
TALMAR_CAMERA_INT(renderingPath, GetRenderingPathSetting, SetRenderingPath)

int Camera_get_actualRenderingPath(MonoObject* self)
{
    Camera* camera = GraphicsSelf<Camera>(self);
    // Asks GetRenderingPath and not the setting, so the answer may differ from what a script
    // stored in renderingPath. There is no setter to go with it.
    return camera != nullptr ? camera->GetRenderingPath() : 0;
}

// Of these three, cullingMask is a set of bits: a mask with all 32 bits set reads as -1 in the
// script, and writing -1 sets them all again.
TALMAR_CAMERA_FLOAT(depth, GetDepth, SetDepth)
TALMAR_CAMERA_INT(cullingMask, GetCullingMask, SetCullingMask)
TALMAR_CAMERA_INT(clearFlags, GetClearFlags, SetClearFlags)

void Camera_INTERNAL_get_backgroundColor(MonoObject* self, ColorRGBAf* value)
{
    // Structures travel through a pointer and not as a return value. Without a camera nothing is
    // written, so the caller's variable keeps what it held before the call.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        *value = camera->GetBackgroundColor();
}

void Camera_INTERNAL_set_backgroundColor(MonoObject* self, const ColorRGBAf* value)
{
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->SetBackgroundColor(*value);
}

MonoObject* Camera_get_targetTexture(MonoObject* self)
{
    Camera* camera = GraphicsSelf<Camera>(self);
    // The camera's reference is taken apart to its instance ID, the ID is resolved to an object,
    // and that object's wrapper is returned. The lookup runs anew on each call, so no wrapper is
    // kept here.
    return camera != nullptr ? GetManagedWrapper(PPtrDerefInstanceID(camera->GetTargetTexture().GetInstanceID())) : nullptr;
}

void Camera_set_targetTexture(MonoObject* self, MonoObject* texture)
{
    // The converted texture is not tested: a null simply becomes the camera's new target
    // reference, which is how a script takes the target away.
    RenderTexture* target = ManagedObjectToNative<RenderTexture>(texture);
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->SetTargetTexture(PPtr<RenderTexture>(target));
}

MonoArray* Camera_get_layerCullDistances(MonoObject* self)
{
    Camera* camera = GraphicsSelf<Camera>(self);
    if (camera == nullptr)
        return nullptr;
    // The length of 32 is the same one that the setter insists on, so an array read here can be
    // changed and handed straight back.
    return NewManagedArrayFromBuffer(camera->GetLayerCullDistances(), 32, GetMonoCommonClasses().systemSingle);
}

// The array is checked before the camera, as scripts expect the array's message first.
void Camera_set_layerCullDistances(MonoObject* self, MonoArray* distances)
{
    // The return after the raise keeps a null array from reaching ManagedArrayLength should the
    // raising call come back.
    if (distances == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    // The camera is given a bare pointer without a length, so the count has to be settled here. An
    // array of 31 floats would leave the last layer without a value, and one of 33 is refused as
    // well.
    if (ManagedArrayLength(distances) != 32)
    {
        RaiseTalmarExceptionFormat(" Array needs to contain exactly 32 floats for layerCullDistances.");
        return;
    }
    // The element size given to ManagedArrayData must fit the array's element type, which is the
    // single-precision float that the getter also uses.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->SetLayerCullDistances(static_cast<const float*>(ManagedArrayData(distances, sizeof(float))));
}

TALMAR_CAMERA_INT(depthTextureMode, GetDepthTextureMode, SetDepthTextureMode)

// ---- Camera: viewport.

void Camera_INTERNAL_get_rect(MonoObject* self, Rectf* value)
{
    // Scripts see the viewport in two forms: rect goes through the camera's normalized rectangle,
    // while pixelRect further down uses the screen rectangle.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        *value = camera->GetNormalizedViewportRect();
}

void Camera_INTERNAL_set_rect(MonoObject* self, const Rectf* value)
{
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->SetNormalizedViewportRect(*value);
}

void Camera_INTERNAL_get_pixelRect(MonoObject* self, Rectf* value)
{
    // Taken from the same screen rectangle as pixelWidth and pixelHeight, so the three agree as
    // long as the camera is not changed between the calls.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        *value = camera->GetScreenViewportRect();
}

void Camera_INTERNAL_set_pixelRect(MonoObject* self, const Rectf* value)
{
    // Writing goes through SetPixelRect although reading uses GetScreenViewportRect, so a script
    // should not count on reading back exactly the rectangle it wrote.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->SetPixelRect(*value);
}

float Camera_get_pixelWidth(MonoObject* self)
{
    Camera* camera = GraphicsSelf<Camera>(self);
    // The width is passed on as a float without rounding, so a fraction in the rectangle reaches
    // the script.
    return camera != nullptr ? camera->GetScreenViewportRect().width : 0.0F;
}

float Camera_get_pixelHeight(MonoObject* self)
{
    Camera* camera = GraphicsSelf<Camera>(self);
    return camera != nullptr ? camera->GetScreenViewportRect().height : 0.0F;
}

float Camera_GetScreenWidth()
{
    // The pointer form is tested before the reference form is used, because the screen manager may
    // not exist; the size then reads as 0. No camera is involved, so this is the size of the
    // screen and not of a viewport.
    return GetScreenManagerPtr() != nullptr ? (float)GetScreenManager().GetWidth() : 0.0F;
}

float Camera_GetScreenHeight()
{
    return GetScreenManagerPtr() != nullptr ? (float)GetScreenManager().GetHeight() : 0.0F;
}

// ---- Camera: matrices.

void Camera_INTERNAL_get_cameraToWorldMatrix(MonoObject* self, Matrix4x4f* value)
{
    // Scripts can only read this matrix. To move the view they write worldToCameraMatrix, which
    // has a setter.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        *value = camera->GetCameraToWorldMatrix();
}

void Camera_INTERNAL_get_worldToCameraMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Camera* camera = GraphicsSelf<Camera>(self))
        *value = camera->GetWorldToCameraMatrix();
}

void Camera_INTERNAL_set_worldToCameraMatrix(MonoObject* self, const Matrix4x4f* value)
{
    // The matrix is handed over as it came; nothing at this level tests whether it can be
    // inverted.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->SetWorldToCameraMatrix(*value);
}

void Camera_INTERNAL_CALL_ResetWorldToCameraMatrix(MonoObject* self)
{
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->ResetWorldToCameraMatrix();
}

void Camera_INTERNAL_get_projectionMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Camera* camera = GraphicsSelf<Camera>(self))
        *value = camera->GetProjectionMatrix();
}

void Camera_INTERNAL_set_projectionMatrix(MonoObject* self, const Matrix4x4f* value)
{
    // As with the view matrix, the values are not checked here, so a degenerate projection goes on
    // to the camera.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->SetProjectionMatrix(*value);
}

void Camera_INTERNAL_CALL_ResetProjectionMatrix(MonoObject* self)
{
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->ResetProjectionMatrix();
}

void Camera_INTERNAL_get_velocity(MonoObject* self, Vector3f* value)
{
    // Read only, and like the other structure getters it leaves the caller's value untouched when
    // there is no camera.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        *value = camera->GetVelocity();
}

// ---- Camera: conversions.

#define TALMAR_CAMERA_POINT(Name)                                                                                 \
    void Camera_INTERNAL_CALL_##Name(MonoObject* self, const Vector3f* point, Vector3f* result)                    \
    {                                                                                                             \
        if (Camera* camera = GraphicsSelf<Camera>(self))                                                          \
            *result = camera->Name(*point);                                                                       \
    }

// Each line makes a conversion that calls the camera method of the same name, so the argument must
// be both a Camera method and the end of the name in the binding table. The point is read through
// one pointer and the result written through another; without a camera the result is not written.
TALMAR_CAMERA_POINT(WorldToScreenPoint)
TALMAR_CAMERA_POINT(WorldToViewportPoint)
TALMAR_CAMERA_POINT(ViewportToWorldPoint)
TALMAR_CAMERA_POINT(ScreenToWorldPoint)
TALMAR_CAMERA_POINT(ScreenToViewportPoint)
TALMAR_CAMERA_POINT(ViewportToScreenPoint)

void Camera_INTERNAL_CALL_ViewportPointToRay(MonoObject* self, const Vector3f* point, Ray* result)
{
    // Only x and y are used: the points (0.5, 0.5, 0) and (0.5, 0.5, 9) give the same ray.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        *result = camera->ViewportPointToRay(point->x, point->y);
}

void Camera_INTERNAL_CALL_ScreenPointToRay(MonoObject* self, const Vector3f* point, Ray* result)
{
    // Here too z is ignored, so a script may pass a screen position with whatever depth it holds.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        *result = camera->ScreenPointToRay(point->x, point->y);
}

// ---- Camera: lists.

MonoObject* Camera_get_main()
{
    return GetManagedWrapper(FindMainCamera());
}

MonoObject* Camera_get_current()
{
    RenderManager* manager = GetRenderManagerPtr();
    // The manager is tested, but the camera it answers may also be null, since Camera_SetupCurrent
    // can clear it; GetManagedWrapper is then handed that null.
    return manager != nullptr ? GetManagedWrapper(manager->GetCurrentCamera()) : nullptr;
}

MonoArray* Camera_get_allCameras()
{
    std::vector<Object*> cameras;
    if (RenderManager* manager = GetRenderManagerPtr())
    {
        // On-screen cameras come first and off-screen ones after them, each list in its own order:
        // with A and B on screen and C off screen the result is A, B, C. The entries are
        // references that may no longer lead to a camera; those are skipped, so the array can be
        // shorter than the two lists together.
        for (const RenderManager::CameraContainer* list : {&manager->GetOnscreenCameras(), &manager->GetOffscreenCameras()})
            for (const PPtr<Camera>& camera : *list)
                if (Camera* live = camera)
                    cameras.push_back(live);
    }
    // Reached without a render manager too; the array is then made from an empty vector.
    return ObjectVectorToManagedArray(cameras, CLASS_Camera);
}

// ---- Camera: explicit rendering.

void Camera_DoClear(MonoObject* self)
{
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->Clear();
}

void Camera_Render(MonoObject* self)
{
    // The null shader and the empty tag mean that nothing is replaced; otherwise this is the same
    // call that RenderWithShader makes.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
}

void Camera_RenderWithShader(MonoObject* self, MonoObject* shader, MonoString* tag)
{
    // A shader that does not convert is not reported: the null goes on to StandaloneRender, just
    // as Camera_Render passes it on purpose.
    Shader* replacement = ManagedObjectToNative<Shader>(shader);
    // The tag is copied into a string of this function's own, so the render does not depend on the
    // managed string while it runs.
    const std::string replacementTag = ManagedStringToStdString(tag);
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->StandaloneRender(Camera::kRenderFlagSetRenderTarget, replacement, replacementTag);
}

void Camera_SetReplacementShader(MonoObject* self, MonoObject* shader, MonoString* tag)
{
    // The arguments are prepared as in RenderWithShader, but no render is started here: the pair
    // is only handed to the camera, and ResetReplacementShader is the call for undoing it.
    Shader* replacement = ManagedObjectToNative<Shader>(shader);
    const std::string replacementTag = ManagedStringToStdString(tag);
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->SetReplacementShader(replacement, replacementTag);
}

void Camera_INTERNAL_CALL_ResetReplacementShader(MonoObject* self)
{
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->ResetReplacementShader();
}

void Camera_RenderDontRestore(MonoObject* self)
{
    // The flags are separate bits joined with an or, so the render target is still set as in
    // Camera_Render; the one difference is that the state is not restored afterwards.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->StandaloneRender(Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagDontRestoreState, nullptr,
                                 std::string());
}

// A camera that is gone hands the screen back: no current camera, the back buffer as target.
void Camera_SetupCurrent(MonoObject* cameraWrapper)
{
    // Converted without GraphicsSelf, because a missing camera is a meaningful argument here and
    // leads to the reset below.
    if (Camera* camera = ManagedObjectToNative<Camera>(cameraWrapper))
    {
        camera->SetupCurrent();
        return;
    }
    // Only the current camera depends on the manager; the render target below is reset whether or
    // not there is one.
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(nullptr);
    RenderTexture::SetActive(nullptr);
}

// The target first ("Cubemap must not be null" when it is missing), then the camera, which renders the
// faces of the mask and says whether it did. The camera's scripts run during the render: nothing is
// touched after it.
ManagedBool Camera_Internal_RenderToCubemapRT(MonoObject* self, MonoObject* texture, int faceMask)
{
    RenderTexture* target = ManagedObjectToNative<RenderTexture>(texture);
    if (target == nullptr)
    {
        // A missing target is reported through GraphicsCallError and answered with false before
        // the camera is even looked up.
        GraphicsCallError("Cubemap must not be null");
        return false;
    }
    Camera* camera = GraphicsSelf<Camera>(self);
    // False has two meanings for the caller: the camera was missing, or it was there and
    // RenderToCubemap reported that it did not render.
    return camera != nullptr && camera->RenderToCubemap(target, faceMask);
}

ManagedBool Camera_Internal_RenderToCubemapTexture(MonoObject* self, MonoObject* cubemap, int faceMask)
{
    // The same steps as for a render texture, but the target type picks another RenderToCubemap.
    // The two entry points stay separate because each converts its argument to one native class; a
    // change to the checks belongs in both.
    Cubemap* target = ManagedObjectToNative<Cubemap>(cubemap);
    if (target == nullptr)
    {
        GraphicsCallError("Cubemap must not be null");
        return false;
    }
    Camera* camera = GraphicsSelf<Camera>(self);
    // The face mask is passed on unchanged, so bits beyond the six faces of a cube are left to the
    // camera to deal with.
    return camera != nullptr && camera->RenderToCubemap(target, faceMask);
}

void Camera_CopyFrom(MonoObject* self, MonoObject* other)
{
    Camera* source = ManagedObjectToNative<Camera>(other);
    // The source is checked first: when both cameras are gone, the script gets the message about
    // the one to copy from.
    if (source == nullptr)
    {
        GraphicsCallError("Camera to copy from must not be null");
        return;
    }
    // CopyFrom takes a reference, so the null test above must stay ahead of this call.
    if (Camera* camera = GraphicsSelf<Camera>(self))
        camera->CopyFrom(*source);
}

ManagedBool Camera_IsFiltered()
{
    // A fixed answer: the call takes no camera and looks at no state.
    return true;
}

// ---- Light.

#define TALMAR_LIGHT_VALUE(Type, Name, Get, Set)                                                                  \
    Type Light_get_##Name(MonoObject* self)                                                                       \
    {                                                                                                             \
        Light* light = GraphicsSelf<Light>(self);                                                                 \
        return light != nullptr ? (Type)light->Get : Type();                                                      \
    }                                                                                                             \
    void Light_set_##Name(MonoObject* self, Type value)                                                           \
    {                                                                                                             \
        if (Light* light = GraphicsSelf<Light>(self))                                                             \
            light->Set;                                                                                           \
    }

// Unlike the camera macros, this one takes whole call expressions, so a setter can adjust its
// argument; the word value in them is the parameter of the generated setter and must keep that
// name. Without a light the getter answers Type(), which is 0 for int and float.
TALMAR_LIGHT_VALUE(int, type, GetType(), SetType(value))

void Light_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    if (Light* light = GraphicsSelf<Light>(self))
        *value = light->GetColor();
}

void Light_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    if (Light* light = GraphicsSelf<Light>(self))
        light->SetColor(*value);
}

// The shadow values are read as fields of the shadow settings but written through the light's own
// setters. Only range is limited here: 12.5 is stored as it is, while -3 becomes 0, and so does a
// value that is not a number, since its comparison with 0 is false.
TALMAR_LIGHT_VALUE(float, intensity, GetIntensity(), SetIntensity(value))
TALMAR_LIGHT_VALUE(int, shadows, GetShadows(), SetShadows(value))
TALMAR_LIGHT_VALUE(float, shadowStrength, GetShadowSettings().m_Strength, SetShadowStrength(value))
TALMAR_LIGHT_VALUE(float, shadowBias, GetShadowSettings().m_Bias, SetShadowBias(value))
TALMAR_LIGHT_VALUE(float, shadowSoftness, GetShadowSettings().m_Softness, SetShadowSoftness(value))
TALMAR_LIGHT_VALUE(float, shadowSoftnessFade, GetShadowSettings().m_SoftnessFade, SetShadowSoftnessFade(value))
TALMAR_LIGHT_VALUE(float, range, GetRange(), SetRange(value > 0.0F ? value : 0.0F))

float Light_get_spotAngle(MonoObject* self)
{
    Light* light = GraphicsSelf<Light>(self);
    // Answers the stored angle, which after a set is the one that passed the consistency check and
    // may differ from the number the script assigned.
    return light != nullptr ? light->GetSpotAngle() : 0.0F;
}

// The stored angle goes through the light's consistency check before the derived values follow it.
void Light_set_spotAngle(MonoObject* self, float value)
{
    if (Light* light = GraphicsSelf<Light>(self))
    {
        light->SetSpotAngle(value);
        light->CheckConsistency();
        // Storing the angle in itself is not idle: the first call worked from the unchecked
        // number, so if the check changed it, the setter has to run again with the corrected one.
        // Without this line the derived values would still belong to the old number.
        light->SetSpotAngle(light->GetSpotAngle());
    }
}

MonoObject* Light_get_cookie(MonoObject* self)
{
    Light* light = GraphicsSelf<Light>(self);
    // Follows the same path from instance ID to object to wrapper as the camera's target texture.
    return light != nullptr ? GetManagedWrapper(PPtrDerefInstanceID(light->GetCookie().GetInstanceID())) : nullptr;
}

void Light_set_cookie(MonoObject* self, MonoObject* cookie)
{
    Texture* texture = ManagedObjectToNative<Texture>(cookie);
    Light* light = GraphicsSelf<Light>(self);
    if (light == nullptr)
        return;
    PPtr<Texture> reference;
    // Instance ID 0 stands for no texture, so passing null takes the cookie away.
    reference.SetInstanceID(texture != nullptr ? texture->GetInstanceID() : 0);
    // IDs are compared so that SetCookie runs only on a change: assigning the present cookie
    // again, or null to a light without one, ends here.
    if (reference.GetInstanceID() != light->GetCookie().GetInstanceID())
        light->SetCookie(reference);
}

MonoObject* Light_get_flare(MonoObject* self)
{
    Light* light = GraphicsSelf<Light>(self);
    return light != nullptr ? GetManagedWrapper(PPtrDerefInstanceID(light->GetFlare().GetInstanceID())) : nullptr;
}

void Light_set_flare(MonoObject* self, MonoObject* flare)
{
    // Converted by class ID to a plain Object, which is enough because only its instance ID is
    // used below.
    Object* asset = ManagedObjectToNativeOfClass(flare, CLASS_Flare);
    Light* light = GraphicsSelf<Light>(self);
    if (light == nullptr)
        return;
    // Built from an ID, since the asset is held as an Object and not as the Flare that this
    // reference type names.
    PPtr<Flare> reference;
    reference.SetInstanceID(asset != nullptr ? asset->GetInstanceID() : 0);
    // As with the cookie, an unchanged flare is not set again.
    if (reference.GetInstanceID() != light->GetFlare().GetInstanceID())
        light->SetFlare(reference);
}

// The cast keeps the bits of the script's int: -1 becomes 0xFFFFFFFF, which selects all 32 layers,
// and the getter's cast turns it back into -1.
TALMAR_LIGHT_VALUE(int, renderMode, GetRenderMode(), SetRenderMode(value))
TALMAR_LIGHT_VALUE(int, cullingMask, GetCullingMask(), SetCullingMask((UInt32)value))

int Light_get_pixelLightCount()
{
    QualitySettings* settings = GetQualitySettingsPtr();
    // Registered under Light but taken from the current quality settings, so there is no light to
    // pass and the number is shared. It reads as 0 while the settings do not exist.
    return settings != nullptr ? settings->GetCurrent().pixelLightCount : 0;
}

void Light_set_pixelLightCount(int count)
{
    // The count is passed on without a range check, and the assignment is lost without a message
    // when there are no settings.
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetPixelLightCount(count);
}

// The lights of the type that light the layer, in the light manager's order; a layer outside 0-31
// matches none.
MonoArray* Light_GetLights(int type, int layer)
{
    // The range is tested before the shift because shifting a 32-bit value by 32 or more, or by a
    // negative number, is undefined. Layer 5 gives 0x20, and layer 32 gives 0.
    const UInt32 layerBit = layer >= 0 && layer < 32 ? 1U << layer : 0U;
    std::vector<Object*> lights;
    RenderSettings* settings = GetRenderSettingsPtr();
    // A zero bit could match no culling mask, so the walk over the lights is skipped altogether.
    if (settings != nullptr && layerBit != 0)
    {
        // The null test must come first, as the other two use the light. A light with mask 0x21
        // covers layers 0 and 5: asked for its type, layer 5 finds it (0x21 & 0x20 is not 0) and
        // layer 1 does not (0x21 & 0x02 is 0).
        for (const LightEntry& entry : settings->GetLightManager().GetEntries())
            if (entry.light != nullptr && entry.light->GetType() == type && (entry.light->GetCullingMask() & layerBit))
                lights.push_back(entry.light);
    }
    // All paths end here, so a bad layer or missing settings give the array made from an empty
    // vector and not an early null.
    return ObjectVectorToManagedArray(lights, CLASS_Light);
}

// Three macros fill the table: one for a get_ and set_ pair, one for an INTERNAL_get_ and
// INTERNAL_set_ pair, and one for a single function. A property with a getter alone, such as
// velocity, has to use the single form, because the pair forms also need a setter.
const InternalCallEntry kCameraBindings[] = {
    TALMAR_GFX_PROPERTY(Camera, fieldOfView),
    TALMAR_GFX_PROPERTY(Camera, nearClipPlane),
    TALMAR_GFX_PROPERTY(Camera, farClipPlane),
    TALMAR_GFX_PROPERTY(Camera, orthographicSize),
    TALMAR_GFX_PROPERTY(Camera, orthographic),
    TALMAR_GFX_PROPERTY(Camera, aspect),
    TALMAR_GFX_CALL(Camera, INTERNAL_CALL_ResetAspect),
    TALMAR_GFX_PROPERTY(Camera, renderingPath),
    TALMAR_GFX_CALL(Camera, get_actualRenderingPath),
    TALMAR_GFX_PROPERTY(Camera, depth),
    TALMAR_GFX_PROPERTY(Camera, cullingMask),
    TALMAR_GFX_PROPERTY(Camera, clearFlags),
    TALMAR_GFX_VALUE(Camera, backgroundColor),
    TALMAR_GFX_PROPERTY(Camera, targetTexture),
    TALMAR_GFX_PROPERTY(Camera, layerCullDistances),
    TALMAR_GFX_PROPERTY(Camera, depthTextureMode),
    TALMAR_GFX_VALUE(Camera, rect),
    TALMAR_GFX_VALUE(Camera, pixelRect),
    TALMAR_GFX_CALL(Camera, get_pixelWidth),
    TALMAR_GFX_CALL(Camera, get_pixelHeight),
    TALMAR_GFX_CALL(Camera, GetScreenWidth),
    TALMAR_GFX_CALL(Camera, GetScreenHeight),
    TALMAR_GFX_CALL(Camera, INTERNAL_get_cameraToWorldMatrix),
    TALMAR_GFX_VALUE(Camera, worldToCameraMatrix),
    TALMAR_GFX_CALL(Camera, INTERNAL_CALL_ResetWorldToCameraMatrix),
    TALMAR_GFX_VALUE(Camera, projectionMatrix),
    TALMAR_GFX_CALL(Camera, INTERNAL_CALL_ResetProjectionMatrix),
    TALMAR_GFX_CALL(Camera, INTERNAL_get_velocity),
    TALMAR_GFX_CALL(Camera, INTERNAL_CALL_WorldToScreenPoint),
    TALMAR_GFX_CALL(Camera, INTERNAL_CALL_WorldToViewportPoint),
    TALMAR_GFX_CALL(Camera, INTERNAL_CALL_ViewportToWorldPoint),
    TALMAR_GFX_CALL(Camera, INTERNAL_CALL_ScreenToWorldPoint),
    TALMAR_GFX_CALL(Camera, INTERNAL_CALL_ScreenToViewportPoint),
    TALMAR_GFX_CALL(Camera, INTERNAL_CALL_ViewportToScreenPoint),
    TALMAR_GFX_CALL(Camera, INTERNAL_CALL_ViewportPointToRay),
    TALMAR_GFX_CALL(Camera, INTERNAL_CALL_ScreenPointToRay),
    TALMAR_GFX_CALL(Camera, get_main),
    TALMAR_GFX_CALL(Camera, get_current),
    TALMAR_GFX_CALL(Camera, get_allCameras),
    TALMAR_GFX_CALL(Camera, DoClear),
    TALMAR_GFX_CALL(Camera, Render),
    TALMAR_GFX_CALL(Camera, RenderWithShader),
    TALMAR_GFX_CALL(Camera, SetReplacementShader),
    TALMAR_GFX_CALL(Camera, INTERNAL_CALL_ResetReplacementShader),
    TALMAR_GFX_CALL(Camera, RenderDontRestore),
    TALMAR_GFX_CALL(Camera, SetupCurrent),
    TALMAR_GFX_CALL(Camera, Internal_RenderToCubemapRT),
    TALMAR_GFX_CALL(Camera, Internal_RenderToCubemapTexture),
    TALMAR_GFX_CALL(Camera, CopyFrom),
    TALMAR_GFX_CALL(Camera, IsFiltered),
};

// Both pixelLightCount accessors fit the pair form although they take no light, since the table
// goes by function name.
const InternalCallEntry kLightBindings[] = {
    TALMAR_GFX_PROPERTY(Light, type),
    TALMAR_GFX_VALUE(Light, color),
    TALMAR_GFX_PROPERTY(Light, intensity),
    TALMAR_GFX_PROPERTY(Light, shadows),
    TALMAR_GFX_PROPERTY(Light, shadowStrength),
    TALMAR_GFX_PROPERTY(Light, shadowBias),
    TALMAR_GFX_PROPERTY(Light, shadowSoftness),
    TALMAR_GFX_PROPERTY(Light, shadowSoftnessFade),
    TALMAR_GFX_PROPERTY(Light, range),
    TALMAR_GFX_PROPERTY(Light, spotAngle),
    TALMAR_GFX_PROPERTY(Light, cookie),
    TALMAR_GFX_PROPERTY(Light, flare),
    TALMAR_GFX_PROPERTY(Light, renderMode),
    TALMAR_GFX_PROPERTY(Light, cullingMask),
    TALMAR_GFX_PROPERTY(Light, pixelLightCount),
    TALMAR_GFX_CALL(Light, GetLights),
};
} // namespace

const InternalCallEntry* GetCameraInternalCalls(size_t& count)
{
    // Worked out from the array type, so it follows the table when entries are added. It counts
    // the entries after the macros are expanded, not the lines above.
    count = sizeof(kCameraBindings) / sizeof(kCameraBindings[0]);
    // The table is constant and lives as long as the program, so the caller may keep the pointer
    // and must not free it.
    return kCameraBindings;
}

const InternalCallEntry* GetLightInternalCalls(size_t& count)
{
    // The count must come from the same table as the returned pointer, or a caller would read past
    // the end or miss entries.
    count = sizeof(kLightBindings) / sizeof(kLightBindings[0]);
    return kLightBindings;
}

void RegisterCameraInternalCalls()
{
    // One call covers both tables, which are the same ones the two functions above hand out.
    AddInternalCalls(kCameraBindings);
    AddInternalCalls(kLightBindings);
}
