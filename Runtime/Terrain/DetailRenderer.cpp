// DetailRenderer: the patch caches, their culling and the per-draw waving-grass values.
#include "Runtime/Terrain/DetailRenderer.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainDrawSubmit.h"

#include <algorithm>
#include <cmath>

namespace
{
// Indexed by DetailRenderMode, so the order must follow the enum; the constructor puts the
// material made from entry i into m_Materials[i], and Render draws cache i with it.
const char* const kDetailShaders[kDetailRenderModeCount] = {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
                                                            "Hidden/TerrainEngine/Details/Vertexlit",
                                                            "Hidden/TerrainEngine/Details/WavingDoublePass"};
} // namespace

// A mode whose shader can't be found, or all modes when there is no script mapper, keeps an unset
// material slot, so code that touches the materials has to test them first.
DetailRenderer::DetailRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(terrainData), m_LightmapIndex(lightmapIndex), m_Position(position)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    static const FastPropertyName cutoff("_Cutoff");
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        Shader* shader = mapper != nullptr ? mapper->FindShader(kDetailShaders[mode]) : nullptr;
        if (shader == nullptr)
            continue;
        Talmar::Material* material = Talmar::Material::CreateMaterial(*shader, kHideAndDontSave);
        if (material != nullptr)
            material->SetFloat(cutoff, 0.375F);
        m_Materials[mode] = material;
    }
}

DetailRenderer::~DetailRenderer()
{
    Dispose();
}

// Resets each slot after destroying its material and empties the caches, so the destructor's call
// after an explicit Dispose finds only unset pointers and empty maps.
void DetailRenderer::Dispose()
{
    for (PPtr<Talmar::Material>& material : m_Materials)
    {
        DestroyObject(material.Deref());
        material = PPtr<Talmar::Material>();
    }
    DestroyCaches();
}

// Cache entries only point at their meshes, so clearing a map alone would leave the meshes alive;
// they are destroyed first.
void DetailRenderer::DestroyCaches()
{
    for (std::map<int, PatchRenderData>& cache : m_PatchCache)
    {
        for (auto& entry : cache)
            DestroyObject(entry.second.mesh.Deref());
        cache.clear();
    }
}

// Needed when something baked into the meshes or keys changes, such as density, terrain size or
// patch count: Render uses these when it builds an entry and doesn't compare them later. The next
// Render rebuilds the patches it reaches.
void DetailRenderer::ReloadAllDetails()
{
    DestroyCaches();
}

// Has to run while the database's dirty flags are still set, before ResetDirtyDetails. Dropped
// entries are rebuilt by the next Render that reaches them.
void DetailRenderer::ReloadDirtyDetails()
{
    TerrainData* data = m_TerrainData;
    if (data == nullptr)
        return;
    const DetailDatabase& details = data->GetDetailDatabase();
    for (std::map<int, PatchRenderData>& cache : m_PatchCache)
        for (auto it = cache.begin(); it != cache.end();)
            if (details.IsPatchDirty(it->second.x, it->second.z))
            {
                DestroyObject(it->second.mesh.Deref());
                it = cache.erase(it);
            }
            else
                ++it;
}

// Works in two passes: the first builds missing patch meshes and sets their visible flags, the
// second submits the visible ones mode by mode. Entries the first pass didn't stamp are then
// evicted.
void DetailRenderer::Render(Camera& camera, float viewDistance, int layer, float density)
{
    TerrainData* data = m_TerrainData;
    if (data == nullptr)
        return;
    density = std::clamp(density, 0.0F, 1.0F);
    DetailDatabase& details = data->GetDetailDatabase();
    // Without a time manager (a world without one) the grass stands still.
    const TimeManager* time = GetTimeManagerPtr();
    // Strength scales how fast the wave phase advances, not its height: strength 0.5 and a 0.02 s
    // frame add 0.5 * 0.02 * 0.05 = 0.0005.
    if (IsWorldPlaying() && time != nullptr)
        m_WaveTime += details.GetWavingGrassStrength() * time->GetDeltaTime() * 0.05F;
    ++m_FrameIndex;
    m_TerrainSize = data->GetHeightmap().GetSize();
    const int patchCount = details.GetPatchCount();
    if (patchCount == 0)
        return;
    // Must come before the atlas is handed to the materials and before CreatePatchMesh, since the
    // refresh builds both the atlas and the instance meshes.
    details.UpdateDetailPrototypesIfDirty();
    static const FastPropertyName mainTex("_MainTex");
    for (PPtr<Talmar::Material>& material : m_Materials)
        if (Talmar::Material* m = material)
            if (m->HasProperty(mainTex))
                m->SetTexture(mainTex, details.GetAtlasTexture());

    // The rectangle of patches within reach of the camera, clamped to the grid.
    const Vector3f rel = camera.GetPosition() - m_Position;
    // With 20 patches over 1000 units, an offset of 530 gives floor(10.6 + 0.5) = 11 and a view
    // distance of 80 gives ceil(1.6) + 1 = 3, so patches 8 to 14. The centre is rounded to the
    // nearest patch border, and the extra 1 covers that rounding.
    auto reach = [&](float offset, float extent, int& centre, int& radius) {
        centre = (int)std::floor(offset * (float)patchCount / extent + 0.5F);
        radius = (int)(std::ceil(viewDistance * (float)patchCount / extent) + 1.0F);
    };
    // These zeros stand when the terrain has no extent or the view distance isn't finite, which
    // avoids a division by zero and an undefined float to int conversion; only patch (0, 0) is
    // visited then.
    int cx = 0, cz = 0, rx = 0, rz = 0;
    if (m_TerrainSize.x > 0.0F && m_TerrainSize.z > 0.0F && std::isfinite(viewDistance))
    {
        reach(rel.x, m_TerrainSize.x, cx, rx);
        reach(rel.z, m_TerrainSize.z, cz, rz);
    }
    // At least 0 because of the early return above, as std::clamp needs low <= high. A camera far
    // outside the grid collapses the range to edge patches, which the distance test then rejects.
    const int last = patchCount - 1;
    const int x0 = std::clamp(cx - rx, 0, last), x1 = std::clamp(cx + rx, 0, last);
    const int z0 = std::clamp(cz - rz, 0, last), z1 = std::clamp(cz + rz, 0, last);

    Plane planes[kPlaneFrustumNum];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);
    Talmar::Material* billboard = m_Materials[kDetailBillboard];
    const bool billboards = billboard != nullptr && billboard->GetShader() != nullptr && billboard->GetShader()->IsSupported();
    const float maxDistanceSqr = viewDistance * viewDistance;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
        {
            // Skipped patches get no stamp, so a cached patch that has since become empty is
            // evicted at the end.
            if (details.IsPatchEmpty(x, z))
                continue;
            for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
            {
                if (mode == kDetailBillboard && !billboards)
                    continue;
                // Creates the entry on first use. Patch (3, 2) of a 20-wide grid has key 3 + 2 *
                // 20 = 43.
                PatchRenderData& entry = m_PatchCache[mode][x + z * patchCount];
                if (!entry.initialized)
                {
                    // A null result is cached too, so a patch without instances of this mode isn't
                    // rebuilt every frame.
                    entry.mesh = details.CreatePatchMesh(x, z, m_TerrainSize, mode, density);
                    entry.isEmpty = entry.mesh.Deref() == nullptr;
                    entry.initialized = true;
                    entry.x = x;
                    entry.z = z;
                }
                entry.lastUsedFrame = m_FrameIndex;
                Mesh* mesh = entry.mesh;
                entry.visible = false;
                // Both rel and the mesh bounds are in the terrain's space; only the frustum test
                // below needs the bounds moved by m_Position.
                if (mesh == nullptr || CalculateSqrDistance(rel, mesh->GetBounds()) > maxDistanceSqr)
                    continue;
                AABB world = mesh->GetBounds();
                world.GetCenter() += m_Position;
                entry.visible = IntersectAABBFrustum(world, planes);
            }
        }

    // Camera vectors for the billboards: the world's up flattened into the view plane, and right.
    const Matrix4x4f& worldToCamera = camera.GetWorldToCameraMatrix();
    Vector3f upInCamera = worldToCamera.MultiplyVector3(Vector3f(0, 1, 0));
    upInCamera.z = 0.0F;
    const Vector3f up = NormalizeSafe(camera.GetCameraToWorldMatrix().MultiplyVector3(upInCamera));
    Transform* transform = camera.GetTransformPtr();
    const Vector3f back = transform != nullptr ? transform->TransformDirection(Vector3f(0, 0, -1)) : Vector3f(0, 0, -1);
    // For an unrotated camera, back (0, 0, -1) cross up (0, 1, 0) gives (1, 0, 0).
    const Vector3f right = NormalizeSafe(Cross(back, up));

    static const FastPropertyName maxDistance("_maxDistanceSqr"), cameraPosition("_CameraPosition"),
        waveAndDistance("_WaveAndDistance"), wavingTint("_WavingTint"), cameraRight("_CameraRight"),
        cameraUp("_CameraUp");
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    const ColorRGBAf& tint = details.GetWavingGrassTint();
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        MaterialPropertyBlock values;
        values.AddFloat(maxDistance, maxDistanceSqr);
        // Relative to the terrain, like the mesh vertices, not in world space.
        values.AddVector(cameraPosition, Vector4f(rel.x, rel.y, rel.z, 1.0F / maxDistanceSqr));
        values.AddVector(waveAndDistance,
                         Vector4f(m_WaveTime, details.GetWavingGrassSpeed() * 0.4F,
                                  mode == kDetailMeshLit ? 0.0F : details.GetWavingGrassAmount() * 6.0F, maxDistanceSqr));
        values.AddVector(wavingTint, Vector4f(tint.r, tint.g, tint.b, tint.a));
        values.AddVector(cameraRight, Vector4f(right.x, right.y, right.z, 0.0F));
        values.AddVector(cameraUp, Vector4f(up.x, up.y, up.z, 0.0F));
        TerrainDraw draw;
        draw.matrix = matrix;
        draw.material = m_Materials[mode];
        draw.layer = layer;
        draw.castShadows = false;
        draw.receiveShadows = true;
        // Keeps the low byte, so an index of -1 becomes 255.
        draw.lightmapIndex = m_LightmapIndex & 0xFF;
        // Points at a local of this loop pass, so it must not be used after the pass ends.
        draw.properties = &values;
        // Only patches culled this frame: one that left the rectangle keeps last frame's flag.
        for (auto& entry : m_PatchCache[mode])
            if (entry.second.visible && entry.second.lastUsedFrame == m_FrameIndex)
            {
                draw.mesh = entry.second.mesh;
                SubmitTerrainDraw(camera, draw);
            }
    }

    // Patches that left the rectangle this frame go with their meshes.
    for (std::map<int, PatchRenderData>& cache : m_PatchCache)
        for (auto it = cache.begin(); it != cache.end();)
            if (it->second.lastUsedFrame < m_FrameIndex)
            {
                DestroyObject(it->second.mesh.Deref());
                it = cache.erase(it);
            }
            else
                ++it;
}
