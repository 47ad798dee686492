// A kit scene over Bullet: the world, the kit's filtering, material combination per contact, and
// the trigger and contact reports made by comparing each step's contacts with the last step's.
#include "Platform/Physics/BulletScene.h"

#include "Platform/Physics/BulletActor.h"
#include "Platform/Physics/BulletBodyStore.h"
#include "Platform/Physics/BulletCapsuleBox.h"
#include "Platform/Physics/BulletCompoundPair.h"
#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/BulletD6Joint.h"
#include "Platform/Physics/BulletDistanceJoint.h"
#include "Platform/Physics/BulletRevoluteJoint.h"
#include "Platform/Physics/BulletMaterial.h"
#include "Platform/Physics/BulletPhysicsSDK.h"
#include "Platform/Physics/BulletShape.h"
#include "Platform/Physics/BulletTriggerOverlap.h"
#include "Platform/Physics/NxActor.h"

#include "Runtime/Utilities/Prefetch.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Below this tangential speed at a contact (m/s) the static friction holds, above it the dynamic.
const float kStaticFrictionSpeed = 0.01F;
// The manifolds and collision algorithms a scene's pools hold before Bullet allocates more.
const int kManifoldPoolSize = 512;
// How far ahead of the manifold being prepared the contact pass fetches, in three stages (each
// reads what the one before fetched): the manifold; its bodies; their actors.
const int kContactStage = 3;

void PrefetchManifold(const btPersistentManifold& manifold)
{
    // The bodies and the point count come after the points, which are read from the last one down.
    const char* end = reinterpret_cast<const char*>(&manifold.getContactPoint(MANIFOLD_CACHE_SIZE - 1)) +
                      sizeof(btManifoldPoint);
    __builtin_prefetch(end);
    const int count = std::clamp(manifold.getNumContacts(), 0, (int)MANIFOLD_CACHE_SIZE);
    if (count > 0)
        PrefetchBytes(&manifold.getContactPoint(0), (size_t)count * sizeof(btManifoldPoint));
}

BulletActor* ActorOf(const btCollisionObject* object)
{
    return object ? static_cast<BulletActor*>(object->getUserPointer()) : nullptr;
}

// Whether the actor is moved by forces or has a trigger.
bool MeetsAny(const BulletActor::Meetings& meetings)
{
    return meetings.movable || meetings.triggers;
}

// The pair filter's rule before the groups: one of the two actors has a body, and one is moved by
// forces or has a trigger (two solid shapes make contacts only when forces move one of them; a
// trigger sees any shape).
bool BodiesMayMeet(bool dynamicA, bool meetsAnyA, bool dynamicB, bool meetsAnyB)
{
    return (dynamicA || dynamicB) && (meetsAnyA || meetsAnyB);
}

// The two compounds' children: the kit decides each shape pair.
bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b)
{
    const BulletShape* sa = static_cast<const BulletShape*>(a->getUserPointer());
    const BulletShape* sb = static_cast<const BulletShape*>(b->getUserPointer());
    if (sa == nullptr || sb == nullptr)
        return true;
    return sa->GetBulletActor().GetBulletScene().ShapesCollide(*sa, *sb);
}

float Combine(int mode, float a, float b)
{
    switch (mode)
    {
    case NX_CM_MIN: return std::min(a, b);
    case NX_CM_MULTIPLY: return a * b;
    case NX_CM_MAX: return std::max(a, b);
    default: return (a + b) * 0.5F;
    }
}

// Broadphase: two actors may meet unless neither has a body; the shape pairs decide the rest.
class OverlapFilter : public btOverlapFilterCallback
{
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const BulletActor* a = ActorOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
        const BulletActor* b = ActorOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
        if (a == nullptr || b == nullptr)
            return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                   (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
        return a->GetBulletScene().ActorsMayMeet(*a, *b);
    }
};
} // namespace

// The world, with the kit's pass over the contacts between the collision detection and the solver.
class BulletScene::World : public btDiscreteDynamicsWorld
{
public:
    World(BulletScene& scene, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
          btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), m_Scene(scene)
    {
    }
    void solveConstraints(btContactSolverInfo& info) override
    {
        m_Scene.PrepareContacts();
        btDiscreteDynamicsWorld::solveConstraints(info);
    }
    // Every body that is not static, in Bullet's order: each actor with a body (dynamic or
    // kinematic) is one of them, and nothing else is.
    const btAlignedObjectArray<btRigidBody*>& NonStaticBodies() const { return m_nonStaticRigidBodies; }

private:
    BulletScene& m_Scene;
};

BulletScene::BulletScene(BulletPhysicsSDK& sdk, const NxSceneDesc& desc)
    : m_SDK(sdk), m_Gravity(desc.gravity), m_MaxTimestep(desc.maxTimestep), m_MaxIter(desc.maxIter),
      m_TimeStepMethod(desc.timeStepMethod), m_TriggerReport(desc.userTriggerReport),
      m_ContactReport(desc.userContactReport), m_Notify(desc.userNotify)
{
    m_BodyStore = std::make_unique<BulletBodyStore>();
    gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
    gCompoundChildShapePairCallback = &ChildShapesMeet;
    // Bullet's default pools hold 4,096 manifolds and 4,096 collision algorithms, written through
    // (so resident) when the scene is made: several MiB per scene, the never-stepped inactive scene
    // included. A scene starts with room for a few hundred touching pairs; past that Bullet takes
    // each further one from the heap, as it does past any pool's end.
    btDefaultCollisionConstructionInfo construction;
    construction.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
    construction.m_defaultMaxCollisionAlgorithmPoolSize = kManifoldPoolSize;
    m_Configuration = std::make_unique<btDefaultCollisionConfiguration>(construction);
    m_Dispatcher = std::make_unique<btCollisionDispatcher>(m_Configuration.get());
    m_CapsuleBoxPenetration = std::make_unique<CapsuleBoxPenetration>();
    m_CapsuleBoxAlgorithm = std::make_unique<btConvexConvexAlgorithm::CreateFunc>(m_CapsuleBoxPenetration.get());
    for (int round : {CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE})
    {
        m_Dispatcher->registerCollisionCreateFunc(round, BOX_SHAPE_PROXYTYPE, m_CapsuleBoxAlgorithm.get());
        m_Dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, round, m_CapsuleBoxAlgorithm.get());
        m_Dispatcher->registerClosestPointsCreateFunc(round, BOX_SHAPE_PROXYTYPE, m_CapsuleBoxAlgorithm.get());
        m_Dispatcher->registerClosestPointsCreateFunc(BOX_SHAPE_PROXYTYPE, round, m_CapsuleBoxAlgorithm.get());
    }
    // Trigger pairs of primitives take an exact overlap test in place of a whole contact.
    const int primitives[] = {SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE};
    for (int a : primitives)
        for (int b : primitives)
        {
            if (!BulletTriggerOverlap::Handles(a, b))
                continue;
            const bool sphereBox = (a == SPHERE_SHAPE_PROXYTYPE && b == BOX_SHAPE_PROXYTYPE) ||
                                   (a == BOX_SHAPE_PROXYTYPE && b == SPHERE_SHAPE_PROXYTYPE);
            btCollisionAlgorithmCreateFunc* general =
                sphereBox ? m_CapsuleBoxAlgorithm.get() : m_Configuration->getCollisionAlgorithmCreateFunc(a, b);
            m_TriggerAlgorithms.push_back(std::make_unique<BulletTriggerOverlapCreateFunc>(general));
            m_Dispatcher->registerCollisionCreateFunc(a, b, m_TriggerAlgorithms.back().get());
        }
    // Actors of one shape each (most of a crowd) meet without the general compound bookkeeping.
    m_CompoundPairAlgorithm = std::make_unique<BulletCompoundPairCreateFunc>(
        m_Configuration->getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE));
    m_Dispatcher->registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE,
                                              m_CompoundPairAlgorithm.get());
    m_Broadphase = std::make_unique<btDbvtBroadphase>();
    m_StaticTree = std::make_unique<btDbvt>();
    m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_Filter = std::make_unique<OverlapFilter>();
    m_World = std::make_unique<World>(*this, m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                      m_Configuration.get());
    m_World->getPairCache()->setOverlapFilterCallback(m_Filter.get());
    m_World->setGravity(ToBullet(m_Gravity));
    btContactSolverInfo& info = m_World->getSolverInfo();
    // Two friction directions per contact, and directions the kit may set (anisotropy).
    info.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
    for (NxU32& row : m_GroupCollision)
        row = 0xFFFFFFFFu;
    for (float& setting : m_PreparedSettings)
        setting = std::numeric_limits<float>::quiet_NaN();
    m_Materials.push_back(std::make_unique<BulletMaterial>(0, NxMaterialDesc(), m_MaterialSerial));
}

btCollisionWorld& BulletScene::CollisionWorld() const
{
    return *m_World;
}

void BulletScene::AddAction(btActionInterface& action)
{
    m_World->addAction(&action);
}

void BulletScene::RemoveAction(btActionInterface& action)
{
    m_World->removeAction(&action);
}

void BulletScene::AddConstraint(btTypedConstraint& constraint)
{
    m_World->addConstraint(&constraint, true);
}

void BulletScene::RemoveConstraint(btTypedConstraint& constraint)
{
    if (m_World != nullptr)
        m_World->removeConstraint(&constraint);
}

// ---- Joints. ----

NxJoint* BulletScene::createJoint(const NxJointDesc& desc)
{
    bool own = true;
    for (NxActor* actor : desc.actor)
        if (actor != nullptr && &actor->getScene() != this)
            own = false;
    if (!own || !desc.isValid())
    {
        Report(NXE_INVALID_PARAMETER, "NxScene::createJoint: the joint description is not valid");
        return nullptr;
    }
    switch (desc.getType())
    {
    case NX_JOINT_REVOLUTE:
        m_Joints.push_back(std::make_unique<BulletRevoluteJoint>(*this, static_cast<const NxRevoluteJointDesc&>(desc)));
        break;
    case NX_JOINT_DISTANCE:
        m_Joints.push_back(std::make_unique<BulletDistanceJoint>(*this, static_cast<const NxDistanceJointDesc&>(desc)));
        break;
    case NX_JOINT_D6:
        m_Joints.push_back(std::make_unique<BulletD6Joint>(*this, static_cast<const NxD6JointDesc&>(desc)));
        break;
    default:
        Report(NXE_INVALID_PARAMETER, "NxScene::createJoint: unknown joint kind");
        return nullptr;
    }
    return &m_Joints.back()->Kit();
}

void BulletScene::releaseJoint(NxJoint& joint)
{
    for (size_t i = 0; i < m_Joints.size(); ++i)
    {
        if (&m_Joints[i]->Kit() != &joint)
            continue;
        std::erase_if(m_BrokenJoints, [&](const std::pair<BulletJoint*, float>& b) { return b.first == m_Joints[i].get(); });
        m_Joints.erase(m_Joints.begin() + (long)i);
        return;
    }
    Report(NXE_INVALID_PARAMETER, "NxScene::releaseJoint: the joint does not belong to this scene");
}

BulletScene::~BulletScene()
{
    m_BrokenJoints.clear();
    m_Joints.clear();
    for (std::unique_ptr<BulletActor>& actor : m_Actors)
        m_World->removeRigidBody(actor->GetBody());
    m_Actors.clear();
    m_World.reset();
}

NxPhysicsSDK& BulletScene::getPhysicsSDK() const
{
    return m_SDK;
}

void BulletScene::Report(NxErrorCode code, const char* message) const
{
    m_SDK.Report(code, message);
}

NxReal BulletScene::GetParameter(NxParameter parameter) const
{
    return m_SDK.getParameter(parameter);
}

void BulletScene::setGravity(const Vector3f& gravity)
{
    if (!NxIsFinite(gravity))
    {
        Report(NXE_INVALID_PARAMETER, "NxScene::setGravity: the gravity is not finite");
        return;
    }
    m_Gravity = gravity;
    m_World->setGravity(ToBullet(gravity));
    for (std::unique_ptr<BulletActor>& actor : m_Actors)
        actor->ApplyGravity();
}

void BulletScene::setTiming(NxReal maxTimestep, NxU32 maxIter, NxTimeStepMethod method)
{
    m_MaxTimestep = maxTimestep;
    m_MaxIter = maxIter;
    m_TimeStepMethod = method;
}

void BulletScene::getTiming(NxReal& maxTimestep, NxU32& maxIter, NxTimeStepMethod& method) const
{
    maxTimestep = m_MaxTimestep;
    maxIter = m_MaxIter;
    method = m_TimeStepMethod;
}

// ---- Actors. ----

NxActor* BulletScene::createActor(const NxActorDesc& desc)
{
    if (!desc.isValid())
    {
        Report(NXE_INVALID_PARAMETER, "NxScene::createActor: the actor description is not valid");
        return nullptr;
    }
    m_Actors.push_back(std::make_unique<BulletActor>(*this, desc, m_NextSerial++));
    BulletActor& actor = *m_Actors.back();
    m_World->addRigidBody(actor.GetBody());
    PlaceStaticLeaf(actor);
    actor.ApplyGravity();
    StepPending(actor);
    return &actor;
}

void BulletScene::releaseActor(NxActor& actor)
{
    for (size_t i = 0; i < m_Actors.size(); ++i)
    {
        if (m_Actors[i].get() != &actor)
            continue;
        BulletActor& released = *m_Actors[i];
        for (std::unique_ptr<BulletJoint>& joint : m_Joints)
            if (joint->Uses(released))
                joint->Detach();
        for (NxU32 s = 0; s < released.getNbShapes(); ++s)
            ForgetShape(*static_cast<BulletShape*>(released.getShapes()[s]));
        auto involves = [&released](const Key& key) { return key.first == &released || key.second == &released; };
        m_LastContacts.erase(std::remove_if(m_LastContacts.begin(), m_LastContacts.end(),
                                            [&involves](const TouchingPair& pair) { return involves(pair.key); }),
                             m_LastContacts.end());
        for (auto it = m_ContactPairs.begin(); it != m_ContactPairs.end();)
            it = involves(it->first) ? m_ContactPairs.erase(it) : std::next(it);
        m_ManifoldSlots.clear();
        if (released.IsStepPending())
            m_StepPending.erase(std::find(m_StepPending.begin(), m_StepPending.end(), &released));
        if (released.IsPairSearchPending())
            m_PairSearchPending.erase(std::find(m_PairSearchPending.begin(), m_PairSearchPending.end(), &released));
        DropStaticLeaf(released);
        m_World->removeRigidBody(released.GetBody());
        m_Actors.erase(m_Actors.begin() + (long)i);
        return;
    }
    Report(NXE_INVALID_PARAMETER, "NxScene::releaseActor: the actor does not belong to this scene");
}

void BulletScene::ForgetShape(const BulletShape& shape)
{
    // Points of sleeping pairs may still name it: the next contact pass looks at them all.
    FilterChanged();
    auto involves = [&shape](const Key& key) { return key.first == &shape || key.second == &shape; };
    m_LastTriggers.erase(std::remove_if(m_LastTriggers.begin(), m_LastTriggers.end(), involves), m_LastTriggers.end());
    m_LastTriggerSet.erase_if(involves);
    for (auto it = m_ShapePairFlags.begin(); it != m_ShapePairFlags.end();)
        it = involves(it->first) ? m_ShapePairFlags.erase(it) : std::next(it);
    // Its combined materials: the slots are emptied (a point still naming one finds no shapes
    // there) and reused.
    for (auto it = m_PairMaterialSlots.begin(); it != m_PairMaterialSlots.end();)
    {
        if (!involves(it->first))
        {
            ++it;
            continue;
        }
        m_PairMaterials[it->second] = PairMaterial();
        m_FreePairMaterials.push_back(it->second);
        it = m_PairMaterialSlots.erase(it);
    }
}

void BulletScene::PoseChanged(BulletActor& actor)
{
    // Queries read the broadphase's boxes between steps: they follow every change at once. The
    // pairs a moved box makes are read by the step alone, so the broadphase's search of its trees
    // for them waits for it: a crowd that its scripts move twice a frame searches once a step, from
    // the boxes where they then stand.
    btRigidBody* body = actor.GetBody();
    if (const btDbvtProxy* proxy = static_cast<const btDbvtProxy*>(body->getBroadphaseHandle()))
    {
        // The broadphase searches when the box leaves its leaf's margin or comes back to the
        // moving boxes' tree from that of the boxes that stay; both count as an update done.
        btDbvtBroadphase& broadphase = *m_Broadphase;
        const bool resting = proxy->stage == btDbvtBroadphase::STAGECOUNT;
        const unsigned updates = broadphase.m_updates_done;
        broadphase.m_deferedcollide = true;
        m_World->updateSingleAabb(body);
        broadphase.m_deferedcollide = false;
        if ((resting || broadphase.m_updates_done != updates) && !actor.IsPairSearchPending())
        {
            actor.SetPairSearchPending(true);
            m_PairSearchPending.push_back(&actor);
        }
    }
    PlaceStaticLeaf(actor);
}

namespace
{
// The leaf's place in the search of its tree from the root, which takes a node's second child
// before its first: the turns from the root down, packed from the top bit (a lower key is met
// first; two leaves never share one). False when the leaf lies deeper than a key holds.
bool SearchKey(const btDbvtNode* leaf, uint64_t& key)
{
    bool turns[64];
    int depth = 0;
    for (const btDbvtNode* n = leaf; n->parent != nullptr; n = n->parent)
    {
        if (depth == 64)
            return false;
        turns[depth++] = n->parent->childs[0] == n;
    }
    key = 0;
    for (int i = depth - 1; i >= 0; --i)
        key = key << 1 | (turns[i] ? 1u : 0u);
    if (depth > 0 && depth < 64)
        key <<= 64 - depth;
    return true;
}

// The leaves of the tree other than the leaf itself whose boxes meet the leaf's, counted up to the
// limit (the count the search of the tree makes, with the same test of the boxes).
int CountMeetingLeaves(const btDbvtNode* root, const btDbvtNode* leaf, int limit, std::vector<const btDbvtNode*>& stack)
{
    int count = 0;
    stack.clear();
    if (root != nullptr)
        stack.push_back(root);
    while (!stack.empty() && count < limit)
    {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (node == leaf || !Intersect(node->volume, leaf->volume))
            continue;
        if (node->isinternal())
        {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        }
        else
            ++count;
    }
    return count;
}
} // namespace

void BulletScene::SearchPendingPairs()
{
    // What the broadphase does at a move when it does not defer: the moved leaf (b) against both
    // trees (the one of the boxes that stay and the one of those that move), each box (a) it meets
    // a pair. A box searched before in this pass met the searched one then, from where both still
    // stand, and its pair was offered to the cache (which the filter answers alike either way
    // round): it is counted as the broadphase counts it but not offered again.
    struct PairFinder : btDbvt::ICollide
    {
        explicit PairFinder(btDbvtBroadphase& broadphase) : broadphase(broadphase) {}
        void Process(const btDbvtNode* a, const btDbvtNode* b) override
        {
            if (a == b)
                return;
            ++broadphase.m_newpairs;
            btDbvtProxy* met = static_cast<btDbvtProxy*>(a->data);
            const BulletActor* metActor = ActorOf(static_cast<const btCollisionObject*>(met->m_clientObject));
            if (metActor != nullptr && metActor->IsPairSearchDone())
                return;
            broadphase.m_paircache->addOverlappingPair(met, static_cast<btDbvtProxy*>(b->data));
        }
        btDbvtBroadphase& broadphase;
    };
    btDbvtBroadphase& broadphase = *m_Broadphase;
    PairFinder finder(broadphase);
    // Most boxes a moved box meets in a crowd are turned away by the filter (two boxes of a crowd
    // moved by its scripts never pair): a moved box looks through the few that the filter may pair
    // it with alone when they are few, and its boxes met are counted afterwards (see below).
    bool boxesTaken = false, boxesListed = false;
    m_CandidatesUsed = 0;
    m_UncountedMoved.clear();
    // The search asks the pair filter, which moves nothing: the list stays as it is meanwhile.
    for (BulletActor* actor : m_PairSearchPending)
    {
        actor->SetPairSearchPending(false);
        btDbvtProxy* proxy = static_cast<btDbvtProxy*>(actor->GetBody()->getBroadphaseHandle());
        if (proxy == nullptr || proxy->leaf == nullptr)
            continue;
        if (!boxesTaken)
        {
            boxesTaken = true;
            boxesListed = ListBoxes();
        }
        const Candidates* candidates = boxesListed ? &CandidatesFor(*actor) : nullptr;
        if (candidates != nullptr && candidates->listed)
        {
            OfferListedPairs(*proxy, *candidates);
            m_UncountedMoved.push_back(proxy);
        }
        else
        {
            broadphase.m_sets[1].collideTTpersistentStack(broadphase.m_sets[1].m_root, proxy->leaf, finder);
            broadphase.m_sets[0].collideTTpersistentStack(broadphase.m_sets[0].m_root, proxy->leaf, finder);
        }
        actor->SetPairSearchDone(true);
    }
    for (BulletActor* actor : m_PairSearchPending)
        actor->SetPairSearchDone(false);
    m_PairSearchPending.clear();

    // The count of boxes met decides how many of the cached pairs the broadphase's next clean-up
    // looks at: all of them once the count reaches their number. Every pair added before that
    // clean-up is counted too, so a count that reaches the number now reaches it then; counting
    // further changes nothing, and the count stops there.
    if (m_UncountedMoved.empty())
        return;
    const int cached = broadphase.m_paircache->getNumOverlappingPairs();
    std::vector<const btDbvtNode*> stack;
    for (btDbvtProxy* proxy : m_UncountedMoved)
        for (int set : {1, 0})
            if (broadphase.m_newpairs < cached)
                broadphase.m_newpairs +=
                    CountMeetingLeaves(broadphase.m_sets[set].m_root, proxy->leaf, cached - broadphase.m_newpairs, stack);
}

bool BulletScene::ListBoxes()
{
    m_ListedBoxes.clear();
    // Past this many actors, listing them for every search costs more than it saves.
    const size_t kMostActorsListed = 4096;
    if (m_ListedSearchLimit == 0 || m_Actors.size() > kMostActorsListed)
        return false;
    for (const std::unique_ptr<BulletActor>& actor : m_Actors)
    {
        btDbvtProxy* proxy = static_cast<btDbvtProxy*>(actor->GetBody()->getBroadphaseHandle());
        if (proxy == nullptr || proxy->leaf == nullptr)
            continue;
        const BulletActor::Meetings& meetings = actor->GetMeetings();
        m_ListedBoxes.push_back(ListedBox{proxy, meetings.groups, actor->isDynamic(), MeetsAny(meetings)});
    }
    // A box of no actor's is one the filter answers by its groups alone: the trees are searched.
    return m_ListedBoxes.size() == (size_t)m_World->getNumCollisionObjects();
}

const BulletScene::Candidates& BulletScene::CandidatesFor(const BulletActor& actor)
{
    // The filter's question (ActorsMayMeet) for a listed box a and the moved actor b: the rule on
    // their bodies, and a group of a's that collides with b's.
    const BulletActor::Meetings& meetings = actor.GetMeetings();
    NxU32 reach = 0;
    for (int group = 0; group < 32; ++group)
        if ((m_GroupCollision[group] & meetings.groups) != 0)
            reach |= 1u << group;
    const bool dynamic = actor.isDynamic();
    const bool meetsAny = MeetsAny(meetings);
    for (size_t i = 0; i < m_CandidatesUsed; ++i)
    {
        const Candidates& known = m_Candidates[i];
        if (known.dynamic == dynamic && known.meetsAny == meetsAny && known.reach == reach)
            return known;
    }
    if (m_CandidatesUsed == m_Candidates.size())
        m_Candidates.emplace_back();
    Candidates& made = m_Candidates[m_CandidatesUsed++];
    made.dynamic = dynamic;
    made.meetsAny = meetsAny;
    made.reach = reach;
    made.listed = true;
    made.entries.clear();
    made.volumes.clear();
    for (const ListedBox& box : m_ListedBoxes)
    {
        if (!BodiesMayMeet(box.dynamic, box.meetsAny, dynamic, meetsAny) || (box.groups & reach) == 0)
            continue;
        Candidates::Entry entry{box.proxy, box.proxy->stage == btDbvtBroadphase::STAGECOUNT, 0};
        if (made.entries.size() == m_ListedSearchLimit || !SearchKey(box.proxy->leaf, entry.key))
        {
            made.listed = false;
            break;
        }
        made.entries.push_back(entry);
        made.volumes.push_back(box.proxy->leaf->volume);
    }
    return made;
}

void BulletScene::OfferListedPairs(btDbvtProxy& proxy, const Candidates& candidates)
{
    const btDbvtVolume& volume = proxy.leaf->volume;
    m_ListedMet.clear();
    for (size_t i = 0; i < candidates.entries.size(); ++i)
        if (candidates.entries[i].proxy != &proxy && Intersect(candidates.volumes[i], volume))
            m_ListedMet.push_back(&candidates.entries[i]);
    // The search's order: the tree of the boxes that stay, then that of those that move.
    std::sort(m_ListedMet.begin(), m_ListedMet.end(), [](const Candidates::Entry* a, const Candidates::Entry* b) {
        if (a->staying != b->staying)
            return a->staying;
        return a->key < b->key;
    });
    for (const Candidates::Entry* met : m_ListedMet)
    {
        const BulletActor* metActor = ActorOf(static_cast<const btCollisionObject*>(met->proxy->m_clientObject));
        if (metActor != nullptr && metActor->IsPairSearchDone())
            continue;
        m_Broadphase->m_paircache->addOverlappingPair(met->proxy, &proxy);
    }
}

void BulletScene::PlaceStaticLeaf(const BulletActor& actor)
{
    if (actor.isDynamic())
        return;
    const btBroadphaseProxy* proxy = actor.GetBody()->getBroadphaseHandle();
    if (proxy == nullptr)
    {
        DropStaticLeaf(actor);
        return;
    }
    btDbvtVolume box = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    auto found = m_StaticLeaves.find(&actor);
    if (found == m_StaticLeaves.end())
        m_StaticLeaves.emplace(&actor, m_StaticTree->insert(box, const_cast<BulletActor*>(&actor)));
    else
        m_StaticTree->update(found->second, box);
}

void BulletScene::DropStaticLeaf(const BulletActor& actor)
{
    auto found = m_StaticLeaves.find(&actor);
    if (found == m_StaticLeaves.end())
        return;
    m_StaticTree->remove(found->second);
    m_StaticLeaves.erase(found);
}

void BulletScene::BodyRayGroupsChanged(NxU32 before, NxU32 after)
{
    for (NxU32 gone = before & ~after; gone != 0; gone &= gone - 1)
        --m_BodiesWithRayGroup[__builtin_ctz(gone)];
    for (NxU32 come = after & ~before; come != 0; come &= come - 1)
        ++m_BodiesWithRayGroup[__builtin_ctz(come)];
}

bool BulletScene::RayMayMeetBodies(NxU32 types, NxU32 groups) const
{
    if ((types & NX_DYNAMIC_SHAPES) == 0)
        return false;
    for (; groups != 0; groups &= groups - 1)
        if (m_BodiesWithRayGroup[__builtin_ctz(groups)] != 0)
            return true;
    return false;
}

NxU32 BulletScene::getNbStaticShapes() const
{
    NxU32 count = 0;
    for (const std::unique_ptr<BulletActor>& actor : m_Actors)
        if (!actor->isDynamic())
            count += actor->getNbShapes();
    return count;
}

NxU32 BulletScene::getNbDynamicShapes() const
{
    NxU32 count = 0;
    for (const std::unique_ptr<BulletActor>& actor : m_Actors)
        if (actor->isDynamic())
            count += actor->getNbShapes();
    return count;
}

// ---- Materials. ----

NxMaterial* BulletScene::createMaterial(const NxMaterialDesc& desc)
{
    if (!desc.isValid())
    {
        Report(NXE_INVALID_PARAMETER, "NxScene::createMaterial: the material description is not valid");
        return nullptr;
    }
    size_t index = 1;
    while (index < m_Materials.size() && m_Materials[index] != nullptr)
        ++index;
    if (index >= 0xFFFF)
    {
        Report(NXE_OUT_OF_MEMORY, "NxScene::createMaterial: no material index is free");
        return nullptr;
    }
    if (index == m_Materials.size())
        m_Materials.emplace_back();
    m_Materials[index] = std::make_unique<BulletMaterial>((int)index, desc, m_MaterialSerial);
    // Shapes may name the index already (they had the default material until now).
    MaterialChanged();
    return m_Materials[index].get();
}

void BulletScene::releaseMaterial(NxMaterial& material)
{
    const int index = material.getMaterialIndex();
    if (index <= 0 || index >= (int)m_Materials.size() || m_Materials[index].get() != &material)
    {
        Report(NXE_INVALID_PARAMETER, "NxScene::releaseMaterial: not a releasable material of this scene");
        return;
    }
    m_Materials[index].reset();
    MaterialChanged();
}

NxMaterial* BulletScene::getMaterialFromIndex(NxU16 index)
{
    return index < m_Materials.size() ? m_Materials[index].get() : nullptr;
}

NxU32 BulletScene::getNbMaterials() const
{
    NxU32 count = 0;
    for (const std::unique_ptr<BulletMaterial>& material : m_Materials)
        count += material != nullptr;
    return count;
}

const BulletMaterial& BulletScene::MaterialFor(const BulletShape& shape) const
{
    const NxU16 index = shape.getMaterial();
    if (index < m_Materials.size() && m_Materials[index] != nullptr)
        return *m_Materials[index];
    return *m_Materials[0];
}

void BulletScene::CombineMaterials(PairMaterial& pair) const
{
    const NxMaterialDesc& m0 = MaterialFor(*pair.shapes[0]).GetDesc();
    const NxMaterialDesc& m1 = MaterialFor(*pair.shapes[1]).GetDesc();
    const int frictionMode = std::max(m0.frictionCombineMode, m1.frictionCombineMode);
    const bool noFriction = ((m0.flags | m1.flags) & NX_MF_DISABLE_FRICTION) != 0;
    pair.staticFriction = noFriction ? 0.0F : std::max(0.0F, Combine(frictionMode, m0.staticFriction, m1.staticFriction));
    pair.dynamicFriction =
        noFriction ? 0.0F : std::max(0.0F, Combine(frictionMode, m0.dynamicFriction, m1.dynamicFriction));
    pair.restitution = std::max(
        0.0F, Combine(std::max(m0.restitutionCombineMode, m1.restitutionCombineMode), m0.restitution, m1.restitution));
    pair.anisotropic = !noFriction && ((m0.flags | m1.flags) & NX_MF_ANISOTROPIC) != 0;
    pair.serial = m_MaterialSerial;
}

BulletScene::PairMaterial* BulletScene::KnownSolidPair(const btManifoldPoint& point, const BulletShape& shape0,
                                                       const BulletShape& shape1)
{
    const size_t kept = (size_t)point.m_userPersistentData;
    if (kept == 0 || kept > m_PairMaterials.size())
        return nullptr;
    PairMaterial& pair = m_PairMaterials[kept - 1];
    if (pair.shapes[0] != &shape0 || pair.shapes[1] != &shape1 || pair.solidSerial != m_CollideSerial)
        return nullptr;
    if (pair.serial != m_MaterialSerial)
        CombineMaterials(pair);
    return &pair;
}

BulletScene::PairMaterial& BulletScene::PairMaterialAt(btManifoldPoint& point, const BulletShape& shape0,
                                                       const BulletShape& shape1)
{
    const size_t kept = (size_t)point.m_userPersistentData;
    if (kept != 0 && kept <= m_PairMaterials.size())
    {
        PairMaterial& pair = m_PairMaterials[kept - 1];
        if (pair.shapes[0] == &shape0 && pair.shapes[1] == &shape1)
        {
            if (pair.serial != m_MaterialSerial)
                CombineMaterials(pair);
            return pair;
        }
    }
    // A new point, or one whose slot now holds another pair.
    auto [found, inserted] = m_PairMaterialSlots.try_emplace(Key(&shape0, &shape1), 0u);
    if (inserted)
    {
        if (m_FreePairMaterials.empty())
        {
            found->second = (uint32_t)m_PairMaterials.size();
            m_PairMaterials.emplace_back();
        }
        else
        {
            found->second = m_FreePairMaterials.back();
            m_FreePairMaterials.pop_back();
        }
        PairMaterial& pair = m_PairMaterials[found->second];
        pair.shapes[0] = &shape0;
        pair.shapes[1] = &shape1;
        CombineMaterials(pair);
    }
    PairMaterial& pair = m_PairMaterials[found->second];
    if (pair.serial != m_MaterialSerial)
        CombineMaterials(pair);
    point.m_userPersistentData = (void*)(size_t)(found->second + 1);
    return pair;
}

// ---- Filtering. ----

void BulletScene::setGroupCollisionFlag(NxU16 group1, NxU16 group2, bool enable)
{
    if (group1 >= 32 || group2 >= 32)
    {
        Report(NXE_INVALID_PARAMETER, "NxScene::setGroupCollisionFlag: groups are 0 to 31");
        return;
    }
    FilterChanged();
    if (getGroupCollisionFlag(group1, group2) != enable)
        m_GroupPairsChanged = true;
    if (enable)
    {
        m_GroupCollision[group1] |= 1u << group2;
        m_GroupCollision[group2] |= 1u << group1;
    }
    else
    {
        m_GroupCollision[group1] &= ~(1u << group2);
        m_GroupCollision[group2] &= ~(1u << group1);
    }
}

bool BulletScene::getGroupCollisionFlag(NxU16 group1, NxU16 group2) const
{
    if (group1 >= 32 || group2 >= 32)
        return false;
    return (m_GroupCollision[group1] >> group2) & 1u;
}

void BulletScene::setActorGroupPairFlags(NxU16 group1, NxU16 group2, NxU32 flags)
{
    GroupsChanged();
    if (group1 < kSmallGroups && group2 < kSmallGroups)
    {
        m_SmallGroupPairFlags[group1][group2] = m_SmallGroupPairFlags[group2][group1] = flags;
        return;
    }
    const uint32_t key = (uint32_t)std::min(group1, group2) << 16 | std::max(group1, group2);
    if (flags == 0)
        m_ActorGroupPairFlags.erase(key);
    else
        m_ActorGroupPairFlags[key] = flags;
}

NxU32 BulletScene::getActorGroupPairFlags(NxU16 group1, NxU16 group2) const
{
    if (group1 < kSmallGroups && group2 < kSmallGroups)
        return m_SmallGroupPairFlags[group1][group2];
    const uint32_t key = (uint32_t)std::min(group1, group2) << 16 | std::max(group1, group2);
    auto it = m_ActorGroupPairFlags.find(key);
    return it != m_ActorGroupPairFlags.end() ? it->second : 0;
}

void BulletScene::setShapePairFlags(NxShape& shape1, NxShape& shape2, NxU32 flags)
{
    FilterChanged();
    const Key key(std::min<const void*>(&shape1, &shape2), std::max<const void*>(&shape1, &shape2));
    if (flags == 0)
        m_ShapePairFlags.erase(key);
    else
        m_ShapePairFlags[key] = flags;
}

NxU32 BulletScene::getShapePairFlags(NxShape& shape1, NxShape& shape2) const
{
    const Key key(std::min<const void*>(&shape1, &shape2), std::max<const void*>(&shape1, &shape2));
    auto it = m_ShapePairFlags.find(key);
    return it != m_ShapePairFlags.end() ? it->second : 0;
}

bool BulletScene::ActorsMayMeet(const BulletActor& a, const BulletActor& b) const
{
    if (&a == &b)
        return false;
    const BulletActor::Meetings& ma = a.GetMeetings();
    const BulletActor::Meetings& mb = b.GetMeetings();
    if (!BodiesMayMeet(a.isDynamic(), MeetsAny(ma), b.isDynamic(), MeetsAny(mb)))
        return false;
    for (NxU32 groups = ma.groups; groups != 0; groups &= groups - 1)
        if ((m_GroupCollision[__builtin_ctz(groups)] & mb.groups) != 0)
            return true;
    return false;
}

void BulletScene::FindPairsAnew(BulletActor& actor)
{
    btRigidBody* body = actor.GetBody();
    if (body->getBroadphaseHandle() == nullptr)
        return;
    // The proxy is made again: its pairs (their algorithms and manifolds) go, and the broadphase
    // asks the filter about every box it overlaps. The contact pass forgets its manifold records.
    m_World->refreshBroadphaseProxy(body);
    m_World->updateSingleAabb(body);
    PlaceStaticLeaf(actor);
    m_ManifoldSlots.clear();
    FilterChanged();
}

bool BulletScene::ShapesCollide(const BulletShape& a, const BulletShape& b) const
{
    const BulletActor& actorA = a.GetBulletActor();
    const BulletActor& actorB = b.GetBulletActor();
    if (&actorA == &actorB || ((a.getFlags() | b.getFlags()) & NX_SF_DISABLE_COLLISION) != 0)
        return false;
    if (actorA.readActorFlag(NX_AF_DISABLE_COLLISION) || actorB.readActorFlag(NX_AF_DISABLE_COLLISION))
        return false;
    if (!getGroupCollisionFlag(a.getGroup(), b.getGroup()))
        return false;
    if (!m_ShapePairFlags.empty())
    {
        const Key key(std::min<const void*>(&a, &b), std::max<const void*>(&a, &b));
        auto it = m_ShapePairFlags.find(key);
        if (it != m_ShapePairFlags.end() && (it->second & NX_IGNORE_PAIR) != 0)
            return false;
    }
    const bool triggerA = a.IsTrigger(), triggerB = b.IsTrigger();
    if (triggerA && triggerB)
        return false;
    // Triggers see every partner, static and kinematic ones included; solid shapes need a body
    // that forces move.
    if (triggerA || triggerB)
        return true;
    return actorA.IsMovable() || actorB.IsMovable();
}

// ---- Stepping. ----

void BulletScene::PrepareContacts()
{
    m_Triggers.clear();
    m_TriggerSet.clear();
    // A manifold whose bodies both sleep was not looked at by the collision pass: its points are as
    // this pass left them when a body last moved, and the solver skips it. It is passed over unless
    // the filtering changed since the last pass (a pair may have stopped colliding meanwhile).
    const bool filterChanged = m_FilterSerial != m_PreparedFilterSerial;
    m_PreparedFilterSerial = m_FilterSerial;
    const int manifolds = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        // Only hints to the memory: what the manifolds a few places on will read is on its way while
        // this one is prepared (each pair's objects lie apart from the others').
        if (i + 3 * kContactStage < manifolds)
            __builtin_prefetch(reinterpret_cast<const char*>(&m_Dispatcher->getManifoldByIndexInternal(i + 3 * kContactStage)
                                                                  ->getContactPoint(MANIFOLD_CACHE_SIZE - 1)) +
                               sizeof(btManifoldPoint));
        if (i + 2 * kContactStage < manifolds)
        {
            const btPersistentManifold& ahead = *m_Dispatcher->getManifoldByIndexInternal(i + 2 * kContactStage);
            PrefetchBytes(ahead.getBody0(), sizeof(btRigidBody));
            PrefetchBytes(ahead.getBody1(), sizeof(btRigidBody));
        }
        if (i + kContactStage < manifolds)
        {
            const btPersistentManifold& ahead = *m_Dispatcher->getManifoldByIndexInternal(i + kContactStage);
            PrefetchManifold(ahead);
            PrefetchBytes(ahead.getBody0()->getUserPointer(), 128);
            PrefetchBytes(ahead.getBody1()->getUserPointer(), 128);
        }
        btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(i);
        if (!filterChanged && !manifold->getBody0()->isActive() && !manifold->getBody1()->isActive())
            continue;
        BulletActor* actor0 = ActorOf(manifold->getBody0());
        BulletActor* actor1 = ActorOf(manifold->getBody1());
        if (actor0 == nullptr || actor1 == nullptr)
            continue;
        const btRigidBody* body0 = actor0->GetBody();
        const btRigidBody* body1 = actor1->GetBody();
        for (int p = manifold->getNumContacts() - 1; p >= 0; --p)
        {
            btManifoldPoint& point = manifold->getContactPoint(p);
            const BulletShape* shape0 = actor0->ShapeAtChild(point.m_index0);
            const BulletShape* shape1 = actor1->ShapeAtChild(point.m_index1);
            // A point of a pair that collided as two solid shapes in an earlier pass, with nothing
            // changed since that decides it, needs no asking again.
            PairMaterial* known = shape0 != nullptr && shape1 != nullptr ? KnownSolidPair(point, *shape0, *shape1) : nullptr;
            if (known == nullptr && (shape0 == nullptr || shape1 == nullptr || !ShapesCollide(*shape0, *shape1)))
            {
                point.m_userPersistentData = nullptr;
                manifold->removeContactPoint(p);
                continue;
            }
            if (known == nullptr && (shape0->IsTrigger() || shape1->IsTrigger()))
            {
                // A trigger's contacts become an overlap and push nothing.
                if (point.getDistance() <= 0.0F)
                {
                    const Key key = shape0->IsTrigger() ? Key(shape0, shape1) : Key(shape1, shape0);
                    if (m_TriggerSet.insert(key))
                        m_Triggers.push_back(key);
                }
                point.m_userPersistentData = nullptr;
                manifold->removeContactPoint(p);
                continue;
            }

            PairMaterial& material = known != nullptr ? *known : PairMaterialAt(point, *shape0, *shape1);
            material.solidSerial = m_CollideSerial;
            const btVector3& normal = point.m_normalWorldOnB;
            const btVector3 v0 = body0->getVelocityInLocalPoint(point.getPositionWorldOnA() - body0->getCenterOfMassPosition());
            const btVector3 v1 = body1->getVelocityInLocalPoint(point.getPositionWorldOnB() - body1->getCenterOfMassPosition());
            btVector3 tangential = v0 - v1;
            tangential -= normal * normal.dot(tangential);
            const bool sticking = tangential.length2() < kStaticFrictionSpeed * kStaticFrictionSpeed;
            point.m_combinedFriction = sticking ? material.staticFriction : material.dynamicFriction;
            point.m_combinedRestitution = material.restitution;
            point.m_contactPointFlags &= ~BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED;

            // Anisotropy: the anisotropic material's direction, laid into the contact plane, gets
            // its own friction; the solver's rows are scaled so each direction has its coefficient.
            if (!material.anisotropic)
                continue;
            const NxMaterialDesc& m0 = MaterialFor(*shape0).GetDesc();
            const NxMaterialDesc& m1 = MaterialFor(*shape1).GetDesc();
            const bool anisotropic0 = (m0.flags & NX_MF_ANISOTROPIC) != 0;
            const bool anisotropic1 = (m1.flags & NX_MF_ANISOTROPIC) != 0;
            const float f0 = sticking ? m0.staticFriction : m0.dynamicFriction;
            const float f1 = sticking ? m1.staticFriction : m1.dynamicFriction;
            const int frictionMode = std::max(m0.frictionCombineMode, m1.frictionCombineMode);
            const BulletShape& owner = anisotropic0 ? *shape0 : *shape1;
            const NxMaterialDesc& anisotropicMaterial = anisotropic0 ? m0 : m1;
            btVector3 direction = ToBullet(owner.getGlobalPose().MultiplyVector(anisotropicMaterial.dirOfAnisotropy));
            direction -= normal * normal.dot(direction);
            if (direction.length2() < 1e-8F)
                continue;
            direction.normalize();
            const float fv0 = anisotropic0 ? (sticking ? m0.staticFrictionV : m0.dynamicFrictionV) : f0;
            const float fv1 = anisotropic1 ? (sticking ? m1.staticFrictionV : m1.dynamicFrictionV) : f1;
            const float along = std::max(0.0F, Combine(frictionMode, fv0, fv1));
            const float largest = std::max(along, point.m_combinedFriction);
            if (largest <= 0.0F)
                continue;
            point.m_lateralFrictionDir1 = direction * (along / largest);
            point.m_lateralFrictionDir2 = normal.cross(direction) * (point.m_combinedFriction / largest);
            point.m_combinedFriction = largest;
            point.m_contactPointFlags |= BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED;
        }
    }
}

void BulletScene::simulate(NxReal elapsedTime)
{
    if (!NxIsFinite(elapsedTime) || elapsedTime < 0.0F)
    {
        Report(NXE_INVALID_PARAMETER, "NxScene::simulate: the time must be finite and not negative");
        return;
    }
    m_StepTime = elapsedTime;
    m_ResultsPending = true;
    m_Stepped = elapsedTime > 0.0F;
    if (m_GroupPairsChanged)
    {
        m_GroupPairsChanged = false;
        for (const std::unique_ptr<BulletActor>& actor : m_Actors)
            FindPairsAnew(*actor);
    }

    btContactSolverInfo& info = m_World->getSolverInfo();
    // Bullet has one iteration count per world: the largest any awake body asks for.
    NxU32 iterations = 1;
    const float sleepLinear = std::sqrt(std::max(0.0F, GetParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED)));
    const float sleepAngular = std::sqrt(std::max(0.0F, GetParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED)));
    const float skinWidth = std::max(0.0F, GetParameter(NX_SKIN_WIDTH));
    // The actors' step settings: all of them when a scene-wide setting changed, else those whose
    // own changed (each actor's preparation touches its own body only, so the order is free).
    const float settings[3] = {skinWidth, sleepLinear, sleepAngular};
    if (!std::equal(settings, settings + 3, m_PreparedSettings))
    {
        std::copy(settings, settings + 3, m_PreparedSettings);
        for (BulletActor* actor : m_StepPending)
            actor->SetStepPending(false);
        m_StepPending.clear();
        for (std::unique_ptr<BulletActor>& actor : m_Actors)
            if (actor->PrepareStep(elapsedTime, skinWidth, sleepLinear, sleepAngular))
                StepPending(*actor);
    }
    else if (!m_StepPending.empty())
    {
        std::vector<BulletActor*> pending;
        pending.swap(m_StepPending);
        for (BulletActor* actor : pending)
        {
            actor->SetStepPending(false);
            if (actor->PrepareStep(elapsedTime, skinWidth, sleepLinear, sleepAngular))
                StepPending(*actor);
        }
    }
    // The iteration count and where each awake body with a swept skeleton starts, from the awake
    // bodies that forces move; the sweeps go in the actors' order. Once the count is the greatest
    // any actor has and no actor sweeps, the rest can add nothing.
    m_Swept.clear();
    const btAlignedObjectArray<btRigidBody*>& bodies = m_World->NonStaticBodies();
    for (int i = 0; i < bodies.size(); ++i)
    {
        if (iterations >= m_GreatestSolverIterations && !m_AnySwept)
            break;
        const btRigidBody* body = bodies[i];
        if (body->getActivationState() == ISLAND_SLEEPING)
            continue;
        BulletActor* actor = ActorOf(body);
        if (actor == nullptr || !actor->IsMovable())
            continue;
        iterations = std::max(iterations, actor->getSolverIterationCount());
        if (actor->GetContinuousShape() != nullptr)
            m_Swept.emplace_back(actor, FromBullet(body->getWorldTransform().getOrigin()));
    }
    if (m_Swept.size() > 1)
        std::sort(m_Swept.begin(), m_Swept.end(), [](const auto& a, const auto& b) {
            return a.first->GetSerial() < b.first->GetSerial();
        });
    info.m_numIterations = (int)iterations;
    info.m_restitutionVelocityThreshold = std::max(0.0F, -GetParameter(NX_BOUNCE_THRESHOLD));
    if (!m_Stepped)
    {
        m_World->clearForces();
        return;
    }
    for (std::unique_ptr<BulletJoint>& joint : m_Joints)
        joint->PrepareStep(elapsedTime);
    SearchPendingPairs();
    m_World->stepSimulation(elapsedTime, 0, elapsedTime);
    for (auto& [actor, from] : m_Swept)
        SweepContinuousMotion(*actor, ToBullet(from));
    for (std::unique_ptr<BulletJoint>& joint : m_Joints)
        joint->FinishStep();
    // Only awake bodies turning faster than every maximum could be clamped (each actor's own: the
    // order is free).
    const float maxAngular = GetParameter(NX_MAX_ANGULAR_VELOCITY);
    const float unclamped =
        std::min(maxAngular >= 0.0F ? maxAngular : std::numeric_limits<float>::infinity(), m_LeastOwnMaxAngularVelocity);
    for (int i = 0; i < bodies.size(); ++i)
        if (bodies[i]->isActive() && !(bodies[i]->getAngularVelocity().length() <= unclamped))
            if (BulletActor* actor = ActorOf(bodies[i]))
                actor->FinishStep(maxAngular);
    for (std::unique_ptr<BulletJoint>& joint : m_Joints)
    {
        float force = 0.0F;
        if (joint->CheckBreak(force))
            m_BrokenJoints.emplace_back(joint.get(), force);
    }
}

namespace
{
// The first solid shape the swept sphere meets that the body's shape collides with.
struct ContinuousSweep : btCollisionWorld::ClosestConvexResultCallback
{
    ContinuousSweep(const BulletScene& scene, const BulletShape& shape, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), m_Scene(scene), m_Shape(shape)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return proxy->m_clientObject != m_Shape.GetBulletActor().GetBody() && ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const BulletActor* other = ActorOf(result.m_hitCollisionObject);
        // A compound's child index comes as the triangle index.
        const BulletShape* hit = other != nullptr && result.m_localShapeInfo != nullptr
                                     ? other->ShapeAtChild(result.m_localShapeInfo->m_triangleIndex)
                                     : nullptr;
        if (hit == nullptr || hit->IsTrigger() || !m_Scene.ShapesCollide(m_Shape, *hit))
            return 1.0F;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const BulletScene& m_Scene;
    const BulletShape& m_Shape;
};
} // namespace

void BulletScene::SweepContinuousMotion(BulletActor& actor, const btVector3& from)
{
    btRigidBody& body = *actor.GetBody();
    btTransform pose = body.getWorldTransform();
    const btVector3 to = pose.getOrigin();
    const float threshold = body.getCcdMotionThreshold();
    if ((to - from).length2() <= threshold * threshold)
        return;
    btSphereShape sphere(body.getCcdSweptSphereRadius());
    ContinuousSweep sweep(*this, *actor.GetContinuousShape(), from, to);
    btTransform start = btTransform::getIdentity(), end = btTransform::getIdentity();
    start.setOrigin(from);
    end.setOrigin(to);
    m_World->convexSweepTest(&sphere, start, end, sweep);
    if (!sweep.hasHit())
        return;
    // Stopped where the sphere first touches; the next step's contacts take the velocity.
    pose.setOrigin(from.lerp(to, sweep.m_closestHitFraction));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
}

void BulletScene::StepPending(BulletActor& actor)
{
    if (actor.IsStepPending())
        return;
    actor.SetStepPending(true);
    m_StepPending.push_back(&actor);
}

bool BulletScene::hasAwakeBodies() const
{
    const btAlignedObjectArray<btRigidBody*>& bodies = m_World->NonStaticBodies();
    for (int i = 0; i < bodies.size(); ++i)
        if (bodies[i]->getActivationState() != ISLAND_SLEEPING)
            if (const BulletActor* actor = ActorOf(bodies[i]); actor != nullptr && actor->isDynamic())
                return true;
    return false;
}

bool BulletScene::checkResults(NxSimulationStatus, bool)
{
    return m_ResultsPending;
}

bool BulletScene::fetchResults(NxSimulationStatus, bool)
{
    if (!m_ResultsPending)
        return false;
    m_ResultsPending = false;
    if (m_Stepped)
    {
        DeliverTriggerReports();
        DeliverContactReports();
    }
    DeliverJointBreaks();
    m_Stepped = false;
    return true;
}

void BulletScene::DeliverJointBreaks()
{
    std::vector<std::pair<BulletJoint*, float>> broken;
    broken.swap(m_BrokenJoints);
    for (const auto& entry : broken)
    {
        BulletJoint* joint = entry.first;
        const float force = entry.second;
        // A joint released by an earlier report's receiver is gone from the list.
        const bool alive = std::any_of(m_Joints.begin(), m_Joints.end(),
                                       [joint](const std::unique_ptr<BulletJoint>& j) { return j.get() == joint; });
        if (!alive)
            continue;
        NxJoint& kit = joint->Kit();
        if (m_Notify != nullptr && m_Notify->onJointBreak(force, kit))
            releaseJoint(kit);
    }
}

void BulletScene::DeliverTriggerReports()
{
    auto shapesOf = [](const Key& key) {
        return std::make_pair(static_cast<BulletShape*>(const_cast<void*>(key.first)),
                              static_cast<BulletShape*>(const_cast<void*>(key.second)));
    };
    for (const Key& key : m_Triggers)
    {
        auto [trigger, other] = shapesOf(key);
        const NxTriggerFlag status = m_LastTriggerSet.contains(key) ? NX_TRIGGER_STATUS_STAY : NX_TRIGGER_STATUS_ENTER;
        if (m_TriggerReport != nullptr && (trigger->getFlags() & status) != 0)
            m_TriggerReport->onTrigger(*trigger, *other, status);
    }
    for (const Key& key : m_LastTriggers)
    {
        if (m_TriggerSet.contains(key))
            continue;
        auto [trigger, other] = shapesOf(key);
        // Both bodies asleep: Bullet found no contacts because it did not look; the overlap stays.
        if (!trigger->GetBulletActor().GetBody()->isActive() && !other->GetBulletActor().GetBody()->isActive())
        {
            m_TriggerSet.insert(key);
            m_Triggers.push_back(key);
            continue;
        }
        if (m_TriggerReport != nullptr && (trigger->getFlags() & NX_TRIGGER_STATUS_LEAVE) != 0)
            m_TriggerReport->onTrigger(*trigger, *other, NX_TRIGGER_STATUS_LEAVE);
    }
    m_LastTriggers.swap(m_Triggers);
    m_LastTriggerSet.swap(m_TriggerSet);
}

namespace
{
// The list's next element: the last of the spares (emptied when it went there), or a new one.
template <class T> T& AppendSpare(std::vector<T>& list, std::vector<T>& spares)
{
    if (spares.empty())
        return list.emplace_back();
    list.push_back(std::move(spares.back()));
    spares.pop_back();
    return list.back();
}
} // namespace

BulletScene::ContactEntry& BulletScene::NextContactEntry()
{
    if (m_ContactEntryCount == m_ContactEntries.size())
        m_ContactEntries.emplace_back();
    ContactEntry& entry = m_ContactEntries[m_ContactEntryCount++];
    NxContactPair& pair = entry.pair;
    for (NxContactShapePair& shapes : pair.stream)
    {
        for (NxContactPatch& patch : shapes.patches)
        {
            patch.points.clear();
            m_SparePatches.push_back(std::move(patch));
        }
        shapes.patches.clear();
        m_SpareShapePairs.push_back(std::move(shapes));
    }
    pair.stream.clear();
    pair.sumNormalForce = Vector3f(0, 0, 0);
    pair.sumFrictionForce = Vector3f(0, 0, 0);
    return entry;
}

void BulletScene::DeliverContactReports()
{
    // The pair records live from step to step: a pair touching in both costs one lookup and no
    // allocation, and only pairs whose groups ask for reports gather their contact stream.
    ++m_ContactStep;
    m_ContactEntryCount = 0;
    m_Touching.clear();
    const float inverseTime = 1.0F / m_StepTime;
    const int manifolds = m_Dispatcher->getNumManifolds();
    m_ManifoldSlots.resize((size_t)manifolds);
    for (int i = 0; i < manifolds; ++i)
    {
        btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(i);
        ManifoldSlot& slot = m_ManifoldSlots[(size_t)i];
        const int count = manifold->getNumContacts();
        ContactPairState* const kept = slot.state;
        const bool known = kept != nullptr && slot.manifold == manifold && slot.bodies[0] == manifold->getBody0() &&
                           slot.bodies[1] == manifold->getBody1();
        if (!known)
        {
            slot.manifold = manifold;
            slot.bodies[0] = manifold->getBody0();
            slot.bodies[1] = manifold->getBody1();
        }
        slot.state = nullptr;
        if (count == 0)
            continue;
        bool touching = false;
        for (int p = 0; p < count && !touching; ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            touching = point.getDistance() <= 0.0F || point.getAppliedImpulse() > 0.0F;
        }
        if (!touching)
            continue;
        ContactPairState* found = nullptr;
        bool inserted = false;
        if (known)
        {
            // The same manifold between the same bodies touched in the last pass: its pair's record
            // is still kept.
            found = kept;
        }
        else
        {
            BulletActor* actor0 = ActorOf(manifold->getBody0());
            BulletActor* actor1 = ActorOf(manifold->getBody1());
            if (actor0 == nullptr || actor1 == nullptr || actor0 == actor1)
                continue;
            slot.swapped = actor1->GetSerial() < actor0->GetSerial();
            slot.key = slot.swapped ? Key(actor1, actor0) : Key(actor0, actor1);
            auto emplaced = m_ContactPairs.try_emplace(slot.key);
            found = &emplaced.first->second;
            inserted = emplaced.second;
        }
        slot.state = found;
        const bool swapped = slot.swapped;
        BulletActor* first = static_cast<BulletActor*>(const_cast<void*>(slot.key.first));
        BulletActor* second = static_cast<BulletActor*>(const_cast<void*>(slot.key.second));
        BulletActor* actor0 = swapped ? second : first;
        BulletActor* actor1 = swapped ? first : second;
        const Key key = slot.key;
        ContactPairState& state = *found;
        if (inserted || state.step != m_ContactStep)
        {
            // The pair's first manifold this step.
            const bool wasTouching = !inserted && state.step + 1 == m_ContactStep;
            state.step = m_ContactStep;
            m_Touching.push_back(TouchingPair{key, &state});
            if (state.flagsSerial != m_GroupFlagsSerial)
            {
                state.flags = getActorGroupPairFlags(first->getGroup(), second->getGroup());
                state.flagsSerial = m_GroupFlagsSerial;
            }
            const NxU32 flags = state.flags;
            state.entry = kNoContactEntry;
            if ((flags & NX_NOTIFY_ALL) != 0)
            {
                state.entry = m_ContactEntryCount;
                ContactEntry& entry = NextContactEntry();
                entry.pair.actors[0] = first;
                entry.pair.actors[1] = second;
                entry.flags = flags;
                entry.wasTouching = wasTouching;
            }
        }
        if (state.entry == kNoContactEntry)
            continue;
        ContactEntry& entry = m_ContactEntries[state.entry];

        // The stream, forces and normals as seen by the pair's first actor.
        const float sign = swapped ? -1.0F : 1.0F;
        NxContactShapePair* shapes = nullptr;
        for (int p = 0; p < count; ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            BulletShape* shape0 = (swapped ? actor1 : actor0)->ShapeAtChild(swapped ? point.m_index1 : point.m_index0);
            BulletShape* shape1 = (swapped ? actor0 : actor1)->ShapeAtChild(swapped ? point.m_index0 : point.m_index1);
            if (shape0 == nullptr || shape1 == nullptr)
                continue;
            const btVector3 normal = point.m_normalWorldOnB * sign;
            const btVector3 friction =
                (point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                 point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2) * sign;
            entry.pair.sumNormalForce += FromBullet(normal * (point.getAppliedImpulse() * inverseTime));
            entry.pair.sumFrictionForce += FromBullet(friction * inverseTime);
            if (shapes == nullptr || shapes->shapes[0] != shape0 || shapes->shapes[1] != shape1)
            {
                shapes = nullptr;
                for (NxContactShapePair& existing : entry.pair.stream)
                    if (existing.shapes[0] == shape0 && existing.shapes[1] == shape1)
                        shapes = &existing;
                if (shapes == nullptr)
                {
                    shapes = &AppendSpare(entry.pair.stream, m_SpareShapePairs);
                    shapes->shapes[0] = shape0;
                    shapes->shapes[1] = shape1;
                    shapes->shapeFlags = 0;
                }
            }
            const Vector3f n = FromBullet(normal);
            if (shapes->patches.empty() || Dot(shapes->patches.back().normal, n) < 0.999F)
                AppendSpare(shapes->patches, m_SparePatches).normal = n;
            const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5F;
            shapes->patches.back().points.push_back(NxContactPoint{FromBullet(middle), point.getDistance()});
        }
    }

    for (size_t i = 0; i < m_ContactEntryCount; ++i)
    {
        ContactEntry& entry = m_ContactEntries[i];
        BulletActor* first = static_cast<BulletActor*>(entry.pair.actors[0]);
        BulletActor* second = static_cast<BulletActor*>(entry.pair.actors[1]);
        // A pair whose bodies both sleep keeps touching without reports.
        const bool resting = !first->GetBody()->isActive() && !second->GetBody()->isActive();
        NxU32 events = (entry.wasTouching ? 0u : (NxU32)NX_NOTIFY_ON_START_TOUCH) |
                       (resting ? 0u : (NxU32)NX_NOTIFY_ON_TOUCH);
        events &= entry.flags;
        if (events != 0 && m_ContactReport != nullptr)
            m_ContactReport->onContactNotify(entry.pair, events);
    }
    for (const TouchingPair& last : m_LastContacts)
    {
        if (last.state->step == m_ContactStep)
            continue;
        m_ContactPairs.erase(last.key);
        BulletActor* first = static_cast<BulletActor*>(const_cast<void*>(last.key.first));
        BulletActor* second = static_cast<BulletActor*>(const_cast<void*>(last.key.second));
        if ((getActorGroupPairFlags(first->getGroup(), second->getGroup()) & NX_NOTIFY_ON_END_TOUCH) == 0 ||
            m_ContactReport == nullptr)
            continue;
        NxContactPair pair;
        pair.actors[0] = first;
        pair.actors[1] = second;
        m_ContactReport->onContactNotify(pair, NX_NOTIFY_ON_END_TOUCH);
    }
    m_LastContacts.swap(m_Touching);
}
