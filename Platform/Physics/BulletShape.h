// A kit shape over Bullet: one primitive or height-field collision shape, a child of its actor's
// compound.
#pragma once

#include "Platform/Physics/NxShape.h"
#include "Platform/Physics/NxWheelShape.h"

#include <memory>

class BulletActor;
class BulletConvexMesh;
class BulletHeightField;
class BulletTriangleMesh;
class BulletWheel;
class btCollisionShape;

class BulletShape : public NxShape, public NxBoxShape, public NxSphereShape, public NxCapsuleShape, public NxWheelShape
{
public:
    BulletShape(BulletActor& actor, const NxShapeDesc& desc);
    ~BulletShape() override;

    // ---- NxShape. ----
    NxActor& getActor() const override;
    NxShapeType getType() const override { return m_Type; }
    NxBoxShape* isBox() override { return m_Type == NX_SHAPE_BOX ? this : nullptr; }
    NxSphereShape* isSphere() override { return m_Type == NX_SHAPE_SPHERE ? this : nullptr; }
    NxCapsuleShape* isCapsule() override { return m_Type == NX_SHAPE_CAPSULE ? this : nullptr; }
    NxWheelShape* isWheel() override { return m_Type == NX_SHAPE_WHEEL ? this : nullptr; }
    NxConvexMesh* getConvexMesh() const override;
    NxTriangleMesh* getTriangleMesh() const override;
    NxU32 getMeshFlags() const override { return m_MeshFlags; }
    void setLocalPose(const NxMat34& pose) override;
    NxMat34 getLocalPose() const override { return m_LocalPose; }
    void setGlobalPose(const NxMat34& pose) override;
    NxMat34 getGlobalPose() const override;
    void setGroup(NxU16 group) override;
    NxU16 getGroup() const override { return m_Group; }
    void setMaterial(NxU16 materialIndex) override;
    NxU16 getMaterial() const override { return m_MaterialIndex; }
    void setFlag(NxShapeFlag flag, bool value) override;
    bool getFlag(NxShapeFlag flag) const override { return (m_Flags & flag) != 0; }
    NxU32 getFlags() const override { return m_Flags; }
    void getWorldBounds(Vector3f& minimum, Vector3f& maximum) const override;
    NxCCDSkeleton* getCCDSkeleton() const override { return m_CCDSkeleton; }
    // Boxes, spheres and capsules are met exactly (Bullet's convex cast is off by up to about a
    // hundredth of a unit, enough to swap two shapes that close along the ray); a ray that starts
    // inside the shape does not meet it.
    bool raycast(const NxRay& ray, NxReal maxDist, NxRaycastHit& hit) const override;
    // A ray hit on a triangle mesh: the face index Bullet reported and the barycentric weights of the
    // impact point in that triangle (of its second and third corner). Nothing for another shape or
    // an index outside the mesh.
    void FillTriangleHit(int triangleIndex, NxRaycastHit& hit) const;
    bool checkOverlapSphere(const NxSphere& sphere) const override;

    // ---- Box, sphere and capsule. ----
    void setDimensions(const Vector3f& halfExtents) override;
    Vector3f getDimensions() const override { return m_Dimensions; }
    void setRadius(NxReal radius) override;
    NxReal getRadius() const override { return m_Radius; }
    void setHeight(NxReal height) override;
    NxReal getHeight() const override { return m_Height; }

    // ---- Wheel (the radius is the one above). ----
    void setSuspensionTravel(NxReal travel) override;
    NxReal getSuspensionTravel() const override;
    void setSuspension(const NxSpringDesc& spring) override;
    NxSpringDesc getSuspension() const override;
    void setInverseWheelMass(NxReal inverseMass) override;
    NxReal getInverseWheelMass() const override;
    void setLongitudalTireForceFunction(const NxTireFunctionDesc& function) override;
    NxTireFunctionDesc getLongitudalTireForceFunction() const override;
    void setLateralTireForceFunction(const NxTireFunctionDesc& function) override;
    NxTireFunctionDesc getLateralTireForceFunction() const override;
    void setMotorTorque(NxReal torque) override;
    NxReal getMotorTorque() const override;
    void setBrakeTorque(NxReal torque) override;
    NxReal getBrakeTorque() const override;
    void setSteerAngle(NxReal angle) override;
    NxReal getSteerAngle() const override;
    void setAxleSpeed(NxReal speed) override;
    NxReal getAxleSpeed() const override;
    NxShape* getContact(NxWheelContactData& contact) const override;

    // ---- For the actor and the scene. ----
    BulletActor& GetBulletActor() const { return m_Actor; }
    // The pose of the Bullet shape in the actor: the local pose, and for a height field the offset
    // from the field's corner to the centre of its bounds, where Bullet puts the shape's origin.
    NxMat34 GetChildPose() const;
    // The height field's samples changed: the Bullet shape is made anew over them.
    void HeightFieldChanged();
    btCollisionShape* GetCollisionShape() const { return m_CollisionShape.get(); }
    // Wheels are not children of the actor's compound: only their suspension ray meets the scene.
    bool IsInCompound() const { return m_Type != NX_SHAPE_WHEEL; }
    // A box, a sphere or a capsule: met by rays exactly, without Bullet (PrimitiveRaycast).
    bool IsPrimitive() const { return m_Type == NX_SHAPE_BOX || m_Type == NX_SHAPE_SPHERE || m_Type == NX_SHAPE_CAPSULE; }
    // The first point where the ray meets the primitive within maxDist (in lengths of ray.dir), its
    // normal and that distance; false for a miss, a ray starting inside or another kind of shape.
    bool PrimitiveRaycast(const NxRay& ray, NxReal maxDist, NxRaycastHit& hit) const;
    // A convex primitive or hull that sweeps can move (not a triangle mesh, height field or wheel).
    bool IsSweepable() const;
    bool IsTrigger() const { return (m_Flags & NX_TRIGGER_ENABLE) != 0; }
    NxReal GetDensity() const { return m_Density; }
    NxReal GetVolume() const;
    // The inertia of the shape about its own centre along its own axes, for a mass.
    Vector3f GetLocalInertia(NxReal mass) const;

private:
    void RebuildCollisionShape();
    // The box around a hull's points in the shape's frame (for its volume and inertia).
    void HullBox(Vector3f& centre, Vector3f& halfExtents) const;

    BulletActor& m_Actor;
    NxShapeType m_Type;
    NxMat34 m_LocalPose;
    NxU32 m_Flags;
    NxU16 m_Group;
    NxU16 m_MaterialIndex;
    NxReal m_Density;
    Vector3f m_Dimensions{0, 0, 0};
    NxReal m_Radius = 0.0F;
    NxReal m_Height = 0.0F;
    NxCCDSkeleton* m_CCDSkeleton;
    BulletHeightField* m_HeightField = nullptr;
    Vector3f m_HeightFieldScale{1.0F, 1.0F, 1.0F}; // row, height and column scales
    BulletConvexMesh* m_ConvexMesh = nullptr;
    BulletTriangleMesh* m_TriangleMesh = nullptr;
    NxU32 m_MeshFlags = 0;
    std::unique_ptr<BulletWheel> m_Wheel;
    std::unique_ptr<btCollisionShape> m_CollisionShape;
};
