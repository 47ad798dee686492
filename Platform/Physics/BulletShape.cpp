// A kit shape over Bullet: the primitive, its pose in the actor, its filtering and material data.
#include "Platform/Physics/BulletShape.h"

#include "Platform/Physics/BulletActor.h"
#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/BulletConvexMesh.h"
#include "Platform/Physics/BulletHeightField.h"
#include "Platform/Physics/BulletScene.h"
#include "Platform/Physics/BulletTriangleMesh.h"
#include "Platform/Physics/BulletWheel.h"
#include "Platform/Physics/NxConvexMesh.h"
#include "Platform/Physics/NxTriangleMesh.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The point of the triangle closest to p.
Vector3f ClosestPointOnTriangle(const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    // The corners are tried first, then the edges, then the face, and each test counts on the
    // earlier ones having failed, so their order matters. With a (0,0,0), b (4,0,0), c (0,4,0) and
    // p (1,1,3): d1 = d2 = 4, d3 = d6 = -12, d4 = d5 = 4, so vb = vc = 64 and va = 128. The
    // weights of b and c are then 64 / 256 = 0.25 each, and the answer is (1,1,0).
    const Vector3f ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0.0F && d2 <= 0.0F)
        return a;
    const Vector3f bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0.0F && d4 <= d3)
        return b;
    // vc, vb and va are the unscaled weights of c, b and a. One that is not positive puts p
    // outside the opposite edge, and the signs of d1 and d3 keep the foot between the edge's ends.
    // In the triangle above, p (1,-2,0) gives vc = -128 and the fraction 4 / (4 + 12) = 0.25 along
    // ab.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0F && d1 >= 0.0F && d3 <= 0.0F)
        return a + ab * (d1 / (d1 - d3));
    const Vector3f cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0.0F && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0F && d2 >= 0.0F && d6 <= 0.0F)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0F && (d4 - d3) >= 0.0F && (d5 - d6) >= 0.0F)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = 1.0F / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// Whether a sphere (centre in the mesh's frame) meets the triangles, or for a solid hull lies inside it.
bool SphereMeetsTriangles(const CookedMeshData& mesh, const Vector3f& centre, float radius, bool solid)
{
    const std::vector<Vector3f>& p = mesh.points;
    const std::vector<NxU32>& t = mesh.triangles;
    // Squared distances avoid a root, and a sphere that just touches a triangle counts as meeting
    // it. Indices left over after the last full triple are ignored.
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        if (SqrMagnitude(ClosestPointOnTriangle(centre, p[t[i]], p[t[i + 1]], p[t[i + 2]]) - centre) <= radius * radius)
            return true;
    // An open mesh is only a surface: a sphere between its triangles that reaches none of them
    // does not meet it.
    if (!solid || p.empty())
        return false;
    // Inside the hull: on the inner side of every face, as the hull's middle is.
    Vector3f middle(0, 0, 0);
    // The mean of a convex hull's points lies within the hull, so it tells the inner side of each
    // face whichever way the triangles are wound.
    for (const Vector3f& point : p)
        middle += point;
    middle /= (float)p.size();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
    {
        const Vector3f normal = Cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
        // The product is negative only when the centre and the middle lie on opposite sides of the
        // face. A triangle without area gives zero and excludes nothing.
        if (Dot(centre - p[t[i]], normal) * Dot(middle - p[t[i]], normal) < 0.0F)
            return false;
    }
    return true;
}
} // namespace

// The description's type chooses the casts below, so it must match the description's real class,
// and a height field, hull or mesh must come with its data, which is used without a null test.
BulletShape::BulletShape(BulletActor& actor, const NxShapeDesc& desc)
    : m_Actor(actor), m_Type(desc.type), m_LocalPose(desc.localPose), m_Flags(desc.shapeFlags), m_Group(desc.group),
      m_MaterialIndex(desc.materialIndex), m_Density(desc.density),
      m_CCDSkeleton(desc.ccdSkeleton)
{
    userData = desc.userData;
    switch (desc.type)
    {
    case NX_SHAPE_BOX: m_Dimensions = static_cast<const NxBoxShapeDesc&>(desc).dimensions; break;
    case NX_SHAPE_SPHERE: m_Radius = static_cast<const NxSphereShapeDesc&>(desc).radius; break;
    case NX_SHAPE_CAPSULE:
        m_Radius = static_cast<const NxCapsuleShapeDesc&>(desc).radius;
        m_Height = static_cast<const NxCapsuleShapeDesc&>(desc).height;
        break;
    case NX_SHAPE_HEIGHTFIELD:
    {
        const NxHeightFieldShapeDesc& field = static_cast<const NxHeightFieldShapeDesc&>(desc);
        m_HeightField = static_cast<BulletHeightField*>(field.heightField);
        m_HeightFieldScale = Vector3f(field.rowScale, field.heightScale, field.columnScale);
        // The field is told of the shape here, and the destructor takes it back. The references to
        // hulls and meshes are paired the same way.
        m_HeightField->AddShape(*this);
        break;
    }
    case NX_SHAPE_CONVEX:
        m_ConvexMesh = static_cast<BulletConvexMesh*>(static_cast<const NxConvexShapeDesc&>(desc).meshData);
        m_MeshFlags = static_cast<const NxConvexShapeDesc&>(desc).meshFlags;
        m_ConvexMesh->AddReference();
        break;
    case NX_SHAPE_MESH:
        m_TriangleMesh = static_cast<BulletTriangleMesh*>(static_cast<const NxTriangleMeshShapeDesc&>(desc).meshData);
        m_MeshFlags = static_cast<const NxTriangleMeshShapeDesc&>(desc).meshFlags;
        m_TriangleMesh->AddReference();
        break;
    case NX_SHAPE_WHEEL:
    {
        const NxWheelShapeDesc& wheel = static_cast<const NxWheelShapeDesc&>(desc);
        m_Radius = wheel.radius;
        // The shape owns the wheel, while the scene only gets a reference to it as an action that
        // runs in every step.
        m_Wheel = std::make_unique<BulletWheel>(*this, wheel);
        m_Actor.GetBulletScene().AddAction(*m_Wheel);
        break;
    }
    default: break;
    }
    // This has to come last: it reads the dimensions, mesh or field set above, and hands the actor
    // its first child shape.
    RebuildCollisionShape();
}

BulletShape::~BulletShape()
{
    if (m_HeightField != nullptr)
        m_HeightField->RemoveShape(*this);
    if (m_ConvexMesh != nullptr)
        m_ConvexMesh->RemoveReference();
    if (m_TriangleMesh != nullptr)
        m_TriangleMesh->RemoveReference();
    // The wheel is still alive here, since members are destroyed after this body; the scene must
    // let go of the action before that happens.
    if (m_Wheel)
        m_Actor.GetBulletScene().RemoveAction(*m_Wheel);
}

NxConvexMesh* BulletShape::getConvexMesh() const
{
    return m_ConvexMesh;
}

NxTriangleMesh* BulletShape::getTriangleMesh() const
{
    return m_TriangleMesh;
}

bool BulletShape::IsSweepable() const
{
    // A wheel is left out although its Bullet shape is a sphere. Triangle meshes and height fields
    // are not convex, which a convex sweep requires.
    return m_Type == NX_SHAPE_BOX || m_Type == NX_SHAPE_SPHERE || m_Type == NX_SHAPE_CAPSULE || m_Type == NX_SHAPE_CONVEX;
}

NxMat34 BulletShape::GetChildPose() const
{
    // Bullet puts the origin of a height field in the middle of its bounds, while the kit's lies
    // at the first row and column at height zero. The child pose makes up the difference; for the
    // other shapes it is the local pose.
    if (m_HeightField == nullptr)
        return m_LocalPose;
    const Vector3f& s = m_HeightFieldScale;
    const float middle = 0.5F * ((float)m_HeightField->GetMinimumHeight() + (float)m_HeightField->GetMaximumHeight());
    // There is one cell fewer than there are rows: 5 rows at scale 2 put the middle at 0.5 * 4 * 2
    // = 4. Heights from -10 to 30 at scale 0.5 put it at 10 * 0.5 = 5.
    const Vector3f centre(0.5F * (float)(m_HeightField->getNbRows() - 1) * s.x, middle * s.y,
                          0.5F * (float)(m_HeightField->getNbColumns() - 1) * s.z);
    return m_LocalPose * NxMat34(Matrix3x3f::identity, centre);
}

void BulletShape::HeightFieldChanged()
{
    // Bullet's terrain takes its least and greatest height when it is made, so changed heights
    // need a new one.
    RebuildCollisionShape();
}

void BulletShape::RebuildCollisionShape()
{
    std::unique_ptr<btCollisionShape> shape;
    switch (m_Type)
    {
    case NX_SHAPE_BOX: shape = std::make_unique<btBoxShape>(ToBullet(m_Dimensions)); break;
    case NX_SHAPE_SPHERE: shape = std::make_unique<btSphereShape>(m_Radius); break;
    case NX_SHAPE_HEIGHTFIELD:
    {
        // Bullet's x runs along the rows and its z along the columns; the flipped quad edges split
        // each cell along the diagonal from (row, column) to (row + 1, column + 1).
        const BulletHeightField& field = *m_HeightField;
        const float heightScale = m_HeightFieldScale.y;
        // The bounds are given in scaled heights: -10 to 30 at scale 0.5 becomes -5 to 15, whose
        // middle of 5 is the one GetChildPose uses. The two must stay in agreement or the terrain
        // shifts up or down. The 1 names y as the up axis.
        auto terrain = std::make_unique<btHeightfieldTerrainShape>(
            (int)field.getNbRows(), (int)field.getNbColumns(), field.GetBulletHeights(), heightScale,
            (float)field.GetMinimumHeight() * heightScale, (float)field.GetMaximumHeight() * heightScale, 1, true);
        // The y scaling stays 1 because the height scale was already passed to the constructor;
        // giving it here as well would apply it twice.
        terrain->setLocalScaling(btVector3(m_HeightFieldScale.x, 1.0F, m_HeightFieldScale.z));
        shape = std::move(terrain);
        break;
    }
    case NX_SHAPE_CONVEX:
    {
        const std::vector<Vector3f>& points = m_ConvexMesh->GetData().points;
        // Bullet copies the points, stepping by the size of a Vector3f from the first one's x, so
        // there must be at least one point.
        auto hull = std::make_unique<btConvexHullShape>(&points[0].x, (int)points.size(), (int)sizeof(Vector3f));
        // A hull's margin grows it outward, unlike a box's, so a value below Bullet's default of
        // 0.04 keeps the surface closer to the points.
        hull->setMargin(0.01F);
        shape = std::move(hull);
        break;
    }
    // Every shape on the mesh shares its tree; the scaled wrapper is this shape's own (unit scale).
    case NX_SHAPE_MESH:
        shape = std::make_unique<btScaledBvhTriangleMeshShape>(&m_TriangleMesh->GetBulletShape(), btVector3(1, 1, 1));
        break;
    // The wheel's own bounds and rays see a sphere of its radius; the scene never does.
    case NX_SHAPE_WHEEL: shape = std::make_unique<btSphereShape>(m_Radius); break;
    // The height is the length between the centres of the two end spheres, as Bullet also takes
    // it: radius 0.5 and height 1 make a capsule 2 tall.
    default: shape = std::make_unique<btCapsuleShape>(m_Radius, m_Height); break;
    }
    // A box's margin lies inside its half extents; a small box gets a margin it can hold.
    if (m_Type == NX_SHAPE_BOX)
    {
        // Half extents of 0.5, 0.5 and 0.02 give a margin of 0.01 instead of 0.04, which would be
        // thicker than the box itself.
        const float smallest = std::min(m_Dimensions.x, std::min(m_Dimensions.y, m_Dimensions.z));
        shape->setMargin(std::min(0.04F, smallest * 0.5F));
    }
    // This is the way back from a Bullet shape to its kit shape, so each rebuilt shape needs it
    // again.
    shape->setUserPointer(this);
    // The old shape stays alive until the end of this method, so the actor can still use its
    // pointer while it puts the new one in its place. On the constructor's call it is null.
    std::unique_ptr<btCollisionShape> old = std::move(m_CollisionShape);
    m_CollisionShape = std::move(shape);
    m_Actor.ReplaceChildShape(*this, old.get());
}

NxActor& BulletShape::getActor() const
{
    return m_Actor;
}

void BulletShape::setLocalPose(const NxMat34& pose)
{
    // A refused pose is reported and the shape stays where it was.
    if (!pose.IsFinite())
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxShape::setLocalPose: the pose is not finite");
        return;
    }
    m_LocalPose = pose;
    m_Actor.ChildPoseChanged(*this);
}

void BulletShape::setGlobalPose(const NxMat34& pose)
{
    if (!pose.IsFinite())
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxShape::setGlobalPose: the pose is not finite");
        return;
    }
    // The world pose is the actor's times the local one, so the local one is the actor's inverse
    // times the world one: an unrotated actor at x = 10 and a wanted x of 12 give a local x of 2.
    // The actor itself does not move.
    setLocalPose(m_Actor.getGlobalPose().InverseRigid() * pose);
}

NxMat34 BulletShape::getGlobalPose() const
{
    return m_Actor.getGlobalPose() * m_LocalPose;
}

void BulletShape::setMaterial(NxU16 materialIndex)
{
    m_MaterialIndex = materialIndex;
    // Contact pairs keep their combined friction and restitution from step to step; without this,
    // touching pairs would go on with the old material.
    m_Actor.GetBulletScene().MaterialChanged();
}

void BulletShape::setGroup(NxU16 group)
{
    // The scene's group matrix has 32 rows of 32 bits, so a higher group would have no place in
    // it.
    if (group >= 32)
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxShape::setGroup: groups are 0 to 31");
        return;
    }
    m_Group = group;
    // The new group is stored before the scene and the actor hear of it, so whatever they look up
    // anew sees it. The scene's next contact pass then looks at the pairs of sleeping bodies too.
    m_Actor.GetBulletScene().FilterChanged();
    m_Actor.MeetingsChanged();
}

void BulletShape::setFlag(NxShapeFlag flag, bool value)
{
    // The state before the change is kept so that only a shape really becoming or ceasing to be a
    // trigger wakes the actor; setting a flag to the value it already has does not.
    const bool wasTrigger = IsTrigger();
    m_Flags = value ? (m_Flags | flag) : (m_Flags & ~(NxU32)flag);
    m_Actor.GetBulletScene().FilterChanged();
    m_Actor.MeetingsChanged();
    if (wasTrigger != IsTrigger())
        m_Actor.Wake();
}

void BulletShape::getWorldBounds(Vector3f& minimum, Vector3f& maximum) const
{
    btVector3 low, high;
    // The child pose is used rather than getGlobalPose, because Bullet's height field lies about
    // its middle.
    m_CollisionShape->getAabb(ToBullet(m_Actor.getGlobalPose() * GetChildPose()), low, high);
    minimum = FromBullet(low);
    maximum = FromBullet(high);
}

void BulletShape::setDimensions(const Vector3f& halfExtents)
{
    // A shape of another kind ignores the call silently, while bad values are reported and leave
    // the box as it was. Zero is accepted and makes a flat box.
    if (m_Type != NX_SHAPE_BOX)
        return;
    if (!NxIsFinite(halfExtents) || halfExtents.x < 0.0F || halfExtents.y < 0.0F || halfExtents.z < 0.0F)
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxBoxShape::setDimensions: half extents must be finite and not negative");
        return;
    }
    m_Dimensions = halfExtents;
    RebuildCollisionShape();
}

void BulletShape::setRadius(NxReal radius)
{
    if (m_Type != NX_SHAPE_SPHERE && m_Type != NX_SHAPE_CAPSULE && m_Type != NX_SHAPE_WHEEL)
        return;
    // Unlike a box's half extents, a radius of zero is refused.
    if (!NxIsFinite(radius) || radius <= 0.0F)
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "setRadius: the radius must be finite and positive");
        return;
    }
    m_Radius = radius;
    // The wheel keeps a radius of its own, which has to change along with the shape's.
    if (m_Wheel)
        m_Wheel->radius = radius;
    RebuildCollisionShape();
}

void BulletShape::setHeight(NxReal height)
{
    if (m_Type != NX_SHAPE_CAPSULE)
        return;
    // A height of zero is accepted: the two end spheres then coincide and the capsule is a sphere.
    if (!NxIsFinite(height) || height < 0.0F)
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxCapsuleShape::setHeight: the height must be finite and not negative");
        return;
    }
    m_Height = height;
    RebuildCollisionShape();
}

NxReal BulletShape::GetVolume() const
{
    const float pi = 3.14159265358979F;
    switch (m_Type)
    {
    // The dimensions are half extents, hence the factor of 8.
    case NX_SHAPE_BOX: return 8.0F * m_Dimensions.x * m_Dimensions.y * m_Dimensions.z;
    case NX_SHAPE_SPHERE: return 4.0F / 3.0F * pi * m_Radius * m_Radius * m_Radius;
    // A cylinder and one whole sphere made of the two ends: radius 0.5 and height 1 give pi * 0.25
    // * (1 + 0.667), about 1.31.
    case NX_SHAPE_CAPSULE: return pi * m_Radius * m_Radius * (m_Height + 4.0F / 3.0F * m_Radius);
    case NX_SHAPE_CONVEX:
    {
        // The hull weighs as the box around it.
        Vector3f centre, h;
        HullBox(centre, h);
        return 8.0F * h.x * h.y * h.z;
    }
    // Meshes, height fields and wheels have no volume, so a density gives them no mass.
    default: return 0.0F;
    }
}

void BulletShape::HullBox(Vector3f& centre, Vector3f& halfExtents) const
{
    const std::vector<Vector3f>& points = m_ConvexMesh->GetData().points;
    // Starting from the first point rather than from zero keeps a hull away from the origin from
    // being stretched to it: x from 2 to 6 gives centre 4 and half extent 2. The hull must have a
    // point.
    Vector3f minimum = points[0], maximum = points[0];
    for (const Vector3f& p : points)
    {
        minimum = Vector3f(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z));
        maximum = Vector3f(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z));
    }
    centre = (minimum + maximum) * 0.5F;
    halfExtents = (maximum - minimum) * 0.5F;
}

Vector3f BulletShape::GetLocalInertia(NxReal mass) const
{
    switch (m_Type)
    {
    case NX_SHAPE_BOX:
    case NX_SHAPE_CONVEX:
    {
        // The moments are about the middle of the box, and a hull's centre is dropped here, so its
        // offset from the shape's origin is not part of the result.
        Vector3f centre, h = m_Dimensions;
        if (m_Type == NX_SHAPE_CONVEX)
            HullBox(centre, h);
        // With half extents, the usual twelfth of the mass becomes a third. Mass 12 and half
        // extents (1, 2, 3) give 4 * (4 + 9) = 52, 4 * (1 + 9) = 40 and 4 * (1 + 4) = 20.
        return Vector3f(mass / 3.0F * (h.y * h.y + h.z * h.z), mass / 3.0F * (h.x * h.x + h.z * h.z),
                        mass / 3.0F * (h.x * h.x + h.y * h.y));
    }
    case NX_SHAPE_SPHERE:
    {
        const float i = 0.4F * mass * m_Radius * m_Radius;
        return Vector3f(i, i, i);
    }
    case NX_SHAPE_CAPSULE:
    {
        // A cylinder along Y between two half spheres, sharing the mass by volume.
        const float r = m_Radius, h = m_Height;
        // Pi is left out of both volumes because only their ratio counts. Radius 1 and height 4/3
        // make both 4/3, so a mass of 2 is split 1 and 1, and the moment along the axis is 0.5 +
        // 0.4 = 0.9.
        const float cylinder = r * r * h, spheres = 4.0F / 3.0F * r * r * r;
        const float total = cylinder + spheres;
        const float mc = total > 0.0F ? mass * cylinder / total : 0.0F;
        const float ms = mass - mc;
        const float along = mc * r * r / 2.0F + ms * 0.4F * r * r;
        // The half spheres sit away from the middle, which adds the terms in h to their own
        // moment. At height zero those terms and the cylinder vanish, leaving the 0.4 m r r of a
        // sphere.
        const float across =
            mc * (h * h / 12.0F + r * r / 4.0F) + ms * (0.4F * r * r + h * h / 4.0F + 3.0F * h * r / 8.0F);
        return Vector3f(across, along, across);
    }
    default: return Vector3f(0, 0, 0);
    }
}

void BulletShape::FillTriangleHit(int triangleIndex, NxRaycastHit& hit) const
{
    // Only a triangle mesh has faces to name. For other shapes, and for the index -1 of a hit
    // without a triangle, the hit stays as it is.
    if (m_Type != NX_SHAPE_MESH || m_TriangleMesh == nullptr || triangleIndex < 0)
        return;
    const CookedMeshData& data = m_TriangleMesh->GetData();
    // Triangle n takes the indices 3n to 3n + 2. They are looked up in the cooked data, so
    // Bullet's triangles must be in the same order.
    const size_t first = static_cast<size_t>(triangleIndex) * 3;
    if (first + 2 >= data.triangles.size())
        return;
    Vector3f corner[3];
    for (size_t i = 0; i < 3; ++i)
    {
        const NxU32 index = data.triangles[first + i];
        if (index >= data.points.size())
            return;
        corner[i] = data.points[index];
    }
    // The mesh is unscaled in the shape's frame; barycentric weights do not change under the pose.
    const Vector3f p = getGlobalPose().InverseRigid().MultiplyPoint(hit.worldImpact);
    // This solves d = u e1 + v e2 by least squares, so an impact rounded slightly off the plane
    // still gets weights. With e1 (2,0,0), e2 (0,4,0) and d (1,1,0): u = 16 * 2 / 64 = 0.5 and v =
    // 4 * 4 / 64 = 0.25.
    const Vector3f e1 = corner[1] - corner[0], e2 = corner[2] - corner[0], d = p - corner[0];
    const float d11 = Dot(e1, e1), d12 = Dot(e1, e2), d22 = Dot(e2, e2);
    const float d1 = Dot(d, e1), d2 = Dot(d, e2);
    const float denominator = d11 * d22 - d12 * d12;
    hit.faceID = static_cast<NxU32>(triangleIndex);
    // A triangle without area has no unique weights; it keeps its face number and gets zeros.
    // Written this way round, the test catches NaN too.
    if (!(std::fabs(denominator) > 0.0F))
    {
        hit.u = hit.v = 0.0F;
        return;
    }
    hit.u = (d22 * d1 - d12 * d2) / denominator;
    hit.v = (d11 * d2 - d12 * d1) / denominator;
}

namespace
{
// The closest hit of a ray on one shape, with the triangle Bullet reports for a triangle mesh.
struct ClosestTriangleRay : btCollisionWorld::ClosestRayResultCallback
{
    using ClosestRayResultCallback::ClosestRayResultCallback;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // Bullet reports a hit only when it is no farther than the closest so far, so the last
        // index stored belongs to the closest hit. Convex shapes come without shape information
        // and give -1.
        triangleIndex = result.m_localShapeInfo != nullptr && result.m_localShapeInfo->m_shapePart >= 0
                            ? result.m_localShapeInfo->m_triangleIndex
                            : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int triangleIndex = -1;
};
} // namespace

namespace
{
// The entry of the ray o + t d (0 <= t <= reach) into the sphere of radius r at c; the origin
// inside or on it counts as inside (no entry).
bool EnterSphere(const Vector3f& o, const Vector3f& d, const Vector3f& c, float r, float reach, float& t)
{
    const Vector3f m = o - c;
    // These are the terms of a t t + 2 b t + k = 0. From (-5,0,0) along (1,0,0) into radius 2 at
    // the origin: b = -5, k = 21, the discriminant is 4 and t = 5 - 2 = 3. A ray heading away, or
    // one without direction, is turned away before the root.
    const float a = Dot(d, d), b = Dot(m, d), k = Dot(m, m) - r * r;
    if (k <= 0.0F || b >= 0.0F || !(a > 0.0F))
        return false;
    const float discriminant = b * b - a * k;
    if (discriminant < 0.0F)
        return false;
    // The smaller root is the entry, the larger the exit. It is written even when it lies beyond
    // the reach, so callers may use it only when the answer is true.
    t = (-b - std::sqrt(discriminant)) / a;
    return t >= 0.0F && t <= reach;
}

// The entry of the ray into the box of half extents h about the origin, and the outward normal of
// the face it enters by (a box flat along an axis is entered by that face).
bool EnterBox(const Vector3f& o, const Vector3f& d, const Vector3f& h, float reach, float& t, Vector3f& normal)
{
    // The ray is in the box while it is between all three pairs of faces: from the latest entry to
    // the earliest exit. From (-5,0.5,0) along x into half extents of 1, it enters at 4, leaves at
    // 6, and the normal is (-1,0,0).
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i)
    {
        // A ray parallel to these faces never crosses them: it misses if it runs outside them,
        // otherwise they set no limit. This also avoids dividing by zero.
        if (d[i] == 0.0F)
        {
            if (o[i] < -h[i] || o[i] > h[i])
                return false;
            continue;
        }
        float near = (-h[i] - o[i]) / d[i], far = (h[i] - o[i]) / d[i];
        if (near > far)
            std::swap(near, far);
        if (near > enter)
        {
            enter = near;
            axis = i;
        }
        leave = std::min(leave, far);
    }
    // No axis means a ray without direction, and a negative entry means that the origin is inside
    // the box or beyond it.
    if (axis < 0 || enter > leave || enter < 0.0F || enter > reach)
        return false;
    t = enter;
    normal = Vector3f(0, 0, 0);
    normal[axis] = d[axis] > 0.0F ? -1.0F : 1.0F;
    return true;
}
} // namespace

bool BulletShape::PrimitiveRaycast(const NxRay& ray, NxReal maxDist, NxRaycastHit& hit) const
{
    // An infinite distance is accepted; NaN and zero are not. The hit is written only on success.
    if (!IsPrimitive() || !NxIsFinite(ray.orig) || !NxIsFinite(ray.dir) || !(maxDist > 0.0F))
        return false;
    const NxMat34 pose = getGlobalPose();
    const NxMat34 inverse = pose.InverseRigid();
    // The pose is rigid, so lengths are kept and a t found in the shape's frame holds for the
    // world ray as well.
    const Vector3f o = inverse.MultiplyPoint(ray.orig), d = inverse.MultiplyVector(ray.dir);
    float t = 0.0F;
    Vector3f normal(0, 0, 0);
    switch (m_Type)
    {
    case NX_SHAPE_BOX:
        if (!EnterBox(o, d, m_Dimensions, maxDist, t, normal))
            return false;
        break;
    case NX_SHAPE_SPHERE:
        if (!EnterSphere(o, d, Vector3f(0, 0, 0), m_Radius, maxDist, t))
            return false;
        normal = o + d * t;
        break;
    default:
    {
        // A capsule along its y axis: the two end spheres and the side between them. A ray from
        // inside meets none of them from outside.
        const float half = m_Height * 0.5F;
        const Vector3f axisPoint(0, std::clamp(o.y, -half, half), 0);
        // Without this test, a ray starting inside the capsule could still enter the far end
        // sphere from outside and report a hit there.
        if (SqrMagnitude(o - axisPoint) <= m_Radius * m_Radius)
            return false;
        bool found = false;
        float best = maxDist;
        // Seen along y the side is a circle, so y drops out of the equation. A ray parallel to the
        // axis has a = 0 and can only meet the ends.
        const float a = d.x * d.x + d.z * d.z, b = o.x * d.x + o.z * d.z, k = o.x * o.x + o.z * o.z - m_Radius * m_Radius;
        if (a > 0.0F && b * b - a * k >= 0.0F)
        {
            const float side = (-b - std::sqrt(b * b - a * k)) / a;
            const float y = o.y + d.y * side;
            // The side exists only between the centres of the end spheres; beyond them the endless
            // cylinder is not part of the capsule.
            if (side >= 0.0F && side <= best && y >= -half && y <= half)
            {
                found = true;
                best = side;
                normal = Vector3f(o.x + d.x * side, 0, o.z + d.z * side);
            }
        }
        for (float end : {-half, half})
        {
            float cap = 0.0F;
            // The closest hit so far is the reach for the next, so an entry into the buried half
            // of an end sphere loses to the outer surface met earlier. Radius 1 and height 2, from
            // y = 5 straight down: the lower end gives 5, then the upper one 3.
            if (EnterSphere(o, d, Vector3f(0, end, 0), m_Radius, best, cap) && (!found || cap < best))
            {
                found = true;
                best = cap;
                normal = o + d * cap - Vector3f(0, end, 0);
            }
        }
        if (!found)
            return false;
        t = best;
        break;
    }
    }
    hit = NxRaycastHit();
    hit.shape = const_cast<BulletShape*>(this);
    hit.worldImpact = ray.orig + ray.dir * t;
    const float length = Magnitude(normal);
    // The normal has no length only when the radius is zero; it then points back along the ray.
    hit.worldNormal = length > 0.0F ? pose.MultiplyVector(normal / length) : -ray.dir;
    // t counts lengths of the ray's direction, so it is a distance when that direction has unit
    // length.
    hit.distance = t;
    return true;
}

bool BulletShape::raycast(const NxRay& ray, NxReal maxDist, NxRaycastHit& hit) const
{
    if (!NxIsFinite(ray.orig) || !NxIsFinite(ray.dir) || !(maxDist > 0.0F))
        return false;
    if (IsPrimitive())
        return PrimitiveRaycast(ray, maxDist, hit);
    // An infinite ray is cut where it leaves the shape's bounds (and a little beyond).
    Vector3f minimum, maximum;
    getWorldBounds(minimum, maximum);
    // Twice what is needed at most would do, but this always passes the farthest corner: an origin
    // 10 from the middle of bounds with a diagonal of 4 gives 15. The finite end also keeps the
    // hit fraction meaningful.
    const float reach = Magnitude(ray.orig - (minimum + maximum) * 0.5F) + Magnitude(maximum - minimum) + 1.0F;
    const float length = std::min(maxDist, reach);
    const btVector3 from = ToBullet(ray.orig), to = ToBullet(ray.orig + ray.dir * length);
    btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
    fromPose.setOrigin(from);
    toPose.setOrigin(to);
    // A temporary object in no world lets Bullet test this one shape, with no filtering and no
    // other shapes involved.
    btCollisionObject object;
    object.setCollisionShape(m_CollisionShape.get());
    object.setWorldTransform(ToBullet(getGlobalPose()));
    ClosestTriangleRay result(from, to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, &object, m_CollisionShape.get(), object.getWorldTransform(), result);
    if (!result.hasHit())
        return false;
    hit = NxRaycastHit();
    hit.shape = const_cast<BulletShape*>(this);
    hit.worldImpact = FromBullet(from.lerp(to, result.m_closestHitFraction));
    hit.worldNormal = FromBullet(result.m_hitNormalWorld.normalized());
    // The fraction is of the cut length, not of maxDist: 0.4 of a ray cut to 15 is 6.
    hit.distance = result.m_closestHitFraction * length;
    // This reads the world impact, so it has to follow the lines that fill it.
    FillTriangleHit(result.triangleIndex, hit);
    return true;
}

bool BulletShape::checkOverlapSphere(const NxSphere& sphere) const
{
    // A radius of zero is accepted and asks whether the point itself is in the shape.
    if (!NxIsFinite(sphere.center) || !(sphere.radius >= 0.0F))
        return false;
    // The centre in the shape's frame, against the primitive's closest point.
    const Vector3f c = getGlobalPose().InverseRigid().MultiplyPoint(sphere.center);
    Vector3f closest(0, 0, 0);
    float reach = sphere.radius;
    switch (m_Type)
    {
    case NX_SHAPE_BOX:
        // A centre inside the box is its own closest point, so its distance is zero and it
        // overlaps.
        closest = Vector3f(std::clamp(c.x, -m_Dimensions.x, m_Dimensions.x), std::clamp(c.y, -m_Dimensions.y, m_Dimensions.y),
                           std::clamp(c.z, -m_Dimensions.z, m_Dimensions.z));
        break;
    case NX_SHAPE_SPHERE:
    // The closest point stays at the shape's origin, and adding the radii turns two spheres into a
    // point against one sphere.
    case NX_SHAPE_WHEEL: reach += m_Radius; break;
    case NX_SHAPE_CONVEX: return SphereMeetsTriangles(m_ConvexMesh->GetData(), c, reach, true);
    case NX_SHAPE_MESH: return SphereMeetsTriangles(m_TriangleMesh->GetData(), c, reach, false);
    default:
        closest = Vector3f(0, std::clamp(c.y, -m_Height * 0.5F, m_Height * 0.5F), 0);
        reach += m_Radius;
        break;
    }
    // Touching counts: a sphere of radius 2 at (3,0,0) against a box with half extents of 1 has
    // its closest point at (1,0,0), and 4 <= 4.
    return SqrMagnitude(c - closest) <= reach * reach;
}

// ---- Wheel. ----

void BulletShape::setSuspensionTravel(NxReal travel)
{
    // The wheel setters do nothing on other shapes, without a report, and a refused value leaves
    // the old one. The getters answer zero or a default description there.
    if (!m_Wheel)
        return;
    if (!NxIsFinite(travel) || travel < 0.0F)
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxWheelShape::setSuspensionTravel: the travel must be finite and not negative");
        return;
    }
    // The wheel holds this value itself, so unlike a new radius it needs no new collision shape.
    m_Wheel->suspensionTravel = travel;
}

NxReal BulletShape::getSuspensionTravel() const
{
    return m_Wheel ? m_Wheel->suspensionTravel : 0.0F;
}

void BulletShape::setSuspension(const NxSpringDesc& spring)
{
    if (!m_Wheel)
        return;
    if (!spring.isValid())
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxWheelShape::setSuspension: the spring is not valid");
        return;
    }
    m_Wheel->suspension = spring;
}

NxSpringDesc BulletShape::getSuspension() const
{
    return m_Wheel ? m_Wheel->suspension : NxSpringDesc();
}

void BulletShape::setInverseWheelMass(NxReal inverseMass)
{
    if (!m_Wheel)
        return;
    // Zero is refused as well, since it would stand for an infinite mass.
    if (!NxIsFinite(inverseMass) || inverseMass <= 0.0F)
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxWheelShape::setInverseWheelMass: the inverse mass must be finite and positive");
        return;
    }
    m_Wheel->inverseWheelMass = inverseMass;
}

NxReal BulletShape::getInverseWheelMass() const
{
    return m_Wheel ? m_Wheel->inverseWheelMass : 0.0F;
}

void BulletShape::setLongitudalTireForceFunction(const NxTireFunctionDesc& function)
{
    if (!m_Wheel)
        return;
    if (!function.isValid())
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxWheelShape::setLongitudalTireForceFunction: the function is not valid");
        return;
    }
    m_Wheel->longitudal = function;
}

NxTireFunctionDesc BulletShape::getLongitudalTireForceFunction() const
{
    return m_Wheel ? m_Wheel->longitudal : NxTireFunctionDesc();
}

void BulletShape::setLateralTireForceFunction(const NxTireFunctionDesc& function)
{
    if (!m_Wheel)
        return;
    if (!function.isValid())
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxWheelShape::setLateralTireForceFunction: the function is not valid");
        return;
    }
    m_Wheel->lateral = function;
}

NxTireFunctionDesc BulletShape::getLateralTireForceFunction() const
{
    return m_Wheel ? m_Wheel->lateral : NxTireFunctionDesc();
}

namespace
{
// A wheel value that must be finite: false (reported) otherwise.
bool FiniteWheelValue(const BulletActor& actor, NxReal value, const char* what)
{
    // Only finiteness is asked, so negative torques, angles and speeds pass.
    if (NxIsFinite(value))
        return true;
    actor.Report(NXE_INVALID_PARAMETER, what);
    return false;
}
} // namespace

void BulletShape::setMotorTorque(NxReal torque)
{
    // The wheel is tested first, so a bad value given to another kind of shape is not reported.
    if (m_Wheel && FiniteWheelValue(m_Actor, torque, "NxWheelShape::setMotorTorque: the torque is not finite"))
        m_Wheel->motorTorque = torque;
}

NxReal BulletShape::getMotorTorque() const
{
    return m_Wheel ? m_Wheel->motorTorque : 0.0F;
}

void BulletShape::setBrakeTorque(NxReal torque)
{
    if (m_Wheel && FiniteWheelValue(m_Actor, torque, "NxWheelShape::setBrakeTorque: the torque is not finite"))
        m_Wheel->brakeTorque = torque;
}

NxReal BulletShape::getBrakeTorque() const
{
    return m_Wheel ? m_Wheel->brakeTorque : 0.0F;
}

void BulletShape::setSteerAngle(NxReal angle)
{
    if (m_Wheel && FiniteWheelValue(m_Actor, angle, "NxWheelShape::setSteerAngle: the angle is not finite"))
        m_Wheel->steerAngle = angle;
}

NxReal BulletShape::getSteerAngle() const
{
    return m_Wheel ? m_Wheel->steerAngle : 0.0F;
}

void BulletShape::setAxleSpeed(NxReal speed)
{
    if (m_Wheel && FiniteWheelValue(m_Actor, speed, "NxWheelShape::setAxleSpeed: the speed is not finite"))
        m_Wheel->axleSpeed = speed;
}

NxReal BulletShape::getAxleSpeed() const
{
    return m_Wheel ? m_Wheel->axleSpeed : 0.0F;
}

NxShape* BulletShape::getContact(NxWheelContactData& contact) const
{
    // Without a touched shape the caller's contact data is left unwritten, so it may be read only
    // when the answer is not null.
    if (!m_Wheel || m_Wheel->contactShape == nullptr)
        return nullptr;
    contact = m_Wheel->contact;
    return m_Wheel->contactShape;
}
