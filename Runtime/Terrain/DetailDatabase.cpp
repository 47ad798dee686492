// The stored form of the detail database, its patches and prototypes, with the tree database's
// arrays inside it; its consistency after loading and the density layers.
#include "Runtime/Terrain/DetailDatabase.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/PackTextures.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/PerlinNoise.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <set>

// Stores terrain detail, edits it as density layers and turns it into meshes. Each patch keeps a
// list of prototype indices and, in the same order, one block of m_PatchSamples squared counts per
// listed index; checking, painting, reading and mesh building rely on that pairing. Instance
// meshes, the atlas and the dirty marks are not stored, so after loading RefreshPrototypes has to
// run before CreatePatchMesh can yield anything. SetDetailResolution lays out the grid, SetLayer
// fills it, and CreatePatchMesh builds one patch for one render mode.
template <class TransferFunction> void DetailPatch::Transfer(TransferFunction& transfer)
{
    TRANSFER(bounds);
    TRANSFER(layerIndices);
    // The byte list can end at an odd offset, so the stream is aligned after it and again after
    // the counts.
    transfer.Align();
    TRANSFER(numberOfObjects);
    transfer.Align();
}

template <class TransferFunction> void DetailPrototype::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(prototype);
    TRANSFER(prototypeTexture);
    TRANSFER(minWidth);
    TRANSFER(maxWidth);
    TRANSFER(minHeight);
    TRANSFER(maxHeight);
    TRANSFER(noiseSpread);
    TRANSFER(bendFactor);
    TRANSFER(healthyColor);
    TRANSFER(dryColor);
    TRANSFER(lightmapFactor);
    TRANSFER(renderMode);
    TRANSFER(usePrototypeMesh);
}

template <class TransferFunction> void DetailDatabase::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Patches);
    TRANSFER(m_DetailPrototypes);
    TRANSFER(m_PatchCount);
    TRANSFER(m_PatchSamples);
    TRANSFER(m_RandomRotations);
    transfer.Transfer(m_WavingGrassTint, "WavingGrassTint");
    TRANSFER(m_WavingGrassStrength);
    TRANSFER(m_WavingGrassAmount);
    TRANSFER(m_WavingGrassSpeed);
    // Trees are stored inside the detail data but live in m_TreeDatabase, which must therefore
    // exist before any transfer.
    transfer.Transfer(m_TreeDatabase->GetInstances(), "m_TreeInstances");
    transfer.Transfer(m_TreeDatabase->GetTreePrototypes(), "m_TreePrototypes");
    TRANSFER(m_PreloadTextureAtlasData);
}

INSTANTIATE_TEMPLATE_TRANSFER(DetailPatch)
INSTANTIATE_TEMPLATE_TRANSFER(DetailPrototype)
INSTANTIATE_TEMPLATE_TRANSFER(DetailDatabase)

// ---- Consistency after loading. ----

bool DetailDatabase::CheckConsistency()
{
    // Doubles as the result: the first description written ends the checks, and an empty string
    // means that the data holds together.
    std::string problem;
    const size_t s2 = (size_t)m_PatchSamples * (size_t)m_PatchSamples;
    if (m_PatchCount < 0 || m_PatchCount > kMaxPatchCount || m_PatchSamples < kMinPatchSamples ||
        m_PatchSamples > kMaxPatchSamples)
        problem = FormatString("a patch count of %d with %d samples a side", m_PatchCount, m_PatchSamples);
    else if (m_Patches.size() != (size_t)m_PatchCount * (size_t)m_PatchCount)
        problem = FormatString("%zu patches where %d x %d are stored", m_Patches.size(), m_PatchCount, m_PatchCount);
    else
        for (size_t i = 0; i < m_Patches.size() && problem.empty(); ++i)
        {
            const DetailPatch& patch = m_Patches[i];
            // A layer index is a byte, so 256 flags cover each value. Duplicates are refused
            // because SetLayer would edit the first block, while GetLayer lets the last one win.
            std::vector<bool> seen(256, false);
            for (UInt8 layer : patch.layerIndices)
            {
                if (seen[layer])
                    problem = FormatString("patch %zu lists prototype %d twice", i, (int)layer);
                seen[layer] = true;
            }
            // Two layers of 16 x 16 samples need 2 * 256 = 512 counts. With fewer, the k * s2
            // offsets used by the layer methods would run past the end.
            if (problem.empty() && patch.numberOfObjects.size() != patch.layerIndices.size() * s2)
                problem = FormatString("patch %zu holds %zu counts for %zu layers of %d x %d samples", i,
                                       patch.numberOfObjects.size(), patch.layerIndices.size(), m_PatchSamples,
                                       m_PatchSamples);
        }
    if (problem.empty())
        return true;
    const std::string name = m_Owner != nullptr ? m_Owner->GetName() : std::string();
    ReportLogEntryString(FormatString("TerrainData '%s': its detail data does not hold together (%s); the detail "
                                      "patches are emptied",
                                      name.c_str(), problem.c_str()),
                         0, __FILE__, __LINE__, kError, m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
    // An empty grid is a state the other methods accept: CheckDetailResolution refuses layer
    // access and CreatePatchMesh returns null. The prototypes are kept.
    m_Patches.clear();
    m_PatchCount = 0;
    m_PatchSamples = std::clamp(m_PatchSamples, kMinPatchSamples, kMaxPatchSamples);
    return false;
}

// ---- Density layers. ----

DetailPatch* DetailDatabase::PatchAt(int x, int z)
{
    // Patches lie row by row along x: with 4 a side, x = 1 and z = 2 give 1 + 2 * 4 = 9. Nothing
    // is checked here, so callers must keep both coordinates within the grid.
    return &m_Patches[(size_t)x + (size_t)z * (size_t)m_PatchCount];
}

const DetailPatch* DetailDatabase::PatchAt(int x, int z) const
{
    return &m_Patches[(size_t)x + (size_t)z * (size_t)m_PatchCount];
}

bool DetailDatabase::CheckDetailResolution() const
{
    if (m_PatchCount > 0)
        return true;
    ErrorString("Terrain has zero detail resolution");
    return false;
}

void DetailDatabase::SetDetailResolution(int resolution, int resolutionPerPatch)
{
    if (resolutionPerPatch < 1)
        resolutionPerPatch = kMinPatchSamples;
    // Integer division drops the remainder: 1000 with 16 per patch gives 62 patches, before the
    // clamp.
    m_PatchCount = std::clamp(resolution / resolutionPerPatch, 0, kMaxPatchCount);
    m_PatchSamples = std::clamp(resolutionPerPatch, kMinPatchSamples, kMaxPatchSamples);
    // Replaces each patch with an empty one, so the densities painted so far are lost even when
    // the resolution stays the same.
    m_Patches.assign((size_t)m_PatchCount * (size_t)m_PatchCount, DetailPatch());
}

// Calls f for each patch that shares cells with the block, passing cell ranges local to the patch
// with exclusive ends. With s = 16, xBase = 10 and width = 30, xEnd is 40, and patches 0, 1 and 2
// get the x ranges 10 to 16, 0 to 16 and 0 to 8. The grid must have at least one patch, because
// last would otherwise be -1 and the clamps would have no valid range; callers ask
// CheckDetailResolution first.
template <class F> void DetailDatabase::ForEachPatchInBlock(int xBase, int yBase, int width, int height, F f) const
{
    // Wide arithmetic: script blocks may lie anywhere in the int range.
    const SInt64 s = m_PatchSamples, last = m_PatchCount - 1;
    const SInt64 xEnd = (SInt64)xBase + width, yEnd = (SInt64)yBase + height;
    const SInt64 pz0 = std::clamp<SInt64>(yBase / s, 0, last), pz1 = std::clamp<SInt64>(yEnd / s, 0, last);
    const SInt64 px0 = std::clamp<SInt64>(xBase / s, 0, last), px1 = std::clamp<SInt64>(xEnd / s, 0, last);
    for (SInt64 pz = pz0; pz <= pz1; ++pz)
        for (SInt64 px = px0; px <= px1; ++px)
        {
            // The cells of the patch that also lie inside the block; a block that starts beyond the
            // grid touches none.
            const SInt64 x0 = std::max<SInt64>(xBase - px * s, 0), x1 = std::min<SInt64>(xEnd - px * s, s);
            const SInt64 y0 = std::max<SInt64>(yBase - pz * s, 0), y1 = std::min<SInt64>(yEnd - pz * s, s);
            // When xEnd is a multiple of s, the division also selects the patch after the block:
            // 32 / 16 gives patch 2, whose x1 is 0, and this test drops it.
            if (x0 >= x1 || y0 >= y1)
                continue;
            f((int)px, (int)pz, (int)x0, (int)x1, (int)y0, (int)y1);
        }
}

void DetailDatabase::SetLayer(int xBase, int yBase, int width, int height, int layer, const int* map)
{
    if (layer < 0 || layer >= (int)m_DetailPrototypes.size())
    {
        ErrorString("Detail index out of bounds in DetailDatabase.SetLayers");
        return;
    }
    if (!CheckDetailResolution() || width <= 0 || height <= 0 || map == nullptr)
        return;
    const int s = m_PatchSamples;
    const size_t s2 = (size_t)s * (size_t)s;
    ForEachPatchInBlock(xBase, yBase, width, height, [&](int px, int pz, int x0, int x1, int y0, int y1) {
        DetailPatch& patch = *PatchAt(px, pz);
        auto found = std::find(patch.layerIndices.begin(), patch.layerIndices.end(), (UInt8)layer);
        // Taken before the arrays grow. For a new layer it equals the old size, which is where
        // push_back puts the index and resize puts its zeroed block.
        const size_t k = (size_t)(found - patch.layerIndices.begin());
        if (found == patch.layerIndices.end())
        {
            patch.layerIndices.push_back((UInt8)layer);
            patch.numberOfObjects.resize(patch.numberOfObjects.size() + s2, 0);
        }
        // Fetched after the resize, which may move the buffer.
        UInt8* counts = patch.numberOfObjects.data() + k * s2;
        for (int sy = y0; sy < y1; ++sy)
            for (int sx = x0; sx < x1; ++sx)
            {
                // The map is laid out row by row, width values to a row, relative to the block's
                // own corner. With s = 16, px = 1, sx = 2 and xBase = 10, the column is 16 + 2 -
                // 10 = 8.
                const int value = map[(size_t)((SInt64)pz * s + sy - yBase) * (size_t)width + (size_t)((SInt64)px * s + sx - xBase)];
                const UInt8 count = (UInt8)std::clamp(value, 0, 255);
                // A patch is marked when a stored count really changes, so painting the same
                // values again causes no rebuild mark.
                if (counts[(size_t)sy * (size_t)s + (size_t)sx] != count)
                {
                    counts[(size_t)sy * (size_t)s + (size_t)sx] = count;
                    patch.dirty = true;
                }
            }
        // A block without any count is removed together with its index, so that IsPatchEmpty can
        // judge by the array size alone. This also takes back a block just added for an all-zero
        // map.
        if (std::all_of(counts, counts + s2, [](UInt8 c) { return c == 0; }))
        {
            patch.numberOfObjects.erase(patch.numberOfObjects.begin() + (std::ptrdiff_t)(k * s2),
                                        patch.numberOfObjects.begin() + (std::ptrdiff_t)((k + 1) * s2));
            patch.layerIndices.erase(patch.layerIndices.begin() + (std::ptrdiff_t)k);
        }
    });
    // Users are told before the marks are cleared, so during this call IsPatchDirty still names
    // the changed patches.
    if (m_Owner != nullptr)
        m_Owner->UpdateUsers(kTerrainChangedDetailData);
    ResetDirtyDetails();
}

// Writes just the cells of patches that list the layer. The rest of map, including cells outside
// the grid, keeps what the caller put there, so it has to be zeroed first if absence is to read as
// 0.
void DetailDatabase::GetLayer(int xBase, int yBase, int width, int height, int layer, int* map) const
{
    if (!CheckDetailResolution() || width <= 0 || height <= 0 || map == nullptr)
        return;
    const int s = m_PatchSamples;
    const size_t s2 = (size_t)s * (size_t)s;
    ForEachPatchInBlock(xBase, yBase, width, height, [&](int px, int pz, int x0, int x1, int y0, int y1) {
        const DetailPatch& patch = *PatchAt(px, pz);
        for (size_t k = 0; k < patch.layerIndices.size(); ++k)
        {
            if (patch.layerIndices[k] != layer)
                continue;
            const UInt8* counts = patch.numberOfObjects.data() + k * s2;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    map[(size_t)((SInt64)pz * s + sy - yBase) * (size_t)width + (size_t)((SInt64)px * s + sx - xBase)] =
                        counts[(size_t)sy * (size_t)s + (size_t)sx];
        }
    });
}

// The set makes the result ascending and free of duplicates. With a null out it returns the count
// alone, which lets a caller size the buffer and call again. It judges whole patches: a layer is
// listed when a touched patch holds it, even if its counts inside the block are 0.
int DetailDatabase::GetSupportedLayers(int xBase, int yBase, int width, int height, int* out) const
{
    if (!CheckDetailResolution())
        return 0;
    std::set<int> layers;
    ForEachPatchInBlock(xBase, yBase, width, height, [&](int px, int pz, int, int, int, int) {
        for (UInt8 layer : PatchAt(px, pz)->layerIndices)
            layers.insert(layer);
    });
    if (out != nullptr)
        std::copy(layers.begin(), layers.end(), out);
    return (int)layers.size();
}

void DetailDatabase::ResetDirtyDetails()
{
    for (DetailPatch& patch : m_Patches)
        patch.dirty = false;
}

bool DetailDatabase::IsPatchDirty(int x, int z) const
{
    if (x < 0 || z < 0 || x >= m_PatchCount || z >= m_PatchCount)
        return false;
    return PatchAt(x, z)->dirty;
}

bool DetailDatabase::IsPatchEmpty(int x, int z) const
{
    if (x < 0 || z < 0 || x >= m_PatchCount || z >= m_PatchCount)
        return true;
    return PatchAt(x, z)->numberOfObjects.empty();
}

// ---- Prototype meshes and the atlas. ----

DetailDatabase::~DetailDatabase()
{
    DestroyObject(m_Atlas);
    m_Atlas = nullptr;
}

void DetailDatabase::SetDetailPrototypes(const std::vector<DetailPrototype>& prototypes)
{
    m_DetailPrototypes = prototypes;
    // Meshes and atlas are rebuilt before the users are told, so they find the new prototypes
    // ready.
    RefreshPrototypes();
    if (m_Owner != nullptr)
        m_Owner->UpdateUsers(kTerrainChangedTreePrototypes);
}

void DetailDatabase::RemoveDetailPrototype(int index)
{
    (void)index;
    ErrorString("only implemented in editor");
}

namespace
{
// The instance mesh of a prototype that uses its game object's mesh, and the texture to pack; false
// (and nothing filled) unless the object has one renderer material, a mesh filter with a mesh that
// has vertices, uvs and triangles.
bool PrototypeObjectMesh(DetailPrototype& p, Texture2D*& texture)
{
    Talmar::GameObject* go = p.prototype;
    if (go == nullptr)
        return false;
    Renderer* renderer = go->QueryComponent<Renderer>();
    MeshFilter* filter = go->QueryComponent<MeshFilter>();
    if (renderer == nullptr || filter == nullptr || renderer->GetMaterialCount() != 1)
        return false;
    Talmar::Material* material = renderer->GetMaterial(0);
    Mesh* mesh = filter->GetSharedMesh();
    // Uvs must match the vertices one to one, because there is no useful substitute once they are
    // mapped into the atlas. Colours and normals do get substitutes below.
    if (material == nullptr || mesh == nullptr || mesh->GetVertexCount() < 1 ||
        mesh->GetUV().size() != (size_t)mesh->GetVertexCount())
        return false;
    std::vector<UInt32> triangles;
    mesh->GetTriangles(triangles);
    if (triangles.empty())
        return false;
    const size_t n = (size_t)mesh->GetVertexCount();
    p.vertices = mesh->GetVertices();
    p.uvs = mesh->GetUV();
    // CreatePatchMesh reads these arrays with the vertex index, so each must be as long as
    // vertices. Missing colours become white and missing normals point straight up.
    p.colors = mesh->GetColors().size() == n ? mesh->GetColors() : std::vector<ColorRGBA32>(n, ColorRGBA32(255, 255, 255, 255));
    p.normals = mesh->GetNormals().size() == n ? mesh->GetNormals() : std::vector<Vector3f>(n, Vector3f(0, 1, 0));
    p.triangles.assign(triangles.begin(), triangles.end());
    static const FastPropertyName mainTex("_MainTex");
    // A main texture of another type gives null here, and the mesh is accepted all the same.
    texture = dynamic_cast<Texture2D*>(material->GetTexture(mainTex));
    return true;
}
} // namespace

void DetailDatabase::RefreshPrototypes()
{
    std::vector<Texture2D*> textures;
    for (DetailPrototype& p : m_DetailPrototypes)
    {
        // Starting from empty arrays matters for the uvs: they are mapped into the atlas at the
        // end, and a second mapping on top of the first would shrink them again.
        p.vertices.clear();
        p.normals.clear();
        p.uvs.clear();
        p.colors.clear();
        p.triangles.clear();
        Texture2D* texture = nullptr;
        if (p.usePrototypeMesh == 0)
        {
            texture = p.prototypeTexture;
            if (texture != nullptr)
            {
                // A quad one unit wide and high, standing on its base, in the order base left, top
                // left, top right, base right. The uvs, the colours and the corners in
                // CreatePatchMesh follow the same order. The base is grey with alpha 0, the top
                // white with full alpha.
                p.vertices = {Vector3f(-0.5F, 0, 0), Vector3f(-0.5F, 1, 0), Vector3f(0.5F, 1, 0), Vector3f(0.5F, 0, 0)};
                p.uvs = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
                p.colors = {ColorRGBA32(160, 160, 160, 0), ColorRGBA32(255, 255, 255, 255),
                            ColorRGBA32(255, 255, 255, 255), ColorRGBA32(160, 160, 160, 0)};
                p.normals.assign(4, Vector3f(0, 1, 0));
                p.triangles = {0, 1, 2, 2, 3, 0};
            }
        }
        else if (!PrototypeObjectMesh(p, texture))
        {
            // Empty vertices are the sign by which CreatePatchMesh skips a prototype.
            p.vertices.clear();
            texture = nullptr;
        }
        // One entry per prototype, null included, so that textures, rects and m_DetailPrototypes
        // share an index.
        textures.push_back(texture);
    }

    // The texture object is made once and packed again on later calls, so its pointer stays the
    // same.
    if (m_Atlas == nullptr)
    {
        m_Atlas = CreateTexture2DObject();
        if (m_Atlas != nullptr)
        {
            m_Atlas->SetHideFlags(kHideAndDontSave);
            m_Atlas->InitTexture(2, 2, kTexFormatARGB32, 0);
            m_Atlas->SetWrapMode(1);
        }
    }
    std::vector<Rectf> rects(textures.size(), Rectf(0, 0, 0, 0));
    if (m_Atlas != nullptr && !textures.empty())
        PackTextures(*m_Atlas, 2048, (int)textures.size(), textures.data(), rects.data(), 0, true, false);
    // Maps each uv from the full texture to its rectangle: with x = 0.5 and width = 0.25, a uv.x
    // of 1 becomes 0.75. If nothing was packed, the rectangles are zero and the uvs collapse to
    // (0, 0).
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
        for (Vector2f& uv : m_DetailPrototypes[i].uvs)
            uv = Vector2f(rects[i].x + rects[i].width * uv.x, rects[i].y + rects[i].height * uv.y);
    m_PrototypesDirty = false;
}

// ---- Patch meshes. ----

namespace
{
// Stays below 65536, so that vertex indices fit the 16-bit indices of the mesh.
const int kMaxPatchVertices = 50000;

// The 8 x 8 ordered-dither matrix; a cell's threshold is (B + 0.5) / 64.
const UInt8 kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};

// Spreads the rounding of count * density over the cells. At density 0.5 and count 1, cell (1, 0)
// adds 32.5 / 64 = 0.508, and 1.008 truncates to 1, while cell (0, 0) adds 0.008 and gets 0. The
// threshold lies strictly between 0 and 1, so density 1 keeps each count exactly and density 0
// gives none.
float Dither(int sx, int sy)
{
    return ((float)kBayer[sy % 8][sx % 8] + 0.5F) / 64.0F;
}
} // namespace

// Goes over the cells twice, first to count and then to build. A mesh holds prototypes of a single
// render mode, so a caller asks once per mode. Null means nothing to draw as well as a patch
// outside the grid. m_PrototypesDirty is not looked at, so RefreshPrototypes has to come first.
Mesh* DetailDatabase::CreatePatchMesh(int x, int z, const Vector3f& terrainSize, int renderMode, float density)
{
    if (m_Owner == nullptr || x < 0 || z < 0 || x >= m_PatchCount || z >= m_PatchCount)
        return nullptr;
    const DetailPatch& patch = *PatchAt(x, z);
    const int s = m_PatchSamples, pc = m_PatchCount;
    const size_t s2 = (size_t)s * (size_t)s;
    // Gives null for a layer to skip: an index past the prototypes, a block missing from the
    // counts, another render mode or a prototype without a mesh. Both passes ask it, so they agree
    // on what is drawn.
    auto prototypeOf = [&](size_t k) -> const DetailPrototype* {
        const size_t index = patch.layerIndices[k];
        if (index >= m_DetailPrototypes.size() || (k + 1) * s2 > patch.numberOfObjects.size())
            return nullptr;
        const DetailPrototype& p = m_DetailPrototypes[index];
        return p.renderMode == renderMode && !p.vertices.empty() ? &p : nullptr;
    };

    // Instance counts first, to size the buffers.
    size_t vertexTotal = 0, indexTotal = 0;
    for (size_t k = 0; k < patch.layerIndices.size(); ++k)
        if (const DetailPrototype* p = prototypeOf(k))
        {
            size_t n = 0;
            const UInt8* counts = patch.numberOfObjects.data() + k * s2;
            for (int sy = 0; sy < s; ++sy)
                for (int sx = 0; sx < s; ++sx)
                    if (const int c = counts[(size_t)sy * s + (size_t)sx])
                        n += (size_t)((float)c * density + Dither(sx, sy));
            // Caps by whole instances: at 4 vertices each, 12500 fit into 50000. A prototype with
            // more vertices than the limit gets none.
            n = std::min(n, (kMaxPatchVertices - vertexTotal) / p->vertices.size());
            vertexTotal += n * p->vertices.size();
            indexTotal += n * p->triangles.size();
        }
    if (vertexTotal == 0 || indexTotal == 0)
        return nullptr;

    std::vector<Vector3f> vertices, normals;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uvs, uvs1;
    std::vector<Vector4f> tangents;
    std::vector<UInt16> indices;
    vertices.reserve(vertexTotal);
    indices.reserve(indexTotal);
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    const float cells = (float)(pc * s);
    float largestHalfWidth = 0.0F, largestHeight = 0.0F;
    size_t vb = 0;
    // Maps the low 23 bits to the range 0 to 1: 0x400000 gives about 0.5, and 0x7FFFFF rounds to
    // 1.
    auto next = [this]() { return (float)(m_Random.Get() & 0x7FFFFFU) * 1.1920930376163597e-07F; };
    for (size_t k = 0; k < patch.layerIndices.size(); ++k)
    {
        const DetailPrototype* p = prototypeOf(k);
        if (p == nullptr)
            continue;
        const size_t vc = p->vertices.size();
        const UInt8* counts = patch.numberOfObjects.data() + k * s2;
        for (int sy = 0; sy < s; ++sy)
            for (int sx = 0; sx < s; ++sx)
            {
                const int c = counts[(size_t)sy * s + (size_t)sx];
                if (c == 0)
                    continue;
                // The cell's corner as a fraction of the terrain: with 4 patches of 16 samples, x
                // = 1 and sx = 4 give 20 / 64 = 0.3125. The random offset below adds at most one
                // cell, 1 / 64.
                const float cellU = (float)(x * s + sx) / cells, cellV = (float)(z * s + sy) / cells;
                // Seeding per cell makes a rebuilt patch place its plants as before, and a lower
                // density keeps the first ones of the same sequence. With s = 16, pc = 4, x = 1, z
                // = 2, k = 0, sy = 1 and sx = 3, the seed is 19 + 6 * 1013 = 6097. Since k is the
                // layer's position in the patch, removing an earlier layer moves the plants of
                // later ones.
                m_Random.SetSeed((UInt32)((k * s2 + (size_t)sy * s + (size_t)sx) + (size_t)(pc * x + z) * 1013));
                const size_t room = (kMaxPatchVertices - vb) / vc;
                // The room is applied before the density. With a density of at most 1 the sum
                // truncates to no more than room, which keeps vb within kMaxPatchVertices.
                const int m = (int)((float)std::min<size_t>((size_t)c, room) * density + Dither(sx, sy));
                for (int instance = 0; instance < m; ++instance)
                {
                    const float u = cellU + next() / cells, v = cellV + next() / cells;
                    const Vector3f position(u * terrainSize.x, heightmap.GetInterpolatedHeight(u, v), v * terrainSize.z);
                    // One noise value drives both colour and size, so plants near the healthy
                    // colour are also near their largest size. It is sampled at the terrain
                    // position, so patch borders do not show in it.
                    const float noise = PerlinNoiseNormalized(p->noiseSpread * position.x, p->noiseSpread * position.z);
                    const ColorRGBA32 tint(p->dryColor * (1.0F - noise) + p->healthyColor * noise);
                    Matrix4x4f placement;
                    if (renderMode == kDetailBillboard)
                    {
                        // Half of the interpolated width: a minimum of 1, a maximum of 2 and noise
                        // 0.5 give 0.5 + 0.5 * 0.5 = 0.75.
                        const float halfWidth = p->minWidth / 2 + (p->maxWidth - p->minWidth) / 2 * noise;
                        const float height = p->minHeight + (p->maxHeight - p->minHeight) * noise;
                        largestHalfWidth = std::max(largestHalfWidth, halfWidth);
                        largestHeight = std::max(largestHeight, height);
                        const Vector4f corners[4] = {Vector4f(-halfWidth, 0, 0, 0), Vector4f(-halfWidth, height, 0, 0),
                                                     Vector4f(halfWidth, height, 0, 0), Vector4f(halfWidth, 0, 0, 0)};
                        for (size_t i = 0; i < vc; ++i)
                        {
                            // All vertices of a billboard share the base point, and the corner
                            // offsets travel in the tangents. The quad has no extent until
                            // something applies them.
                            vertices.push_back(position);
                            tangents.push_back(corners[i % 4]);
                        }
                    }
                    else
                    {
                        // A full turn in radians. The order and number of next() calls fix the
                        // layout, so an extra call would move the later instances of the cell.
                        const float angle = next() * 6.283185F;
                        const float w = noise * p->maxWidth + (1.0F - noise) * p->minWidth;
                        const float h = noise * p->maxHeight + (1.0F - noise) * p->minHeight;
                        placement.SetTRS(position, AxisAngleToQuaternion(Vector3f(0, 1, 0), angle), Vector3f(w, h, w));
                        for (size_t i = 0; i < vc; ++i)
                            vertices.push_back(placement.MultiplyPoint3(p->vertices[i]));
                    }
                    const Vector3f ground = heightmap.GetInterpolatedNormal(u, v);
                    for (size_t i = 0; i < vc; ++i)
                    {
                        uvs.push_back(p->uvs[i]);
                        uvs1.push_back(Vector2f(u, v));
                        const ColorRGBA32& pc32 = p->colors[i];
                        // Multiplies the channels as bytes in int arithmetic: 160 with a tint of
                        // 128 gives 160 * 128 / 255 = 80.
                        colors.push_back(ColorRGBA32((UInt8)(pc32.r * tint.r / 255), (UInt8)(pc32.g * tint.g / 255),
                                                     (UInt8)(pc32.b * tint.b / 255), (UInt8)(pc32.a * tint.a / 255)));
                        // Lit meshes turn their own normals with the instance; the other modes
                        // take the ground normal, so they are shaded like the terrain below them.
                        normals.push_back(renderMode == kDetailMeshLit ? NormalizeSafe(placement.MultiplyVector3(p->normals[i]))
                                                                       : ground);
                    }
                    // Prototype indices start at 0, so they are shifted by the vertices already
                    // written: with vb = 4, the quad 0, 1, 2, 2, 3, 0 becomes 4, 5, 6, 6, 7, 4.
                    for (UInt16 t : p->triangles)
                        indices.push_back((UInt16)(t + vb));
                    vb += vc;
                }
            }
    }
    if (vertices.empty() || indices.empty())
        return nullptr;

    // Each call makes a new hidden mesh that is not kept here, so the caller has to look after its
    // lifetime.
    Mesh* mesh = NewObject<Mesh>();
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kHideAndDontSave);
    mesh->Clear();
    const int count = (int)vertices.size();
    mesh->SetVertices(vertices.data(), count);
    mesh->SetColors32(colors.data(), count);
    mesh->SetNormals(normals.data(), count);
    mesh->SetUV(uvs.data(), count);
    mesh->SetUV1(uvs1.data(), count);
    if (renderMode == kDetailBillboard)
        mesh->SetTangents(tangents.data(), count);
    mesh->SetIndices(indices.data(), (int)indices.size(), 0, kMeshIndices16Bit);
    mesh->RecalculateBounds();
    if (renderMode == kDetailBillboard)
    {
        // Billboards grow from their base point: widen the bounds by the largest quad.
        AABB bounds = mesh->GetBounds();
        // Raising centre and extent by the same half keeps the bottom in place. Base points from y
        // = 10 to 12 with a largest height of 2 go from centre 11 and extent 1 to centre 12 and
        // extent 2, which covers 10 to 14.
        bounds.GetCenter().y += largestHeight / 2;
        bounds.GetExtent().y += largestHeight / 2;
        const float side = std::max(largestHalfWidth, largestHeight);
        bounds.GetExtent().x += side;
        bounds.GetExtent().z += side;
        mesh->SetBounds(bounds);
    }
    return mesh;
}
