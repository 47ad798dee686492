// Light: defaults and the stored form, the consistency rules, the manager entry, the derived values
// and the device set-up helpers of one light.
#include "Runtime/Camera/Light.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

// Holds a light's stored settings and turns them into what drawing needs. Setters store a value,
// then call Precalc for the texture, matrix kind, keyword and cotangent, mark the vertex record
// stale, or update the light manager, depending on what the value affects. CopyTransform caches
// position and the world-to-light matrix, which the drawing helpers read instead of the Transform.
// Attaching enters the manager found through the render settings, or a pending list while there
// are none. The Setup helpers then write the cached state to the device and to global shader
// state.
IMPLEMENT_CLASS_HAS_INIT(Light)
IMPLEMENT_OBJECT_SERIALIZE(Light)

namespace
{
void OnTransformChanged(void* receiver, int, MessageData&)
{
    static_cast<Light*>(static_cast<Object*>(receiver))->TransformChanged();
}

template <class T> T Clamp(T value, T low, T high) { return std::min(std::max(value, low), high); }

int LightMatrixIndex()
{
    // The lookup runs once, on first use; the index stays -1 if the lookup does not set it.
    static const int index = [] {
        int i = -1;
        GetBuiltinMatrixParamIndex("_LightMatrix0", &i);
        return i;
    }();
    return index;
}

// The bits of the five light keywords in the global keyword set. The registry gives the built-in
// keywords fixed indices, so they stay valid when it is emptied and filled again.
struct LightKeywordBits
{
    uint32_t bit[Light::kLightKeywordCount];
    uint32_t all = 0;
};

const LightKeywordBits& GetLightKeywordBits()
{
    static const LightKeywordBits bits = [] {
        // The order must match the LightKeyword enum, because SetLightKeyword indexes the bits
        // with m_Keyword.
        static const char* const kNames[Light::kLightKeywordCount] = {"SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE",
                                                                      "POINT", "POINT_COOKIE"};
        LightKeywordBits b;
        for (int i = 0; i < Light::kLightKeywordCount; ++i)
        {
            // Turns a registry index into a mask bit, so index 3 gives 8. The index has to stay
            // below 32 to fit the word.
            b.bit[i] = 1u << ShaderKeyword::Create(kNames[i]);
            b.all |= b.bit[i];
        }
        return b;
    }();
    return bits;
}
} // namespace

Light::Light(BaseAllocator* allocator, ObjectCreationMode mode)
    : Behaviour(allocator, mode), m_Type(kLightPoint), m_Color(1, 1, 1, 1), m_Intensity(1.0F), m_Range(10.0F),
      m_SpotAngle(30.0F), m_CookieSize(10.0F), m_DrawHalo(false), m_ActuallyLightmapped(false),
      m_RenderMode(kRenderAuto), m_CullingMask(0xFFFFFFFFu), m_Lightmapping(kLightmappingAuto)
{
}

Light::~Light()
{
    // The manager and the pending list can each hold a pointer to this light, so it is taken out
    // of both before the memory goes.
    if (m_LightManager != nullptr)
        m_LightManager->RemoveLight(this, m_LightManagerIndex);
    LightManager::RemovePendingLight(this);
}

void Light::InitializeClass() { RegisterMessageHandler(CLASS_Light, kTransformChanged, &OnTransformChanged, ClassID_int); }

void Light::Reset()
{
    Super::Reset();
    m_Type = kLightPoint;
    m_Color = ColorRGBAf(1, 1, 1, 1);
    m_Intensity = 1.0F;
    m_Range = 10.0F;
    m_SpotAngle = 30.0F;
    m_CookieSize = 10.0F;
    m_Shadows = ShadowSettings();
    m_Cookie = PPtr<Texture>();
    m_DrawHalo = false;
    m_ActuallyLightmapped = false;
    m_Flare = PPtr<Flare>();
    m_RenderMode = kRenderAuto;
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_Lightmapping = kLightmappingAuto;
    m_VertexLightDataValid = false;
}

void Light::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if ((mode & kDidLoadFromDisk) == 0 && GetEnabled() && IsActive())
    {
        // The cached position and matrix are renewed first, so that the manager, halo and flare
        // updates that follow see the current placement.
        CopyTransform();
        RefreshManagerEntry();
        if (m_LightManager != nullptr)
            m_LightManager->UpdateMainLight(this);
        UpdateHalo();
        UpdateFlare();
    }
    m_VertexLightDataValid = false;
    // None of the values built here are part of Transfer, so they have to be computed again after
    // every load.
    Precalc();
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    if (Texture* cookie = m_Cookie)
    {
        const bool cube = cookie->IsDerivedFrom(CLASS_Cubemap);
        if (m_Type == kLightPoint ? !cube : cube)
            m_Cookie = PPtr<Texture>();
        else if (m_Type == kLightSpot && cookie->GetDataWidth() != cookie->GetDataHeight())
        {
            ErrorString("Spotlight cookies must be square (width and height must be equal)");
            m_Cookie = PPtr<Texture>();
        }
    }
    m_Range = std::max(m_Range, 0.0F);
    // Keeps the half angle within 0.5 to 89.5 degrees, where the sine that Precalc divides by is
    // not zero.
    m_SpotAngle = Clamp(m_SpotAngle, 1.0F, 179.0F);
    m_CookieSize = std::max(m_CookieSize, 0.0F);
    m_Shadows.m_Bias = Clamp(m_Shadows.m_Bias, 0.0F, 10.0F);
    m_Shadows.m_Softness = Clamp(m_Shadows.m_Softness, 1.0F, 8.0F);
    m_Shadows.m_SoftnessFade = Clamp(m_Shadows.m_SoftnessFade, 0.1F, 5.0F);
}

void Light::AttachToManager()
{
    CopyTransform();
    if (RenderSettings* settings = GetRenderSettingsPtr())
    {
        LightManager& manager = settings->GetLightManager();
        // A light that already has a manager is not added a second time.
        if (m_LightManager == nullptr)
            manager.AddLight(this);
    }
    else if (m_LightManager == nullptr)
        LightManager::AddPendingLight(this);
    UpdateHalo();
    UpdateFlare();
}

void Light::DetachFromManager()
{
    // The index is needed for the removal, so both fields are reset only afterwards.
    if (m_LightManager != nullptr && m_LightManagerIndex != -1)
        m_LightManager->RemoveLight(this, m_LightManagerIndex);
    m_LightManager = nullptr;
    m_LightManagerIndex = -1;
    // Covers a light that was still waiting for render settings and so never had a manager entry.
    LightManager::RemovePendingLight(this);
    ReleaseHaloAndFlare();
}

void Light::TransformChanged()
{
    // A detached light can ignore moves, because AttachToManager copies the transform again.
    if (!IsAddedToManager())
        return;
    CopyTransform();
    RefreshManagerEntry();
    Precalc();
    m_VertexLightDataValid = false;
}

// ---- Properties.

void Light::ChangedLook()
{
    // The record is only marked here and rebuilt by the next GetVertexLightData, so several
    // changes in a row cost one rebuild.
    m_VertexLightDataValid = false;
    Precalc();
    if (m_LightManager != nullptr)
        m_LightManager->UpdateMainLight(this);
}

void Light::SetType(int type)
{
    m_Type = type;
    ChangedLook();
    RefreshManagerEntry(); // directional and local lights have different bounds
}

void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    ChangedLook();
}

void Light::SetIntensity(float intensity)
{
    m_Intensity = Clamp(intensity, 0.0F, 8.0F);
    ChangedLook();
}

void Light::SetRange(float range)
{
    m_Range = range;
    // The range goes into the record's attenuation as well as the manager entry, so both are
    // renewed.
    m_VertexLightDataValid = false;
    Precalc();
    RefreshManagerEntry();
}

void Light::SetSpotAngle(float angle)
{
    m_SpotAngle = angle;
    m_VertexLightDataValid = false;
    Precalc();
}

void Light::SetCookie(const PPtr<Texture>& cookie)
{
    m_Cookie = cookie;
    // Has to run before Precalc, which picks the texture, matrix kind and keyword from whatever
    // cookie is left. The vertex record holds no cookie data and stays valid.
    CheckConsistency();
    Precalc();
}

void Light::SetShadows(int type)
{
    m_Shadows.m_Type = type;
    if (m_LightManager != nullptr)
        m_LightManager->UpdateMainLight(this);
}

void Light::SetFlare(const PPtr<Flare>& flare)
{
    m_Flare = flare;
    // A disabled or inactive light just stores the reference; AttachToManager calls UpdateFlare
    // later.
    if (GetEnabled() && IsActive())
        UpdateFlare();
}

void Light::SetRenderMode(int mode)
{
    m_RenderMode = mode;
    if (m_LightManager != nullptr)
        m_LightManager->UpdateMainLight(this);
}

void Light::SetCullingMask(UInt32 mask) { m_CullingMask.m_Bits = mask; }

// ---- Derived state.

void Light::CopyTransform()
{
    // Without a transform the last cached values stay in place.
    if (Transform* transform = GetTransformPtr())
    {
        m_WorldToLightMatrix = transform->GetWorldToLocalMatrixNoScale();
        m_WorldPosition = transform->GetPosition();
    }
}

void Light::RefreshManagerEntry()
{
    if (m_LightManager != nullptr)
        m_LightManager->UpdateLight(this, m_LightManagerIndex);
}

// For a light turned to face +x, the row read here is (1, 0, 0).
Vector3f Light::GetForwardAxis() const
{
    // The world-to-light matrix is the inverse rotation: its third row is the light's z axis.
    const Matrix4x4f& w = m_WorldToLightMatrix;
    return Vector3f(w.Get(2, 0), w.Get(2, 1), w.Get(2, 2));
}

Texture* Light::GetLightTexture() const { return m_LightTexture; }

void Light::Precalc()
{
    Texture* cookie = m_Cookie;
    m_HasCookie = cookie != nullptr;
    switch (m_Type)
    {
    case kLightDirectional:
        m_LightTexture = cookie;
        // Without a cookie the kind is kMatrixNone, which makes SetupLightMatrix return before
        // writing anything.
        m_MatrixKind = m_HasCookie ? kMatrixDirectionalCookie : kMatrixNone;
        m_Keyword = m_HasCookie ? kKeywordDirectionalCookie : kKeywordDirectional;
        break;
    case kLightPoint:
        m_MatrixKind = kMatrixPoint;
        m_LightTexture = m_HasCookie ? cookie : GetBuiltinAttenuationTexture();
        m_Keyword = m_HasCookie ? kKeywordPointCookie : kKeywordPoint;
        break;
    // Unknown type values land here too, so m_Keyword is a valid index into the keyword bits for
    // every type.
    default: // spot
        m_MatrixKind = kMatrixSpot;
        m_Keyword = kKeywordSpot;
        if (m_HasCookie)
            m_LightTexture = cookie;
        else if (RenderSettings* settings = GetRenderSettingsPtr())
            m_LightTexture = settings->GetSpotCookie();
        else
            m_LightTexture = nullptr;
        break;
    }
    // Half the spot angle in radians: 30 degrees gives 15 degrees, or about 0.262, and a cotangent
    // of about 3.73.
    const float a = m_SpotAngle * 0.5F / 360.0F * 2.0F * 3.1415927F;
    m_CotanHalfSpotAngle = std::cos(a) / std::sin(a);
    UpdateHalo();
    UpdateFlare();
}

// ---- Drawing helpers.

void Light::ComputeVertexLight(VertexLightData& data) const
{
    switch (m_Type)
    {
    case kLightDirectional:
    {
        const Vector3f forward = GetForwardAxis();
        // With w = 0 the position field carries a direction, here the light's forward axis; the
        // other types store a point with w = 1.
        data.position = Vector4f(forward.x, forward.y, forward.z, 0.0F);
        data.spotDirection = Vector4f(1, 0, 0, 0);
        data.quadAtten = 0.0F;
        data.spotAngle = -1.0F;
        break;
    }
    case kLightPoint:
        data.position = Vector4f(m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1.0F);
        data.spotDirection = Vector4f(1, 0, 0, 0);
        // The factor times the squared distance reaches 25 at the edge of the range, whatever the
        // range is. A range of 10 gives 0.25, and 0.25 * 100 = 25.
        data.quadAtten = 25.0F / (m_Range * m_Range);
        data.spotAngle = -1.0F;
        break;
    case kLightSpot:
    {
        const Vector3f forward = GetForwardAxis();
        data.position = Vector4f(m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1.0F);
        data.spotDirection = Vector4f(forward.x, forward.y, forward.z, 0.0F);
        data.quadAtten = 25.0F / (m_Range * m_Range);
        data.spotAngle = m_SpotAngle;
        break;
    }
    // Only the type-specific fields are skipped; colour, range and type are still written below.
    default:
        ErrorString("Unsupported light type");
        break;
    }
    data.color = Vector4f(m_Color.r * m_Intensity, m_Color.g * m_Intensity, m_Color.b * m_Intensity,
                          m_Color.a * m_Intensity);
    data.range = m_Range;
    data.lightType = m_Type;
}

const VertexLightData& Light::GetVertexLightData()
{
    if (!m_VertexLightDataValid)
    {
        ComputeVertexLight(m_VertexLightData);
        m_VertexLightDataValid = true;
    }
    return m_VertexLightData;
}

void Light::SetupVertexLight(int index) { GetGfxDevice().SetLight(index, GetVertexLightData()); }

void Light::SetupPixelLightColor(float fade)
{
    const float k = m_Intensity * fade;
    GetGfxDevice().GetBuiltinParamValues().SetVectorParam(
        kShaderVecLightColor0ForPixel, Vector4f(m_Color.r * k, m_Color.g * k, m_Color.b * k, m_Color.a * k));
    // A null texture binds nothing, so whatever was bound as _LightTexture0 before stays bound.
    if (Texture* texture = m_LightTexture)
        Lumenform::GetGlobalProperties().SetTexture(FastPropertyName("_LightTexture0"), texture);
}

void Light::SetupLightMatrix() const
{
    const Matrix4x4f& w = m_WorldToLightMatrix;
    Matrix4x4f matrix;
    switch (m_MatrixKind)
    {
    case kMatrixSpot:
    {
        Matrix4x4f projection;
        // Makes w equal to z times twice the tangent of the half angle. At 30 degrees that is
        // about 0.536 z, while the cone's edge lies at x = 0.268 z, so the edge lands at 0.5 after
        // the divide by w.
        projection.Get(3, 2) = 2.0F / m_CotanHalfSpotAngle;
        projection.Get(3, 3) = 0.0F;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(1.0F / m_Range, 1.0F / m_Range, 1.0F / m_Range));
        matrix = projection * scale * w;
        break;
    }
    case kMatrixPoint:
    {
        Matrix4x4f scale;
        // Distances become fractions of the range: with range 10, a point 5 units away ends up 0.5
        // from the origin.
        scale.SetScale(Vector3f(1.0F / m_Range, 1.0F / m_Range, 1.0F / m_Range));
        matrix = scale * w;
        break;
    }
    case kMatrixDirectionalCookie:
    {
        Matrix4x4f translate, scale;
        // The product applies right to left: into light space, divide by the cookie size, then
        // shift by half. With size 10, x from -5 to 5 maps to 0 to 1, and z is flattened to 0.
        translate.SetTranslate(Vector3f(0.5F, 0.5F, 0.0F));
        scale.SetScale(Vector3f(1.0F / m_CookieSize, 1.0F / m_CookieSize, 0.0F));
        matrix = translate * scale * w;
        break;
    }
    default:
        return;
    }
    GetGfxDevice().GetBuiltinParamValues().SetMatrixParam(LightMatrixIndex(), matrix);
}

void Light::SetLightKeyword() const
{
    const LightKeywordBits& bits = GetLightKeywordBits();
    // Clearing all five bits first leaves exactly one light keyword set, and other keywords are
    // untouched.
    gShaderKeywords = (gShaderKeywords & ~bits.all) | bits.bit[m_Keyword];
}

void GraphicsSetupVertexLights(const std::vector<Light*>& lights)
{
    GfxDevice& device = GetGfxDevice();
    if (RenderSettings* settings = GetRenderSettingsPtr())
    {
        const ColorRGBAf& ambient = settings->GetAmbientLight();
        // Alpha is passed on unhalved.
        device.SetAmbient(ColorRGBAf(ambient.r * 0.5F, ambient.g * 0.5F, ambient.b * 0.5F, ambient.a));
    }
    // Lights past the device's fixed-function count are left out.
    const int limit = GetGraphicsCaps().maxLights;
    int index = 0;
    // The device index advances apart from the loop, so a null entry leaves no gap: light, null,
    // light fills device lights 0 and 1.
    for (Light* light : lights)
    {
        if (light == nullptr)
            continue;
        if (index >= limit)
            break;
        light->SetupVertexLight(index++);
    }
    // index is now the first device light not set by this call; with an empty list it is 0.
    device.DisableLights(index);
}
