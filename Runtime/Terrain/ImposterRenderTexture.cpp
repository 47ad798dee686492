// ImposterRenderTexture: the strip layout, the hidden camera, the redraw on a turn of the viewing
// camera and the squash values of its pitch.
#include "Runtime/Terrain/ImposterRenderTexture.h"

#include "External/lumenform/Library/Pass.h"
#include "External/lumenform/Library/IntShader.h"
#include "External/lumenform/Library/SubShader.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Draws each tree prototype once, as seen from the viewing camera's direction, into its own strip
// of a shared texture. The constructor sizes the strips from the prototypes' aspects and makes the
// texture and a hidden camera. UpdateImposters then compares the viewer's pitch and yaw with those
// of the last drawing and calls DrawPictures only when they changed enough. The remembered pitch
// also feeds the squash values, so these belong to the pictures last drawn. The hidden camera sees
// no scene objects itself: it sets the target, viewport and matrices, and the meshes are drawn by
// hand.
const float kInfinity = std::numeric_limits<float>::infinity();
// 0.1 degrees in radians: smaller turns keep the pictures.
const float kRedrawAngle = 0.0017453292F;
const float kTwoPi = 6.2831853F;

float AngleDifference(float to, float from)
{
    // Brings the difference into the half circle around 0, so angles on both sides of the wrap
    // count as close: 0.01 and 6.28 differ by about 0.013, not 6.27.
    float d = std::fmod(to - from, kTwoPi);
    if (d < 0.0F)
        d += kTwoPi;
    if (d > kPI)
        d -= kTwoPi;
    return std::fabs(d);
}

// Whether a pass of the material's first subshader is one the forward path draws (imposters are
// drawn only on devices with vertex programs, where scenes render forward).
bool IsPassForCurrentRenderPath(int pass, const Talmar::Material& material)
{
    const Shader* shader = material.GetShader();
    const Lumenform::IntShader* parsed = shader != nullptr ? shader->GetLumenformShader() : nullptr;
    if (parsed == nullptr || parsed->subShaders.empty())
        return false;
    const Lumenform::SubShader& sub = *parsed->subShaders.front();
    if (pass < 0 || pass >= sub.GetPassCount())
        return false;
    // Passes with other light modes, such as those for additional lights, are left out of the
    // pictures.
    const int mode = sub.GetPass(pass)->GetLightMode();
    return mode == Lumenform::kLightModeAlways || mode == Lumenform::kLightModeForwardBase;
}
} // namespace

bool TreeImpostersSupported()
{
    return RenderTexture::IsEnabled() && GetGraphicsCaps().hasVertexPrograms;
}

int LayOutImposterStrips(const std::vector<float>& aspects, int textureHeight, int maxWidth, std::vector<Rectf>& rects)
{
    // A prototype without a mesh has no aspect (0); one with a flat mesh may have none that is a
    // number: both get an empty strip instead of spoiling the sum.
    std::vector<float> widths;
    float sum = 0.0F;
    for (float aspect : aspects)
    {
        const float a = std::isnan(aspect) ? 0.0F : std::clamp(aspect, 0.0F, 1.0F);
        widths.push_back((float)textureHeight * a);
        // Each strip counts one texel more than its picture, so the sum also covers the gaps.
        sum += (float)textureHeight * a + 1.0F;
    }
    const int h = (int)(sum + 0.5F);
    int p = 1;
    // The bound stops the doubling before an int could overflow.
    while (p < h && p < (1 << 30))
        p *= 2;
    // Picks the nearer power of two, the larger on a tie: 600 gives 512, 800 gives 1024 and 768
    // gives 1024.
    int width = h - p / 2 < p - h ? p / 2 : p;
    // With no prototypes the width computed above is 0; the lower bound keeps the texture valid.
    width = std::clamp(width, 1, maxWidth);
    rects.clear();
    float t = 0.0F;
    for (float w : widths)
    {
        // Strips are shares of the sum, not of the final width, so they shrink or stretch together
        // to fit. With a height of 256 and aspects 1 and 0.5 the sum is 386 and the width 512; the
        // first strip takes 256 / 386 = 0.663, and its rectangle starts at 1 / 512 with a width of
        // 0.659.
        const float strip = sum > 0.0F ? w / sum : 0.0F;
        // A strip narrower than its two free texels is empty rather than of negative width.
        rects.push_back(Rectf(t + 1.0F / (float)width, 0.0F, std::max(0.0F, strip - 2.0F / (float)width), 1.0F));
        t += strip;
    }
    return width;
}

void ImposterSquashValues(float pitch, float& planeOffset, float& squashFloor)
{
    float a = pitch * 180.0F / kPI;
    // Pitch comes as a full-turn angle, so 350 degrees has to become -10 before its size is
    // judged.
    if (a > 90.0F)
        a -= 360.0F;
    // Grows from 0 at a level view to 0.5 at 60 degrees and 1 straight down or up.
    planeOffset = 1.0F - std::cos(Deg2Rad(a));
    // Maps 40 to 90 degrees onto 0 to 1 for the smooth step below. At 65 degrees t is 0.5 and the
    // floor 0.5; at 45 degrees the curve gives only 0.028, so 0.1 holds.
    const float t = std::clamp((std::fabs(a) - 40.0F) / 50.0F, 0.0F, 1.0F);
    squashFloor = std::fabs(a) < 40.0F ? 0.1F : std::max(t * t * (3.0F - 2.0F * t), 0.1F);
}

ImposterRenderTexture::ImposterRenderTexture(PPtr<TerrainData> terrainData)
    : m_TerrainData(terrainData), m_LastPitch(kInfinity), m_LastYaw(kInfinity)
{
    // The infinite angles set above make the first UpdateImposters draw in any case.
    m_CameraToWorld.SetIdentity();
    TerrainData* data = m_TerrainData;
    if (data == nullptr || !TreeImpostersSupported())
        return;
    m_Supported = true;
    std::vector<float> aspects;
    // A null entry still adds an aspect, so that rectangle i stays with prototype i.
    for (const auto& renderData : data->GetTreeDatabase().GetRenderData())
        aspects.push_back(renderData != nullptr ? renderData->aspect : 0.0F);
    const int width = LayOutImposterStrips(aspects, kTextureHeight, kMaxTextureWidth, m_Rects);

    RenderTexture* texture = NewObject<RenderTexture>();
    if (texture == nullptr)
        return;
    texture->Reset();
    texture->SetHideFlags(kDontSave);
    texture->SetWidth(width);
    texture->SetHeight(kTextureHeight);
    texture->SetColorFormat(0);
    texture->SetDepthFormat(1);
    texture->SetIsCubemap(false);
    texture->SetName("Tree Imposter Texture");
    texture->SetMipMap(true);
    texture->SetMipMapBias(-1.0F);
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_Texture = texture;

    Talmar::GameObject& go =
        CreateGameObjectWithHideFlags("Imposter Camera", true, kHideAndDontSave, "Transform", "Camera", nullptr);
    m_CameraObject = &go;
    Camera& camera = *go.QueryComponent<Camera>();
    camera.SetTargetTexture(PPtr<RenderTexture>(texture));
    camera.SetClearFlags(Camera::kSolidColor);
    // The zero alpha leaves the texels around a tree transparent.
    camera.SetBackgroundColor(ColorRGBAf(0.2F, 0.2F, 0.2F, 0.0F));
    camera.SetOrthographic(true);
    // With an empty mask, rendering this camera clears and sets up state but draws no scene
    // object.
    camera.SetCullingMask(0);
    // It renders only when the pictures are redrawn.
    camera.SetEnabled(false);
}

ImposterRenderTexture::~ImposterRenderTexture()
{
    // The camera goes before the texture it targets.
    if (Talmar::GameObject* go = m_CameraObject)
        DestroyObjectImmediate(go);
    RenderTexture* texture = m_Texture;
    // The texture must not stay the active target once it is destroyed.
    if (texture != nullptr && RenderTexture::GetActive() == texture)
        RenderTexture::SetActive(nullptr);
    DestroyObject(texture);
}

RenderTexture* ImposterRenderTexture::GetTexture() const { return m_Texture; }

Camera* ImposterRenderTexture::GetCamera() const
{
    Talmar::GameObject* go = m_CameraObject;
    return go != nullptr ? go->QueryComponent<Camera>() : nullptr;
}

Rectf ImposterRenderTexture::GetRect(int prototype) const
{
    // The rectangles are fixed at construction, so an index beyond them gets an empty one.
    if (prototype < 0 || prototype >= (int)m_Rects.size())
        return Rectf(0.0F, 0.0F, 0.0F, 0.0F);
    return m_Rects[(size_t)prototype];
}

void ImposterRenderTexture::Invalidate()
{
    // An infinite angle fails the finite test in UpdateImposters, which forces a redraw on its
    // next call.
    m_LastPitch = kInfinity;
    m_LastYaw = kInfinity;
}

void ImposterRenderTexture::GetSquashValues(float& planeOffset, float& squashFloor) const
{
    // Meaningful only after UpdateImposters has stored a pitch; until then, and after Invalidate,
    // it is infinite.
    ImposterSquashValues(m_LastPitch, planeOffset, squashFloor);
}

void ImposterRenderTexture::UpdateImposters(const Camera& viewer)
{
    if (!m_Supported)
        return;
    RenderTexture* texture = m_Texture;
    Camera* camera = GetCamera();
    const Transform* viewerTransform = viewer.GetGameObject().QueryComponent<Transform>();
    if (texture == nullptr || camera == nullptr || viewerTransform == nullptr)
        return;
    const Vector3f euler = QuaternionToEuler(viewerTransform->GetRotation());
    const float pitch = euler.x;
    const float yaw = euler.y;
    // A texture that is not created holds no pictures, so it is redrawn even if the viewer stood
    // still. The finite tests also keep infinity out of fmod, which would return NaN.
    if (texture->IsCreated() && std::isfinite(m_LastPitch) && std::isfinite(m_LastYaw) &&
        AngleDifference(pitch, m_LastPitch) < kRedrawAngle && AngleDifference(yaw, m_LastYaw) < kRedrawAngle)
        return;
    m_LastPitch = pitch;
    m_LastYaw = yaw;
    Transform& transform = *camera->GetGameObject().QueryComponent<Transform>();
    // The viewer's roll is dropped, so the trees stand upright in their strips.
    transform.SetLocalEulerAngles(Vector3f(pitch * 57.295776F, yaw * 57.295776F, 0.0F));
    // Read before DrawPictures moves the camera from tree to tree; only the rotation is set for
    // this redraw by then.
    m_CameraToWorld = camera->GetCameraToWorldMatrix();

    RenderManager* manager = GetRenderManagerPtr();
    Camera* previous = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    // The ID is taken while the camera surely exists; afterwards it shows whether the pointer
    // still refers to the same object.
    const int previousID = previous != nullptr ? previous->GetInstanceID() : 0;
    const PPtr<RenderTexture> previousTarget(RenderTexture::GetActive());
    DrawPictures();
    RenderTexture::SetActive(previousTarget);
    // The pictures were drawn without scripts, but the camera put back is looked up again.
    if (manager != nullptr)
        manager->SetCurrentCamera(previous != nullptr && Object::IDToPointer(previousID) == previous ? previous : nullptr);
}

void ImposterRenderTexture::DrawPictures()
{
    const FastPropertyName color("_Color"), halfOverCutoff("_HalfOverCutoff"),
        bendTree("_TerrainEngineBendTree");
    Camera* camera = GetCamera();
    if (camera == nullptr)
        return;
    // The last redraw left the viewport on a single strip; the clear needs the full texture.
    camera->SetNormalizedViewportRect(Rectf(0.0F, 0.0F, 1.0F, 1.0F));
    camera->SetClearFlags(Camera::kSolidColor);
    // The first render clears the whole texture.
    camera->StandaloneRender(Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagDontRestoreState, nullptr, "");
    for (size_t i = 0;; ++i)
    {
        // The camera, the terrain data and its prototypes are looked up again for every strip.
        camera = GetCamera();
        TerrainData* data = m_TerrainData;
        if (camera == nullptr || data == nullptr)
            return;
        const auto& prototypes = data->GetTreeDatabase().GetRenderData();
        if (i >= prototypes.size() || i >= m_Rects.size())
            return;
        const TreePrototypeRenderData* r = prototypes[i].get();
        Mesh* mesh = r != nullptr ? (Mesh*)r->mesh : nullptr;
        // A skipped prototype leaves its strip with the transparent background.
        if (r == nullptr || r->imposterMaterials.empty() || mesh == nullptr || m_Rects[i].width <= 0.0F)
            continue;
        Transform* transform = camera->GetGameObject().QueryComponent<Transform>();
        const Vector3f forward = transform->TransformDirection(Vector3f(0.0F, 0.0F, 1.0F));
        // Aims at the middle of the tree's height and backs off far enough to have all of it in
        // front: top 10, height 10 and width 6 give a target at y = 5 and a distance of 32. The
        // projection is orthographic, so the distance does not change the size.
        transform->SetPosition(Vector3f(0.0F, r->top - r->height / 2.0F, 0.0F) - forward * (2.0F * (r->width + r->height)));
        camera->SetClearFlags(Camera::kDontClear);
        camera->SetNormalizedViewportRect(m_Rects[i]);
        // Capped at 1 like the strip widths in LayOutImposterStrips, so the picture is not
        // distorted.
        camera->SetAspect(std::min(r->aspect, 1.0F));
        // The orthographic size is half the visible height. Taking the larger extent lets a tree
        // wider than tall fit: width 12 and height 8 show 12 metres.
        camera->SetOrthographicSize(std::max(r->height, r->width) / 2.0F);
        // The state is deliberately not restored, because the DrawMeshNow calls below use this
        // target, viewport and matrices.
        camera->StandaloneRender(Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagDontRestoreState, nullptr, "");
        for (size_t j = 0; j < r->imposterMaterials.size(); ++j)
        {
            Talmar::Material* material = r->imposterMaterials[j];
            if (material == nullptr)
                continue;
            // The colour and cutoff lists may be shorter than the material list; a material
            // without an entry keeps its own value.
            if (j < r->materialColors.size())
                material->SetColor(color, r->materialColors[j]);
            if (j < r->inverseAlphaCutoff.size())
                material->SetFloat(halfOverCutoff, r->inverseAlphaCutoff[j]);
            // Identity draws the tree unbent, whatever matrix the material held before.
            material->SetMatrix(bendTree, Matrix4x4f::identity);
            for (int pass = 0; pass < material->GetPassCount(); ++pass)
            {
                if (!IsPassForCurrentRenderPath(pass, *material))
                    continue;
                // Material j draws submesh j; a pass that cannot be set returns null and is
                // skipped.
                if (const ShaderChannelBinding* channels = material->SetPass(pass))
                    DrawMeshNow(*channels, *mesh, Vector3f(0.0F, 0.0F, 0.0F), Quaternionf::identity(), (int)j);
            }
        }
    }
}
