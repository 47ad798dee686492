// A kit actor over Bullet: one rigid body whose compound holds the actor's shapes. The body's frame
// is the actor's centre of mass (its principal axes); the actor's pose is that frame times the
// inverse of the centre-of-mass pose.
#pragma once

#include "Platform/Physics/NxActor.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

class BulletController;
class BulletScene;
class BulletShape;
struct BulletBodySlot;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

class BulletActor : public NxActor
{
public:
    BulletActor(BulletScene& scene, const NxActorDesc& desc, NxU32 serial);
    ~BulletActor() override;

    // ---- NxActor. ----
    NxScene& getScene() const override;
    bool isDynamic() const override { return m_Dynamic; }
    NxShape* createShape(const NxShapeDesc& desc) override;
    void releaseShape(NxShape& shape) override;
    NxU32 getNbShapes() const override { return (NxU32)m_ShapeList.size(); }
    NxShape* const* getShapes() const override { return m_ShapeList.empty() ? nullptr : m_ShapeList.data(); }
    void setGroup(NxU16 group) override;
    NxU16 getGroup() const override { return m_Group; }
    void raiseActorFlag(NxActorFlag flag) override;
    void clearActorFlag(NxActorFlag flag) override;
    bool readActorFlag(NxActorFlag flag) const override { return (m_ActorFlags & flag) != 0; }
    void raiseBodyFlag(NxBodyFlag flag) override;
    void clearBodyFlag(NxBodyFlag flag) override;
    bool readBodyFlag(NxBodyFlag flag) const override { return (m_BodyFlags & flag) != 0; }

    void setGlobalPose(const NxMat34& pose) override;
    void setGlobalPosition(const Vector3f& position) override;
    void setGlobalOrientation(const Matrix3x3f& orientation) override;
    void setGlobalOrientationQuat(const Quaternionf& orientation) override;
    NxMat34 getGlobalPose() const override;
    Vector3f getGlobalPosition() const override { return getGlobalPose().t; }
    Matrix3x3f getGlobalOrientation() const override { return getGlobalPose().M; }
    Quaternionf getGlobalOrientationQuat() const override { return getGlobalPose().GetQuat(); }
    void moveGlobalPose(const NxMat34& pose) override;
    void moveGlobalPosition(const Vector3f& position) override;
    void moveGlobalOrientation(const Matrix3x3f& orientation) override;
    void moveGlobalOrientationQuat(const Quaternionf& orientation) override;

    void setMass(NxReal mass) override;
    NxReal getMass() const override { return m_Dynamic ? m_Mass : 0.0F; }
    void setMassSpaceInertiaTensor(const Vector3f& inertia) override;
    Vector3f getMassSpaceInertiaTensor() const override { return m_Inertia; }
    void setCMassOffsetLocalPosition(const Vector3f& position) override;
    void setCMassOffsetLocalOrientation(const Matrix3x3f& orientation) override;
    Vector3f getCMassLocalPosition() const override { return m_CMassLocalPose.t; }
    Matrix3x3f getCMassLocalOrientation() const override { return m_CMassLocalPose.M; }
    Vector3f getCMassGlobalPosition() const override;
    bool updateMassFromShapes(NxReal density, NxReal totalMass) override;

    void setLinearDamping(NxReal damping) override;
    NxReal getLinearDamping() const override { return m_LinearDamping; }
    void setAngularDamping(NxReal damping) override;
    NxReal getAngularDamping() const override { return m_AngularDamping; }
    void setLinearVelocity(const Vector3f& velocity) override;
    Vector3f getLinearVelocity() const override;
    void setAngularVelocity(const Vector3f& velocity) override;
    Vector3f getAngularVelocity() const override;
    void setMaxAngularVelocity(NxReal maximum) override;
    NxReal getMaxAngularVelocity() const override;
    void setSolverIterationCount(NxU32 count) override;
    NxU32 getSolverIterationCount() const override { return m_SolverIterations; }
    void setSleepLinearVelocity(NxReal threshold) override;
    NxReal getSleepLinearVelocity() const override;
    void setSleepAngularVelocity(NxReal threshold) override;
    NxReal getSleepAngularVelocity() const override;
    Vector3f getPointVelocity(const Vector3f& worldPoint) const override;
    Vector3f getLocalPointVelocity(const Vector3f& localPoint) const override;

    void addForce(const Vector3f& force, NxForceMode mode, bool wakeUp) override;
    void addLocalForce(const Vector3f& force, NxForceMode mode, bool wakeUp) override;
    void addTorque(const Vector3f& torque, NxForceMode mode, bool wakeUp) override;
    void addLocalTorque(const Vector3f& torque, NxForceMode mode, bool wakeUp) override;
    void addForceAtPos(const Vector3f& force, const Vector3f& position, NxForceMode mode, bool wakeUp) override;

    bool isSleeping() const override;
    void wakeUp(NxReal wakeCounterValue) override;
    void putToSleep() override;
    bool saveBodyToDesc(NxBodyDesc& desc) const override;
    NxU32 linearSweep(const Vector3f& motion, NxU32 flags, void* userData, NxU32 count, NxSweepQueryHit* hits) override;

    // ---- For the shapes and the scene. ----
    BulletScene& GetBulletScene() const { return m_Scene; }
    btRigidBody* GetBody() const { return m_Body; }
    NxU32 GetSerial() const { return m_Serial; }
    bool IsKinematic() const { return m_Dynamic && (m_BodyFlags & NX_BF_KINEMATIC) != 0; }
    // A body that forces move (dynamic and not kinematic).
    bool IsMovable() const { return m_Dynamic && (m_BodyFlags & NX_BF_KINEMATIC) == 0; }
    // What decides which actors this one can meet at all: whether forces move it, whether one of
    // its colliding shapes is a trigger, and the groups of its colliding shapes (none while the
    // actor's collision is off). The broadphase keeps pairs only of actors that can meet.
    struct Meetings
    {
        bool movable = false;
        bool triggers = false;
        NxU32 groups = 0;
        bool operator==(const Meetings& other) const
        {
            return movable == other.movable && triggers == other.triggers && groups == other.groups;
        }
    };
    const Meetings& GetMeetings() const { return m_Meetings; }
    // Something the meetings come from changed (a body or actor flag, a shape's group or flags, a
    // shape added or released): when they differ, the scene finds the actor's pairs anew. The
    // query groups are taken again in any case.
    void MeetingsChanged();
    // Whether a query of the types and groups can find any of the actor's shapes (rays also need
    // one raycastable): the query passes over the actor's box otherwise.
    bool MayAnswerQuery(NxU32 types, NxU32 groups, bool ray) const;
    void Report(NxErrorCode code, const char* message) const;
    // The shape of a child of the compound (null for an index out of range). Every contact point
    // asks it for both its shapes: an actor of one shape answers from the actor alone.
    BulletShape* ShapeAtChild(int childIndex) const
    {
        return m_OneChild ? m_SoleChildShape : ShapeAtChildOfMany(childIndex);
    }
    // Puts the shape's new collision shape into the compound in place of the old one (or adds it).
    void ReplaceChildShape(BulletShape& shape, btCollisionShape* old);
    void ChildPoseChanged(BulletShape& shape);
    // The body's continuous-collision sweep from the skeletons of its shapes.
    void ApplyContinuousCollision();
    // The shape whose skeleton the body sweeps (null: no continuous collision).
    const BulletShape* GetContinuousShape() const { return m_ContinuousShape; }
    void Wake();
    // Before and after each step of the scene. PrepareStep answers whether the actor still has
    // something for a later step (a smooth impulse that a step of no time did not apply).
    bool PrepareStep(NxReal elapsedTime, NxReal skinWidth, NxReal defaultSleepLinear, NxReal defaultSleepAngular);
    void FinishStep(NxReal defaultMaxAngularVelocity);
    // Whether the actor waits in the scene's list for its next PrepareStep (a step setting of its
    // own changed, a kinematic target or a smooth impulse is pending, or it is new).
    bool IsStepPending() const { return m_StepPending; }
    void SetStepPending(bool pending) { m_StepPending = pending; }
    // Whether the actor's moved box waits in the scene's list for its search for new pairs.
    bool IsPairSearchPending() const { return m_PairSearchPending; }
    void SetPairSearchPending(bool pending) { m_PairSearchPending = pending; }
    // Whether the actor's box was searched already in the scene's pass over that list.
    bool IsPairSearchDone() const { return m_PairSearchDone; }
    void SetPairSearchDone(bool done) { m_PairSearchDone = done; }
    // The gravity of the world changed.
    void ApplyGravity();
    // The character controller whose capsule this actor is (null for any other actor).
    const BulletController* GetController() const { return m_Controller; }
    void SetController(const BulletController* controller) { m_Controller = controller; }

private:
    // Triangle meshes only on static or kinematic actors, wheels only on bodies (reported otherwise).
    bool ShapeFitsActor(const NxShapeDesc& desc) const;
    Vector3f ToWorldDirection(const Vector3f& v) const { return getGlobalPose().MultiplyVector(v); }
    NxMat34 BodyPoseFor(const NxMat34& actorPose) const { return actorPose * m_CMassLocalPose; }
    void SetBodyPose(const NxMat34& actorPose, bool keepPrevious);
    void SetCMassLocalPose(const NxMat34& pose);
    BulletShape* ShapeAtChildOfMany(int childIndex) const;
    Meetings ComputeMeetings() const;
    // The groups of the actor's shapes, and of those rays may hit, kept for MayAnswerQuery: a ray
    // through a crowd asks it of every actor whose box it crosses.
    void RefreshQueryGroups();
    // The compound's children changed: whether it has one, and its shape.
    void ChildrenChanged();
    void ApplyMassToBody();
    void ApplyBodyFlags();
    void ApplyForce(const Vector3f& force, NxForceMode mode, bool wakeUp, const Vector3f* relativePosition);
    void ApplyTorque(const Vector3f& torque, NxForceMode mode, bool wakeUp);
    // Something PrepareStep writes into the body changed: the scene's next step prepares the actor.
    void MarkStepPending();

    BulletScene& m_Scene;
    NxU32 m_Serial;
    bool m_Dynamic;
    // Both live in a slot of the scene's body store.
    BulletBodySlot* m_Slot;
    btCompoundShape* m_Compound;
    btRigidBody* m_Body;
    // Of ShapeAtChild, next to the body that the contact passes read with it.
    bool m_OneChild = false;
    BulletShape* m_SoleChildShape = nullptr;
    Meetings m_Meetings;
    NxU32 m_QueryGroups = 0;
    NxU32 m_RayGroups = 0;
    std::vector<std::unique_ptr<BulletShape>> m_Shapes;
    std::vector<NxShape*> m_ShapeList;
    NxMat34 m_CMassLocalPose;
    NxMat34 m_CMassLocalPoseInverse = NxMat34().InverseRigid(); // its InverseRigid, which every pose read needs
    NxReal m_Mass = 0.0F;
    Vector3f m_Inertia{0, 0, 0};
    NxReal m_LinearDamping = 0.0F;
    NxReal m_AngularDamping = 0.0F;
    NxReal m_MaxAngularVelocity = -1.0F;
    NxReal m_SleepLinearVelocity = -1.0F;
    NxReal m_SleepAngularVelocity = -1.0F;
    NxU32 m_SolverIterations = 4;
    NxU32 m_ActorFlags = 0;
    NxU32 m_BodyFlags = 0;
    NxU16 m_Group = 0;
    const BulletShape* m_ContinuousShape = nullptr;
    const BulletController* m_Controller = nullptr;
    bool m_StepPending = false;
    bool m_PairSearchPending = false;
    bool m_PairSearchDone = false;
    // The step settings last written into the body (NaN: none yet).
    NxReal m_AppliedSkinWidth = std::numeric_limits<NxReal>::quiet_NaN();
    NxReal m_AppliedSleepThresholds[2] = {std::numeric_limits<NxReal>::quiet_NaN(),
                                          std::numeric_limits<NxReal>::quiet_NaN()};
    std::optional<NxMat34> m_KinematicTarget;
    Vector3f m_SmoothImpulse{0, 0, 0}; // applied as a force over the next step
    Vector3f m_SmoothAngularImpulse{0, 0, 0};
};
