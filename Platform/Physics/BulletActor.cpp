// A kit actor over Bullet: body, compound of shapes, mass distribution, flags, poses and forces.
#include "Platform/Physics/BulletActor.h"

#include "Platform/Physics/BulletBodyStore.h"
#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/BulletScene.h"
#include "Platform/Physics/BulletShape.h"
#include "Platform/Physics/NxCCDSkeleton.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace
{
// Exponential damping d (velocity falls as e^(-d t)) as Bullet's fraction lost per second.
float DampingFraction(float damping)
{
    // Bullet keeps (1 - fraction)^t of the velocity after t seconds, which with this fraction is
    // e^(-d t). Damping 0.5 gives about 0.39; zero or negative damping gives 0.
    return 1.0F - std::exp(-std::max(0.0F, damping));
}

// A raised flag freezes its axis with factor 0 and a clear one leaves it at 1: with just the y
// flag raised the result is (1, 0, 1).
btVector3 AxisFactors(NxU32 flags, NxU32 x, NxU32 y, NxU32 z)
{
    return btVector3((flags & x) ? 0.0F : 1.0F, (flags & y) ? 0.0F : 1.0F, (flags & z) ? 0.0F : 1.0F);
}
} // namespace

// The Bullet body's origin is the centre of mass, not the actor's origin, so the mass frame must
// be settled before the pose is set. The shapes come before the mass because the mass may be
// computed from them.
BulletActor::BulletActor(BulletScene& scene, const NxActorDesc& desc, NxU32 serial)
    : m_Scene(scene), m_Serial(serial), m_Dynamic(desc.body != nullptr), m_ActorFlags(desc.flags), m_Group(desc.group)
{
    userData = desc.userData;
    // The slot supplies raw storage for the compound and the body. Both are built in place here,
    // so the destructor has to call their destructors by hand before it gives the slot back.
    m_Slot = &scene.GetBodyStore().Take();
    m_Compound = new (m_Slot->compound) btCompoundShape(true, (int)desc.shapes.size());
    // The body starts with mass 0 and no motion state; ApplyMassToBody gives it its real mass and
    // collision flags at the end of construction.
    btRigidBody::btRigidBodyConstructionInfo info(0.0F, nullptr, m_Compound);
    m_Body = new (m_Slot->body) btRigidBody(info);
    // The way back from a Bullet body to its actor.
    m_Body->setUserPointer(this);
    m_Body->setFriction(0.5F);
    m_Body->setRestitution(0.0F);
    if (m_Dynamic)
    {
        const NxBodyDesc& body = *desc.body;
        m_CMassLocalPose = body.massLocalPose;
        m_CMassLocalPoseInverse = m_CMassLocalPose.InverseRigid();
        m_Mass = body.mass;
        m_Inertia = body.massSpaceInertia;
        m_LinearDamping = body.linearDamping;
        m_AngularDamping = body.angularDamping;
        m_MaxAngularVelocity = body.maxAngularVelocity;
        scene.OwnMaxAngularVelocity(m_MaxAngularVelocity);
        m_SleepLinearVelocity = body.sleepLinearVelocity;
        m_SleepAngularVelocity = body.sleepAngularVelocity;
        m_SolverIterations = body.solverIterationCount;
        scene.SolverIterationsGiven(m_SolverIterations);
        m_BodyFlags = body.flags;
    }
    for (NxShapeDesc* shapeDesc : desc.shapes)
    {
        // An unfit shape is reported and left out; the actor is still made with the others.
        if (!ShapeFitsActor(*shapeDesc))
            continue;
        m_Shapes.push_back(std::make_unique<BulletShape>(*this, *shapeDesc));
        m_ShapeList.push_back(m_Shapes.back().get());
    }
    if (m_Dynamic)
    {
        const NxBodyDesc& body = *desc.body;
        // One positive component counts as a given inertia. Then mass, inertia and mass frame of
        // the description stand as they are, and nothing is derived from the shapes.
        const bool inertiaGiven = body.massSpaceInertia.x > 0.0F || body.massSpaceInertia.y > 0.0F ||
                                  body.massSpaceInertia.z > 0.0F;
        // Without a mass, the shapes and the actor's density decide it. With a mass but no
        // inertia, the shapes supply the inertia and the mass frame for that total; if they can't,
        // the inertia falls back to the mass on each axis.
        if (body.mass <= 0.0F)
            updateMassFromShapes(desc.density, 0.0F);
        else if (!inertiaGiven && !updateMassFromShapes(0.0F, body.mass))
            m_Inertia = Vector3f(body.mass, body.mass, body.mass);
        // Reached when the description gave no mass and the shapes yielded none: a body with mass
        // 0 would count as immovable in Bullet.
        if (m_Mass <= 0.0F)
            m_Mass = 1.0F;
        m_Body->setDamping(DampingFraction(m_LinearDamping), DampingFraction(m_AngularDamping));
    }
    // Comes after the mass work, since updateMassFromShapes may have moved the mass frame through
    // which the actor pose becomes the body pose.
    SetBodyPose(desc.globalPose, false);
    if (m_Dynamic)
    {
        m_Body->setLinearVelocity(ToBullet(desc.body->linearVelocity));
        m_Body->setAngularVelocity(ToBullet(desc.body->angularVelocity));
    }
    ApplyMassToBody();
    // Stored directly instead of through MeetingsChanged, so that construction does not ask the
    // scene to find pairs anew.
    m_Meetings = ComputeMeetings();
    RefreshQueryGroups();
}

BulletActor::~BulletActor()
{
    // The scene removed the body from its world; the shapes go before the compound that names them.
    if (m_Dynamic)
        m_Scene.BodyRayGroupsChanged(m_RayGroups, 0);
    m_Shapes.clear();
    // The body points at the compound, so it is destroyed first; the slot goes back to the store
    // only when nothing lives in it.
    m_Body->~btRigidBody();
    m_Compound->~btCompoundShape();
    m_Scene.GetBodyStore().Give(*m_Slot);
}

bool BulletActor::ShapeFitsActor(const NxShapeDesc& desc) const
{
    if (desc.type == NX_SHAPE_MESH && IsMovable())
    {
        Report(NXE_INVALID_PARAMETER, "NxActor::createShape: triangle meshes go on static or kinematic actors only");
        return false;
    }
    if (desc.type == NX_SHAPE_WHEEL && !m_Dynamic)
    {
        Report(NXE_INVALID_PARAMETER, "NxActor::createShape: wheels go on bodies only");
        return false;
    }
    return true;
}

void BulletActor::setGroup(NxU16 group)
{
    // The scene is told only of a real change; setting the same group again costs nothing there.
    if (group != m_Group)
        m_Scene.GroupsChanged();
    m_Group = group;
}

NxScene& BulletActor::getScene() const
{
    return m_Scene;
}

void BulletActor::Report(NxErrorCode code, const char* message) const
{
    m_Scene.Report(code, message);
}

// ---- Shapes. ----

NxShape* BulletActor::createShape(const NxShapeDesc& desc)
{
    if (!desc.isValid())
    {
        Report(NXE_INVALID_PARAMETER, "NxActor::createShape: the shape description is not valid");
        return nullptr;
    }
    if (!ShapeFitsActor(desc))
        return nullptr;
    m_Shapes.push_back(std::make_unique<BulletShape>(*this, desc));
    m_ShapeList.push_back(m_Shapes.back().get());
    ApplyContinuousCollision();
    MeetingsChanged();
    Wake();
    return m_Shapes.back().get();
}

// The shape is taken out of everything that refers to it before it is destroyed: first the scene,
// then the compound. The caller's reference is dead once its entry is erased.
void BulletActor::releaseShape(NxShape& shape)
{
    for (size_t i = 0; i < m_Shapes.size(); ++i)
    {
        if (m_Shapes[i].get() != &shape)
            continue;
        m_Scene.ForgetShape(*m_Shapes[i]);
        m_Compound->removeChildShape(m_Shapes[i]->GetCollisionShape());
        // Must follow the removal, or the shortcut for a single child could go on pointing at the
        // shape about to be destroyed.
        ChildrenChanged();
        m_Shapes.erase(m_Shapes.begin() + (long)i);
        m_Scene.PoseChanged(*this);
        // m_ShapeList mirrors m_Shapes index for index, so the same position is erased from both.
        m_ShapeList.erase(m_ShapeList.begin() + (long)i);
        ApplyContinuousCollision();
        MeetingsChanged();
        Wake();
        return;
    }
    Report(NXE_INVALID_PARAMETER, "NxActor::releaseShape: the shape does not belong to this actor");
}

void BulletActor::ApplyContinuousCollision()
{
    if (!m_Dynamic)
        return;
    // One sphere is swept per body once it moves farther than its radius in a step (the scene does
    // it: Bullet's own sweep skips compound bodies): the smallest skeleton's sphere stands for all
    // of them. No skeleton, no sweep.
    float radius = 0.0F;
    // Chosen afresh on each call, so releasing the shape with the smallest skeleton leaves no
    // stale pointer behind.
    m_ContinuousShape = nullptr;
    for (const std::unique_ptr<BulletShape>& shape : m_Shapes)
        if (const NxCCDSkeleton* skeleton = shape->getCCDSkeleton())
        {
            const float inner = skeleton->GetInnerRadius();
            // Radius 0 here means none chosen yet, and skeletons without a positive radius are
            // passed over: radii 0.3, 0 and 0.1 give 0.1.
            if (inner > 0.0F && (radius == 0.0F || inner < radius))
            {
                radius = inner;
                m_ContinuousShape = shape.get();
                m_Scene.ContinuousShapeGiven();
            }
        }
    // With no skeleton found, both values are 0, which turns Bullet's continuous collision off for
    // the body.
    m_Body->setCcdMotionThreshold(radius);
    m_Body->setCcdSweptSphereRadius(radius);
}

// Sums up what decides which pairs this actor can form: whether it is movable, the groups of its
// colliding shapes and whether one of those is a trigger. MeetingsChanged compares two such
// summaries.
BulletActor::Meetings BulletActor::ComputeMeetings() const
{
    Meetings meetings;
    meetings.movable = IsMovable();
    // With collision disabled for the whole actor, the group mask stays empty whatever its shapes
    // say.
    if (readActorFlag(NX_AF_DISABLE_COLLISION))
        return meetings;
    for (const std::unique_ptr<BulletShape>& shape : m_Shapes)
    {
        // The mask has 32 bits and a shift by 32 or more is undefined, so such groups are left
        // out. Group 5 sets bit 0x20.
        if ((shape->getFlags() & NX_SF_DISABLE_COLLISION) != 0 || shape->getGroup() >= 32)
            continue;
        meetings.groups |= 1u << shape->getGroup();
        meetings.triggers = meetings.triggers || shape->IsTrigger();
    }
    return meetings;
}

// Rebuilds both masks from nothing, because a group's bit may be cleared only when no other shape
// still uses that group. Shapes with raycasting disabled stay in the general mask and drop out of
// the ray mask.
void BulletActor::RefreshQueryGroups()
{
    // The scene is handed the old and the new mask together, so the old one is kept before it is
    // overwritten.
    const NxU32 rayGroupsBefore = m_RayGroups;
    m_QueryGroups = 0;
    m_RayGroups = 0;
    for (const std::unique_ptr<BulletShape>& shape : m_Shapes)
    {
        if (shape->getGroup() >= 32)
            continue;
        m_QueryGroups |= 1u << shape->getGroup();
        if ((shape->getFlags() & NX_SF_DISABLE_RAYCASTING) == 0)
            m_RayGroups |= 1u << shape->getGroup();
    }
    if (m_Dynamic)
        m_Scene.BodyRayGroupsChanged(rayGroupsBefore, m_RayGroups);
}

void BulletActor::MeetingsChanged()
{
    // Runs ahead of the early return: the raycasting flag can change the ray mask while the
    // meetings stay equal.
    RefreshQueryGroups();
    const Meetings now = ComputeMeetings();
    if (now == m_Meetings)
        return;
    m_Meetings = now;
    m_Scene.FindPairsAnew(*this);
}

// A coarse test for the whole actor. False rules out all shapes with groups below 32, while true
// only means that some shape has a wanted group.
bool BulletActor::MayAnswerQuery(NxU32 types, NxU32 groups, bool ray) const
{
    if ((types & (m_Dynamic ? NX_DYNAMIC_SHAPES : NX_STATIC_SHAPES)) == 0)
        return false;
    return (groups & (ray ? m_RayGroups : m_QueryGroups)) != 0;
}

BulletShape* BulletActor::ShapeAtChildOfMany(int childIndex) const
{
    if (childIndex < 0 || childIndex >= m_Compound->getNumChildShapes())
        return nullptr;
    // The shape comes from the child's user pointer, as Bullet moves the last child into a removed
    // child's place and child indices then stop matching m_Shapes.
    return static_cast<BulletShape*>(m_Compound->getChildShape(childIndex)->getUserPointer());
}

void BulletActor::ChildrenChanged()
{
    // A concave child (a height field) reports its triangle in place of its child index; an actor
    // of one shape answers with that shape whatever the index.
    m_OneChild = m_Compound->getNumChildShapes() == 1;
    // Null for an empty compound as well as for one with several children.
    m_SoleChildShape = m_OneChild ? static_cast<BulletShape*>(m_Compound->getChildShape(0)->getUserPointer()) : nullptr;
}

void BulletActor::ReplaceChildShape(BulletShape& shape, btCollisionShape* old)
{
    if (!shape.IsInCompound())
        return;
    // Children are placed relative to the mass frame, the origin of the Bullet body. With
    // unrotated poses, a mass centre at (0, 1, 0) and a shape at (0, 3, 0) put the child at (0, 2,
    // 0).
    const btTransform local = ToBullet(m_CMassLocalPose.InverseRigid() * shape.GetChildPose());
    // old is null when the shape had no child yet. Otherwise it must still be alive here, because
    // the compound finds the child by its pointer.
    if (old != nullptr)
        m_Compound->removeChildShape(old);
    m_Compound->addChildShape(local, shape.GetCollisionShape());
    ChildrenChanged();
    m_Scene.PoseChanged(*this);
    Wake();
}

void BulletActor::ChildPoseChanged(BulletShape& shape)
{
    // A collider that follows its transform sets its pose on every move, mostly the same pose: an
    // unchanged child leaves the compound's box and the broadphase box as they are. The body still
    // wakes.
    bool changed = false;
    for (int i = 0; i < m_Compound->getNumChildShapes(); ++i)
        if (m_Compound->getChildShape(i) == shape.GetCollisionShape())
        {
            const btTransform pose = ToBullet(m_CMassLocalPose.InverseRigid() * shape.GetChildPose());
            // An exact comparison: the smallest difference counts as a change.
            if (pose == m_Compound->getChildTransform(i))
                continue;
            m_Compound->updateChildTransform(i, pose);
            changed = true;
        }
    if (changed)
        m_Scene.PoseChanged(*this);
    Wake();
}

// ---- Flags. ----

void BulletActor::raiseActorFlag(NxActorFlag flag)
{
    // The new flags are stored before the scene and MeetingsChanged hear of them, since the
    // meetings are computed from the flags.
    m_ActorFlags |= flag;
    m_Scene.CollisionRulesChanged();
    MeetingsChanged();
    Wake();
}

void BulletActor::clearActorFlag(NxActorFlag flag)
{
    m_ActorFlags &= ~(NxU32)flag;
    m_Scene.CollisionRulesChanged();
    MeetingsChanged();
    Wake();
}

void BulletActor::raiseBodyFlag(NxBodyFlag flag)
{
    if (!m_Dynamic)
        return;
    m_BodyFlags |= flag;
    // Raising or clearing the kinematic flag swaps the body between infinite mass and its stored
    // mass, so the mass is applied again along with the axis factors.
    ApplyBodyFlags();
    MarkStepPending();
    // A kinematic body meets other shapes than a dynamic one: sleeping pairs are looked at again.
    m_Scene.FilterChanged();
    MeetingsChanged();
}

void BulletActor::clearBodyFlag(NxBodyFlag flag)
{
    if (!m_Dynamic)
        return;
    m_BodyFlags &= ~(NxU32)flag;
    ApplyBodyFlags();
    MarkStepPending();
    m_Scene.FilterChanged();
    MeetingsChanged();
}

void BulletActor::ApplyBodyFlags()
{
    m_Body->setLinearFactor(AxisFactors(m_BodyFlags, NX_BF_FROZEN_POS_X, NX_BF_FROZEN_POS_Y, NX_BF_FROZEN_POS_Z));
    m_Body->setAngularFactor(AxisFactors(m_BodyFlags, NX_BF_FROZEN_ROT_X, NX_BF_FROZEN_ROT_Y, NX_BF_FROZEN_ROT_Z));
    ApplyMassToBody();
}

// Brings the Bullet body in line with one of three states: static, kinematic or moved by forces.
// It reads the stored mass and never changes it, so leaving the kinematic state restores the old
// mass.
void BulletActor::ApplyMassToBody()
{
    // Both kind bits are cleared first, and the branch taken sets the one it needs; the other
    // collision flags are carried over.
    int flags = m_Body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (!m_Dynamic)
    {
        m_Body->setMassProps(0.0F, btVector3(0, 0, 0));
        m_Body->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    }
    else if (IsKinematic())
    {
        // Bullet moves kinematic bodies with infinite mass; the kit's mass is kept for later.
        m_Body->setMassProps(0.0F, btVector3(0, 0, 0));
        // Must follow setMassProps, which marks a body of mass 0 as static; writing the flags
        // afterwards removes that mark from a kinematic body.
        m_Body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must not fall asleep. Bullet's setActivationState would not leave this
        // state again, which is why the state is forced both here and on the way back.
        m_Body->forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        m_Body->setMassProps(m_Mass, ToBullet(m_Inertia));
        m_Body->setCollisionFlags(flags);
        if (m_Body->getActivationState() == DISABLE_DEACTIVATION)
            m_Body->forceActivationState(ACTIVE_TAG);
    }
    // setMassProps changes only the local inverse inertia; the world tensor has to be derived from
    // it again.
    m_Body->updateInertiaTensor();
    // Comes after the mass, because Bullet stores gravity as a force, the acceleration times the
    // body's current mass.
    ApplyGravity();
}

void BulletActor::ApplyGravity()
{
    if (!IsMovable())
    {
        m_Body->setGravity(btVector3(0, 0, 0));
        return;
    }
    int flags = m_Body->getFlags();
    if (m_BodyFlags & NX_BF_DISABLE_GRAVITY)
    {
        // The flag keeps the world from giving the body its own gravity; the zero vector removes
        // what the body already holds.
        m_Body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(btVector3(0, 0, 0));
    }
    else
    {
        m_Body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(ToBullet(m_Scene.getGravity()));
    }
}

// ---- Poses. ----

NxMat34 BulletActor::getGlobalPose() const
{
    // Undoes the mass frame: the body pose is that of the centre of mass, and the inverse leads
    // back to the actor's origin.
    return FromBullet(m_Body->getWorldTransform()) * m_CMassLocalPoseInverse;
}

void BulletActor::SetBodyPose(const NxMat34& actorPose, bool keepPrevious)
{
    // actorPose is the pose of the actor's origin; BodyPoseFor turns it into the pose of the mass
    // frame that Bullet works with.
    const btTransform body = ToBullet(BodyPoseFor(actorPose));
    if (keepPrevious)
    {
        // The previous pose stays as the start of the motion: the step derives the velocity.
        m_Body->setWorldTransform(body);
        return;
    }
    m_Body->setCenterOfMassTransform(body);
    // For a kinematic body setCenterOfMassTransform keeps the old pose as the interpolation pose.
    // Setting the new one here makes this a jump, with no velocity derived from the distance.
    m_Body->setInterpolationWorldTransform(body);
    m_Body->setInterpolationLinearVelocity(m_Body->getLinearVelocity());
    m_Body->setInterpolationAngularVelocity(m_Body->getAngularVelocity());
}

void BulletActor::setGlobalPose(const NxMat34& pose)
{
    if (!pose.IsFinite())
    {
        Report(NXE_INVALID_PARAMETER, "NxActor::setGlobalPose: the pose is not finite");
        return;
    }
    // A target still waiting from moveGlobalPose would pull the actor away from this pose in the
    // next step.
    m_KinematicTarget.reset();
    SetBodyPose(pose, false);
    if (m_Dynamic)
        Wake();
    // Told for static actors too, which never wake but whose place in the world has changed all
    // the same.
    m_Scene.PoseChanged(*this);
}

void BulletActor::setGlobalPosition(const Vector3f& position)
{
    NxMat34 pose = getGlobalPose();
    pose.t = position;
    setGlobalPose(pose);
}

void BulletActor::setGlobalOrientation(const Matrix3x3f& orientation)
{
    NxMat34 pose = getGlobalPose();
    pose.M = orientation;
    setGlobalPose(pose);
}

void BulletActor::setGlobalOrientationQuat(const Quaternionf& orientation)
{
    NxMat34 pose = getGlobalPose();
    // Normalised first, as a quaternion of another length would not give a pure rotation.
    QuaternionToMatrix(NormalizeSafe(orientation), pose.M);
    setGlobalPose(pose);
}

// Only records the target; PrepareStep moves the body, so that Bullet sees a motion across the
// step. When several targets are given before a step, the last one counts.
void BulletActor::moveGlobalPose(const NxMat34& pose)
{
    if (!IsKinematic())
    {
        Report(NXE_INVALID_OPERATION, "NxActor::moveGlobalPose: only kinematic actors are moved");
        return;
    }
    if (!pose.IsFinite())
    {
        Report(NXE_INVALID_PARAMETER, "NxActor::moveGlobalPose: the pose is not finite");
        return;
    }
    m_KinematicTarget = pose;
    MarkStepPending();
}

void BulletActor::moveGlobalPosition(const Vector3f& position)
{
    // Starts from the waiting target if there is one, so a position and an orientation given
    // before the same step combine instead of the later call undoing the earlier one.
    NxMat34 pose = m_KinematicTarget ? *m_KinematicTarget : getGlobalPose();
    pose.t = position;
    moveGlobalPose(pose);
}

void BulletActor::moveGlobalOrientation(const Matrix3x3f& orientation)
{
    NxMat34 pose = m_KinematicTarget ? *m_KinematicTarget : getGlobalPose();
    pose.M = orientation;
    moveGlobalPose(pose);
}

void BulletActor::moveGlobalOrientationQuat(const Quaternionf& orientation)
{
    NxMat34 pose = m_KinematicTarget ? *m_KinematicTarget : getGlobalPose();
    QuaternionToMatrix(NormalizeSafe(orientation), pose.M);
    moveGlobalPose(pose);
}

// ---- Mass. ----

void BulletActor::setMass(NxReal mass)
{
    if (!m_Dynamic)
        return;
    if (!NxIsFinite(mass) || mass <= 0.0F)
    {
        Report(NXE_INVALID_PARAMETER, "NxActor::setMass: the mass must be finite and positive");
        return;
    }
    // Only the mass changes; the stored inertia stays as it is until setMassSpaceInertiaTensor or
    // updateMassFromShapes replaces it.
    m_Mass = mass;
    ApplyMassToBody();
}

void BulletActor::setMassSpaceInertiaTensor(const Vector3f& inertia)
{
    if (!m_Dynamic)
        return;
    // Zero is allowed: Bullet gives such an axis an inverse inertia of 0, so torque does not turn
    // the body about it.
    if (!NxIsFinite(inertia) || inertia.x < 0.0F || inertia.y < 0.0F || inertia.z < 0.0F)
    {
        Report(NXE_INVALID_PARAMETER, "NxActor::setMassSpaceInertiaTensor: the inertia must be finite and not negative");
        return;
    }
    m_Inertia = inertia;
    ApplyMassToBody();
}

// Moves the mass frame inside the actor while the actor stays where it is in the world. Body pose
// and child poses both depend on that frame, so both are rewritten.
void BulletActor::SetCMassLocalPose(const NxMat34& pose)
{
    // Taken before the frame changes, since getGlobalPose works through the inverse that is
    // replaced below.
    const NxMat34 actorPose = getGlobalPose();
    const btVector3 linear = m_Body->getLinearVelocity(), angular = m_Body->getAngularVelocity();
    m_CMassLocalPose = pose;
    m_CMassLocalPoseInverse = m_CMassLocalPose.InverseRigid();
    for (int i = 0; i < m_Compound->getNumChildShapes(); ++i)
        if (BulletShape* shape = ShapeAtChild(i))
            m_Compound->updateChildTransform(i, ToBullet(m_CMassLocalPose.InverseRigid() * shape->GetChildPose()), false);
    // The children were updated without refreshing the box; it is computed once here for all of
    // them.
    m_Compound->recalculateLocalAabb();
    SetBodyPose(actorPose, false);
    m_Body->setLinearVelocity(linear);
    m_Body->setAngularVelocity(angular);
}

void BulletActor::setCMassOffsetLocalPosition(const Vector3f& position)
{
    if (!m_Dynamic)
        return;
    if (!NxIsFinite(position))
    {
        Report(NXE_INVALID_PARAMETER, "NxActor::setCMassOffsetLocalPosition: the position is not finite");
        return;
    }
    NxMat34 pose = m_CMassLocalPose;
    pose.t = position;
    SetCMassLocalPose(pose);
}

void BulletActor::setCMassOffsetLocalOrientation(const Matrix3x3f& orientation)
{
    if (!m_Dynamic)
        return;
    NxMat34 pose = m_CMassLocalPose;
    pose.M = orientation;
    if (!pose.IsFinite())
    {
        Report(NXE_INVALID_PARAMETER, "NxActor::setCMassOffsetLocalOrientation: the orientation is not finite");
        return;
    }
    SetCMassLocalPose(pose);
}

Vector3f BulletActor::getCMassGlobalPosition() const
{
    return FromBullet(m_Body->getCenterOfMassPosition());
}

// Works out mass, centre of mass and principal inertia from the shapes. A positive totalMass sets
// the sum and the shapes' own masses give just the proportions; otherwise density scales each
// shape. On false, mass, inertia and mass frame are unchanged.
bool BulletActor::updateMassFromShapes(NxReal density, NxReal totalMass)
{
    if (!m_Dynamic || !NxIsFinite(density) || !NxIsFinite(totalMass) || (density <= 0.0F && totalMass <= 0.0F))
        return false;
    std::vector<const BulletShape*> counted;
    std::vector<float> masses;
    float sum = 0.0F;
    for (const std::unique_ptr<BulletShape>& shape : m_Shapes)
    {
        if (shape->IsTrigger() || !shape->IsInCompound())
            continue;
        // A volume of 2 with shape density 1.5 and a density argument of 2 weighs 6. Without that
        // argument the factor is 1, and the scaling to totalMass follows.
        const float mass = shape->GetVolume() * shape->GetDensity() * (density > 0.0F ? density : 1.0F);
        counted.push_back(shape.get());
        masses.push_back(mass);
        sum += mass;
    }
    if (counted.empty())
        return false;
    // Shape masses 1 and 3 with a total of 8 become 2 and 6.
    if (totalMass > 0.0F)
    {
        // Shapes without volume share the mass equally when no shape has volume.
        for (float& mass : masses)
            mass = sum > 0.0F ? mass * totalMass / sum : totalMass / (float)masses.size();
        sum = totalMass;
    }
    // Reached with a zero sum when only a density was given and no counted shape has volume; it
    // also guards the division below.
    if (sum <= 0.0F)
        return false;

    Vector3f centre(0, 0, 0);
    for (size_t i = 0; i < counted.size(); ++i)
        centre += counted[i]->getLocalPose().t * masses[i];
    // The mean of the shape positions weighted by mass: 1 at x = 0 and 3 at x = 4 put the centre
    // at x = 3.
    centre /= sum;
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < counted.size(); ++i)
    {
        const NxMat34 pose = counted[i]->getLocalPose();
        const btMatrix3x3 rotation = ToBullet(pose.M);
        const Vector3f local = counted[i]->GetLocalInertia(masses[i]);
        // R * diag(local) * R^T turns the shape's own inertia from its axes into the actor's, so
        // that the tensors can be added.
        btMatrix3x3 own = rotation.scaled(ToBullet(local)) * rotation.transpose();
        const btVector3 d = ToBullet(pose.t - centre);
        const float dd = d.dot(d);
        // The parallel axis theorem, per unit of mass: dd * identity minus the outer product of d.
        // A mass of 3 at d = (0, 2, 0) adds 12 about x and z and nothing about y.
        btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), dd - d.y() * d.y(),
                          -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), dd - d.z() * d.z());
        for (int r = 0; r < 3; ++r)
            tensor[r] += own[r] + shift[r] * masses[i];
    }
    btMatrix3x3 axes;
    axes.setIdentity();
    // Bullet takes inertia as three values along the body's axes, so the tensor is diagonalised;
    // axes receives the rotation from the principal axes to the actor's.
    tensor.diagonalize(axes, 1e-6F, 32);
    // A negative determinant means a mirrored frame, which is no rotation. Negating the first
    // column makes it right-handed and leaves the inertia values valid, as an axis and its
    // opposite share the same one.
    if (axes.determinant() < 0.0F)
        axes.setValue(-axes[0][0], axes[0][1], axes[0][2], -axes[1][0], axes[1][1], axes[1][2], -axes[2][0], axes[2][1],
                      axes[2][2]);
    m_Mass = sum;
    // Rounding in the diagonalisation can leave a tiny negative value, which no inertia may have.
    m_Inertia = Vector3f(std::max(0.0F, tensor[0][0]), std::max(0.0F, tensor[1][1]), std::max(0.0F, tensor[2][2]));
    // The mass frame is rotated onto the principal axes as well as moved to the centre; without
    // the rotation the three inertia values would apply to the wrong axes.
    SetCMassLocalPose(NxMat34(FromBullet(axes), centre));
    ApplyMassToBody();
    return true;
}

// ---- Motion. ----

void BulletActor::setLinearDamping(NxReal damping)
{
    if (!m_Dynamic || !NxIsFinite(damping) || damping < 0.0F)
        return;
    m_LinearDamping = damping;
    // Bullet sets both dampings in one call, so the unchanged one is passed along again.
    m_Body->setDamping(DampingFraction(m_LinearDamping), DampingFraction(m_AngularDamping));
}

void BulletActor::setAngularDamping(NxReal damping)
{
    if (!m_Dynamic || !NxIsFinite(damping) || damping < 0.0F)
        return;
    m_AngularDamping = damping;
    m_Body->setDamping(DampingFraction(m_LinearDamping), DampingFraction(m_AngularDamping));
}

void BulletActor::setLinearVelocity(const Vector3f& velocity)
{
    if (!IsMovable() || !NxIsFinite(velocity))
        return;
    // The factor drops frozen axes: (1, 2, 3) with y frozen becomes (1, 0, 3).
    m_Body->setLinearVelocity(ToBullet(velocity) * m_Body->getLinearFactor());
    if (velocity != Vector3f(0, 0, 0))
        Wake();
}

Vector3f BulletActor::getLinearVelocity() const
{
    return m_Dynamic ? FromBullet(m_Body->getLinearVelocity()) : Vector3f(0, 0, 0);
}

void BulletActor::setAngularVelocity(const Vector3f& velocity)
{
    if (!IsMovable() || !NxIsFinite(velocity))
        return;
    m_Body->setAngularVelocity(ToBullet(velocity) * m_Body->getAngularFactor());
    if (velocity != Vector3f(0, 0, 0))
        Wake();
}

Vector3f BulletActor::getAngularVelocity() const
{
    return m_Dynamic ? FromBullet(m_Body->getAngularVelocity()) : Vector3f(0, 0, 0);
}

void BulletActor::setMaxAngularVelocity(NxReal maximum)
{
    if (NxIsFinite(maximum))
    {
        m_MaxAngularVelocity = maximum;
        // Only the limit is recorded here; FinishStep does the clamping after a step.
        m_Scene.OwnMaxAngularVelocity(maximum);
    }
}

NxReal BulletActor::getMaxAngularVelocity() const
{
    // A negative own value stands for the scene's parameter, which is looked up on each call and
    // so follows later changes.
    return m_MaxAngularVelocity >= 0.0F ? m_MaxAngularVelocity : m_Scene.GetParameter(NX_MAX_ANGULAR_VELOCITY);
}

void BulletActor::setSolverIterationCount(NxU32 count)
{
    // A count of 0 becomes 1 and a count of 300 becomes 255.
    m_SolverIterations = std::clamp<NxU32>(count, 1, 255);
    m_Scene.SolverIterationsGiven(m_SolverIterations);
}

void BulletActor::setSleepLinearVelocity(NxReal threshold)
{
    if (NxIsFinite(threshold))
        m_SleepLinearVelocity = threshold;
    // The body gets the new threshold in PrepareStep, so the actor has to be on the scene's list
    // for the next step.
    MarkStepPending();
}

NxReal BulletActor::getSleepLinearVelocity() const
{
    // The scene holds the square of the default: a parameter of 0.0225 means a threshold of 0.15.
    return m_SleepLinearVelocity >= 0.0F ? m_SleepLinearVelocity
                                          : std::sqrt(m_Scene.GetParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED));
}

void BulletActor::setSleepAngularVelocity(NxReal threshold)
{
    if (NxIsFinite(threshold))
        m_SleepAngularVelocity = threshold;
    MarkStepPending();
}

NxReal BulletActor::getSleepAngularVelocity() const
{
    return m_SleepAngularVelocity >= 0.0F ? m_SleepAngularVelocity
                                           : std::sqrt(m_Scene.GetParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED));
}

Vector3f BulletActor::getPointVelocity(const Vector3f& worldPoint) const
{
    if (!m_Dynamic)
        return Vector3f(0, 0, 0);
    // Bullet wants the offset from the centre of mass in world axes and adds angular velocity
    // cross offset: spinning at 2 about z, a point 1 along x gains 2 along y.
    return FromBullet(m_Body->getVelocityInLocalPoint(ToBullet(worldPoint) - m_Body->getCenterOfMassPosition()));
}

Vector3f BulletActor::getLocalPointVelocity(const Vector3f& localPoint) const
{
    return getPointVelocity(getGlobalPose().MultiplyPoint(localPoint));
}

// ---- Forces. ----

void BulletActor::ApplyForce(const Vector3f& force, NxForceMode mode, bool wakeUp, const Vector3f* position)
{
    if (!IsMovable() || !NxIsFinite(force) || (position != nullptr && !NxIsFinite(*position)))
        return;
    if (wakeUp)
        Wake();
    const btVector3 f = ToBullet(force);
    // Without a position the force acts at the centre of mass and causes no torque; position is a
    // world point.
    const btVector3 relative = position ? ToBullet(*position) - m_Body->getCenterOfMassPosition() : btVector3(0, 0, 0);
    switch (mode)
    {
    case NX_FORCE: m_Body->applyForce(f, relative); break;
    // Bullet divides by the mass again, so the result does not depend on it: acceleration 3 on a
    // mass of 4 is applied as force 12.
    case NX_ACCELERATION: m_Body->applyForce(f * m_Mass, relative); break;
    case NX_IMPULSE: m_Body->applyImpulse(f, relative); break;
    case NX_VELOCITY_CHANGE: m_Body->applyImpulse(f * m_Mass, relative); break;
    // Smooth modes only add up here; PrepareStep spreads the sum over the next step as a force.
    // The lever arm is resolved now, at the body's present pose.
    case NX_SMOOTH_IMPULSE:
    case NX_SMOOTH_VELOCITY_CHANGE:
    {
        const btVector3 impulse = mode == NX_SMOOTH_IMPULSE ? f : f * m_Mass;
        m_SmoothImpulse += FromBullet(impulse);
        m_SmoothAngularImpulse += FromBullet(relative.cross(impulse));
        MarkStepPending();
        break;
    }
    default: Report(NXE_INVALID_PARAMETER, "NxActor::addForce: unknown force mode"); break;
    }
}

void BulletActor::ApplyTorque(const Vector3f& torque, NxForceMode mode, bool wakeUp)
{
    if (!IsMovable() || !NxIsFinite(torque))
        return;
    if (wakeUp)
        Wake();
    const btVector3 t = ToBullet(torque);
    // Mass-independent modes scale by the world inertia, so the angular velocity changes by t.
    const btMatrix3x3 invInertia = m_Body->getInvInertiaTensorWorld();
    btMatrix3x3 inertia = invInertia;
    if (invInertia.determinant() != 0.0F)
        inertia = invInertia.inverse();
    switch (mode)
    {
    case NX_FORCE: m_Body->applyTorque(t); break;
    case NX_ACCELERATION: m_Body->applyTorque(inertia * t); break;
    case NX_IMPULSE: m_Body->applyTorqueImpulse(t); break;
    case NX_VELOCITY_CHANGE: m_Body->applyTorqueImpulse(inertia * t); break;
    case NX_SMOOTH_IMPULSE:
        // Goes into the same sum as the torque of smooth impulses applied off the centre.
        m_SmoothAngularImpulse += torque;
        MarkStepPending();
        break;
    case NX_SMOOTH_VELOCITY_CHANGE:
        m_SmoothAngularImpulse += FromBullet(inertia * t);
        MarkStepPending();
        break;
    default: Report(NXE_INVALID_PARAMETER, "NxActor::addTorque: unknown force mode"); break;
    }
}

void BulletActor::addForce(const Vector3f& force, NxForceMode mode, bool wakeUp)
{
    ApplyForce(force, mode, wakeUp, nullptr);
}

void BulletActor::addLocalForce(const Vector3f& force, NxForceMode mode, bool wakeUp)
{
    // Only the direction is turned into world axes; the force still acts at the centre of mass.
    ApplyForce(ToWorldDirection(force), mode, wakeUp, nullptr);
}

void BulletActor::addTorque(const Vector3f& torque, NxForceMode mode, bool wakeUp)
{
    ApplyTorque(torque, mode, wakeUp);
}

void BulletActor::addLocalTorque(const Vector3f& torque, NxForceMode mode, bool wakeUp)
{
    ApplyTorque(ToWorldDirection(torque), mode, wakeUp);
}

void BulletActor::addForceAtPos(const Vector3f& force, const Vector3f& position, NxForceMode mode, bool wakeUp)
{
    ApplyForce(force, mode, wakeUp, &position);
}

// ---- Sleeping. ----

bool BulletActor::isSleeping() const
{
    // A body that Bullet merely wants to deactivate still counts as awake, and a static actor
    // never sleeps.
    return m_Dynamic && m_Body->getActivationState() == ISLAND_SLEEPING;
}

void BulletActor::wakeUp(NxReal wakeCounterValue)
{
    if (!IsMovable())
        return;
    // Forced, so the change does not depend on the present state. The timer set below then decides
    // the earliest sleep: with gDeactivationTime at 2 and a counter of 0.4 it starts at 1.6,
    // leaving 0.4 seconds.
    m_Body->forceActivationState(ACTIVE_TAG);
    // Bullet lets a body sleep once it was slow for gDeactivationTime: it stays awake at least the
    // wake counter's time.
    m_Body->setDeactivationTime(gDeactivationTime - std::max(0.0F, wakeCounterValue));
}

void BulletActor::Wake()
{
    // A body already active keeps its deactivation timer, so frequent calls do not postpone its
    // sleep each time.
    if (IsMovable() && m_Body->getActivationState() != ACTIVE_TAG)
        wakeUp(kNxDefaultWakeCounter);
}

void BulletActor::putToSleep()
{
    if (!IsMovable())
        return;
    // Cleared so that the body does not carry on with its old motion when something wakes it.
    m_Body->setLinearVelocity(btVector3(0, 0, 0));
    m_Body->setAngularVelocity(btVector3(0, 0, 0));
    m_Body->forceActivationState(ISLAND_SLEEPING);
}

bool BulletActor::saveBodyToDesc(NxBodyDesc& desc) const
{
    if (!m_Dynamic)
        return false;
    desc.massLocalPose = m_CMassLocalPose;
    desc.massSpaceInertia = m_Inertia;
    // The stored mass, not Bullet's: a kinematic body has mass 0 there but saves the mass it will
    // have again.
    desc.mass = m_Mass;
    desc.linearVelocity = getLinearVelocity();
    desc.angularVelocity = getAngularVelocity();
    // The reverse of wakeUp: a timer at 1.6 with gDeactivationTime at 2 saves a counter of 0.4,
    // and a timer past the limit saves 0.
    desc.wakeUpCounter = std::max(0.0F, gDeactivationTime - m_Body->getDeactivationTime());
    desc.linearDamping = m_LinearDamping;
    desc.angularDamping = m_AngularDamping;
    desc.maxAngularVelocity = m_MaxAngularVelocity;
    desc.sleepLinearVelocity = m_SleepLinearVelocity;
    desc.sleepAngularVelocity = m_SleepAngularVelocity;
    desc.solverIterationCount = m_SolverIterations;
    desc.flags = m_BodyFlags;
    return true;
}

// ---- Stepping. ----

void BulletActor::MarkStepPending()
{
    // An actor already marked is not handed to the scene a second time.
    if (!m_StepPending)
        m_Scene.StepPending(*this);
}

// Writes what was put off until the step: contact threshold, kinematic target, sleep thresholds
// and smooth impulses. Returns true while smooth impulses are still held, which happens when the
// body is not movable or the step has no duration.
bool BulletActor::PrepareStep(NxReal elapsedTime, NxReal skinWidth, NxReal defaultSleepLinear, NxReal defaultSleepAngular)
{
    if (!m_Dynamic)
        return false;
    // Contacts reach the solver once the shapes are closer than the skin width. The body is
    // written only when a value differs from the one it holds (most steps of most bodies, asleep
    // or not, change nothing).
    if (skinWidth != m_AppliedSkinWidth)
    {
        m_Body->setContactProcessingThreshold(skinWidth);
        m_AppliedSkinWidth = skinWidth;
    }
    if (m_KinematicTarget)
    {
        // A target left over from before the actor stopped being kinematic is dropped without
        // moving the body.
        if (IsKinematic())
            SetBodyPose(*m_KinematicTarget, true);
        m_KinematicTarget.reset();
    }
    const bool smooth = m_SmoothImpulse != Vector3f(0, 0, 0) || m_SmoothAngularImpulse != Vector3f(0, 0, 0);
    if (!IsMovable())
        return smooth;
    // Negative own thresholds give way to the scene's defaults, already passed in as plain speeds
    // rather than squares.
    const float sleepLinear = m_SleepLinearVelocity >= 0.0F ? m_SleepLinearVelocity : defaultSleepLinear;
    const float sleepAngular = m_SleepAngularVelocity >= 0.0F ? m_SleepAngularVelocity : defaultSleepAngular;
    if (sleepLinear != m_AppliedSleepThresholds[0] || sleepAngular != m_AppliedSleepThresholds[1])
    {
        m_Body->setSleepingThresholds(sleepLinear, sleepAngular);
        m_AppliedSleepThresholds[0] = sleepLinear;
        m_AppliedSleepThresholds[1] = sleepAngular;
    }
    if (!smooth)
        return false;
    // The impulse cannot be divided by a step without duration, so it is kept for a later one.
    if (elapsedTime <= 0.0F)
        return true;
    // An impulse of 6 over a step of 0.02 seconds becomes a force of 300, which adds up to 6 again
    // by the end of the step.
    m_Body->applyCentralForce(ToBullet(m_SmoothImpulse / elapsedTime));
    m_Body->applyTorque(ToBullet(m_SmoothAngularImpulse / elapsedTime));
    m_SmoothImpulse = Vector3f(0, 0, 0);
    m_SmoothAngularImpulse = Vector3f(0, 0, 0);
    return false;
}

// Limits the spin after Bullet has integrated the step, so what contacts and torques added is
// covered too.
void BulletActor::FinishStep(NxReal defaultMaxAngularVelocity)
{
    // Bullet leaves every sleeping body without velocity at the end of its step: nothing to clamp.
    if (!IsMovable() || !m_Body->isActive())
        return;
    const float maximum = m_MaxAngularVelocity >= 0.0F ? m_MaxAngularVelocity : defaultMaxAngularVelocity;
    const btVector3 angular = m_Body->getAngularVelocity();
    const float speed = angular.length();
    // Scaling keeps the spin axis: a speed of 10 with a limit of 7 is multiplied by 0.7. A limit
    // still negative after the default means none.
    if (maximum >= 0.0F && speed > maximum)
        m_Body->setAngularVelocity(angular * (maximum / speed));
}

NxU32 BulletActor::linearSweep(const Vector3f& motion, NxU32 flags, void* userData, NxU32 count, NxSweepQueryHit* hits)
{
    // Every shape of the actor is a convex primitive: each is swept on its own.
    NxU32 written = 0;
    for (const std::unique_ptr<BulletShape>& shape : m_Shapes)
    {
        if (shape->IsTrigger() || !shape->IsSweepable())
            continue;
        // The cast relies on IsSweepable letting only convex shapes through.
        const btConvexShape& convex = *static_cast<const btConvexShape*>(shape->GetCollisionShape());
        // written goes in as the number of hits stored so far and comes back as the new total, so
        // the hits of all shapes share one array of count entries.
        written = m_Scene.SweepConvex(convex, ToBullet(shape->getGlobalPose()), motion, flags, 0xFFFFFFFFu, this,
                                      shape.get(), userData, count, hits, written);
    }
    return written;
}
