// TerrainRenderer: the patch quadtree, its three per-camera steps and the patch meshes.
#include "Runtime/Terrain/TerrainRenderer.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainDrawSubmit.h"

#include <algorithm>
#include <cmath>

namespace
{
// Child c of patch (x, y) lies at (2x, 2y) plus this offset, one level finer.
const int kChildOffsets[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
// Entry d must match both the Direction enum and the mask bit 1 << d in TerrainEdgeBits: -x is 1,
// +x is 2, +z is 4, -z is 8. Reordering it would stitch the wrong edges.
const int kNeighbourOffsets[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
} // namespace

TerrainRenderer::TerrainRenderer(int instanceID, PPtr<TerrainData> terrainData, const Vector3f& position,
                                 int lightmapIndex)
    : m_Position(position), m_TerrainData(terrainData), m_LightmapIndex(lightmapIndex)
{
    (void)instanceID;
    // The level count must be known before BuildPatches, since PatchIndex depends on it. Without
    // terrain data it stays 0 and the tree is a single default patch.
    if (TerrainData* data = m_TerrainData)
        m_Levels = data->GetHeightmap().GetLevels();
    m_SplatMaterials = std::make_unique<SplatMaterials>(m_TerrainData);
    BuildPatches();
}

TerrainRenderer::~TerrainRenderer()
{
    for (TerrainPatch& p : m_Patches)
        DestroyPatchMesh(p);
}

void TerrainRenderer::SetNeighbors(TerrainRenderer* left, TerrainRenderer* top, TerrainRenderer* right,
                                   TerrainRenderer* bottom)
{
    // The argument order (left, top, right, bottom) differs from the index order, where right
    // comes before top. Links are one-way and unowned: the other terrain needs its own call, and a
    // linked renderer has to be unlinked before it is deleted.
    m_Neighbors[kLeft] = left;
    m_Neighbors[kTop] = top;
    m_Neighbors[kRight] = right;
    m_Neighbors[kBottom] = bottom;
}

int TerrainRenderer::PatchIndex(int x, int y, int level) const
{
    // Levels are stored finest first, row by row. With m_Levels = 2, level 0 takes 0 to 15, level
    // 1 takes 16 to 19 and the root is 20, so patch (1, 0, 1) is number 17. Root() relies on the
    // root being last.
    int index = 0;
    for (int k = 0; k < level; ++k)
        index += (1 << (m_Levels - k)) * (1 << (m_Levels - k));
    return index + x + y * (1 << (m_Levels - level));
}

void TerrainRenderer::BuildPatches()
{
    m_Patches.assign((size_t)PatchIndex(0, 0, m_Levels) + 1, TerrainPatch());
    TerrainData* data = m_TerrainData;
    if (data == nullptr)
        return;
    const Heightmap& heightmap = data->GetHeightmap();
    for (int l = 0; l <= m_Levels; ++l)
    {
        const int n = 1 << (m_Levels - l);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                TerrainPatch& p = m_Patches[(size_t)PatchIndex(x, y, l)];
                p.x = x;
                p.y = y;
                p.level = l;
                p.maxError = heightmap.GetPrecomputedError(x, y, l);
                p.bounds = heightmap.GetPatchBounds(x, y, l);
                // Heightmap bounds are relative to the terrain; moving the centre puts them in
                // world space, where Select and Decide measure the camera's distance.
                p.bounds.GetCenter() += m_Position;
            }
    }
}

TerrainPatch* TerrainRenderer::GetPatch(int x, int y, int level, TerrainRenderer** owner)
{
    TerrainRenderer* t = this;
    // Each step moves into one neighbour; a terrain grid without cycles ends after a few.
    for (int steps = 0; steps < 8; ++steps)
    {
        // Checked again for each terrain stepped into, because a neighbour may have fewer levels;
        // a level it lacks counts as no patch.
        if (level < 0 || level > t->m_Levels)
            return nullptr;
        const int n = 1 << (t->m_Levels - level);
        if (x >= 0 && x < n && y >= 0 && y < n)
        {
            if (owner != nullptr)
                *owner = t;
            return &t->m_Patches[(size_t)t->PatchIndex(x, y, level)];
        }
        if (x == -1 && t->m_Neighbors[kLeft] != nullptr)
        {
            t = t->m_Neighbors[kLeft];
            // Entering from the right lands on the neighbour's last column: with 4 patches a side,
            // x = -1 becomes x = 3. The other coordinate is kept as it is.
            x = (1 << (t->m_Levels - level)) - 1;
        }
        else if (x == n && t->m_Neighbors[kRight] != nullptr)
        {
            t = t->m_Neighbors[kRight];
            x = 0;
        }
        else if (y == n && t->m_Neighbors[kTop] != nullptr)
        {
            t = t->m_Neighbors[kTop];
            y = 0;
        }
        else if (y == -1 && t->m_Neighbors[kBottom] != nullptr)
        {
            t = t->m_Neighbors[kBottom];
            y = (1 << (t->m_Levels - level)) - 1;
        }
        else
            return nullptr;
    }
    return nullptr;
}

TerrainPatch* TerrainRenderer::Child(TerrainPatch& p, int c)
{
    // Select and ForceSplitAbove give kSplit only to patches above level 0, so code walking the
    // children of a split patch dereferences the result unchecked.
    if (p.level == 0)
        return nullptr;
    return &m_Patches[(size_t)PatchIndex(2 * p.x + kChildOffsets[c][0], 2 * p.y + kChildOffsets[c][1], p.level - 1)];
}

void TerrainRenderer::ClearDescendants(TerrainPatch& p)
{
    // The walk stops at a child that is already kNotDrawn, which relies on nothing below such a
    // patch being drawn or split. Only state is cleared; previousState stays, so that Release can
    // still find the old meshes.
    for (int c = 0; c < 4; ++c)
        if (TerrainPatch* child = Child(p, c))
            if (child->state != TerrainPatch::kNotDrawn)
            {
                child->state = TerrainPatch::kNotDrawn;
                ClearDescendants(*child);
            }
}

// ---- Step 1: level of detail. ----

void TerrainRenderer::RenderStep1(Camera& camera, int maxLodLevel, float pixelError, float basemapDistance)
{
    if (m_Patches.empty())
        return;
    m_CameraPosition = camera.GetPosition();
    m_MaxLodLevel = std::clamp(maxLodLevel, 0, m_Levels);
    m_BasemapDistanceSqr = basemapDistance * basemapDistance;
    const float fov = camera.GetFov() * 2.0F * 3.14159265358979F / 360.0F;
    // An error e at distance d covers e * height / (2 * d * tan(fov / 2)) pixels, so it exceeds
    // pixelError while d < m_LodScale * e. With height 1080, a 90 degree view and pixelError 5 the
    // scale is 108, and a patch with error 2 splits nearer than 216 units.
    m_LodScale = camera.GetPixelRect().height / (2.0F * pixelError * std::fabs(std::tan(fov / 2.0F)));
    Select(Root());
}

void TerrainRenderer::Decide(TerrainPatch& p)
{
    p.state = TerrainPatch::kDrawn;
    p.useSplat = CalculateSqrDistance(m_CameraPosition, p.bounds) < m_BasemapDistanceSqr;
    ClearDescendants(p);
}

void TerrainRenderer::Select(TerrainPatch& p)
{
    // Every patch reached is either split, with all its children visited, or decided, which clears
    // what lies below. The selection of the previous camera is thus fully overwritten. A larger
    // m_MaxLodLevel ends the descent sooner and gives a coarser terrain.
    const float d2 = CalculateSqrDistance(m_CameraPosition, p.bounds);
    const float bound = m_LodScale * p.maxError;
    // Level 0 has no children to split into, whatever the error says.
    if (d2 > bound * bound || p.level == m_MaxLodLevel || p.level == 0)
    {
        Decide(p);
        return;
    }
    p.state = TerrainPatch::kSplit;
    for (int c = 0; c < 4; ++c)
        Select(*Child(p, c));
}

// ---- Step 2: at most one level between drawn neighbours. ----

void TerrainRenderer::RenderStep2()
{
    if (!m_Patches.empty())
        Enforce(Root());
}

void TerrainRenderer::Enforce(TerrainPatch& p)
{
    // This may change linked terrains, so all of them need step 1 for this camera before any runs
    // step 2; a later Select would undo the splits, and Decide uses the owner's own camera
    // position. Step 3 then has to wait for every step 2, as NeighbourMask reads linked states.
    if (p.state == TerrainPatch::kSplit)
    {
        for (int c = 0; c < 4; ++c)
            Enforce(*Child(p, c));
        return;
    }
    if (p.state != TerrainPatch::kDrawn)
        return;
    for (int d = 0; d < 4; ++d)
    {
        TerrainRenderer* owner = nullptr;
        TerrainPatch* n = GetPatch(p.x + kNeighbourOffsets[d][0], p.y + kNeighbourOffsets[d][1], p.level, &owner);
        // A drawn neighbour is of equal size, and a split one is finer and checks this border from
        // its own side. Only kNotDrawn means that the ground there is covered by something
        // coarser.
        if (n == nullptr || n->state != TerrainPatch::kNotDrawn)
            continue;
        // A drawn parent is one level coarser, which is allowed. If it is not drawn either, the
        // gap is two levels or more: for neighbour (4, 0, 0) the parent is (2, 0, 1), and
        // ForceSplitAbove starts by looking at (1, 0, 2).
        TerrainPatch* q = owner->GetPatch(n->x / 2, n->y / 2, n->level + 1);
        if (q != nullptr && q->state == TerrainPatch::kNotDrawn)
            owner->ForceSplitAbove(*q);
    }
}

void TerrainRenderer::ForceSplitAbove(TerrainPatch& q)
{
    TerrainPatch* g = GetPatch(q.x / 2, q.y / 2, q.level + 1);
    if (g == nullptr || g == &q)
        return;
    // Climbs until a drawn ancestor is found, then splits downwards as the calls return. With q at
    // level 1 under a drawn level 3 patch, level 3 is split first, which makes g at level 2 drawn,
    // and g is split next, which makes q drawn.
    if (g->state == TerrainPatch::kNotDrawn)
        ForceSplitAbove(*g);
    if (g->state != TerrainPatch::kDrawn)
        return;
    for (int c = 0; c < 4; ++c)
        Decide(*Child(*g, c));
    // The new children are finer than g was, so patches around them may now be two levels coarser;
    // Enforce carries the splitting on, across terrain borders if need be. Decide has to come
    // first, because Enforce ignores a patch that is neither drawn nor split.
    for (int c = 0; c < 4; ++c)
        Enforce(*Child(*g, c));
    g->state = TerrainPatch::kSplit;
}

// ---- Step 3: meshes and submission. ----

int TerrainRenderer::NeighbourMask(const TerrainPatch& p)
{
    int mask = 0;
    for (int d = 0; d < 4; ++d)
    {
        const TerrainPatch* n = GetPatch(p.x + kNeighbourOffsets[d][0], p.y + kNeighbourOffsets[d][1], p.level);
        // A missing neighbour needs no stitching, and a finer one stitches its own side, so both
        // keep the full edge. If only the +x neighbour is coarser, the mask is 15 - 2 = 13.
        if (n == nullptr || n->state != TerrainPatch::kNotDrawn)
            mask |= 1 << d;
    }
    return mask;
}

void TerrainRenderer::RenderStep3(Camera& camera, int layer, bool castShadows)
{
    m_Camera = &camera;
    m_Layer = layer;
    m_CastShadows = castShadows;
    // Fetched anew on every call, because Reset has the materials destroyed and Draw uses these
    // raw pointers.
    m_SplatMaterialArray = m_SplatMaterials->GetSplatMaterials(m_SplatMaterialCount);
    m_BaseMaterial = m_SplatMaterials->GetBaseMapMaterial();
    if (m_TerrainData.Deref() == nullptr || m_Patches.empty())
        return;
    Sync(Root());
}

void TerrainRenderer::Sync(TerrainPatch& p)
{
    Heightmap& heightmap = m_TerrainData->GetHeightmap();
    switch (p.state)
    {
    case TerrainPatch::kDrawn:
    {
        const int mask = NeighbourMask(p);
        // A mesh is reused only if the patch was also drawn in the last step 3 and the mesh still
        // exists; otherwise the branch below builds a new one.
        Mesh* mesh = p.previousState == TerrainPatch::kDrawn ? p.mesh.Deref() : nullptr;
        if (mesh != nullptr)
        {
            // An infinite maxError has the vertices refilled each time a kept mesh is drawn; a
            // finite one leaves them as they are.
            if (std::isinf(p.maxError))
                heightmap.UpdatePatchMesh(*mesh, p.x, p.y, p.level, this);
            if (mask != p.mask)
                heightmap.UpdatePatchIndices(*mesh, mask);
            p.mask = mask;
        }
        else
        {
            // CreatePatchMesh fills in no indices, so they are set here whatever the old mask was.
            CreatePatchMesh(p);
            p.mask = mask;
            if (Mesh* created = p.mesh)
                heightmap.UpdatePatchIndices(*created, mask);
        }
        Draw(p);
        // Sync does not descend below a drawn patch, so the meshes left there from the last step 3
        // have to be dropped here.
        if (p.previousState == TerrainPatch::kSplit)
            for (int c = 0; c < 4; ++c)
                Release(*Child(p, c));
        break;
    }
    case TerrainPatch::kSplit:
        if (p.previousState == TerrainPatch::kDrawn)
            DestroyPatchMesh(p);
        for (int c = 0; c < 4; ++c)
            Sync(*Child(p, c));
        break;
    default:
        if (p.previousState == TerrainPatch::kSplit)
            for (int c = 0; c < 4; ++c)
                Release(*Child(p, c));
        else if (p.previousState == TerrainPatch::kDrawn)
            DestroyPatchMesh(p);
        break;
    }
    // Written last, since the branches above compare it with state. It carries over from one
    // camera to the next, as the meshes do.
    p.previousState = p.state;
}

void TerrainRenderer::Release(TerrainPatch& p)
{
    // Follows previousState and not state, which ClearDescendants may already have reset, and so
    // reaches exactly the patches that step 3 last gave meshes.
    if (p.previousState == TerrainPatch::kDrawn)
        DestroyPatchMesh(p);
    else if (p.previousState == TerrainPatch::kSplit)
        for (int c = 0; c < 4; ++c)
            Release(*Child(p, c));
    p.previousState = TerrainPatch::kNotDrawn;
}

void TerrainRenderer::CreatePatchMesh(TerrainPatch& p)
{
    // Drops any mesh still held, since assigning p.mesh below would lose the only handle to it.
    DestroyPatchMesh(p);
    Mesh* mesh = NewObject<Mesh>();
    if (mesh == nullptr)
        return;
    mesh->Reset();
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kDontSave);
    Heightmap& heightmap = m_TerrainData->GetHeightmap();
    // These bounds stay relative to the terrain, unlike p.bounds, because Draw places the mesh
    // with a matrix holding m_Position.
    mesh->SetBounds(heightmap.GetPatchBounds(p.x, p.y, p.level));
    heightmap.UpdatePatchMesh(*mesh, p.x, p.y, p.level, this);
    p.mesh = mesh;
}

void TerrainRenderer::DestroyPatchMesh(TerrainPatch& p)
{
    DestroyObject(p.mesh.Deref());
    p.mesh = PPtr<Mesh>();
}

void TerrainRenderer::Draw(TerrainPatch& p)
{
    Mesh* mesh = p.mesh;
    if (mesh == nullptr || m_Camera == nullptr)
        return;
    TerrainDraw draw;
    draw.matrix.SetTranslate(m_Position);
    draw.mesh = mesh;
    draw.layer = m_Layer;
    draw.castShadows = m_CastShadows;
    draw.receiveShadows = true;
    draw.lightmapIndex = m_LightmapIndex;
    if (p.useSplat)
    {
        // The same mesh is submitted once per splat material, so two materials mean two draws.
        for (int i = 0; i < m_SplatMaterialCount; ++i)
        {
            draw.material = m_SplatMaterialArray[i];
            SubmitTerrainDraw(*m_Camera, draw);
        }
    }
    else
    {
        draw.material = m_BaseMaterial;
        SubmitTerrainDraw(*m_Camera, draw);
    }
}

// ---- Reloading and disposal. ----

void TerrainRenderer::Reset()
{
    for (TerrainPatch& p : m_Patches)
    {
        // Either state may be the drawn one: step 1 changes state at once, while previousState
        // follows only in step 3.
        if (p.state == TerrainPatch::kDrawn || p.previousState == TerrainPatch::kDrawn)
            DestroyPatchMesh(p);
        p.state = p.previousState = TerrainPatch::kNotDrawn;
    }
    m_SplatMaterials->DestroyMaterials();
}

void TerrainRenderer::ReloadAll()
{
    // Has to precede BuildPatches, which overwrites the patches and with them the handles to their
    // meshes. The level count and splat materials are then taken from the current m_TerrainData,
    // as SetTerrainData only stores the reference.
    Reset();
    TerrainData* data = m_TerrainData;
    m_Levels = data != nullptr ? data->GetHeightmap().GetLevels() : 0;
    m_SplatMaterials = std::make_unique<SplatMaterials>(m_TerrainData);
    BuildPatches();
}

void TerrainRenderer::ReloadBounds()
{
    TerrainData* data = m_TerrainData;
    if (data == nullptr)
        return;
    // Reuses each patch's stored x, y and level, so the heightmap must still have the level count
    // the tree was built with; after a change of size, ReloadAll is needed.
    for (TerrainPatch& p : m_Patches)
    {
        p.bounds = data->GetHeightmap().GetPatchBounds(p.x, p.y, p.level);
        p.bounds.GetCenter() += m_Position;
    }
}

void TerrainRenderer::ReloadPrecomputedError()
{
    TerrainData* data = m_TerrainData;
    if (data == nullptr)
        return;
    // The new errors take effect at the next RenderStep1; patches already selected keep their
    // state until then.
    for (TerrainPatch& p : m_Patches)
        p.maxError = data->GetHeightmap().GetPrecomputedError(p.x, p.y, p.level);
}

void TerrainRenderer::Dispose()
{
    Reset();
}
