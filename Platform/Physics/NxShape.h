// Kit shapes: box, sphere and capsule volumes at a local pose in their actor, with a collision
// group, a material index, trigger flags and the user data that maps them back to the engine.
#pragma once

#include "Platform/Physics/NxFoundation.h"
#include "Platform/Physics/NxQueries.h"

class NxActor;
class NxCCDSkeleton;
class NxConvexMesh;
class NxTriangleMesh;
class NxWheelShape;
class NxBoxShape;
class NxSphereShape;
class NxCapsuleShape;

struct NxShapeDesc
{
    NxShapeType type;
    NxMat34 localPose; // in the actor's frame
    NxU32 shapeFlags = 0;
    NxU16 group = 0;          // collision group, 0 ... 31
    NxU16 materialIndex = 0;  // a material of the scene; an unknown index uses material 0
    NxReal density = 1.0F;    // mass per volume for NxActor::updateMassFromShapes
    void* userData = nullptr;
    NxCCDSkeleton* ccdSkeleton = nullptr; // swept for continuous collision; owned by the SDK

    virtual ~NxShapeDesc() = default;
    // A finite local pose with a rotation, a group below 32, and the type's own dimensions valid.
    virtual bool isValid() const;

protected:
    explicit NxShapeDesc(NxShapeType inType) : type(inType) {}
};

struct NxBoxShapeDesc : NxShapeDesc
{
    Vector3f dimensions{1.0F, 1.0F, 1.0F}; // half extents; finite and not negative
    NxBoxShapeDesc() : NxShapeDesc(NX_SHAPE_BOX) {}
    bool isValid() const override;
};

struct NxSphereShapeDesc : NxShapeDesc
{
    NxReal radius = 1.0F; // finite and positive
    NxSphereShapeDesc() : NxShapeDesc(NX_SHAPE_SPHERE) {}
    bool isValid() const override;
};

// Capsule flags: the capsule stands for a ray (kept; this kit treats it as any capsule).
enum NxCapsuleShapeFlag
{
    NX_SWEPT_SHAPE = 1,
};

// A capsule along the shape's local Y axis: two half spheres of the radius joined by a cylinder
// whose length, the distance between the two cap centres, is the height.
struct NxCapsuleShapeDesc : NxShapeDesc
{
    NxReal radius = 1.0F; // finite and positive
    NxReal height = 1.0F; // finite and not negative
    NxU32 flags = 0;      // NxCapsuleShapeFlag bits
    NxCapsuleShapeDesc() : NxShapeDesc(NX_SHAPE_CAPSULE) {}
    bool isValid() const override;
};

class NxShape
{
public:
    virtual ~NxShape() = default;
    void* userData = nullptr;

    virtual NxActor& getActor() const = 0;
    virtual NxShapeType getType() const = 0;
    virtual NxBoxShape* isBox() { return nullptr; }
    virtual NxSphereShape* isSphere() { return nullptr; }
    virtual NxCapsuleShape* isCapsule() { return nullptr; }
    virtual NxWheelShape* isWheel() { return nullptr; }
    // The mesh a convex or triangle-mesh shape is built on (null for other shapes).
    virtual NxConvexMesh* getConvexMesh() const { return nullptr; }
    virtual NxTriangleMesh* getTriangleMesh() const { return nullptr; }
    // The mesh flags of a convex or triangle-mesh shape's description (0 for other shapes).
    virtual NxU32 getMeshFlags() const { return 0; }

    // Poses: local in the actor's frame, global in the world. A pose that is not finite is refused
    // (reported to the output stream) and the shape keeps its pose.
    virtual void setLocalPose(const NxMat34& pose) = 0;
    virtual NxMat34 getLocalPose() const = 0;
    virtual void setGlobalPose(const NxMat34& pose) = 0;
    virtual NxMat34 getGlobalPose() const = 0;

    virtual void setGroup(NxU16 group) = 0;
    virtual NxU16 getGroup() const = 0;
    virtual void setMaterial(NxU16 materialIndex) = 0;
    virtual NxU16 getMaterial() const = 0;
    virtual void setFlag(NxShapeFlag flag, bool value) = 0;
    virtual bool getFlag(NxShapeFlag flag) const = 0;
    virtual NxU32 getFlags() const = 0;
    // The world-space box around the shape.
    virtual void getWorldBounds(Vector3f& minimum, Vector3f& maximum) const = 0;
    // The continuous-collision skeleton of the description (null without one).
    virtual NxCCDSkeleton* getCCDSkeleton() const = 0;
    // The ray against this shape alone (its raycasting flag is not looked at).
    virtual bool raycast(const NxRay& ray, NxReal maxDist, NxRaycastHit& hit) const = 0;
    // Whether the sphere meets this shape itself (not only its bounds).
    virtual bool checkOverlapSphere(const NxSphere& sphere) const = 0;
};

class NxBoxShape
{
public:
    virtual ~NxBoxShape() = default;
    // Half extents; refused unless finite and not negative.
    virtual void setDimensions(const Vector3f& halfExtents) = 0;
    virtual Vector3f getDimensions() const = 0;
};

class NxSphereShape
{
public:
    virtual ~NxSphereShape() = default;
    virtual void setRadius(NxReal radius) = 0; // refused unless finite and positive
    virtual NxReal getRadius() const = 0;
};

class NxCapsuleShape
{
public:
    virtual ~NxCapsuleShape() = default;
    virtual void setRadius(NxReal radius) = 0; // refused unless finite and positive
    virtual NxReal getRadius() const = 0;
    virtual void setHeight(NxReal height) = 0; // refused unless finite and not negative
    virtual NxReal getHeight() const = 0;
};
