// The shared part of the kit joints over Bullet: sides, frames, thresholds, state and the constraint.
#include "Platform/Physics/BulletJoint.h"

#include "Platform/Physics/BulletActor.h"
#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/BulletScene.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

namespace
{
// A frame from an axis and a normal: the normal made orthogonal to the axis, both unit.
NxMat34 FrameOf(const Vector3f& anchor, const Vector3f& axis, const Vector3f& normal)
{
    // The axis must not be zero, as its length is a divisor.
    Vector3f x = axis / Magnitude(axis);
    Vector3f y = normal - x * Dot(normal, x);
    // A normal parallel to the axis leaves nothing after the projection, so any perpendicular is
    // taken. The 0.7 test picks components that cannot both vanish: an axis of (0, 0, 1) gives (0,
    // -1, 0), and (1, 0, 0) gives (0, 1, 0).
    if (SqrMagnitude(y) < 1e-10F)
        y = std::fabs(x.z) > 0.7F ? Vector3f(0, -x.z, x.y) : Vector3f(-x.y, x.x, 0);
    y /= Magnitude(y);
    // This order of the cross product makes the frame right-handed, a true rotation without
    // mirroring.
    const Vector3f z = Cross(x, y);
    Matrix3x3f m;
    m.SetColumn(0, x);
    m.SetColumn(1, y);
    m.SetColumn(2, z);
    return NxMat34(m, anchor);
}
} // namespace

// The feedback lives as long as the joint and serves each constraint in turn. The joint starts
// unbound: the derived constructor calls Bind, since MakeConstraint and Kit do not exist yet at
// this point.
BulletJoint::BulletJoint(BulletScene& scene) : m_Scene(scene), m_Feedback(std::make_unique<btJointFeedback>())
{
}

// The scene must still be alive here. RemoveConstraint calls none of the joint's virtual methods,
// whose derived versions are already gone.
BulletJoint::~BulletJoint()
{
    RemoveConstraint();
}

NxScene& BulletJoint::SceneRef() const
{
    return m_Scene;
}

void BulletJoint::Report(const char* message) const
{
    m_Scene.Report(NXE_INVALID_PARAMETER, message);
}

// Either pointer may be null to skip that side. A side attached to the world yields a null actor.
void BulletJoint::Actors(NxActor** actor0, NxActor** actor1) const
{
    if (actor0 != nullptr)
        *actor0 = m_Actors[0];
    if (actor1 != nullptr)
        *actor1 = m_Actors[1];
}

void BulletJoint::SetBreakable(NxReal maxForce, NxReal maxTorque)
{
    // Written as a negated comparison so that NaN is refused along with negative values.
    if (!(maxForce >= 0.0F) || !(maxTorque >= 0.0F))
    {
        Report("NxJoint::setBreakable: the thresholds must not be negative");
        return;
    }
    if (m_State == NX_JS_BROKEN)
    {
        Report("NxJoint::setBreakable: the joint is broken");
        return;
    }
    m_MaxForce = maxForce;
    m_MaxTorque = maxTorque;
}

void BulletJoint::GetBreakable(NxReal& maxForce, NxReal& maxTorque) const
{
    maxForce = m_MaxForce;
    maxTorque = m_MaxTorque;
}

void BulletJoint::SaveCommon(NxJointDesc& desc) const
{
    for (int i = 0; i < 2; ++i)
    {
        desc.actor[i] = m_Actors[i];
        desc.localAnchor[i] = m_Anchors[i];
        desc.localAxis[i] = m_Axes[i];
        desc.localNormal[i] = m_Normals[i];
    }
    desc.maxForce = m_MaxForce;
    desc.maxTorque = m_MaxTorque;
    // Kit has no const form; the cast only reads userData through it.
    desc.userData = const_cast<BulletJoint*>(this)->Kit().userData;
}

// A broken joint refuses quietly, before the description is even checked.
bool BulletJoint::CanLoad(const NxJointDesc& desc, const char* call)
{
    if (m_State == NX_JS_BROKEN)
        return false;
    if (!desc.isValid())
    {
        // A joint whose actors left keeps a description that names none without complaint.
        if (m_State == NX_JS_UNBOUND && desc.actor[0] == nullptr && desc.actor[1] == nullptr)
            return false;
        Report((std::string(call) + ": the joint description is not valid").c_str());
        return false;
    }
    return true;
}

// The old constraint must leave the scene first: Bind's assignment would otherwise free it while
// the scene still held it.
void BulletJoint::Reload(const NxJointDesc& desc)
{
    RemoveConstraint();
    Bind(desc);
}

// Expects a valid description and no constraint in place. Actors and frames are stored before
// MakeConstraint, because BodyOf and BulletFrame read them.
void BulletJoint::Bind(const NxJointDesc& desc)
{
    for (int i = 0; i < 2; ++i)
    {
        m_Actors[i] = static_cast<BulletActor*>(desc.actor[i]);
        m_Anchors[i] = desc.localAnchor[i];
        m_Axes[i] = desc.localAxis[i];
        m_Normals[i] = desc.localNormal[i];
        m_Frames[i] = FrameOf(desc.localAnchor[i], desc.localAxis[i], desc.localNormal[i]);
    }
    m_MaxForce = desc.maxForce;
    m_MaxTorque = desc.maxTorque;
    Kit().userData = desc.userData;
    m_Constraint = MakeConstraint(BodyOf(1), BodyOf(0), BulletFrame(1), BulletFrame(0));
    // CheckBreak reads this feedback, so it has to be attached before the constraint's first step.
    m_Constraint->setJointFeedback(m_Feedback.get());
    // Jointed bodies do not collide with each other.
    m_Scene.AddConstraint(*m_Constraint);
    for (BulletActor* actor : m_Actors)
        if (actor != nullptr && actor->IsMovable())
            actor->GetBody()->activate(true);
    m_State = NX_JS_SIMULATING;
}

btRigidBody& BulletJoint::BodyOf(int side) const
{
    return m_Actors[side] != nullptr ? *m_Actors[side]->GetBody() : btTypedConstraint::getFixedBody();
}

// Bullet places a body at its centre of mass, the kit at the actor's origin. With the centre at
// (0, 1, 0), unrotated, an anchor at (0, 3, 0) in the actor becomes (0, 2, 0).
btTransform BulletJoint::BulletFrame(int side) const
{
    const BulletActor* actor = m_Actors[side];
    if (actor == nullptr)
        return ToBullet(m_Frames[side]);
    const NxMat34 centre(actor->getCMassLocalOrientation(), actor->getCMassLocalPosition());
    return ToBullet(centre.InverseRigid() * m_Frames[side]);
}

// Leaves the scene first and frees afterwards. A second call does nothing, so Detach, a break and
// the destructor can follow one another.
void BulletJoint::RemoveConstraint()
{
    if (m_Constraint == nullptr)
        return;
    m_Scene.RemoveConstraint(*m_Constraint);
    m_Constraint.reset();
}

// Both actors are forgotten, even if only one leaves, so no pointer to a departed actor remains. A
// broken joint stays broken.
void BulletJoint::Detach()
{
    RemoveConstraint();
    m_Actors[0] = m_Actors[1] = nullptr;
    if (m_State == NX_JS_SIMULATING)
        m_State = NX_JS_UNBOUND;
}

// The feedback is cleared so that a joint the solver skips is not judged by an earlier step's
// load. SetFrames must come before BeforeStep, which may measure from the new frames.
void BulletJoint::PrepareStep(float timeStep)
{
    if (m_Constraint == nullptr)
        return;
    *m_Feedback = btJointFeedback();
    SetFrames(*m_Constraint, BulletFrame(1), BulletFrame(0));
    BeforeStep(*m_Constraint, timeStep);
}

void BulletJoint::FinishStep()
{
    if (m_Constraint != nullptr && m_State == NX_JS_SIMULATING)
        AfterStep(*m_Constraint);
}

bool BulletJoint::CheckBreak(float& force)
{
    if (m_Constraint == nullptr || m_State != NX_JS_SIMULATING)
        return false;
    // With both thresholds at the maximum the joint is unbreakable, and the work below is skipped.
    if (m_MaxForce >= NX_MAX_REAL && m_MaxTorque >= NX_MAX_REAL)
        return false;
    // What the joint did to side 0's body: the force, and the torque about the anchor (the
    // feedback's torque is about the centre of mass and holds the force's moment).
    const btRigidBody& body = m_Constraint->getRigidBodyB();
    const btVector3 carried = m_Feedback->m_appliedForceBodyB;
    const btVector3 anchor = body.getCenterOfMassTransform() * BulletFrame(0).getOrigin();
    // With the anchor 2 along x from the centre and a force of 10 along y, the feedback's torque
    // holds a moment of 20 about z. Taking it away leaves 0, so a plain pull at the anchor does
    // not count as torque.
    const btVector3 torque =
        m_Feedback->m_appliedTorqueBodyB - (anchor - body.getCenterOfMassPosition()).cross(carried);
    const float forceMagnitude = carried.length();
    const float torqueMagnitude = torque.length();
    // A load equal to its threshold still holds, and a NaN never breaks the joint.
    if (!(forceMagnitude > m_MaxForce) && !(torqueMagnitude > m_MaxTorque))
        return false;
    force = forceMagnitude;
    // The actors stay stored after a break, so getActors and saveToDesc still name them.
    RemoveConstraint();
    m_State = NX_JS_BROKEN;
    return true;
}

std::unique_ptr<btTypedConstraint> BulletJoint::MakeSixDof(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                           const btTransform& frameB)
{
    // The stops are set for axes 0 to 2 only, the linear ones; the angular axes keep Bullet's
    // default. At 0.8, a position error of 0.1 is meant to shrink to about 0.02 in one step.
    auto six = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
    // The translation stops correct most of their error each step: a hinged body stays on its
    // circle when it hits an angle stop.
    for (int axis = 0; axis < 3; ++axis)
        six->setParam(BT_CONSTRAINT_STOP_ERP, 0.8F, axis);
    return six;
}

// Only for constraints made by MakeSixDof, since the cast is unchecked.
void BulletJoint::SetSixDofFrames(btTypedConstraint& constraint, const btTransform& frameA, const btTransform& frameB)
{
    static_cast<btGeneric6DofSpring2Constraint&>(constraint).setFrames(frameA, frameB);
}
