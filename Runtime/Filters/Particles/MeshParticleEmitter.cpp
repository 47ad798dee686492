// MeshParticleEmitter: vertex and triangle sources (random, systematic, strip and list triangles),
// the source transforms, and the mesh filter's hand-over.
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Particles/ParticleRandomGenerators.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>

// Emits particles from the first submesh of a mesh, at its vertices in random or sequential order
// or at random points on its triangles. SetupParticles checks the mesh and picks one source before
// its loop, so every refusal happens before a particle is touched and the loop can index without
// checks. Each point is then scaled, rotated and moved onto the emitter's path, with an optional
// push along the normal. The position in the sequential order is kept in the object from one call
// to the next.
IMPLEMENT_CLASS_HAS_INIT(MeshParticleEmitter)
IMPLEMENT_OBJECT_SERIALIZE(MeshParticleEmitter)

namespace
{
// Redraws of a strip position whose forward scan found no triangle before the scan wraps to the
// strip's start instead (it always finds one then: usable triangles were counted first).
const int kStripRedraws = 8;

// What one emission call works from.
struct MeshSource
{
    // Points into the mesh, as do the normals and indices, so a MeshSource is good only while the
    // mesh's arrays stay unchanged.
    const std::vector<Vector3f>* vertices;
    const std::vector<Vector3f>* normals; // null without normals
    const UInt16* indices;
    int indexCount;
    Matrix3x3f scale;  // S
    Matrix3x3f normal; // inverse transpose of R x S
};

// Takes the index that ends a triangle, so i must be at least 2. In the strip 0 1 2 2 3 4 the
// triangles ending at 3 and 4 repeat a corner and have no area, while those ending at 2 and 5 are
// usable.
bool IsDegenerate(const UInt16* idx, int i) { return idx[i - 2] == idx[i - 1] || idx[i - 1] == idx[i] || idx[i - 2] == idx[i]; }

// The index ending the first usable strip triangle at or after i, or -1.
int ScanStrip(const MeshSource& src, int i)
{
    for (; i < src.indexCount; ++i)
        if (!IsDegenerate(src.indices, i))
            return i;
    return -1;
}
} // namespace

MeshParticleEmitter::MeshParticleEmitter(BaseAllocator* allocator, ObjectCreationMode mode)
    : ParticleEmitter(allocator, mode)
{
}

void MeshParticleEmitter::InitializeClass()
{
    // Lets a MeshFilter read and replace the mesh of this component through two callbacks, without
    // depending on this class.
    MeshFilterReceiver receiver;
    receiver.classID = ClassID(MeshParticleEmitter);
    receiver.getMesh = [](Talmar::Component& c) { return static_cast<MeshParticleEmitter&>(c).GetMesh(); };
    receiver.setMesh = [](Talmar::Component& c, PPtr<Mesh> mesh) { static_cast<MeshParticleEmitter&>(c).SetMesh(mesh); };
    MeshFilter::RegisterReceiver(receiver);
}

void MeshParticleEmitter::Reset()
{
    Super::Reset();
    m_InterpolateTriangles = false;
    m_Systematic = false;
    m_MinNormalVelocity = 0.0F;
    m_MaxNormalVelocity = 0.0F;
}

bool MeshParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& velocity,
                                         const Matrix3x3f& rotation, int firstIndex)
{
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0 || mesh->GetSubMeshFast(0).indexCount == 0)
        return false;
    if (!mesh->GetUse16BitIndices())
    {
        ErrorString("Mesh particle emitter requires 16 bit index buffers. Please use a mesh with fewer vertices.");
        return false;
    }
    const SubMesh& sub = mesh->GetSubMeshFast(0);
    const std::vector<UInt8>& buffer = mesh->GetIndexBuffer();
    // Indices take 2 bytes each: firstByte 12 with 6 indices needs a buffer of at least 24 bytes.
    if (static_cast<size_t>(sub.firstByte) + static_cast<size_t>(sub.indexCount) * 2 > buffer.size())
        return false;
    const int vertexCount = mesh->GetVertexCount();
    MeshSource src;
    src.vertices = &mesh->GetVertices();
    // Normals are used only when there is exactly one per vertex, so that a vertex index is valid
    // for both arrays.
    src.normals = mesh->GetNormals().size() == static_cast<size_t>(vertexCount) ? &mesh->GetNormals() : nullptr;
    src.indices = reinterpret_cast<const UInt16*>(buffer.data() + sub.firstByte);
    src.indexCount = static_cast<int>(sub.indexCount);
    // One pass over the indices here lets the triangle code below use any corner without a range
    // check. The vertex sources are refused on a bad index too.
    for (int i = 0; i < src.indexCount; ++i)
        if (src.indices[i] >= vertexCount)
            return false;
    Matrix4x4f scale4;
    Transform* transform = GetTransformPtr();
    if (transform != nullptr)
        transform->CalculateScaleMatrixIfScaled(scale4);
    src.scale = Matrix3x3f(scale4);
    // Normals need the inverse transpose to stay perpendicular under uneven scale: scaling by (2,
    // 1, 1) turns (1, 1, 0) into the direction (0.5, 1, 0). The rotation is already included, so
    // normals are not rotated again later.
    src.normal = rotation * src.scale;
    src.normal.InvertTranspose();

    TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0F;
    Rand& rand = GetMeshEmitterRand();

    enum Source
    {
        kRandomVertex,
        kSystematicVertex,
        kStripTriangle,
        kListTriangle
    } source;
    int listTriangles = 0;
    if (m_Systematic)
    {
        source = kSystematicVertex;
        if (vertexCount == 0)
            return false;
        // The index survives from earlier calls and may lie beyond a mesh that has since become
        // smaller; it then starts over.
        if (m_VertexIndex >= vertexCount || m_VertexIndex < 0)
            m_VertexIndex = 0;
    }
    else if (m_InterpolateTriangles)
    {
        if (sub.isTriStrip)
        {
            source = kStripTriangle;
            // Proves that a usable triangle exists, without which the redraw loop below would not
            // end. It also refuses strips with fewer than three indices.
            if (ScanStrip(src, 2) < 0)
                return false;
        }
        else
        {
            source = kListTriangle;
            // Leftover indices are dropped: 8 indices give 2 triangles.
            listTriangles = src.indexCount / 3;
            if (listTriangles == 0)
                return false;
        }
    }
    else
    {
        source = kRandomVertex;
        if (vertexCount == 0)
            return false;
    }

    const std::vector<Vector3f>& vertices = *src.vertices;
    for (size_t k = static_cast<size_t>(firstIndex); k < particles.size(); ++k)
    {
        Particle& p = particles[k];
        Vector3f point, normal;
        if (source == kRandomVertex || source == kSystematicVertex)
        {
            int vertex;
            if (source == kRandomVertex)
                vertex = RangedRandomInt(rand, 0, vertexCount);
            else
            {
                vertex = m_VertexIndex;
                // Steps through the vertices and wraps, so three vertices give 0, 1, 2, 0, and the
                // next call goes on where this one stopped.
                m_VertexIndex = m_VertexIndex + 1 >= vertexCount ? 0 : m_VertexIndex + 1;
            }
            InitParticleEnergy(rand, p, deltaTime);
            point = vertices[static_cast<size_t>(vertex)];
            normal = src.normals != nullptr ? (*src.normals)[static_cast<size_t>(vertex)] : Vector3f::zero;
        }
        else
        {
            // The energy is drawn before the triangle, whereas a random vertex is drawn before the
            // energy. With a shared generator this order is part of the result.
            InitParticleEnergy(rand, p, deltaTime);
            UInt16 corner[3];
            if (source == kStripTriangle)
            {
                int end = RangedRandomInt(rand, 2, src.indexCount);
                if (IsDegenerate(src.indices, end))
                {
                    end = -1;
                    // A scan fails when only degenerate triangles follow its start. Attempts 0 to
                    // 7 scan from fresh random positions and attempt 8 from index 2, which must
                    // succeed after the earlier check.
                    for (int attempt = 0; end < 0; ++attempt)
                        end = ScanStrip(src, attempt < kStripRedraws ? RangedRandomInt(rand, 2, src.indexCount) : 2);
                }
                // end names the last corner, so end = 5 copies the indices at 3, 4 and 5.
                std::memcpy(corner, src.indices + end - 2, sizeof(corner));
            }
            else
                std::memcpy(corner, src.indices + 3 * RangedRandomInt(rand, 0, listTriangles), sizeof(corner));
            // The same three weights blend the corners' positions and normals, so the normal
            // belongs to the chosen point.
            const Vector3f b = RandomBarycentricCoordinate(rand);
            point = vertices[corner[0]] * b.x + vertices[corner[1]] * b.y + vertices[corner[2]] * b.z;
            if (src.normals != nullptr)
            {
                const std::vector<Vector3f>& n = *src.normals;
                normal = n[corner[0]] * b.x + n[corner[1]] * b.y + n[corner[2]] * b.z;
            }
            else
                normal = Vector3f::zero;
        }
        const Vector3f path = DrawPathPosition(rand, velocity, deltaTime);
        const Vector3f offset = src.scale.MultiplyVector3(point);
        // Blending and scaling change a normal's length, so it is normalised for the speed below
        // to be the actual push.
        const Vector3f n = NormalizeSafe(src.normal.MultiplyVector3(normal));
        // The offset has been scaled and is rotated only now; the translation comes from the path
        // position.
        p.position = path + rotation.MultiplyVector3(offset);
        // The speed along the normal is drawn per particle between the two limits and added to the
        // velocity passed in.
        const Vector3f v = velocity + n * RangedRandom(rand, m_MinNormalVelocity, m_MaxNormalVelocity);
        FinishParticle(rand, p, v, rotation);
        m_PrivateInfo.aabb.Encapsulate(p.position);
    }
    return true;
}
