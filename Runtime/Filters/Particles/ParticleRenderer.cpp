// ParticleRenderer: the quads of the six render modes with the size limit, the back-to-front sort,
// sprite-sheet frames and colours; bounds from the emitter; the stored form.
#include "Runtime/Filters/Particles/ParticleRenderer.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/CameraFacingStrip.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Draws the particles of the emitter beside it as one quad each, and reports their bounds.
// UpdateRenderer shows the renderer only while there are particles. Render gathers what a draw
// shares in a QuadBuilder, sorts if the mode asks for it, then writes four eye-space vertices per
// particle into the dynamic vertex buffer. As the corners depend on the current camera, they are
// built anew in each draw. The bounds start from the box kept in the emitter's ParticleSystemInfo,
// padded by the grown size and moved between world and local space as needed.
IMPLEMENT_CLASS(ParticleRenderer)
IMPLEMENT_OBJECT_SERIALIZE(ParticleRenderer)

namespace
{
const uint32_t kParticleChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) |
                                   (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
// Half the diagonal of a unit square: the farthest a corner lies from the centre of a quad of size
// 1, however it is turned.
const float kHalfSqrt2 = 0.70710677F;

// The depths of mode 2's sort, shared by every particle renderer and kept between frames.
std::vector<float>& SortDepths()
{
    static std::vector<float> depths;
    return depths;
}

// Exchange sort by ascending depth (farthest first), moving the particles with their depths. A system
// that changed little since the last frame is nearly sorted, so the pass is close to linear then.
void SortBackToFront(ParticleArray& particles, const Matrix4x4f& m)
{
    const size_t count = particles.size();
    std::vector<float>& d = SortDepths();
    // The buffer only grows, so entries past count are leftovers of a larger system and must not
    // be read.
    if (d.size() < count)
        d.resize(count, 0.0F);
    for (size_t k = 0; k < count; ++k)
    {
        const Vector3f& p = particles[k].position;
        // The matrix's translation is left out: it adds the same amount to each depth and cannot
        // change the order.
        d[k] = m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z;
    }
    size_t i = 0;
    while (i + 1 < count)
    {
        // After a swap the walk steps back, to carry the smaller depth further forward. Depths -2,
        // -5, -3 become -5, -2, -3 and then -5, -3, -2. Equal depths are not swapped, which keeps
        // their order and lets the loop end.
        if (d[i] > d[i + 1])
        {
            std::swap(d[i], d[i + 1]);
            std::swap(particles[i], particles[i + 1]);
            if (i > 0)
                --i;
        }
        else
            ++i;
    }
}

struct Corners
{
    Vector3f c[4]; // top-left, top-right, bottom-right, bottom-left, in eye space
};

// What one draw shares: the eye matrix, camera velocity, size limit, plane axes and stretch settings.
struct QuadBuilder
{
    Matrix4x4f m;
    Vector3f cameraVelocity;
    // The limit is linear in depth: a perspective camera sets only k1, an orthographic one only
    // k2.
    float k1 = 0.0F, k2 = 0.0F;
    Vector3f axisA, axisB;
    float cameraVelocityScale = 0.0F, velocityScale = 0.0F, lengthScale = 0.0F;
    bool rotated = false; // once a rotated particle was met, later ones of the draw take the rotated path

    float Limit(float size, float depth) const { return std::min(size, k1 * depth + k2); }

    // Sets k so that v * k is the stretch: velocityScale times the velocity, plus lengthScale
    // particle sizes along it. Size 0.5, lengthScale 2, velocityScale 0 and speed 4 give k = 0.25,
    // a stretch of length 1. Close to standstill there is no direction to stretch along, so k is 0
    // and the division is avoided.
    Vector3f StretchVelocity(const Particle& p, float& k) const
    {
        const Vector3f v = p.velocity - cameraVelocity * cameraVelocityScale;
        const float sqr = SqrMagnitude(v);
        k = sqr > 0.00001F ? velocityScale + lengthScale * p.size / std::sqrt(sqr) : 0.0F;
        return v;
    }

    void Billboard(const Particle& p, Corners& out)
    {
        const Vector3f e = m.MultiplyPoint3(p.position);
        const float h = Limit(p.size, e.z) * 0.5F;
        if (p.rotation != 0.0F)
            rotated = true;
        // Until a rotation is met, the sine and cosine are saved. For an angle of 0 the lower path
        // gives the same corners, since c = h and n = 0.
        if (!rotated)
        {
            out.c[0] = Vector3f(e.x - h, e.y + h, e.z);
            out.c[1] = Vector3f(e.x + h, e.y + h, e.z);
            out.c[2] = Vector3f(e.x + h, e.y - h, e.z);
            out.c[3] = Vector3f(e.x - h, e.y - h, e.z);
            return;
        }
        // The angle turns the quad clockwise on screen: at 90 degrees c is 0 and n is h, and the
        // top-left corner lands at the top right.
        const float c = h * std::cos(p.rotation);
        const float n = h * std::sin(p.rotation);
        out.c[0] = Vector3f(e.x - c + n, e.y + c + n, e.z);
        out.c[1] = Vector3f(e.x + c + n, e.y + c - n, e.z);
        out.c[2] = Vector3f(e.x + c - n, e.y - c - n, e.z);
        out.c[3] = Vector3f(e.x - c - n, e.y - c + n, e.z);
    }

    void Planar(const Particle& p, Corners& out)
    {
        const Vector3f e = m.MultiplyPoint3(p.position);
        if (p.rotation != 0.0F)
            rotated = true;
        const Vector3f& P = p.position;
        if (!rotated)
        {
            // The limit is taken half a diagonal farther from the eye, which loosens it in
            // perspective: with k1 = -0.3, depth -10 and size 2 it is about 3.42 instead of 3.
            const float h = Limit(p.size, e.z - kHalfSqrt2 * p.size) * 0.5F;
            const Vector3f a = axisA * h, b = axisB * h;
            out.c[0] = m.MultiplyPoint3(P - a + b);
            out.c[1] = m.MultiplyPoint3(P + a + b);
            out.c[2] = m.MultiplyPoint3(P + a - b);
            out.c[3] = m.MultiplyPoint3(P - a - b);
            return;
        }
        const float h = Limit(p.size, e.z) * 0.5F;
        const float c = std::cos(p.rotation), n = std::sin(p.rotation);
        out.c[0] = m.MultiplyPoint3(P + (axisA * c + axisB * n) * h);
        out.c[1] = m.MultiplyPoint3(P + (axisB * c - axisA * n) * h);
        out.c[2] = m.MultiplyPoint3(P - (axisA * c + axisB * n) * h);
        out.c[3] = m.MultiplyPoint3(P + (axisA * n - axisB * c) * h);
    }

    void Stretched(const Particle& p, Corners& out) const
    {
        float k;
        const Vector3f v = StretchVelocity(p, k);
        const Vector3f e = m.MultiplyPoint3(p.position);
        // The tail trails behind the particle, and its depth sets the size limit. Corners 0 and 3
        // sit at the particle and 1 and 2 at the tail, so the texture's left edge is at the head.
        const Vector3f t = m.MultiplyPoint3(p.position - v * k);
        const float h = Limit(p.size, t.z) * 0.5F;
        const Vector2f side = CameraFacingOffset(e, e - t, h);
        out.c[0] = Vector3f(e.x + side.x, e.y + side.y, e.z);
        out.c[1] = Vector3f(t.x + side.x, t.y + side.y, t.z);
        out.c[2] = Vector3f(t.x - side.x, t.y - side.y, t.z);
        out.c[3] = Vector3f(e.x - side.x, e.y - side.y, e.z);
    }

    void ForwardStretched(const Particle& p, Corners& out) const
    {
        float k;
        const Vector3f v = StretchVelocity(p, k);
        const Vector3f e = m.MultiplyPoint3(p.position);
        // Here the quad reaches ahead of the particle, and the far end's depth sets the size
        // limit.
        const Vector3f q = m.MultiplyPoint3(p.position + v * k);
        const float h = Limit(p.size, q.z) * 0.5F;
        float dx = q.x - e.x, dy = q.y - e.y;
        // Motion straight along the view has no direction on screen; the x axis stands in, which
        // avoids dividing by zero and keeps the quad's width.
        if (dx * dx + dy * dy < 0.00001F)
        {
            dx = 1.0F;
            dy = 0.0F;
        }
        // The direction is turned a quarter and scaled to half the width: (3, 4) with h = 1 gives
        // the offset (-0.8, 0.6), of length 1.
        const float scale = h / std::sqrt(dx * dx + dy * dy);
        const float px = -dy * scale, py = dx * scale;
        out.c[0] = Vector3f(e.x + px, e.y + py, e.z);
        out.c[1] = Vector3f(q.x + px, q.y + py, q.z);
        out.c[2] = Vector3f(q.x - px, q.y - py, q.z);
        out.c[3] = Vector3f(e.x - px, e.y - py, e.z);
    }
};

bool IsKnownMode(int mode) { return mode >= kParticleBillboard && mode <= kParticleVerticalBillboard; }
} // namespace

ParticleRenderer::ParticleRenderer(BaseAllocator* allocator, ObjectCreationMode mode)
    : Renderer(kRendererParticle, allocator, mode)
{
    // Hidden until UpdateRenderer finds particles to draw.
    SetVisible(false);
}

void ParticleRenderer::Reset()
{
    Super::Reset();
    m_CameraVelocityScale = 0.0F;
    m_StretchParticles = kParticleBillboard;
    m_LengthScale = 2.0F;
    m_VelocityScale = 0.0F;
    m_MaxParticleSize = 0.25F;
    m_UVAnimation = UVAnimation();
}

void ParticleRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // The frame table is derived from the tile counts, so it is rebuilt once they are loaded.
    RecalculateUVFrames();
}

void ParticleRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // The negated comparison also turns a value that is not a number into 0.
    if (!(m_MaxParticleSize > 0.0F))
        m_MaxParticleSize = 0.0F;
    if (m_UVAnimation.xTile <= 1)
        m_UVAnimation.xTile = 1;
    if (m_UVAnimation.yTile <= 1)
        m_UVAnimation.yTile = 1;
    if (!(m_UVAnimation.cycles > 0.0F))
        m_UVAnimation.cycles = 0.0F;
}

void ParticleRenderer::UpdateRenderer()
{
    if (ParticleEmitter* emitter = QueryComponent<ParticleEmitter>())
    {
        const bool hasParticles = emitter->GetParticleCount() > 0;
        SetVisible(hasParticles);
        // Particles move without the transform changing, so the bounds have to be declared stale
        // here.
        if (hasParticles)
            BoundsChanged();
    }
    else
        SetDirty(false);
    Super::UpdateRenderer();
}

// ---- Sprite-sheet frames.

void ParticleRenderer::RecalculateUVFrames()
{
    UVAnimation& uv = m_UVAnimation;
    uv.xTile = std::max(uv.xTile, 1);
    uv.yTile = std::max(uv.yTile, 1);
    m_UVFrames.clear();
    // The product is made in 64 bits, as two large tile counts could overflow an int. A single
    // tile leaves the table empty, and Render then uses the whole texture.
    const long long count = static_cast<long long>(uv.xTile) * uv.yTile;
    // A table of more frames than a particle's life can show is of no use; the cap keeps a bad file
    // from asking for gigabytes.
    if (count <= 1 || count > (1 << 20))
        return;
    const float w = 1.0F / static_cast<float>(uv.xTile);
    const float h = 1.0F / static_cast<float>(uv.yTile);
    m_UVFrames.resize(static_cast<size_t>(count));
    for (int i = 0; i < static_cast<int>(count); ++i)
    {
        const int row = i / uv.xTile;
        const int column = i - row * uv.xTile;
        // Frames run left to right from the top row down, while v grows upward. With 4 by 2 tiles,
        // frame 5 is row 1, column 1, and its rectangle starts at (0.25, 0).
        m_UVFrames[static_cast<size_t>(i)] =
            Rectf(static_cast<float>(column) * w, 1.0F - h - static_cast<float>(row) * h, w, h);
    }
}

void ParticleRenderer::SetUVAnimationXTile(int tiles)
{
    // Clamping before the comparison makes a request for 0 tiles a no-op when there is one
    // already, so a table set by SetUVFrames survives it.
    tiles = std::max(tiles, 1);
    if (tiles == m_UVAnimation.xTile)
        return;
    m_UVAnimation.xTile = tiles;
    RecalculateUVFrames();
}

void ParticleRenderer::SetUVAnimationYTile(int tiles)
{
    tiles = std::max(tiles, 1);
    if (tiles == m_UVAnimation.yTile)
        return;
    m_UVAnimation.yTile = tiles;
    RecalculateUVFrames();
}

void ParticleRenderer::SetUVAnimationCycles(float cycles)
{
    // The cycles do not shape the table; Render reads them directly, so nothing is rebuilt.
    m_UVAnimation.cycles = cycles > 0.0F ? cycles : 0.0F;
}

void ParticleRenderer::SetUVFrames(const Rectf* frames, int count)
{
    // Frames given here replace the computed ones until a tile count changes or the object is
    // loaded again. A count of 0 or less leaves the table empty.
    m_UVFrames.clear();
    if (count <= 0 || static_cast<size_t>(count) > std::numeric_limits<size_t>::max() / sizeof(Rectf))
        return;
    m_UVFrames.assign(frames, frames + count);
}

// ---- Drawing.

void ParticleRenderer::Render(int, const ShaderChannelBinding& channels)
{
    ParticleEmitter* emitter = QueryComponent<ParticleEmitter>();
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (emitter == nullptr || emitter->GetParticleCount() == 0 || camera == nullptr)
        return;
    // Modes outside 0-5 have no quad shape: such a system draws nothing.
    if (!IsKnownMode(m_StretchParticles))
        return;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO* vbo = device.GetDynamicVBO();
    if (vbo == nullptr)
        return;
    ParticleArray& particles = emitter->GetParticles();
    Transform* transform = GetTransformPtr();
    // Without a transform there is no local space to convert from, so the positions are taken as
    // world positions.
    const bool world = emitter->GetInfo().useWorldSpace || transform == nullptr;

    QuadBuilder quads;
    const int mode = m_StretchParticles;
    if (mode == kParticleHorizontalBillboard)
    {
        quads.axisA = Vector3f(1, 0, 0);
        quads.axisB = Vector3f(0, 0, 1);
    }
    else if (mode == kParticleVerticalBillboard)
    {
        quads.axisB = Vector3f(0, 1, 0);
        Transform* cameraTransform = camera->GetTransformPtr();
        const Vector3f forward =
            cameraTransform != nullptr ? RotateVectorByQuat(cameraTransform->GetRotation(), Vector3f(0, 0, 1))
                                       : Vector3f(0, 0, 1);
        // The quad stays upright and turns about the y axis only: a camera looking along z gives
        // the axis (1, 0, 0).
        quads.axisA = NormalizeSafe(Cross(quads.axisB, forward));
    }
    if (world)
    {
        quads.m = device.GetViewMatrix();
        quads.cameraVelocity = camera->GetVelocity();
    }
    else
    {
        quads.m = device.GetViewMatrix() * transform->GetLocalToWorldMatrixNoScale();
        // The camera velocity is brought into the particles' own space, because StretchVelocity
        // subtracts it from their velocities before the matrix is applied.
        quads.cameraVelocity = transform->InverseTransformDirection(camera->GetVelocity());
    }
    const Rectf rect = camera->GetScreenViewportRect();
    const float farPlane = camera->GetFar();
    const Vector3f left = camera->ScreenToWorldPoint(Vector3f(rect.x, rect.y, farPlane));
    const Vector3f right = camera->ScreenToWorldPoint(Vector3f(rect.x + rect.width, rect.y, farPlane));
    // The width of the view at the far plane, measured between two corners of the viewport.
    const float viewWidth = Magnitude(right - left);
    if (camera->GetOrthographic())
        quads.k2 = viewWidth * m_MaxParticleSize;
    else
        quads.k1 = -(viewWidth * m_MaxParticleSize) / farPlane;
    quads.cameraVelocityScale = m_CameraVelocityScale;
    quads.velocityScale = m_VelocityScale;
    quads.lengthScale = m_LengthScale;

    if (mode == kParticleSortedBillboard)
        SortBackToFront(particles, quads.m);

    const size_t frameCount = m_UVFrames.size();
    // Frames over a life, kept inside the int range whatever the stored cycles.
    const float cycledFrames = static_cast<float>(frameCount) * m_UVAnimation.cycles;
    const float totalFrames = cycledFrames > 0.0F ? std::min(std::floor(cycledFrames), 1e9F) : 0.0F;

    const uint32_t count = static_cast<uint32_t>(particles.size());
    void* vertices = nullptr;
    void* indices = nullptr;
    // No device state has been changed yet, so a failed request can simply return.
    if (!vbo->AcquireChunk(kParticleChannels, count * 4, 0, kDynamicVBOQuads, &vertices, &indices))
        return;
    const bool swizzle = GetGraphicsCaps().swizzleVertexColors;
    ParticleVertex* out = static_cast<ParticleVertex*>(vertices);
    const Vector3f normal(0, 0, 1);
    for (const Particle& p : particles)
    {
        Corners corners;
        switch (mode)
        {
        case kParticleForwardStretch: quads.ForwardStretched(p, corners); break;
        case kParticleStretched: quads.Stretched(p, corners); break;
        case kParticleHorizontalBillboard:
        case kParticleVerticalBillboard: quads.Planar(p, corners); break;
        default: quads.Billboard(p, corners); break;
        }
        Rectf uv(0, 0, 1, 1);
        if (frameCount > 0)
        {
            float f = p.startEnergy != 0.0F ? p.energy / p.startEnergy : 1.0F;
            // A new particle holds slightly more energy than startEnergy; the clamp keeps 1 - f
            // from going negative before the unsigned conversion.
            f = f > 0.0F ? std::min(f, 1.0F) : 0.0F;
            // With 8 frames and 2 cycles there are 16 steps over a life: at a quarter of the
            // energy left, step 12 shows frame 4. The remainder also keeps step 16, at the very
            // end, inside the table.
            const unsigned frame = static_cast<unsigned>(totalFrames * (1.0F - f));
            uv = m_UVFrames[frame % frameCount];
        }
        const float uLeft = uv.x, uRight = uv.x + uv.width, vBottom = uv.y, vTop = uv.y + uv.height;
        ColorRGBA32 color = p.color;
        // Only the copy is swapped, so the particle keeps its colour order for the next step and
        // draw.
        if (swizzle)
            std::swap(color.r, color.b);
        out[0] = ParticleVertex{corners.c[0], normal, color, uLeft, vTop};
        out[1] = ParticleVertex{corners.c[1], normal, color, uRight, vTop};
        out[2] = ParticleVertex{corners.c[2], normal, color, uRight, vBottom};
        out[3] = ParticleVertex{corners.c[3], normal, color, uLeft, vBottom};
        out += 4;
    }
    vbo->CommitChunk(count * 4, 0);
    const Matrix4x4f savedView = device.GetViewMatrix();
    // The corners are in eye space already and must not go through the view matrix again; it is
    // put back after the draw for whatever is drawn next.
    device.SetViewMatrix(Matrix4x4f());
    // Each quad counts as two triangles.
    vbo->DrawChunk(channels, count * 2);
    device.SetViewMatrix(savedView);
}

// ---- Bounds.

bool ParticleRenderer::GetSimulationBounds(ParticleEmitter& emitter, MinMaxAABB& out) const
{
    const ParticleSystemInfo& info = emitter.GetInfo();
    out = info.aabb;
    if (m_StretchParticles == kParticleStretched)
    {
        for (const Particle& p : emitter.GetParticles())
        {
            const float sqr = SqrMagnitude(p.velocity);
            if (sqr > 0.00001F)
            {
                const float length = std::sqrt(sqr);
                // Adds the end of the tail that Stretched draws, without the camera's share,
                // because the bounds are not tied to one camera.
                out.Encapsulate(p.position - p.velocity * (m_VelocityScale + m_LengthScale * p.size / length));
            }
        }
    }
    if (!out.IsNonEmpty())
        return false;
    // Half a diagonal covers a quad of the largest size at any angle: a grown size of 0.8 pads
    // each side by about 0.57.
    const float pad = info.grownMaxSize * kHalfSqrt2;
    out.m_Min -= Vector3f(pad, pad, pad);
    out.m_Max += Vector3f(pad, pad, pad);
    return true;
}

// The simulation box in world space (world) or in the transform's space: carried by the transform's
// rotation and position when the particles live in the other space.
void ParticleRenderer::GetBounds(AABB& out, bool world)
{
    ParticleEmitter* emitter = QueryComponent<ParticleEmitter>();
    MinMaxAABB box;
    if (emitter == nullptr || !GetSimulationBounds(*emitter, box))
    {
        // With no emitter or no particles there is nothing to enclose, and the zero box is given
        // rather than an inverted one.
        out = AABB::zero;
        return;
    }
    const AABB simulation(box);
    Transform* transform = GetTransformPtr();
    if (emitter->GetInfo().useWorldSpace == world || transform == nullptr)
    {
        out = simulation;
        return;
    }
    Vector3f position;
    Quaternionf rotation;
    // Only position and rotation are used, matching the matrix without scale that Render applies
    // to local particles.
    transform->GetPositionAndRotation(position, rotation);
    if (world)
        TransformAABB(simulation, position, rotation, out);
    else
        InverseTransformAABB(simulation, position, rotation, out);
}

void ParticleRenderer::GetWorldAABB(AABB& out) { GetBounds(out, true); }

void ParticleRenderer::GetLocalAABB(AABB& out) { GetBounds(out, false); }
