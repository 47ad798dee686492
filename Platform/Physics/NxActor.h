// Kit actors: static (no body), dynamic or kinematic bodies made of shapes, with mass, damping,
// sleeping, frozen axes, forces and poses.
#pragma once

#include "Platform/Physics/NxFoundation.h"
#include "Platform/Physics/NxQueries.h"

#include <vector>

class NxScene;
class NxShape;
struct NxShapeDesc;

// How long a woken body stays awake at least, in seconds.
const NxReal kNxDefaultWakeCounter = 0.4F;

struct NxBodyDesc
{
    NxMat34 massLocalPose;                 // centre of mass and principal axes in the actor's frame
    Vector3f massSpaceInertia{0, 0, 0};    // along the principal axes; all 0: from the shapes
    NxReal mass = 0.0F;                    // 0: from the shapes and the actor's density
    Vector3f linearVelocity{0, 0, 0};
    Vector3f angularVelocity{0, 0, 0};
    NxReal wakeUpCounter = 0.4F;           // seconds the body stays awake at least
    NxReal linearDamping = 0.0F;
    NxReal angularDamping = 0.05F;
    NxReal maxAngularVelocity = -1.0F;     // below 0: SDK parameter NX_MAX_ANGULAR_VELOCITY
    NxReal sleepLinearVelocity = -1.0F;    // below 0: the square root of NX_DEFAULT_SLEEP_LIN_VEL_SQUARED
    NxReal sleepAngularVelocity = -1.0F;   // below 0: the square root of NX_DEFAULT_SLEEP_ANG_VEL_SQUARED
    NxU32 solverIterationCount = 4;        // 1 ... 255
    NxU32 flags = 0;                       // NxBodyFlag bits

    // Finite values, mass and inertia not negative, damping not negative, iterations 1 ... 255.
    bool isValid() const;
};

struct NxActorDesc
{
    std::vector<NxShapeDesc*> shapes; // copied by createActor; every one must be valid
    const NxBodyDesc* body = nullptr;  // null: a static actor
    NxMat34 globalPose;
    NxReal density = 0.0F;             // with a body without mass: the mass per volume of the shapes
    NxU32 flags = 0;                   // NxActorFlag bits
    NxU16 group = 0;                   // actor group, 0 ... 0x7fff
    void* userData = nullptr;

    // A finite pose, valid shapes and body; a dynamic actor needs a mass, a density or a shape.
    bool isValid() const;
};

class NxActor
{
public:
    virtual ~NxActor() = default;
    void* userData = nullptr;

    virtual NxScene& getScene() const = 0;
    virtual bool isDynamic() const = 0; // true for a body, kinematic or not

    // ---- Shapes. ----
    // A new shape from a valid description, or null (reported to the output stream).
    virtual NxShape* createShape(const NxShapeDesc& desc) = 0;
    virtual void releaseShape(NxShape& shape) = 0;
    virtual NxU32 getNbShapes() const = 0;
    virtual NxShape* const* getShapes() const = 0;

    // ---- Groups and flags. ----
    virtual void setGroup(NxU16 group) = 0;
    virtual NxU16 getGroup() const = 0;
    virtual void raiseActorFlag(NxActorFlag flag) = 0;
    virtual void clearActorFlag(NxActorFlag flag) = 0;
    virtual bool readActorFlag(NxActorFlag flag) const = 0;
    virtual void raiseBodyFlag(NxBodyFlag flag) = 0; // several bits may be given at once
    virtual void clearBodyFlag(NxBodyFlag flag) = 0;
    virtual bool readBodyFlag(NxBodyFlag flag) const = 0;

    // ---- Poses. Set calls teleport; move calls (kinematic bodies) reach the pose during the next
    // simulate, so touching bodies are pushed. Poses that are not finite are refused. ----
    virtual void setGlobalPose(const NxMat34& pose) = 0;
    virtual void setGlobalPosition(const Vector3f& position) = 0;
    virtual void setGlobalOrientation(const Matrix3x3f& orientation) = 0;
    virtual void setGlobalOrientationQuat(const Quaternionf& orientation) = 0;
    virtual NxMat34 getGlobalPose() const = 0;
    virtual Vector3f getGlobalPosition() const = 0;
    virtual Matrix3x3f getGlobalOrientation() const = 0;
    virtual Quaternionf getGlobalOrientationQuat() const = 0;
    virtual void moveGlobalPose(const NxMat34& pose) = 0;
    virtual void moveGlobalPosition(const Vector3f& position) = 0;
    virtual void moveGlobalOrientation(const Matrix3x3f& orientation) = 0;
    virtual void moveGlobalOrientationQuat(const Quaternionf& orientation) = 0;

    // ---- Mass. ----
    virtual void setMass(NxReal mass) = 0; // refused unless finite and positive
    virtual NxReal getMass() const = 0;
    virtual void setMassSpaceInertiaTensor(const Vector3f& inertia) = 0;
    virtual Vector3f getMassSpaceInertiaTensor() const = 0;
    virtual void setCMassOffsetLocalPosition(const Vector3f& position) = 0;
    virtual void setCMassOffsetLocalOrientation(const Matrix3x3f& orientation) = 0;
    virtual Vector3f getCMassLocalPosition() const = 0;
    virtual Matrix3x3f getCMassLocalOrientation() const = 0;
    virtual Vector3f getCMassGlobalPosition() const = 0;
    // Mass, centre of mass and inertia from the shapes that are not triggers: with density > 0 each
    // shape weighs volume x density (x the shape's density); with totalMass > 0 the masses are
    // scaled to that total. False when no shape counts (nothing changes then).
    virtual bool updateMassFromShapes(NxReal density, NxReal totalMass) = 0;

    // ---- Motion. ----
    virtual void setLinearDamping(NxReal damping) = 0;
    virtual NxReal getLinearDamping() const = 0;
    virtual void setAngularDamping(NxReal damping) = 0;
    virtual NxReal getAngularDamping() const = 0;
    virtual void setLinearVelocity(const Vector3f& velocity) = 0;
    virtual Vector3f getLinearVelocity() const = 0;
    virtual void setAngularVelocity(const Vector3f& velocity) = 0;
    virtual Vector3f getAngularVelocity() const = 0;
    virtual void setMaxAngularVelocity(NxReal maximum) = 0;
    virtual NxReal getMaxAngularVelocity() const = 0;
    virtual void setSolverIterationCount(NxU32 count) = 0;
    virtual NxU32 getSolverIterationCount() const = 0;
    virtual void setSleepLinearVelocity(NxReal threshold) = 0;
    virtual NxReal getSleepLinearVelocity() const = 0;
    virtual void setSleepAngularVelocity(NxReal threshold) = 0;
    virtual NxReal getSleepAngularVelocity() const = 0;
    virtual Vector3f getPointVelocity(const Vector3f& worldPoint) const = 0;
    virtual Vector3f getLocalPointVelocity(const Vector3f& localPoint) const = 0;

    // ---- Forces (ignored by static and kinematic actors). ----
    virtual void addForce(const Vector3f& force, NxForceMode mode = NX_FORCE, bool wakeUp = true) = 0;
    virtual void addLocalForce(const Vector3f& force, NxForceMode mode = NX_FORCE, bool wakeUp = true) = 0;
    virtual void addTorque(const Vector3f& torque, NxForceMode mode = NX_FORCE, bool wakeUp = true) = 0;
    virtual void addLocalTorque(const Vector3f& torque, NxForceMode mode = NX_FORCE, bool wakeUp = true) = 0;
    virtual void addForceAtPos(const Vector3f& force, const Vector3f& position, NxForceMode mode = NX_FORCE,
                               bool wakeUp = true) = 0;

    // ---- Sleeping. ----
    virtual bool isSleeping() const = 0;
    virtual void wakeUp(NxReal wakeCounterValue = 0.4F) = 0;
    virtual void putToSleep() = 0;

    // The body's state as a description (false for a static actor).
    virtual bool saveBodyToDesc(NxBodyDesc& desc) const = 0;

    // Each of the actor's shapes moved by the motion through the scene (the actor's own shapes are
    // not hit): the closest hit, or every hit with NX_SF_ALL_HITS, at most count into hits; answers
    // how many were written.
    virtual NxU32 linearSweep(const Vector3f& motion, NxU32 flags, void* userData, NxU32 count,
                              NxSweepQueryHit* hits) = 0;
};
