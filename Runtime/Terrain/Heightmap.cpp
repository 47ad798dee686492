// Heightmap: sampling, writing, normals, resolution, patch errors and the kit height field.
#include "Runtime/Terrain/Heightmap.h"

#include "Platform/Physics/NxHeightField.h"
#include "Platform/Physics/NxPhysicsSDK.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainIndexGenerator.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Holds a terrain's square grid of 16-bit heights and keeps what is derived from it in step: patch
// errors and height ranges, the kit height field and the colliders on it. A change runs in a fixed
// order: samples first, then the kit field, the colliders, and last the owner's users. Patches are
// recomputed from the samples at once, or marked with an infinite error that
// RecomputeInvalidPatches later resolves. Heights are stored x-major, the order the kit takes,
// while the arrays callers pass are y-major. The renderer's patch meshes are read straight from
// the samples, and their border normals also from linked terrains.
template <class TransferFunction> void Heightmap::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Heights);
    // The grid has an odd number of 2-byte samples (33 x 33 = 1089, so 2178 bytes), which ends off
    // a 4-byte boundary; the padding keeps the fields after it aligned.
    transfer.Align();
    TRANSFER(m_PrecomputedError);
    TRANSFER(m_MinMaxPatchHeights);
    TRANSFER(m_DefaultPhysicMaterial);
    TRANSFER(m_Width);
    TRANSFER(m_Height);
    TRANSFER(m_Levels);
    TRANSFER(m_Scale);
}

INSTANTIATE_TEMPLATE_TRANSFER(Heightmap)

namespace
{
// Marks a patch error as stale: UpdatePatches stores it and RecomputeInvalidPatches looks for it.
const float kInfinity = std::numeric_limits<float>::infinity();
const float kRadToDeg = 180.0F / 3.14159265358979F;

int ClampInt(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

// The sample value of a normalized height: rounded to the nearest (halves up), clamped; NaN is 0.
int QuantizeHeight(float value)
{
    // Example: 0.5 gives 16383.5, so the sample is 16383; 1.0 gives 32766.5, so 32766.
    const float q = std::floor(value * (float)Heightmap::kMaxHeight + 0.5F);
    if (!(q >= 0.0F))
        return 0;
    // The upper bound is tested before the cast, because converting a float beyond the int range
    // is undefined.
    return q >= (float)Heightmap::kMaxHeight ? Heightmap::kMaxHeight : (int)q;
}

// The patch levels of a requested size: floor(log2(next power of two of size / 17)), at least 1.
int LevelsForSize(int size)
{
    // Capping the request at 4097 limits the quotient below to 241, so the power is at most 256
    // and the level at most 8, which is kMaxLevels.
    const int request = ClampInt(size, 0, Heightmap::kMaxResolution);
    // Example: 100 / 17 = 5 goes up to 8, so 3 levels and 129 samples a side. Requests below 17
    // divide to 0 and are raised to 1.
    const std::uint32_t power = NextPowerOfTwo((std::uint32_t)std::max(1, request / 17));
    int levels = 0;
    while ((1u << (levels + 1)) <= power)
        ++levels;
    // Level 0 is raised to 1, so the smallest grid is 33 x 33.
    return levels >= 2 ? levels : 1;
}

// Sums the n x n patches of each level, n halving until one patch covers the grid: 3 levels give
// 64 + 16 + 4 + 1 = 85.
int PatchCountForLevels(int levels)
{
    int count = 0;
    for (int level = 0; level <= levels; ++level)
    {
        const int n = 1 << (levels - level);
        count += n * n;
    }
    return count;
}

NxHeightFieldSample KitSample(int height, int materialIndex)
{
    // Both bytes carry the same material index, cut to 7 bits so that it cannot spill into the top
    // bit, which is set in the first byte of every sample. An index of 130 would arrive as 2.
    return NxHeightFieldSample{(int16_t)height, (uint8_t)((materialIndex & 0x7f) | 0x80), (uint8_t)(materialIndex & 0x7f)};
}
} // namespace

// Leaves a 0 x 0 grid without a kit field; SetResolution or loading gives it samples.
Heightmap::Heightmap(TerrainData* owner) : m_Owner(owner) {}

Heightmap::~Heightmap()
{
    // The kit keeps a field while shapes use it: the colliders built on it let go of their shapes
    // first (they stay alive).
    for (List<TerrainCollider>::iterator it = m_TerrainColliders.begin(); it != m_TerrainColliders.end(); ++it)
        it->GetData()->Cleanup();
    ReleaseNxHeightField();
    // The colliders outlive this object, so none may stay linked to its list.
    m_TerrainColliders.clear();
}

// ---- Heights. ----

float Heightmap::GetHeight(int x, int y) const
{
    // On an empty grid the clamp below would yield index -1.
    if (m_Width <= 0 || m_Height <= 0)
        return 0.0F;
    // Clamping lets callers ask for neighbours past the border: they get the edge sample again.
    // Example: sample 16383 with a scale.y of 600 is 300 metres.
    return (float)SampleAt(ClampInt(x, 0, m_Width - 1), ClampInt(y, 0, m_Height - 1)) * m_Scale.y / (float)kMaxHeight;
}

void Heightmap::LocateCell(float u, float v, int& x0, int& y0, float& a, float& b) const
{
    // A coordinate beyond the int range (or NaN) reads the first cell rather than converting
    // out of range.
    const float limit = 1e9F;
    float fx = u * (float)(m_Width - 1);
    float fy = v * (float)(m_Height - 1);
    if (!(fx > -limit && fx < limit))
        fx = 0.0F;
    if (!(fy > -limit && fy < limit))
        fy = 0.0F;
    // Example: u = 0.7 on 33 samples gives fx = 22.4, so x0 = 22 and a = 0.4. At u = 1, x0 is the
    // last sample and a is 0; the callers' x0 + 1 then relies on the clamp in GetHeight.
    x0 = (int)fx;
    y0 = (int)fy;
    a = fx - (float)x0;
    b = fy - (float)y0;
}

float Heightmap::GetInterpolatedHeight(float u, float v) const
{
    int x0, y0;
    float a, b;
    LocateCell(u, v, x0, y0, a, b);
    const float h00 = GetHeight(x0, y0), h10 = GetHeight(x0 + 1, y0);
    const float h01 = GetHeight(x0, y0 + 1), h11 = GetHeight(x0 + 1, y0 + 1);
    // Each triangle is a plane through h00 and h11 and one other corner: h10 when a > b, else h01.
    // With h00 = 0, h10 = 10, h11 = 20, a = 0.75 and b = 0.25 the height is 7.5 + 2.5 = 10. Where
    // a equals b both formulas give h00 + a * (h11 - h00), so there is no step at the diagonal.
    if (a > b)
        return h00 + a * (h10 - h00) + b * (h11 - h10);
    return h00 + a * (h11 - h01) + b * (h01 - h00);
}

bool Heightmap::BlockInside(int xBase, int yBase, int width, int height) const
{
    // The size is subtracted from the grid instead of added to the base, so large arguments cannot
    // overflow; the sign tests come first for the same reason. An empty block passes.
    if (xBase >= 0 && yBase >= 0 && width >= 0 && height >= 0 && xBase <= m_Width - width &&
        yBase <= m_Height - height)
        return true;
    ErrorString(FormatString("Heightmap block (%d, %d, %d x %d) does not lie inside the %d x %d grid", xBase, yBase, width,
                       height, m_Width, m_Height));
    return false;
}

// Returns fractions of the full height, not metres. Since SetHeights rounds to the nearest sample,
// writing back what was read here restores the same samples. The caller provides room for width *
// height floats.
void Heightmap::GetHeights(int xBase, int yBase, int width, int height, float* out) const
{
    if (!BlockInside(xBase, yBase, width, height))
        return;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            out[(size_t)j * width + i] = (float)SampleAt(xBase + i, yBase + j) / (float)kMaxHeight;
}

void Heightmap::SetHeights(int xBase, int yBase, int width, int height, const float* heights, bool delayed)
{
    if (!BlockInside(xBase, yBase, width, height))
        return;
    const int materialIndex = GetMaterialIndex();
    std::vector<NxHeightFieldSample> samples((size_t)width * height);
    // Turns the caller's y-major block into the x-major order of the grid and the kit. In a block
    // 2 wide and 3 high, value (1, 0) is read at index 1 and goes to samples[3].
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
        {
            const int q = QuantizeHeight(heights[(size_t)j * width + i]);
            m_Heights[(size_t)(yBase + j) + (size_t)(xBase + i) * m_Height] = (SInt16)q;
            samples[(size_t)i * height + j] = KitSample(q, materialIndex);
        }
    // The kit is not called for an empty block, nor before a field exists; a field made later
    // reads all of m_Heights anyway.
    if (m_NxHeightField != nullptr && width > 0 && height > 0)
    {
        // Rows are x and columns y, so one row spans height samples, which gives the stride in
        // bytes.
        m_NxHeightField->replaceSamples((NxU32)xBase, (NxU32)yBase, (NxU32)width, (NxU32)height,
                                        (NxU32)height * sizeof(NxHeightFieldSample), samples.data());
        RecreateColliders();
    }
    // Has to follow the writes above, since ComputePatch reads the heights back through GetHeight.
    UpdatePatches(xBase, yBase, width, height, delayed);
    NotifyUsers(delayed ? kTerrainChangedDelayedHeightmapUpdate : kTerrainChangedHeightmap);
}

// Past the border GetHeight repeats the edge sample, so these normals ignore linked terrains,
// unlike those of UpdatePatchMesh.
Vector3f Heightmap::GetNormal(int x, int y) const
{
    return NormalFromHeights([this](int i, int j) { return GetHeight(i, j); }, x, y);
}

template <class HeightFunction> Vector3f Heightmap::NormalFromHeights(const HeightFunction& h, int x, int y) const
{
    // A Sobel filter: the columns on either side of the sample are weighted 1, 2, 1 and
    // subtracted. A plane rising 1 metre per sample along x gives gx = 4 * 2 = 8 and gz = 0.
    const float gx = (h(x + 1, y - 1) + 2.0F * h(x + 1, y) + h(x + 1, y + 1)) -
                     (h(x - 1, y - 1) + 2.0F * h(x - 1, y) + h(x - 1, y + 1));
    const float gz = (h(x - 1, y + 1) + 2.0F * h(x, y + 1) + h(x + 1, y + 1)) -
                     (h(x - 1, y - 1) + 2.0F * h(x, y - 1) + h(x + 1, y - 1));
    // The minus signs tilt the normal away from the rising side. A scale.x or scale.z of 0 would
    // divide by zero.
    return NormalizeFast(Vector3f(-gx / m_Scale.x, 5.0F, -gz / m_Scale.z));
}

// Blends the normals of the cell's four corners bilinearly, without regard to the diagonal that
// GetInterpolatedHeight follows. The blend of unit vectors is shorter than 1, hence the final
// normalizing.
Vector3f Heightmap::GetInterpolatedNormal(float u, float v) const
{
    int x0, y0;
    float a, b;
    LocateCell(u, v, x0, y0, a, b);
    const Vector3f bottom = GetNormal(x0, y0) * (1.0F - a) + GetNormal(x0 + 1, y0) * a;
    const Vector3f top = GetNormal(x0, y0 + 1) * (1.0F - a) + GetNormal(x0 + 1, y0 + 1) * a;
    return NormalizeFast(bottom * (1.0F - b) + top * b);
}

float Heightmap::GetSteepness(float u, float v) const
{
    // Rounding can leave y slightly above 1, for which acos returns NaN. A y of 0.5 is a slope of
    // 60 degrees.
    const float up = std::max(-1.0F, std::min(1.0F, GetInterpolatedNormal(u, v).y));
    return std::acos(up) * kRadToDeg;
}

// ---- Size and resolution. ----

Vector3f Heightmap::GetSize() const
{
    // Samples sit on the cell corners, so 33 samples at a spacing of 2 metres span 32 cells, or 64
    // metres.
    return Vector3f((float)(m_Width - 1) * m_Scale.x, m_Scale.y, (float)(m_Height - 1) * m_Scale.z);
}

void Heightmap::SetSize(const Vector3f& size)
{
    // The inverse of GetSize: samples stay and only their spacing changes. The grid needs at least
    // two samples a side, or this divides by zero.
    m_Scale = Vector3f(size.x / (float)(m_Width - 1), size.y, size.z / (float)(m_Height - 1));
    // The patch errors are kept in metres and so depend on the scale.
    RecomputeAllPatches();
    UpdateNxHeightField();
    RecreateColliders();
    NotifyUsers(kTerrainChangedHeightmap);
}

// The result can be below the request: 270 / 17 = 15 goes to 16 and gives 257, while 300 / 17 = 17
// goes to 32 and gives 513.
int Heightmap::GetAdjustedSize(int size)
{
    return 16 * (1 << LevelsForSize(size)) + 1;
}

void Heightmap::SetResolution(int size)
{
    // Set first, because GetPatchCount below sizes the arrays from it.
    m_Levels = LevelsForSize(size);
    m_Width = m_Height = 16 * (1 << m_Levels) + 1;
    m_Heights.assign((size_t)m_Width * m_Height, 0);
    // Zero is the exact error and range of a flat grid, so nothing needs computing here.
    m_PrecomputedError.assign((size_t)GetPatchCount(), 0.0F);
    m_MinMaxPatchHeights.assign((size_t)GetPatchCount() * 2, 0.0F);
    UpdateNxHeightField();
    RecreateColliders();
    NotifyUsers(kTerrainChangedHeightmap);
}

// ---- Patches. ----

int Heightmap::GetPatchCount() const
{
    return PatchCountForLevels(m_Levels);
}

// Levels lie one after another, finest first, each row by row. With 3 levels, patch (2, 1) of
// level 1 is at 64 + 2 + 1 * 4 = 70. The arguments are not range checked.
int Heightmap::GetPatchIndex(int x, int y, int level) const
{
    int index = 0;
    for (int l = 0; l < level; ++l)
    {
        const int n = 1 << (m_Levels - l);
        index += n * n;
    }
    return index + x + y * (1 << (m_Levels - level));
}

float Heightmap::GetPrecomputedError(int x, int y, int level) const
{
    return m_PrecomputedError[(size_t)GetPatchIndex(x, y, level)];
}

AABB Heightmap::GetPatchBounds(int x, int y, int level) const
{
    const int index = GetPatchIndex(x, y, level);
    // Level 1 patches span 32 samples: with x = 1 and scale.x = 2 the patch runs from 64 to 128
    // metres, a centre of 96 and a half extent of 32.
    const float span = 16.0F * (float)(1 << level);
    const float x0 = span * (float)x * m_Scale.x, x1 = span * (float)(x + 1) * m_Scale.x;
    const float z0 = span * (float)y * m_Scale.z, z1 = span * (float)(y + 1) * m_Scale.z;
    // The ranges are fractions of the full height, so scale.y turns them into metres.
    const float lo = m_MinMaxPatchHeights[(size_t)index * 2], hi = m_MinMaxPatchHeights[(size_t)index * 2 + 1];
    return AABB(Vector3f((x0 + x1) * 0.5F, m_Scale.y * (lo + hi) * 0.5F, (z0 + z1) * 0.5F),
                Vector3f((x1 - x0) * 0.5F, m_Scale.y * (hi - lo) * 0.5F, (z1 - z0) * 0.5F));
}

// Samples the patch at its own spacing of 2^level, then measures how far the full-resolution
// heights stray from that coarse surface. The result is the largest vertical gap in metres. Level
// 0 uses every sample, so its error is 0.
void Heightmap::ComputePatch(int x, int y, int level)
{
    const int s = 1 << level;
    const int sx = 16 * s * x, sy = 16 * s * y;
    float grid[17][17];
    float lowest = kInfinity, highest = -kInfinity;
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 16; ++j)
        {
            grid[i][j] = GetHeight(s * (16 * x + i), s * (16 * y + j));
            lowest = std::min(lowest, grid[i][j]);
            highest = std::max(highest, grid[i][j]);
        }
    float error = 0.0F;
    if (level > 0)
        for (int i = 0; i <= 16 * s; ++i)
            for (int j = 0; j <= 16 * s; ++j)
            {
                const int i0 = i / s, j0 = j / s;
                // On the far edge i0 is already 16 and p is 0, so the clamp only keeps the read
                // inside the 17 x 17 array. Example with s = 4: i = 10 gives i0 = 2 and p = 0.5.
                const int i1 = std::min(i0 + 1, 16), j1 = std::min(j0 + 1, 16);
                const float p = (float)(i - i0 * s) / (float)s, q = (float)(j - j0 * s) / (float)s;
                const float bottom = grid[i0][j0] + (grid[i1][j0] - grid[i0][j0]) * p;
                const float top = grid[i0][j1] + (grid[i1][j1] - grid[i0][j1]) * p;
                error = std::max(error, std::fabs(GetHeight(sx + i, sy + j) - (bottom + (top - bottom) * q)));
            }
    const size_t index = (size_t)GetPatchIndex(x, y, level);
    // Replaces a stale mark, if there was one.
    m_PrecomputedError[index] = error;
    m_MinMaxPatchHeights[index * 2] = lowest / m_Scale.y;
    m_MinMaxPatchHeights[index * 2 + 1] = highest / m_Scale.y;
}

void Heightmap::UpdatePatches(int xBase, int yBase, int width, int height, bool delayed)
{
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int s = 1 << level;
        const int n = 1 << (m_Levels - level);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                const int sx = 16 * s * x, sy = 16 * s * y;
                // Neighbouring patches share their border samples, and border normals read one
                // sample further, so the test takes in a margin. At level 0 a change to sample 17
                // alone still touches patch 0, whose last sample is 16.
                if (xBase > sx + 17 * s || xBase + width < sx || yBase > sy + 17 * s || yBase + height < sy)
                    continue;
                // Only the error is marked; the height range keeps its old value until
                // RecomputeInvalidPatches runs.
                if (delayed)
                    m_PrecomputedError[(size_t)GetPatchIndex(x, y, level)] = kInfinity;
                else
                    ComputePatch(x, y, level);
            }
    }
}

void Heightmap::RecomputeAllPatches()
{
    UpdatePatches(0, 0, m_Width, m_Height, false);
}

void Heightmap::RecomputeInvalidPatches(std::vector<int>& patches)
{
    patches.clear();
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int n = 1 << (m_Levels - level);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                const int index = GetPatchIndex(x, y, level);
                // A recomputed patch no longer holds infinity, so a second call without new
                // delayed writes lists nothing.
                if (m_PrecomputedError[(size_t)index] != kInfinity)
                    continue;
                ComputePatch(x, y, level);
                patches.push_back(index);
            }
    }
}

// ---- Physics. ----

PhysicMaterial* Heightmap::GetDefaultPhysicMaterial() const
{
    return m_DefaultPhysicMaterial;
}

void Heightmap::SetDefaultPhysicMaterial(PhysicMaterial* material)
{
    // Only the reference changes here. Kit samples carry the new index once they are built again,
    // as UpdateNxHeightField does.
    m_DefaultPhysicMaterial = material;
}

int Heightmap::GetMaterialIndex() const
{
    PhysicMaterial* material = m_DefaultPhysicMaterial;
    // A missing material or a negative index counts as index 0.
    return material != nullptr && material->GetMaterialIndex() >= 0 ? material->GetMaterialIndex() : 0;
}

// The returned description points into the samples vector, so the caller has to keep that vector
// alive and unchanged until the kit call is done.
NxHeightFieldDesc Heightmap::DescribeKitField(std::vector<NxHeightFieldSample>& samples) const
{
    // The kit's rows are the x samples and its columns the y samples: the stored order already.
    const int materialIndex = GetMaterialIndex();
    samples.resize(m_Heights.size());
    for (size_t i = 0; i < m_Heights.size(); ++i)
        samples[i] = KitSample(m_Heights[i], materialIndex);
    NxHeightFieldDesc desc;
    desc.nbRows = (NxU32)m_Width;
    desc.nbColumns = (NxU32)m_Height;
    desc.samples = samples.data();
    desc.convexEdgeThreshold = 4.0F;
    return desc;
}

NxHeightField* Heightmap::GetNxHeightField()
{
    // While no field can be made the pointer stays null, and each call tries again.
    if (m_NxHeightField == nullptr)
        CreateNxHeightField();
    return m_NxHeightField;
}

void Heightmap::CreateNxHeightField()
{
    // An existing field is reloaded in place, not replaced, so shapes built on it keep a valid
    // pointer.
    if (m_NxHeightField != nullptr)
    {
        UpdateNxHeightField();
        return;
    }
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    // A grid below 2 x 2 samples is no field the kit takes.
    if (sdk == nullptr || m_Width < 2 || m_Height < 2)
        return;
    std::vector<NxHeightFieldSample> samples;
    m_NxHeightField = sdk->createHeightField(DescribeKitField(samples));
}

void Heightmap::UpdateNxHeightField()
{
    if (m_NxHeightField == nullptr)
        return;
    std::vector<NxHeightFieldSample> samples;
    m_NxHeightField->loadFromDesc(DescribeKitField(samples));
}

void Heightmap::ReleaseNxHeightField()
{
    if (m_NxHeightField == nullptr)
        return;
    // Without an SDK (physics shut down) the field went with it.
    if (NxPhysicsSDK* sdk = GetPhysicsSDK())
        sdk->releaseHeightField(*m_NxHeightField);
    m_NxHeightField = nullptr;
}

void Heightmap::AwakeFromLoad()
{
    // The field comes first, because the colliders are built on it.
    CreateNxHeightField();
    RecreateColliders();
}

void Heightmap::RecreateColliders()
{
    // The iterator holds the next node before each Create moves its collider to the front.
    for (List<TerrainCollider>::iterator it = m_TerrainColliders.begin(); it != m_TerrainColliders.end(); ++it)
        it->GetData()->Create(nullptr);
}

void Heightmap::NotifyUsers(int flags)
{
    if (m_Owner != nullptr)
        m_Owner->UpdateUsers(flags);
}

bool Heightmap::CheckConsistency()
{
    // Tested before the level is used as a shift count, since loaded data can hold any number. The
    // && chain below also calls GetPatchCount only for valid levels.
    const bool levelsValid = m_Levels >= 1 && m_Levels <= kMaxLevels;
    const int side = levelsValid ? 16 * (1 << m_Levels) + 1 : 0;
    if (levelsValid && m_Width == side && m_Height == side && m_Heights.size() == (size_t)side * side &&
        m_PrecomputedError.size() == (size_t)GetPatchCount() &&
        m_MinMaxPatchHeights.size() == (size_t)GetPatchCount() * 2)
        return true;
    const std::string name = m_Owner != nullptr ? m_Owner->GetName() : std::string();
    ReportLogEntryString(FormatString("TerrainData '%s': its heightmap of %d x %d samples, %d levels, %zu heights, %zu "
                                "patch errors and %zu patch ranges does not hold together; it is replaced by a "
                                "flat 33 x 33 map",
                                name.c_str(), m_Width, m_Height, m_Levels, m_Heights.size(),
                                m_PrecomputedError.size(), m_MinMaxPatchHeights.size()),
                         0, __FILE__, __LINE__, kError, m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
    // One level means 4 + 1 = 5 patches: 5 errors and 10 range values. The scale and the physic
    // material are kept.
    m_Levels = 1;
    m_Width = m_Height = 33;
    m_Heights.assign((size_t)m_Width * m_Height, 0);
    m_PrecomputedError.assign((size_t)GetPatchCount(), 0.0F);
    m_MinMaxPatchHeights.assign((size_t)GetPatchCount() * 2, 0.0F);
    return false;
}

// ---- Patch meshes for the renderer. ----

namespace
{
// The heightmap of a renderer's linked terrain, null when there is none or it has no terrain data.
const Heightmap* LinkedHeightmap(TerrainRenderer*& renderer, int direction)
{
    TerrainRenderer* next = renderer != nullptr ? renderer->GetNeighbor(direction) : nullptr;
    TerrainData* data = next != nullptr ? next->GetTerrainData().Deref() : nullptr;
    if (data == nullptr)
        return nullptr;
    // The caller's renderer moves on only when the hop succeeds, so a second hop starts from the
    // terrain reached by the first.
    renderer = next;
    return &data->GetHeightmap();
}
} // namespace

void Heightmap::UpdatePatchMesh(Mesh& mesh, int px, int py, int level, TerrainRenderer* renderer) const
{
    // A sample past this terrain's border is read on the linked terrain that holds it (a diagonal
    // one through two hops), so border normals match the neighbour's.
    auto height = [this, renderer](int x, int y) {
        const Heightmap* h = this;
        TerrainRenderer* at = renderer;
        if (x < 0)
            if (const Heightmap* left = LinkedHeightmap(at, TerrainRenderer::kLeft))
            {
                h = left;
                // Linked terrains share their border samples: with 33 samples a side, x = -1
                // becomes 31 on the left terrain, because its sample 32 is this terrain's sample
                // 0.
                x += left->m_Width - 1;
            }
        if (x >= h->m_Width)
        {
            const int width = h->m_Width;
            if (const Heightmap* right = LinkedHeightmap(at, TerrainRenderer::kRight))
            {
                h = right;
                // Likewise x = 33 becomes 1 on the right terrain.
                x -= width - 1;
            }
        }
        if (y < 0)
            if (const Heightmap* bottom = LinkedHeightmap(at, TerrainRenderer::kBottom))
            {
                h = bottom;
                y += bottom->m_Height - 1;
            }
        if (y >= h->m_Height)
        {
            const int rows = h->m_Height;
            if (const Heightmap* top = LinkedHeightmap(at, TerrainRenderer::kTop))
            {
                h = top;
                y -= rows - 1;
            }
        }
        // Where no terrain is linked the coordinate is still outside, and GetHeight clamps it to
        // the edge.
        return h->GetHeight(x, y);
    };

    const int s = 1 << level;
    std::vector<Vector3f> vertices(289), normals(289);
    std::vector<Vector2f> uvs(289);
    const float du = 1.0F / (float)(m_Width - 1), dv = 1.0F / (float)(m_Height - 1);
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 16; ++j)
        {
            // x is the outer index: vertices along y are neighbours in the array, those along x
            // are 17 apart. The index strip has to assume the same order.
            const int k = 17 * i + j;
            const int sx = s * (16 * px + i), sy = s * (16 * py + j);
            const float sample = (float)SampleAt(std::min(sx, m_Width - 1), std::min(sy, m_Height - 1));
            vertices[(size_t)k] = Vector3f((float)(16 * px + i) * (float)s * m_Scale.x,
                                           sample * m_Scale.y / (float)kMaxHeight,
                                           (float)(16 * py + j) * (float)s * m_Scale.z);
            uvs[(size_t)k] = Vector2f((float)(16 * s * px) * du + (float)(i * s) * du,
                                      (float)(16 * s * py) * dv + (float)(j * s) * dv);
            // Neighbours are read one full-resolution sample away at every level, so a vertex
            // shared by patches of different levels gets the same normal in both.
            normals[(size_t)k] = NormalFromHeights(height, sx, sy);
        }
    mesh.SetVertices(vertices.data(), 289);
    mesh.SetNormals(normals.data(), 289);
    mesh.SetUV(uvs.data(), 289);
    mesh.SetChannelsDirty(true, false);
}

void Heightmap::UpdatePatchIndices(Mesh& mesh, int mask)
{
    unsigned int count = 0;
    const UInt16* strip = TerrainIndexGenerator::GetIndexStrip(mask, count);
    mesh.SetIndices(strip, (int)count, 0, kMeshIndices16Bit | kMeshIndicesStrip | kMeshIndicesWholeMesh);
}
