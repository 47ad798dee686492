// LightManager: the light entries and the main light, the per-object search and ranking of lights,
// the forward and vertex-lit light blocks with their fades and spherical harmonics, and the device
// set-up of a pass's lights.
#include "Runtime/Camera/LightManager.h"

#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Lights waiting for a manager, in the order they attached.
std::vector<Light*>& PendingLights()
{
    // Built on the first call, so lights can be queued before any manager exists and whatever the
    // order of static initialisation.
    static std::vector<Light*> pending;
    return pending;
}

// Half-size of the origin-centred box stored for directional lights. FindLights skips the box test
// for them, so the value doesn't limit their reach there.
const float kDirectionalExtent = 1000000.0F;
const int kMaxVertexListLights = 8;

// Weighted sum of the channels times intensity. The weights add up to 1, so white at intensity 2
// scores 2; alpha plays no part.
float Brightness(const Light& light)
{
    const ColorRGBAf& c = light.GetColor();
    return (0.3F * c.r + 0.59F * c.g + 0.11F * c.b) * light.GetIntensity();
}

// The falloff of the scores and the spherical harmonics: 1 / (d^2 * 25 / range^2 + 1).
float Attenuation(float squaredDistance, float range) { return 1.0F / (squaredDistance * 25.0F / (range * range) + 1.0F); }

// The bias is added to the brightness score, so an important light of brightness 0.1 (1000.1)
// still outranks an automatic one of 16. FadeAt tests for the same 1000, so change both together.
float RenderModeBias(int mode)
{
    switch (mode)
    {
    case Light::kRenderImportant:
        return 1000.0F;
    case Light::kRenderNotImportant:
        return -1000.0F;
    default:
        return 0.0F;
    }
}

// The fade of the light at position j of the sorted list: none (false) near either end or when the
// neighbours' scores lie a render-mode bias apart.
bool FadeAt(const ScoredLight* scored, int count, int j, float& fade)
{
    // The end positions lack a neighbour to compare with. A position of -1, meaning that no light
    // was picked, also leaves here, with fade untouched.
    if (j <= 0 || j >= count - 1)
        return false;
    const float above = scored[j - 1].score, here = scored[j].score, below = scored[j + 1].score;
    // Scores of 1000.5 above and 0.5 below differ by the bias and not by brightness, so a ratio
    // across that gap would say nothing about how close the lights are.
    if (above - below >= 1000.0F)
        return false;
    // Places the light between its neighbours: scores 5, 3 and 1 give about 0.5. As its score
    // nears the one below, the fade goes to 0, so the two can swap ranks without a visible jump.
    // The 0.001 avoids a division by zero for equal scores.
    const float f = (here - below) / (above - below + 0.001F);
    fade = f > 0.0F ? std::min(f, 1.0F) : 0.0F; // a NaN of huge scores counts as faded out
    return true;
}

// The object's local-space view of a point: invScale^2 * R^T (p - t).
Vector3f WorldToObjectLocal(const Matrix4x4f& world, float invScale, const Vector3f& p)
{
    const Vector3f d = p - world.GetPosition();
    // Each world axis already carries the object's scale, so the dot product holds that scale
    // twice and the inverse is squared. At scale 2 with the object at the origin, the point
    // (4,0,0) gives 8 * 0.25 = 2. This needs a uniform scale with invScale as its inverse.
    const float s = invScale * invScale;
    return Vector3f(Dot(world.GetAxisX(), d) * s, Dot(world.GetAxisY(), d) * s, Dot(world.GetAxisZ(), d) * s);
}

// Builds a matrix from the object's local space straight to the light's clip space. The planes
// taken from it are therefore in local space, and the untransformed local box can be tested
// against them. Callers must rule out a tiny range or angle first, as FindLights does.
bool SpotReachesObject(const Light& light, const TransformInfo& info)
{
    Matrix4x4f projection, flip;
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), 0.0001F, light.GetRange());
    // Negates z between light space and the projection, because the light faces along its own +z.
    flip.SetScale(Vector3f(1.0F, 1.0F, -1.0F));
    const Matrix4x4f clip = projection * flip * light.GetWorldToLightMatrix() * info.worldMatrix;
    Plane planes[kPlaneFrustumNum];
    ExtractProjectionPlanes(clip, planes);
    return IntersectAABBFrustum(info.localAABB, planes);
}

// The built-in vectors the forward base pass writes, looked up by name once.
struct ForwardVectorParams
{
    // shA and shB have one parameter index per colour channel, while shC serves the three channels
    // together. The keyword member is a bit mask, not an index.
    int shA[3], shB[3], shC;
    int lightPosX, lightPosY, lightPosZ, lightAtten;
    uint32_t vertexLightKeyword;
};

int VectorParam(const char* name)
{
    int index = -1;
    GetBuiltinVectorParamIndex(name, &index);
    return index;
}

const ForwardVectorParams& GetForwardVectorParams()
{
    // The lambda runs on the first call only, so the name lookups aren't repeated per draw. Index
    // c runs red, green, blue, the same order as the second index of the sh coefficients.
    static const ForwardVectorParams params = [] {
        ForwardVectorParams p;
        const char* const a[3] = {"talmar_SHAr", "talmar_SHAg", "talmar_SHAb"};
        const char* const b[3] = {"talmar_SHBr", "talmar_SHBg", "talmar_SHBb"};
        for (int c = 0; c < 3; ++c)
        {
            p.shA[c] = VectorParam(a[c]);
            p.shB[c] = VectorParam(b[c]);
        }
        p.shC = VectorParam("talmar_SHC");
        p.lightPosX = VectorParam("talmar_4LightPosX0");
        p.lightPosY = VectorParam("talmar_4LightPosY0");
        p.lightPosZ = VectorParam("talmar_4LightPosZ0");
        p.lightAtten = VectorParam("talmar_4LightAtten0");
        p.vertexLightKeyword = 1u << ShaderKeyword::Create("VERTEXLIGHT_ON");
        return p;
    }();
    return params;
}

// The w component tells the shader how to read the vector: 0 marks a direction, 1 a point. The
// forward axis is negated so that the direction points towards the light.
void SetWorldSpaceLightPos(const Light& light)
{
    Vector4f position;
    if (light.GetType() == Light::kLightDirectional)
    {
        const Vector3f forward = light.GetForwardAxis();
        position = Vector4f(-forward.x, -forward.y, -forward.z, 0.0F);
    }
    else
    {
        const Vector3f& p = light.GetWorldPosition();
        position = Vector4f(p.x, p.y, p.z, 1.0F);
    }
    GetGfxDevice().GetBuiltinParamValues().SetVectorParam(kShaderVecWorldSpaceLightPos0, position);
}
} // namespace

// Returns an offset and not a pointer, because growing can move the storage and invalidate
// pointers taken earlier. With size 90, capacity 100 and 20 more bytes, 110 are needed and
// max(200, 220) = 220 are reserved.
std::size_t AppendLightBuffer(LightBuffer& buffer, std::size_t bytes)
{
    const std::size_t offset = buffer.size();
    const std::size_t needed = offset + bytes;
    if (needed > buffer.capacity())
        buffer.reserve(std::max(buffer.capacity() * 2, needed * 2));
    // The new bytes hold garbage, so callers must write each field before it is read.
    buffer.resize_uninitialized(needed);
    return offset;
}

// ---- Entries and the main light.

LightManager::~LightManager()
{
    for (LightEntry& entry : m_Entries)
    {
        Light* light = entry.light;
        if (light == nullptr)
            continue;
        // The link to this manager has to go before the light is queued: AdoptPendingLights takes
        // only lights that have no manager.
        light->SetLightManagerEntry(nullptr, -1);
        if (light->IsAddedToManager())
            AddPendingLight(light);
    }
}

// Caches the light's position and reach as a box for the cheap test in FindLights. The copy goes
// stale when the light moves or its type or range changes, until UpdateLight runs.
void LightManager::FillEntry(LightEntry& entry, Light* light) const
{
    entry.light = light;
    if (light->GetType() == Light::kLightDirectional)
    {
        entry.center = Vector3f::zero;
        entry.extents = Vector3f(kDirectionalExtent, kDirectionalExtent, kDirectionalExtent);
    }
    else
    {
        const float range = light->GetRange();
        entry.center = light->GetWorldPosition();
        entry.extents = Vector3f(range, range, range);
    }
}

// Reuses the first empty slot before growing the array: with entries A, empty, C the new light
// gets index 1. Lights remember their index, so entries must never be shifted to close gaps.
int LightManager::AddLight(Light* light)
{
    RemovePendingLight(light);
    int index = -1;
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].light == nullptr)
        {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0)
    {
        index = static_cast<int>(m_Entries.size());
        m_Entries.push_back(LightEntry());
    }
    FillEntry(m_Entries[static_cast<std::size_t>(index)], light);
    light->SetLightManagerEntry(this, index);
    UpdateMainLight(light);
    return index;
}

// An index of -1 turns into a huge unsigned value and fails the bounds check. Comparing the light
// guards against a slot that another light has since taken over.
void LightManager::UpdateLight(Light* light, int index)
{
    if (static_cast<std::size_t>(index) < m_Entries.size() && m_Entries[static_cast<std::size_t>(index)].light == light)
        FillEntry(m_Entries[static_cast<std::size_t>(index)], light);
}

void LightManager::RemoveLight(Light* light, int index)
{
    if (static_cast<std::size_t>(index) >= m_Entries.size() || m_Entries[static_cast<std::size_t>(index)].light != light)
        return;
    // The slot is emptied before the main light is recomputed; otherwise the rescan could choose
    // the light being removed.
    m_Entries[static_cast<std::size_t>(index)].light = nullptr;
    light->SetLightManagerEntry(nullptr, -1);
    if (m_MainLight == light)
        RecomputeMainLight();
}

// Counts the occupied slots, since the size of the array also includes the gaps that removed
// lights leave.
int LightManager::GetLightCount() const
{
    int count = 0;
    for (const LightEntry& entry : m_Entries)
        count += entry.light != nullptr ? 1 : 0;
    return count;
}

// A score of 0 means that the light can't be the main light. Shadows outweigh brightness: a
// shadowed light of 0.5 scores 8 and beats an unshadowed one of 6.
float LightManager::MainLightScore(const Light& light)
{
    if (light.GetType() != Light::kLightDirectional || light.GetRenderMode() == Light::kRenderNotImportant ||
        light.GetBakedMode() == Light::kLightmappingBakedOnly)
        return 0.0F;
    float score = Brightness(light);
    if (light.GetShadows() != 0)
        score *= 16.0F;
    return score;
}

void LightManager::UpdateMainLight(Light* light)
{
    const float score = MainLightScore(*light);
    // When the current main light gets weaker, some other entry may now be ahead, so the entries
    // are ranked afresh. If it drops from 8 to 3 while another scores 5, the rescan picks the
    // other.
    if (light == m_MainLight && score < m_MainLightScore)
    {
        RecomputeMainLight();
        return;
    }
    // The comparison is strict, so on a tie the current main light stays.
    if ((m_MainLight == nullptr || score > m_MainLightScore) && score > 0.0F)
    {
        m_MainLight = light;
        m_MainLightScore = score;
    }
}

void LightManager::RecomputeMainLight()
{
    // Both members are cleared before the loop, so UpdateMainLight starts from nothing and doesn't
    // answer with another rescan.
    m_MainLight = nullptr;
    m_MainLightScore = 0.0F;
    for (const LightEntry& entry : m_Entries)
        if (entry.light != nullptr)
            UpdateMainLight(entry.light);
}

void LightManager::AddPendingLight(Light* light)
{
    std::vector<Light*>& pending = PendingLights();
    if (std::find(pending.begin(), pending.end(), light) == pending.end())
        pending.push_back(light);
}

void LightManager::RemovePendingLight(Light* light)
{
    std::vector<Light*>& pending = PendingLights();
    pending.erase(std::remove(pending.begin(), pending.end(), light), pending.end());
}

void LightManager::AdoptPendingLights()
{
    if (PendingLights().empty())
        return;
    std::vector<Light*> waiting;
    // AddLight erases from the pending list, which would invalidate the iteration, so the list is
    // swapped into a local one first.
    waiting.swap(PendingLights());
    for (Light* light : waiting)
        if (light->GetLightManager() == nullptr && light->IsAddedToManager())
            AddLight(light);
}

// ---- Per-object selection.

int LightManager::FindLights(const SceneNode& node, const TransformInfo& info, std::uint32_t layerMask,
                             LightBuffer& scratch, bool lightmapped) const
{
    // Reserves room for the worst case of each entry passing. The out pointer stays valid because
    // nothing is appended to scratch before the final trim.
    const std::size_t start = AppendLightBuffer(scratch, m_Entries.size() * sizeof(ScoredLight));
    ScoredLight* out = reinterpret_cast<ScoredLight*>(scratch.data() + start);
    const AABB& bounds = node.GetWorldAABB();
    int count = 0;
    for (const LightEntry& entry : m_Entries)
    {
        const Light* light = entry.light;
        if (light == nullptr)
            continue;
        const int baked = light->GetBakedMode();
        // Baked-only lights never count at run time, and automatic ones count only for objects
        // without a lightmap.
        if (baked == Light::kLightmappingBakedOnly || (lightmapped && baked == Light::kLightmappingAuto))
            continue;
        if ((light->GetCullingMask() & layerMask) == 0)
            continue;
        const int type = light->GetType();
        const float range = light->GetRange();
        float score = Brightness(*light);
        if (type == Light::kLightDirectional)
        {
            // Uses the same shadow factor as MainLightScore, so both rankings of directional
            // lights agree.
            if (light->GetShadows() != 0)
                score *= 16.0F;
        }
        else
        {
            // Drops lights without a usable volume. It also keeps a zero range out of the division
            // in Attenuation and a degenerate cone out of SpotReachesObject.
            if (type == Light::kLightSpot ? (range < 0.001F || light->GetSpotAngle() < 0.001F) : range < 1e-8F)
                continue;
            // The cheap box test first, then the exact sphere or cone.
            if (!IntersectAABBAABB(bounds, AABB(entry.center, entry.extents)))
                continue;
            if (type == Light::kLightPoint)
            {
                const Vector3f local = WorldToObjectLocal(info.worldMatrix, info.invScale, entry.center);
                // The sphere is tested in local space, so the range is scaled too: for an object
                // of scale 2, a range of 10 becomes 5.
                if (!IntersectAABBSphere(info.localAABB, local, range * info.invScale))
                    continue;
            }
            else if (!SpotReachesObject(*light, info))
                continue;
            // At a distance equal to the range the factor is 1 / 26, so a light loses rank
            // steadily as it moves away.
            score *= Attenuation(SqrMagnitude(bounds.m_Center - entry.center), range);
        }
        // Added after the attenuation so that distance can't shrink it: a far important light
        // still ranks above a near automatic one.
        score += RenderModeBias(light->GetRenderMode());
        // Values that give no score (NaN or infinite colour, intensity or range) light nothing; they
        // could not be ranked.
        if (!std::isfinite(score))
            continue;
        out[count].light = entry.light;
        out[count].score = score;
        ++count;
    }
    // Brightest first. The per-pixel budget, the cut-off of the vertex lists and the neighbour
    // comparison in FadeAt depend on this order.
    std::sort(out, out + count, [](const ScoredLight& a, const ScoredLight& b) { return a.score > b.score; });
    scratch.resize_uninitialized(start + static_cast<std::size_t>(count) * sizeof(ScoredLight));
    return count;
}

std::size_t LightManager::FindForwardLights(const SceneNode& node, const TransformInfo& info, std::uint32_t layerMask,
                                            bool lightmapped, bool vertexFallback, int pixelLightCount,
                                            bool noAdditivePass, const ColorRGBAf& ambient, LightBuffer& first,
                                            LightBuffer& second) const
{
    // The scores live at the end of second until the block is done. First and second must be
    // different buffers, or appending the block could move the scores that scored points to.
    const std::size_t scratchStart = second.size();
    const int count = FindLights(node, info, layerMask, second, lightmapped);
    const ScoredLight* scored = reinterpret_cast<const ScoredLight*>(second.data() + scratchStart);

    // Room for the most the block can hold: every light once, and one light listed twice.
    const std::size_t offset =
        AppendLightBuffer(first, sizeof(ForwardLightData) + static_cast<std::size_t>(count + 1) * sizeof(Light*));
    ForwardLightData& data = *reinterpret_cast<ForwardLightData*>(first.data() + offset);
    Light** lights = reinterpret_cast<Light**>(&data + 1);
    // The buffer memory is uninitialised, so each field gets a value here, before either branch
    // runs.
    std::memset(data.sh, 0, sizeof(data.sh));
    data.mainLight = nullptr;
    data.additiveCount = 0;
    data.vertexCount = 0;
    data.pixelFade = 1.0F;
    data.vertexFade = 1.0F;

    if (vertexFallback)
    {
        // The fallback lists just the top-ranked lights, with no main light and zero harmonics.
        // With 12 lights found and a device limit of 4, it lists 4.
        const int n = std::min(count, std::min(GetGraphicsCaps().maxLights, kMaxVertexListLights));
        for (int i = 0; i < n; ++i)
            lights[i] = scored[i].light;
        data.vertexCount = n;
    }
    else
    {
        Light* mainLight = m_MainLight;
        // The shared main light doesn't suit an object whose layer it excludes, nor does one with
        // a cookie. The loop below may then promote another directional light for this object.
        if (mainLight != nullptr && ((mainLight->GetCullingMask() & layerMask) == 0 || mainLight->HasCookie()))
            mainLight = nullptr;
        for (int c = 0; c < 3; ++c)
            data.sh[0][c] = (&ambient.r)[c] * 3.5449078F;

        // The extra slot takes the overflow when the faded light is pushed in at the front further
        // down.
        Light* vertexLights[kMaxForwardVertexLights + 1];
        int vertexCount = 0, additiveCount = 0, lastPixel = -1;
        const Vector3f& center = node.GetWorldAABB().m_Center;
        for (int i = 0; i < count; ++i)
        {
            Light* light = scored[i].light;
            const int mode = light->GetRenderMode();
            const bool directional = light->GetType() == Light::kLightDirectional;
            if (light == mainLight)
                continue;
            bool perPixel = true;
            // The first match is the highest-ranked one. It becomes the main light without using
            // up the per-pixel budget.
            if (mainLight == nullptr && directional && mode != Light::kRenderNotImportant && !light->HasCookie())
            {
                mainLight = light;
                continue;
            }
            // Important lights ignore the budget, unimportant ones never get a pass, and automatic
            // ones get one while it lasts. With a budget of 2, three important lights and one
            // automatic light give three additive lights, and the automatic one goes per vertex.
            if (mainLight == nullptr && directional && mode == Light::kRenderNotImportant)
                perPixel = false;
            else if (mode != Light::kRenderImportant &&
                     (mode == Light::kRenderNotImportant || additiveCount >= pixelLightCount))
                perPixel = false;
            if (perPixel && !noAdditivePass)
            {
                lights[additiveCount++] = light;
                // Remembers the light that fills the budget exactly, as it is the one that could
                // swap places with the next. Important lights can't be pushed out by the budget,
                // so they don't fade.
                if (additiveCount == pixelLightCount && mode != Light::kRenderImportant)
                    lastPixel = i;
                continue;
            }
            // Per vertex or in the spherical harmonics.
            if (lightmapped)
                continue;
            // The per-vertex path works from positions, which a directional light doesn't have, so
            // it goes into the harmonics along with those that find the vertex slots full.
            if (directional || vertexCount >= kMaxForwardVertexLights)
                AddLightToSH(data.sh, *light, 1.0F, center, info);
            else
                vertexLights[vertexCount++] = light;
        }

        // The last additive light fades out per pixel and in per vertex.
        int vertexFadePosition = additiveCount + vertexCount - 1;
        float pixelFade = 1.0F;
        if (FadeAt(scored, count, lastPixel, pixelFade))
        {
            data.pixelFade = pixelFade;
            // The share lost per pixel comes back in cheaper form: at a pixel fade of 0.7, the
            // remaining 0.3 goes to the harmonics or a vertex slot. Lightmapped objects take
            // neither, so for them the light only fades.
            if (!lightmapped)
            {
                Light* faded = scored[lastPixel].light;
                if (faded->GetType() == Light::kLightDirectional)
                    AddLightToSH(data.sh, *faded, 1.0F - pixelFade, center, info);
                else
                {
                    // The ranges overlap, hence memmove. The faded light must sit in slot 0, where
                    // SetupForwardBaseLights applies one minus the pixel fade. If the slots
                    // overflow, the last and lowest-ranked light falls off.
                    std::memmove(vertexLights + 1, vertexLights, static_cast<std::size_t>(vertexCount) * sizeof(Light*));
                    vertexLights[0] = faded;
                    if (++vertexCount > kMaxForwardVertexLights)
                    {
                        vertexCount = kMaxForwardVertexLights;
                        --vertexFadePosition;
                    }
                }
            }
        }
        float vertexFade = 1.0F;
        if (vertexCount > 0 && FadeAt(scored, count, vertexFadePosition, vertexFade))
            data.vertexFade = vertexFade;

        data.mainLight = mainLight;
        data.additiveCount = additiveCount;
        data.vertexCount = vertexCount;
        // Per-vertex lights directly follow the additive ones. A faded light appears in both
        // parts, which is why one extra pointer was reserved.
        std::memcpy(lights + additiveCount, vertexLights, static_cast<std::size_t>(vertexCount) * sizeof(Light*));
    }

    const int listed = data.additiveCount + data.vertexCount;
    // Gives back the unused pointer room so that the next block starts right after this one.
    first.resize_uninitialized(offset + sizeof(ForwardLightData) + static_cast<std::size_t>(listed) * sizeof(Light*));
    second.resize_uninitialized(scratchStart);
    return offset;
}

// Appends a header and its light pointers to first and returns their offset. Second serves as
// scratch space and is restored to its old size, so the two must be different buffers.
std::size_t LightManager::FindVertexLights(const SceneNode& node, const TransformInfo& info, std::uint32_t layerMask,
                                           bool lightmapped, LightBuffer& first, LightBuffer& second) const
{
    const std::size_t scratchStart = second.size();
    const int count = FindLights(node, info, layerMask, second, lightmapped);
    const ScoredLight* scored = reinterpret_cast<const ScoredLight*>(second.data() + scratchStart);
    const int n = std::min(count, std::min(GetGraphicsCaps().maxLights, kMaxVertexListLights));
    const std::size_t offset =
        AppendLightBuffer(first, sizeof(VertexLightList) + static_cast<std::size_t>(std::max(n, 0)) * sizeof(Light*));
    VertexLightList& list = *reinterpret_cast<VertexLightList*>(first.data() + offset);
    // The limit comes from the device caps; clamping at 0 keeps a negative value out of the stored
    // count and the size above.
    list.count = std::max(n, 0);
    list.reserved = 0;
    Light** lights = reinterpret_cast<Light**>(&list + 1);
    for (int i = 0; i < n; ++i)
        lights[i] = scored[i].light;
    second.resize_uninitialized(scratchStart);
    return offset;
}

// Adds to sh without clearing it, so the caller must initialise the coefficients. The vector d
// points from the object to the light, and weight lets a light be added in part during a
// cross-fade.
void AddLightToSH(float sh[9][3], const Light& light, float weight, const Vector3f& center, const TransformInfo& info)
{
    Vector3f d;
    float k = light.GetIntensity();
    if (light.GetType() == Light::kLightDirectional)
        d = -light.GetForwardAxis();
    else
    {
        const Vector3f toLight = light.GetWorldPosition() - center;
        d = NormalizeSafe(toLight);
        const float range = light.GetRange();
        const float rangeSq = range * range;
        // Squared radius of the object in world units: a local extent of (1,1,1) with invScale 0.5
        // becomes (2,2,2), which gives 12.
        const float r2 = SqrMagnitude(info.localAABB.m_Extent * (1.0F / info.invScale));
        const float d2 = SqrMagnitude(toLight);
        // Taking the larger value treats a light inside the object's radius as if it were at that
        // radius, so the result doesn't spike as the light nears the centre.
        k *= Attenuation(std::max(r2, d2), range);
        // An object larger than the light's reach gets a share of it.
        if (r2 > rangeSq)
            k *= rangeSq / r2;
    }
    // The order and signs must match SetupForwardBaseLights, which reads entries 1, 2 and 3 as y,
    // z and x and negates 1, 3, 5 and 7 again.
    const float basis[9] = {0.2820948F,
                            -0.48860252F * d.y,
                            0.48860252F * d.z,
                            -0.48860252F * d.x,
                            1.0925485F * d.x * d.y,
                            -1.0925485F * d.y * d.z,
                            0.9461747F * (d.z * d.z - 0.33333334F),
                            -1.0925485F * d.x * d.z,
                            0.54627424F * (d.x * d.x - d.y * d.y)};
    const ColorRGBAf& color = light.GetColor();
    const float scale = k * 2.0F * weight * 2.956793F;
    for (int i = 0; i < 9; ++i)
    {
        sh[i][0] += scale * color.r * basis[i];
        sh[i][1] += scale * color.g * basis[i];
        sh[i][2] += scale * color.b * basis[i];
    }
}

// ---- Device set-up.

void SetupVertexLights(int count, Light* const* lights)
{
    // Lights beyond the device limit are dropped from the end of the list, which holds the
    // lowest-ranked ones when FindVertexLights built it.
    const int n = std::min(count, GetGraphicsCaps().maxLights);
    for (int i = 0; i < n; ++i)
        lights[i]->SetupVertexLight(i);
    GetGfxDevice().DisableLights(std::max(n, 0));
}

void SetupForwardBaseLights(const ForwardLightData& data)
{
    const ForwardVectorParams& p = GetForwardVectorParams();
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    const float(*sh)[3] = data.sh;
    for (int c = 0; c < 3; ++c)
    {
        // Linear terms go in xyz, the constant in w. Basis 6 is z squared minus a third; its
        // squared part goes into shB, and the third is taken off here: 0.23654369 / 3 =
        // 0.07884789.
        values.SetVectorParam(p.shA[c], Vector4f(-0.32573497F * sh[3][c], -0.32573497F * sh[1][c], 0.32573497F * sh[2][c],
                                                 0.28209478F * sh[0][c] - 0.07884789F * sh[6][c]));
        values.SetVectorParam(p.shB[c], Vector4f(0.2731371F * sh[4][c], -0.2731371F * sh[5][c], 0.23654369F * sh[6][c],
                                                 -0.2731371F * sh[7][c]));
    }
    values.SetVectorParam(p.shC, Vector4f(0.13656855F * sh[8][0], 0.13656855F * sh[8][1], 0.13656855F * sh[8][2], 1.0F));

    if (data.vertexCount > 0)
    {
        Light* const* vertexLights = data.GetVertexLights();
        float x[4] = {}, y[4] = {}, z[4] = {}, atten[4] = {1.0F, 1.0F, 1.0F, 1.0F};
        // Writes each slot, used or not. Unused ones get a black colour, so lights of an earlier
        // draw don't linger in them.
        for (int i = 0; i < kMaxForwardVertexLights; ++i)
        {
            Vector4f color(0, 0, 0, 0);
            if (i < data.vertexCount)
            {
                const Light& light = *vertexLights[i];
                float f = 2.0F * light.GetIntensity();
                // Only one of the two fades applies. With a pixel fade of 0.7 and intensity 1,
                // slot 0 gets 2 * 0.3 = 0.6; only without a pixel fade does the last light use the
                // vertex fade.
                if (data.pixelFade != 1.0F)
                {
                    if (i == 0)
                        f *= 1.0F - data.pixelFade;
                }
                else if (i == data.vertexCount - 1)
                    f *= data.vertexFade;
                const Vector3f& position = light.GetWorldPosition();
                x[i] = position.x;
                y[i] = position.y;
                z[i] = position.z;
                // The factor on the squared distance in Attenuation, so shading and ranking share
                // one falloff: a range of 10 gives 0.25.
                atten[i] = 25.0F / (light.GetRange() * light.GetRange());
                const ColorRGBAf& c = light.GetColor();
                color = Vector4f(f * c.r, f * c.g, f * c.b, f * c.a);
            }
            values.SetVectorParam(kShaderVecLightColor0 + i, color);
        }
        values.SetVectorParam(p.lightPosX, Vector4f(x[0], x[1], x[2], x[3]));
        values.SetVectorParam(p.lightPosY, Vector4f(y[0], y[1], y[2], y[3]));
        values.SetVectorParam(p.lightPosZ, Vector4f(z[0], z[1], z[2], z[3]));
        values.SetVectorParam(p.lightAtten, Vector4f(atten[0], atten[1], atten[2], atten[3]));
        // The keyword mask is global and outlives this draw, so the other branch has to clear the
        // bit explicitly.
        gShaderKeywords |= p.vertexLightKeyword;
    }
    else
        gShaderKeywords &= ~p.vertexLightKeyword;

    // The main light is directional, hence the w of 0, and is never faded. Without one, only the
    // colour is set to black; the position, matrix and light keyword keep their earlier values.
    if (Light* main = data.mainLight)
    {
        const Vector3f forward = main->GetForwardAxis();
        values.SetVectorParam(kShaderVecWorldSpaceLightPos0, Vector4f(-forward.x, -forward.y, -forward.z, 0.0F));
        main->SetupLightMatrix();
        main->SetLightKeyword();
        main->SetupPixelLightColor(1.0F);
    }
    else
        values.SetVectorParam(kShaderVecLightColor0ForPixel, Vector4f(0, 0, 0, 0));
}

// Sets up one additive light, of either kind, directional or positional. The fade is passed on to
// the pixel colour set-up, where the base pass passes 1 for its main light.
void SetupForwardAddLight(Light* light, float fade)
{
    SetWorldSpaceLightPos(*light);
    light->SetupLightMatrix();
    light->SetLightKeyword();
    light->SetupPixelLightColor(fade);
}
