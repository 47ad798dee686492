/*
 * Handles the contact pass for two compounds, choosing on each call between a short path for one
 * child per side and a general algorithm made on demand. Both paths draw their algorithms from the
 * dispatcher and are handed the same shared manifold, and each releases what the other kept, so a
 * pass ends with at most one of them held. The short path carries its child algorithm, and with it
 * the contacts, from pass to pass. Refreshing comes first and letting go last, because the release
 * depends on the children's boxes at the current poses.
 */
#include "Platform/Physics/BulletCompoundPair.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

namespace
{
// The compounds' one leaf each, the second brought into the first's frame: the general algorithm's
// test of two tree nodes.
bool LeavesMeet(const btDbvtAabbMm& leaf0, const btDbvtAabbMm& leaf1, const btTransform& oneInZero)
{
    btVector3 low;
    btVector3 high;
    // Rewrapping a turned box along the first compound's axes can only enlarge it: a cube of half
    // extent 1 turned 45 degrees about Y reaches about 1.41 in x and z. A hit here is therefore no
    // proof that the shapes touch.
    btTransformAabb(leaf1.Mins(), leaf1.Maxs(), 0, oneInZero, low, high);
    return Intersect(leaf0, btDbvtAabbMm::FromMM(low, high));
}

// A compound's one child: its shape, world pose and box.
struct Child
{
    // Reads child 0 unchecked, so the compound must hold a child; processCollision builds these
    // only once it has found exactly one on each side. The box is taken at the composed pose: an
    // unturned compound at x = 10 with its child at x = 2 gives x = 12.
    explicit Child(const btCollisionObjectWrapper& compound)
        : shape(static_cast<const btCompoundShape*>(compound.getCollisionShape())->getChildShape(0)),
          pose(compound.getWorldTransform() *
               static_cast<const btCompoundShape*>(compound.getCollisionShape())->getChildTransform(0))
    {
        shape->getAabb(pose, low, high);
    }

    const btCollisionShape* shape;
    btTransform pose;
    btVector3 low;
    btVector3 high;
};

class CompoundPairAlgorithm : public btActivatingCollisionAlgorithm
{
public:
    CompoundPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0Wrap,
                          const btCollisionObjectWrapper* body1Wrap, btCollisionAlgorithmCreateFunc* general)
        : btActivatingCollisionAlgorithm(info, body0Wrap, body1Wrap), m_General(general), m_SharedManifold(info.m_manifold),
          m_Revision0(Compound(body0Wrap).getUpdateRevision()), m_Revision1(Compound(body1Wrap).getUpdateRevision())
    {
    }

    // Both algorithms live in dispatcher memory that no smart pointer guards, so they have to be
    // handed back here.
    ~CompoundPairAlgorithm() override
    {
        ReleaseChild();
        ReleaseGeneral();
    }

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override
    {
        const btCompoundShape& compound0 = Compound(body0Wrap);
        const btCompoundShape& compound1 = Compound(body1Wrap);
        // The trees are required because the short path reads their roots; a compound can be built
        // without one.
        const bool single = compound0.getDynamicAabbTree() != nullptr && compound1.getDynamicAabbTree() != nullptr &&
                            compound0.getNumChildShapes() == 1 && compound1.getNumChildShapes() == 1 &&
                            resultOut->m_closestPointDistanceThreshold == 0;
        // Swapping the only child for another leaves the count at one, so the revision is what
        // reveals that m_Child was chosen for a different shape. This has to come before the
        // refresh below, which would otherwise use the old child's contacts.
        if (compound0.getUpdateRevision() != m_Revision0 || compound1.getUpdateRevision() != m_Revision1)
        {
            // The shapes changed: the children start afresh (the general algorithm sees it too).
            m_Revision0 = compound0.getUpdateRevision();
            m_Revision1 = compound1.getUpdateRevision();
            ReleaseChild();
        }
        if (!single)
        {
            ReleaseChild();
            if (m_GeneralAlgorithm == nullptr)
            {
                btCollisionAlgorithmConstructionInfo info(m_dispatcher, 0);
                info.m_manifold = m_SharedManifold;
                m_GeneralAlgorithm = m_General->CreateCollisionAlgorithm(info, body0Wrap, body1Wrap);
            }
            m_GeneralAlgorithm->processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
            return;
        }
        ReleaseGeneral();

        // The kept child pair's contacts, refreshed against the compounds' poses first.
        if (m_Child != nullptr)
        {
            // The child appends to the array, so last pass's pointers must go first; resize(0)
            // keeps the capacity for reuse.
            m_Manifolds.resize(0);
            m_Child->getAllContactManifolds(m_Manifolds);
            for (int i = 0; i < m_Manifolds.size(); ++i)
                if (m_Manifolds[i]->getNumContacts() > 0)
                {
                    resultOut->setPersistentManifold(m_Manifolds[i]);
                    resultOut->refreshContactPoints();
                    // Cleared so that the result does not hold on to a manifold that ReleaseChild
                    // may give up later in this pass.
                    resultOut->setPersistentManifold(nullptr);
                }
        }

        const btDbvtNode* leaf0 = compound0.getDynamicAabbTree()->m_root;
        const btDbvtNode* leaf1 = compound1.getDynamicAabbTree()->m_root;
        // Leaf volumes are in their own compound's space, hence the relative pose: unturned
        // compounds at x = 10 and x = 13 give an offset of 3.
        const btTransform oneInZero = body0Wrap->getWorldTransform().inverse() * body1Wrap->getWorldTransform();
        const bool leavesMeet =
            leaf0 != nullptr && leaf1 != nullptr && LeavesMeet(leaf0->volume, leaf1->volume, oneInZero);
        // An empty tree has a null root and counts as a miss. With a child still held the pass
        // must go on, since the box test below decides whether it is released.
        if (!leavesMeet && m_Child == nullptr)
            return;
        // The children's boxes, the same for the pass over the children and for letting them go.
        const Child child0(*body0Wrap);
        const Child child1(*body1Wrap);
        // These boxes follow the world's axes, not the first compound's, so the two tests can
        // disagree. If only the boxes meet, the child is kept but not processed.
        const bool boxesMeet = TestAabbAgainstAabb2(child0.low, child0.high, child1.low, child1.high);
        if (leavesMeet)
            ProcessChildren(body0Wrap, child0, body1Wrap, child1, boxesMeet, dispatchInfo, resultOut);
        // A child pair whose boxes parted is let go.
        if (m_Child != nullptr && !boxesMeet)
            ReleaseChild();
    }

    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& dispatchInfo,
                                   btManifoldResult* resultOut) override
    {
        return m_GeneralAlgorithm != nullptr
                   ? m_GeneralAlgorithm->calculateTimeOfImpact(body0, body1, dispatchInfo, resultOut)
                   : 0;
    }

    void getAllContactManifolds(btManifoldArray& manifoldArray) override
    {
        // Appends without clearing; as at most one algorithm is held after a pass, no manifold is
        // listed twice.
        if (m_Child != nullptr)
            m_Child->getAllContactManifolds(manifoldArray);
        if (m_GeneralAlgorithm != nullptr)
            m_GeneralAlgorithm->getAllContactManifolds(manifoldArray);
    }

private:
    static const btCompoundShape& Compound(const btCollisionObjectWrapper* wrap)
    {
        return *static_cast<const btCompoundShape*>(wrap->getCollisionShape());
    }

    // The leaves met: the child-pair filter and the children's boxes decide, and the child
    // algorithm, made when first needed, finds the contacts.
    void ProcessChildren(const btCollisionObjectWrapper* body0Wrap, const Child& child0,
                         const btCollisionObjectWrapper* body1Wrap, const Child& child1, bool boxesMeet,
                         const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut)
    {
        // The filter is asked even when the boxes are apart. A refusal skips processing but does
        // not release a child already held.
        if (gCompoundCompoundChildShapePairCallback != nullptr &&
            !gCompoundCompoundChildShapePairCallback(child0.shape, child1.shape))
            return;
        if (!boxesMeet)
            return;
        // The wrappers refer to the child poses rather than copying them, so child0 and child1
        // must outlive the call below.
        btCollisionObjectWrapper wrap0(body0Wrap, child0.shape, body0Wrap->getCollisionObject(), child0.pose, -1, 0);
        btCollisionObjectWrapper wrap1(body1Wrap, child1.shape, body1Wrap->getCollisionObject(), child1.pose, -1, 0);
        if (m_Child == nullptr)
            m_Child = m_dispatcher->findAlgorithm(&wrap0, &wrap1, m_SharedManifold, BT_CONTACT_POINT_ALGORITHMS);
        const btCollisionObjectWrapper* was0 = resultOut->getBody0Wrap();
        const btCollisionObjectWrapper* was1 = resultOut->getBody1Wrap();
        // The child algorithm must see the children's shapes and poses through the result, not the
        // compounds'. The former wrappers are put back afterwards because wrap0 and wrap1 end with
        // this function.
        resultOut->setBody0Wrap(&wrap0);
        resultOut->setBody1Wrap(&wrap1);
        resultOut->setShapeIdentifiersA(-1, 0);
        resultOut->setShapeIdentifiersB(-1, 0);
        m_Child->processCollision(&wrap0, &wrap1, dispatchInfo, resultOut);
        resultOut->setBody0Wrap(was0);
        resultOut->setBody1Wrap(was1);
    }

    void ReleaseChild() { Release(m_Child); }
    void ReleaseGeneral() { Release(m_GeneralAlgorithm); }
    void Release(btCollisionAlgorithm*& algorithm)
    {
        if (algorithm == nullptr)
            return;
        // Pool memory takes an explicit destructor call and then its return to the dispatcher;
        // delete would not match how it was obtained. Nulling the caller's pointer through the
        // reference makes a repeated release harmless.
        algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algorithm);
        algorithm = nullptr;
    }

    // Borrowed: used to make the general algorithm and not freed here.
    btCollisionAlgorithmCreateFunc* m_General;
    btPersistentManifold* m_SharedManifold;
    int m_Revision0;
    int m_Revision1;
    btCollisionAlgorithm* m_Child = nullptr;
    btCollisionAlgorithm* m_GeneralAlgorithm = nullptr;
    btManifoldArray m_Manifolds;
};

// The dispatcher's pool holds elements the size of its largest general algorithm.
static_assert(sizeof(CompoundPairAlgorithm) <= sizeof(btCompoundCompoundCollisionAlgorithm), "fits the algorithm pool");
} // namespace

btCollisionAlgorithm* BulletCompoundPairCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                            const btCollisionObjectWrapper* body0Wrap,
                                                                            const btCollisionObjectWrapper* body1Wrap)
{
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CompoundPairAlgorithm));
    // Built in place, so whoever retires the pair must run the destructor before freeing the
    // memory. Neither inner algorithm exists until the first pass that needs it.
    return new (memory) CompoundPairAlgorithm(info, body0Wrap, body1Wrap, m_General);
}
