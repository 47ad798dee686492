// What every kit joint over Bullet shares: the two sides (actor and frame), the break thresholds,
// the state, and one Bullet constraint between the two bodies (side 1 is Bullet's body A, the
// world being Bullet's fixed body; side 0 is body B). Frames are kept in the actors' frames and
// follow the centres of mass before every step; breaks are judged from the constraint's feedback
// after the step.
#pragma once

#include "Platform/Physics/NxJoint.h"

#include <memory>

class BulletActor;
class BulletScene;
class btRigidBody;
class btTransform;
class btTypedConstraint;
struct btJointFeedback;

class BulletJoint
{
public:
    explicit BulletJoint(BulletScene& scene);
    virtual ~BulletJoint();
    BulletJoint(const BulletJoint&) = delete;
    BulletJoint& operator=(const BulletJoint&) = delete;

    virtual NxJoint& Kit() = 0;

    // ---- The scene's view. ----
    // Binds to a valid description's actors and frames (the kind's settings already stored).
    void Bind(const NxJointDesc& desc);
    bool Uses(const BulletActor& actor) const { return m_Actors[0] == &actor || m_Actors[1] == &actor; }
    // The actor leaves the scene: the joint leaves the simulation, unbound.
    void Detach();
    // Before the world steps: frames follow the centres of mass, the kind's own work.
    void PrepareStep(float timeStep);
    // After the world stepped, before the bodies' poses are read: the kind's own corrections.
    void FinishStep();
    // After the world stepped: true when the force or torque the joint carried passed a threshold;
    // the joint is then broken and out of the simulation, and force is what it carried.
    bool CheckBreak(float& force);

protected:
    // ---- For the kinds. ----
    NxJointState State() const { return m_State; }
    NxScene& SceneRef() const;
    void Actors(NxActor** actor0, NxActor** actor1) const;
    void SetBreakable(NxReal maxForce, NxReal maxTorque);
    void GetBreakable(NxReal& maxForce, NxReal& maxTorque) const;
    // The shared part of the description as the joint holds it.
    void SaveCommon(NxJointDesc& desc) const;
    // Applies a loaded description: a broken joint only keeps it; otherwise a valid one rebinds
    // the joint (a new constraint with the kind's settings), an invalid one is reported and refused.
    bool CanLoad(const NxJointDesc& desc, const char* call);
    void Reload(const NxJointDesc& desc);

    // The kind's constraint between Bullet's bodies A (side 1) and B (side 0), frames in their
    // centre-of-mass frames; with its settings applied.
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) = 0;
    virtual void SetFrames(btTypedConstraint& constraint, const btTransform& frameA, const btTransform& frameB) = 0;
    virtual void BeforeStep(btTypedConstraint&, float) {}
    virtual void AfterStep(btTypedConstraint&) {}

    // The six-degree-of-freedom constraint the revolute and D6 kinds are made of.
    static std::unique_ptr<btTypedConstraint> MakeSixDof(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                         const btTransform& frameB);
    static void SetSixDofFrames(btTypedConstraint& constraint, const btTransform& frameA, const btTransform& frameB);

    btTypedConstraint* Constraint() const { return m_Constraint.get(); }
    BulletScene& m_Scene;

private:
    btRigidBody& BodyOf(int side) const;
    // Side i's frame in its body's centre-of-mass frame (world frame for the world side).
    btTransform BulletFrame(int side) const;
    void RemoveConstraint();
    void Report(const char* message) const;

    BulletActor* m_Actors[2] = {nullptr, nullptr};
    // Side frames in actor (or world) space: rotation columns axis, normal, axis x normal.
    NxMat34 m_Frames[2];
    Vector3f m_Axes[2], m_Normals[2], m_Anchors[2]; // as given, for saveToDesc
    NxReal m_MaxForce = NX_MAX_REAL;
    NxReal m_MaxTorque = NX_MAX_REAL;
    NxJointState m_State = NX_JS_UNBOUND;
    std::unique_ptr<btTypedConstraint> m_Constraint;
    std::unique_ptr<btJointFeedback> m_Feedback;
};

// The NxJoint members every kind forwards to the shared part.
#define BULLET_JOINT_COMMON(Kind)                                                                                      \
    NxJoint& Kit() override { return *this; }                                                                          \
    NxJointType getType() const override { return Kind; }                                                              \
    NxJointState getState() const override { return State(); }                                                        \
    NxScene& getScene() const override { return SceneRef(); }                                                          \
    void getActors(NxActor** actor0, NxActor** actor1) const override { Actors(actor0, actor1); }                      \
    void setBreakable(NxReal maxForce, NxReal maxTorque) override { SetBreakable(maxForce, maxTorque); }               \
    void getBreakable(NxReal& maxForce, NxReal& maxTorque) const override { GetBreakable(maxForce, maxTorque); }
