// A kit scene over Bullet: one discrete dynamics world, the kit's filtering over it (the 32 x 32
// group matrix, shape-pair ignores, triggers), per-contact material combination, and the trigger
// and contact reports made by comparing each step's contacts with the last step's.
#pragma once

#include "Platform/Physics/NxScene.h"
#include "Platform/Physics/NxUserReports.h"
#include "Platform/Physics/PointerPairSet.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

class BulletActor;
class BulletBodyStore;
class BulletJoint;
class BulletMaterial;
class btActionInterface;
class BulletPhysicsSDK;
class BulletShape;
struct btDbvtBroadphase;
struct btDbvtProxy;
struct btDbvtAabbMm;
class btCollisionDispatcher;
class CapsuleBoxPenetration;
struct btCollisionAlgorithmCreateFunc;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btCollisionWorld;
class btConvexShape;
class btTransform;
class btVector3;
class btTypedConstraint;
class btManifoldPoint;
class btOverlapFilterCallback;
struct btDbvt;
struct btDbvtNode;
class btSequentialImpulseConstraintSolver;

class BulletScene : public NxScene
{
public:
    BulletScene(BulletPhysicsSDK& sdk, const NxSceneDesc& desc);
    ~BulletScene() override;

    // ---- NxScene. ----
    NxPhysicsSDK& getPhysicsSDK() const override;
    void setGravity(const Vector3f& gravity) override;
    Vector3f getGravity() const override { return m_Gravity; }
    void setTiming(NxReal maxTimestep, NxU32 maxIter, NxTimeStepMethod method) override;
    void getTiming(NxReal& maxTimestep, NxU32& maxIter, NxTimeStepMethod& method) const override;
    NxActor* createActor(const NxActorDesc& desc) override;
    void releaseActor(NxActor& actor) override;
    NxU32 getNbActors() const override { return (NxU32)m_Actors.size(); }
    NxU32 getNbStaticShapes() const override;
    NxU32 getNbDynamicShapes() const override;
    NxU32 getNbJoints() const override { return (NxU32)m_Joints.size(); }
    NxJoint* createJoint(const NxJointDesc& desc) override;
    void releaseJoint(NxJoint& joint) override;
    NxMaterial* createMaterial(const NxMaterialDesc& desc) override;
    void releaseMaterial(NxMaterial& material) override;
    NxMaterial* getMaterialFromIndex(NxU16 index) override;
    NxU32 getNbMaterials() const override;
    void setGroupCollisionFlag(NxU16 group1, NxU16 group2, bool enable) override;
    bool getGroupCollisionFlag(NxU16 group1, NxU16 group2) const override;
    void setActorGroupPairFlags(NxU16 group1, NxU16 group2, NxU32 flags) override;
    NxU32 getActorGroupPairFlags(NxU16 group1, NxU16 group2) const override;
    void setShapePairFlags(NxShape& shape1, NxShape& shape2, NxU32 flags) override;
    NxU32 getShapePairFlags(NxShape& shape1, NxShape& shape2) const override;
    void setUserTriggerReport(NxUserTriggerReport* report) override { m_TriggerReport = report; }
    NxUserTriggerReport* getUserTriggerReport() const override { return m_TriggerReport; }
    void setUserContactReport(NxUserContactReport* report) override { m_ContactReport = report; }
    NxUserContactReport* getUserContactReport() const override { return m_ContactReport; }
    void setUserNotify(NxUserNotify* notify) override { m_Notify = notify; }
    NxUserNotify* getUserNotify() const override { return m_Notify; }
    NxShape* raycastClosestShape(const NxRay& ray, NxShapesType types, NxRaycastHit& hit, NxU32 groups,
                                 NxReal maxDist) const override;
    bool raycastAnyShape(const NxRay& ray, NxShapesType types, NxU32 groups, NxReal maxDist) const override;
    NxU32 raycastAllShapes(const NxRay& ray, NxUserRaycastReport& report, NxShapesType types, NxU32 groups,
                           NxReal maxDist) const override;
    NxU32 linearCapsuleSweep(const NxCapsule& capsule, const Vector3f& motion, NxU32 flags, void* userData, NxU32 count,
                             NxSweepQueryHit* hits, NxU32 groups) const override;
    NxU32 overlapSphereShapes(const NxSphere& sphere, NxShapesType types, NxUserShapeReport& report, NxU32 groups,
                              bool accurate) const override;
    bool checkOverlapSphere(const NxSphere& sphere, NxShapesType types, NxU32 groups) const override;
    bool checkOverlapCapsule(const NxCapsule& capsule, NxShapesType types, NxU32 groups) const override;
    void simulate(NxReal elapsedTime) override;
    bool checkResults(NxSimulationStatus status, bool block) override;
    bool fetchResults(NxSimulationStatus status, bool block) override;
    void flushStream() override {}
    void flushCaches() override {}
    bool hasAwakeBodies() const override;

    // ---- For actors and shapes. ----
    // Actions run in every step of the world (wheels).
    void AddAction(btActionInterface& action);
    void RemoveAction(btActionInterface& action);
    // Constraints of joints; the jointed bodies do not collide with each other.
    void AddConstraint(btTypedConstraint& constraint);
    void RemoveConstraint(btTypedConstraint& constraint);
    // Where the actors keep their bodies.
    BulletBodyStore& GetBodyStore() const { return *m_BodyStore; }
    // The world as the character controllers' sweeps see it.
    btCollisionWorld& GetCollisionWorld() const { return CollisionWorld(); }
    void Report(NxErrorCode code, const char* message) const;
    NxReal GetParameter(NxParameter parameter) const;
    // Whether two shapes of different actors make contacts (or, with a trigger, overlaps).
    bool ShapesCollide(const BulletShape& a, const BulletShape& b) const;
    // Whether two actors may meet at all (the broadphase's question): one of them has a body, one
    // is moved by forces or has a trigger, and the groups of their colliding shapes collide.
    bool ActorsMayMeet(const BulletActor& a, const BulletActor& b) const;
    // The actor's meetings changed: its broadphase pairs are dropped and found again.
    void FindPairsAnew(BulletActor& actor);
    // Whether a query of the types and groups looks at the shape (rays also need it raycastable).
    static bool QueryAccepts(const BulletShape& shape, NxU32 types, NxU32 groups, bool ray);
    // The convex shape from the pose moved by the motion, against the shapes the flags and groups
    // name (never the excluded actor's): hits appended after the written ones, or the closest kept
    // in hits[0]. Answers the new number written.
    NxU32 SweepConvex(const btConvexShape& shape, const btTransform& from, const Vector3f& motion, NxU32 flags,
                      NxU32 groups, const BulletActor* exclude, NxShape* sweepShape, void* userData, NxU32 count,
                      NxSweepQueryHit* hits, NxU32 written) const;
    // A shape or an actor leaves: its pairs are forgotten without reports.
    void ForgetShape(const BulletShape& shape);
    void PoseChanged(BulletActor& actor);
    // What decides whether two shapes collide changed (groups, pair flags, shape flags): the next
    // contact pass looks at the pairs of sleeping bodies too.
    void FilterChanged()
    {
        ++m_FilterSerial;
        ++m_CollideSerial;
    }
    // Something else that decides whether shapes collide changed (an actor's flags): the answers
    // kept for touching shape pairs are asked anew.
    void CollisionRulesChanged() { ++m_CollideSerial; }
    // A material's values or a shape's material changed: the pairs' combined materials are remade.
    void MaterialChanged() { ++m_MaterialSerial; }
    // Called by the world before its solver runs: trigger contacts become overlaps, filtered pairs
    // lose their contacts, the rest get their materials.
    void PrepareContacts();
    // An actor was given the solver iteration count, or a shape it sweeps.
    void SolverIterationsGiven(NxU32 count) { m_GreatestSolverIterations = std::max(m_GreatestSolverIterations, count); }
    void ContinuousShapeGiven() { m_AnySwept = true; }
    // An actor was given a maximum angular velocity of its own.
    void OwnMaxAngularVelocity(float maximum)
    {
        if (maximum >= 0.0F && maximum < m_LeastOwnMaxAngularVelocity)
            m_LeastOwnMaxAngularVelocity = maximum;
    }
    // The actor's next PrepareStep is due (see BulletActor::MarkStepPending).
    void StepPending(BulletActor& actor);
    // An actor's group changed: the report flags kept for its touching pairs are looked up anew.
    void GroupsChanged() { ++m_GroupFlagsSerial; }
    // The groups of a body's raycastable shapes changed (from none when it comes, to none when it
    // goes): rays into groups that no body has walk the static actors alone.
    void BodyRayGroupsChanged(NxU32 before, NxU32 after);
    // The most boxes that a moved box looks through one by one for those the pair filter may pair
    // it with (0: every moved box searches the broadphase's trees). The pairs are the same.
    void SetListedSearchLimit(size_t limit) { m_ListedSearchLimit = limit; }

private:
    class World;
    struct PairHash
    {
        size_t operator()(const std::pair<const void*, const void*>& p) const
        {
            return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
        }
    };
    typedef std::pair<const void*, const void*> Key;

    const BulletMaterial& MaterialFor(const BulletShape& shape) const;
    // The two shapes' materials combined, as every contact point between them reads them: made
    // when the pair first touches and remade when a material changes. Each contact point keeps
    // its pair's slot (plus one) in Bullet's per-point user word, so a point touching in step after
    // step finds its combination without a lookup.
    struct PairMaterial
    {
        const BulletShape* shapes[2] = {nullptr, nullptr};
        uint64_t serial = 0; // m_MaterialSerial when combined
        float staticFriction = 0.0F; // combined and clamped at zero (zero without friction)
        float dynamicFriction = 0.0F;
        float restitution = 0.0F;
        bool anisotropic = false; // either material has a direction of anisotropy
        // m_CollideSerial when the pair was last found to collide as two solid shapes (0: never).
        uint64_t solidSerial = 0;
    };
    PairMaterial& PairMaterialAt(btManifoldPoint& point, const BulletShape& shape0, const BulletShape& shape1);
    // The point's pair when it was found to collide as two solid shapes and nothing that decides
    // it changed since; null otherwise.
    PairMaterial* KnownSolidPair(const btManifoldPoint& point, const BulletShape& shape0, const BulletShape& shape1);
    void CombineMaterials(PairMaterial& pair) const;
    // How far a ray from the origin can meet anything: the distance to the farthest corner of the
    // world's bounds (so an infinite ray stays a finite segment Bullet can walk).
    float RayReach(const Vector3f& origin, float maxDist) const;
    struct RayQuery;
    bool WalkRay(const NxRay& ray, NxReal maxDist, RayQuery& query) const;
    // Whether a ray of the types and groups may meet a shape of a body (else only static actors).
    bool RayMayMeetBodies(NxU32 types, NxU32 groups) const;
    // The broadphase searches for the new pairs of the boxes moved since the last step.
    void SearchPendingPairs();
    // The boxes of the actors as the pair filter sees them, for the moved boxes that look through
    // the boxes they may meet one by one; false when a box in the broadphase is no actor's or the
    // actors are too many (the moved boxes then search the broadphase's trees).
    bool ListBoxes();
    struct Candidates;
    // The listed boxes that the filter may pair with the actor's (the others it turns away).
    const Candidates& CandidatesFor(const BulletActor& actor);
    // Offers the moved box's pairs with the candidates, in the order in which the search of the
    // broadphase's trees would have met them.
    void OfferListedPairs(btDbvtProxy& proxy, const Candidates& candidates);
    // The static actor's box in the static actors' tree follows its broadphase box (or leaves the
    // tree with the actor).
    void PlaceStaticLeaf(const BulletActor& actor);
    void DropStaticLeaf(const BulletActor& actor);
    // The world as the queries see it.
    btCollisionWorld& CollisionWorld() const;
    // The actors whose world bounds meet the box.
    void ActorsInBox(const Vector3f& minimum, const Vector3f& maximum, std::vector<BulletActor*>& actors) const;
    void DeliverTriggerReports();
    // The joints that broke: the notify object hears of each, and releases it by answering true.
    void DeliverJointBreaks();
    // Pulls a body that moved farther than its skeleton's radius in the step back to where its
    // swept sphere first met a solid shape it collides with.
    void SweepContinuousMotion(BulletActor& actor, const btVector3& from);
    void DeliverContactReports();

    BulletPhysicsSDK& m_SDK;
    // Capsules and spheres against boxes: their contacts' penetration solved exactly (a character's
    // capsule pressed by a crowd of boxes, sphere zones over boxes), either order of the pair, for
    // contacts and for closest points.
    std::unique_ptr<CapsuleBoxPenetration> m_CapsuleBoxPenetration;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> m_CapsuleBoxAlgorithm;
    std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> m_TriggerAlgorithms; // per pair of primitive kinds
    std::unique_ptr<btCollisionAlgorithmCreateFunc> m_CompoundPairAlgorithm; // actors of one shape each
    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btOverlapFilterCallback> m_Filter;
    std::unique_ptr<World> m_World;

    // Before the actors: they give their slots back when they go.
    std::unique_ptr<BulletBodyStore> m_BodyStore;
    std::vector<std::unique_ptr<BulletActor>> m_Actors;
    std::vector<std::unique_ptr<BulletJoint>> m_Joints;
    // Joints that broke in the step, with the force they carried, reported by fetchResults.
    std::vector<std::pair<BulletJoint*, float>> m_BrokenJoints;
    std::vector<std::unique_ptr<BulletMaterial>> m_Materials; // by index; null for a free index
    NxU32 m_NextSerial = 1;
    Vector3f m_Gravity;
    NxReal m_MaxTimestep;
    NxU32 m_MaxIter;
    NxTimeStepMethod m_TimeStepMethod;
    NxU32 m_GroupCollision[32];
    // Report flags of actor group pairs: a table for the groups below kSmallGroups (every step asks
    // for each touching pair), the rest by (low group << 16 | high group).
    static constexpr NxU16 kSmallGroups = 32;
    NxU32 m_SmallGroupPairFlags[kSmallGroups][kSmallGroups] = {};
    std::unordered_map<uint32_t, NxU32> m_ActorGroupPairFlags;
    std::unordered_map<Key, NxU32, PairHash> m_ShapePairFlags;  // by (lower, higher) shape
    NxUserTriggerReport* m_TriggerReport = nullptr;
    NxUserContactReport* m_ContactReport = nullptr;
    NxUserNotify* m_Notify = nullptr;
    // Bumped by FilterChanged; the value the last contact pass saw.
    uint64_t m_FilterSerial = 0;
    uint64_t m_PreparedFilterSerial = 0;
    // Bumped with m_FilterSerial and by CollisionRulesChanged.
    uint64_t m_CollideSerial = 1;
    // Bumped by MaterialChanged; combined pair materials of another value are remade.
    uint64_t m_MaterialSerial = 1;
    std::vector<PairMaterial> m_PairMaterials;
    std::vector<uint32_t> m_FreePairMaterials; // slots of pairs whose shape left
    std::unordered_map<Key, uint32_t, PairHash> m_PairMaterialSlots; // by (shape 0, shape 1) as met

    // The step in progress.
    NxReal m_StepTime = 0.0F;
    bool m_Stepped = false;       // simulate advanced the world; fetchResults reports
    bool m_ResultsPending = false;
    // The awake bodies with a swept skeleton and where each started the step (kept between steps).
    std::vector<std::pair<BulletActor*, Vector3f>> m_Swept;
    // The actors whose PrepareStep is due, in the order they became due; and the scene-wide step
    // settings (skin width, default sleep velocities) every actor was last prepared with (NaN:
    // none yet). A step whose settings differ prepares every actor, the others only these.
    std::vector<BulletActor*> m_StepPending;
    float m_PreparedSettings[3];
    // The actors whose boxes moved since the last step, in the order they first moved: the
    // broadphase searches for their new pairs once, before the step (see PoseChanged).
    std::vector<BulletActor*> m_PairSearchPending;
    // See SetListedSearchLimit; a crowd's boxes have a few dozen.
    size_t m_ListedSearchLimit = 128;
    struct ListedBox
    {
        btDbvtProxy* proxy;
        NxU32 groups;  // the actor's meeting groups
        bool dynamic;  // has a body
        bool meetsAny; // moved by forces or has a trigger
    };
    std::vector<ListedBox> m_ListedBoxes;
    struct Candidates
    {
        // What the filter asks of the moved actor: whether it has a body, whether it is moved by
        // forces or has a trigger, and the groups its groups collide with.
        bool dynamic = false;
        bool meetsAny = false;
        NxU32 reach = 0;
        bool listed = false; // false: more than m_ListedSearchLimit, or one too deep for a key
        struct Entry
        {
            btDbvtProxy* proxy;
            bool staying; // in the tree of the boxes that stay
            uint64_t key; // its place in the search of its tree
        };
        std::vector<Entry> entries;
        std::vector<btDbvtAabbMm> volumes; // the entries' leaf boxes, in their order
    };
    std::vector<Candidates> m_Candidates; // the first m_CandidatesUsed are this search's
    size_t m_CandidatesUsed = 0;
    std::vector<const Candidates::Entry*> m_ListedMet; // the candidates one moved box meets
    std::vector<btDbvtProxy*> m_UncountedMoved; // moved boxes whose meetings are still to count
    // The greatest iteration count any actor was ever given, and whether any ever swept a shape:
    // the walk over the awake bodies before a step stops once nothing can add to what it found.
    NxU32 m_GreatestSolverIterations = 1;
    bool m_AnySwept = false;
    // The least maximum angular velocity any actor was ever given of its own (infinite: none). No
    // actor clamps a body turning no faster than both this and the scene's default.
    float m_LeastOwnMaxAngularVelocity = std::numeric_limits<float>::infinity();
    // Trigger overlaps: (trigger shape, other shape), this step's in the order found, and the last's.
    std::vector<Key> m_Triggers;
    PointerPairSet m_TriggerSet;
    std::vector<Key> m_LastTriggers;
    PointerPairSet m_LastTriggerSet;
    // Touching actor pairs (lower serial first): the step each last touched in (steps counted by
    // the report deliveries) and its report of this step, if its groups ask for one. A pair is kept
    // while it touches and forgotten in the first step it does not.
    static constexpr size_t kNoContactEntry = ~(size_t)0;
    struct ContactPairState
    {
        uint64_t step = 0;
        size_t entry = kNoContactEntry; // into m_ContactEntries
        // The report flags of the actors' groups, as of m_GroupFlagsSerial == flagsSerial.
        NxU32 flags = 0;
        uint64_t flagsSerial = 0;
    };
    struct ContactEntry
    {
        NxContactPair pair;
        NxU32 flags;
        bool wasTouching; // in the step before
    };
    struct TouchingPair
    {
        Key key;
        ContactPairState* state; // in m_ContactPairs, whose nodes stay put
    };
    // This step's report of a pair, in an entry of an earlier step whose stream goes to the spares.
    ContactEntry& NextContactEntry();
    uint64_t m_ContactStep = 0;
    std::unordered_map<Key, ContactPairState, PairHash> m_ContactPairs;
    // This step's reports are the first m_ContactEntryCount; the entries, shape pairs and patches of
    // earlier steps keep their room for the next ones, so that a crowd's contacts allocate nothing
    // from step to step.
    std::vector<ContactEntry> m_ContactEntries;
    size_t m_ContactEntryCount = 0;
    std::vector<NxContactShapePair> m_SpareShapePairs;
    std::vector<NxContactPatch> m_SparePatches;
    // The touching pairs of the last step and of this one, in the order found.
    std::vector<TouchingPair> m_LastContacts;
    std::vector<TouchingPair> m_Touching;
    // What the last report pass found at each index of the dispatcher's manifolds: a manifold still
    // there between the same bodies, whose pair touched then, finds its pair's record without a
    // lookup (records of touching pairs are only forgotten after the pass, or with an actor, which
    // empties this list).
    struct ManifoldSlot
    {
        const void* manifold = nullptr;
        const void* bodies[2] = {nullptr, nullptr};
        Key key;
        bool swapped = false;
        ContactPairState* state = nullptr; // null: the pair did not touch through this manifold
    };
    std::vector<ManifoldSlot> m_ManifoldSlots;
    // A group pair's collision changed since the last step: every actor's pairs are found anew
    // before the next one.
    bool m_GroupPairsChanged = false;
    // Bumped by every change of an actor's group or of a group pair's report flags.
    uint64_t m_GroupFlagsSerial = 1;
    // Rays for walls and floors pass through crowds of bodies: the broadphase's walk meets every
    // box along the way. The static actors have a tree of their own, and each group counts the
    // bodies with a raycastable shape in it; a ray into groups no body has walks that tree only.
    std::unique_ptr<btDbvt> m_StaticTree;
    std::unordered_map<const BulletActor*, btDbvtNode*> m_StaticLeaves;
    std::array<NxU32, 32> m_BodiesWithRayGroup = {};
};
