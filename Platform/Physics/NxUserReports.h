// The kit's report callbacks: trigger overlaps, contact pairs with their contact stream, and the
// notify object; the kit calls them inside NxScene::fetchResults, on the calling thread.
#pragma once

#include "Platform/Physics/NxFoundation.h"

#include <vector>

class NxActor;
class NxShape;
class NxJoint;

// One contact point of a shape pair's patch.
struct NxContactPoint
{
    Vector3f point;
    NxReal separation; // negative while the shapes interpenetrate
};

// Points sharing one normal (pointing from the pair's second shape towards its first).
struct NxContactPatch
{
    Vector3f normal;
    std::vector<NxContactPoint> points;
};

// Shape flags of a stream entry: the shape has been released since the contact was found.
enum NxContactStreamShapeFlag
{
    NX_SF_SHAPE0_DELETED = 8,
    NX_SF_SHAPE1_DELETED = 16,
};

struct NxContactShapePair
{
    NxShape* shapes[2] = {nullptr, nullptr}; // shapes[0] belongs to the pair's actors[0]
    NxU32 shapeFlags = 0;
    std::vector<NxContactPatch> patches;
};

// A pair of touching actors and what the step did at their contacts.
struct NxContactPair
{
    NxActor* actors[2] = {nullptr, nullptr};
    Vector3f sumNormalForce{0, 0, 0};   // contact forces on actors[0] along the normals, summed
    Vector3f sumFrictionForce{0, 0, 0}; // friction forces on actors[0], summed
    std::vector<NxContactShapePair> stream; // walked with NxContactStreamIterator
};

// Walks a contact pair's stream: shape pairs, their patches, the patches' points.
class NxContactStreamIterator
{
public:
    explicit NxContactStreamIterator(const NxContactPair& pair) : m_Pair(pair) {}

    bool goNextPair();
    NxShape* getShape(int index) const;
    NxU32 getShapeFlags() const;
    NxU32 getNumPatches() const;
    bool goNextPatch();
    const Vector3f& getPatchNormal() const;
    NxU32 getNumPoints() const;
    bool goNextPoint();
    const Vector3f& getPoint() const;
    NxReal getSeparation() const;

private:
    const NxContactPair& m_Pair;
    int m_PairIndex = -1;
    int m_PatchIndex = -1;
    int m_PointIndex = -1;
};

class NxUserTriggerReport
{
public:
    virtual ~NxUserTriggerReport() = default;
    // status: NX_TRIGGER_STATUS_ENTER, _LEAVE or _STAY, as the trigger shape's flags ask.
    virtual void onTrigger(NxShape& triggerShape, NxShape& otherShape, NxTriggerFlag status) = 0;
};

class NxUserContactReport
{
public:
    virtual ~NxUserContactReport() = default;
    // events: the pair's NX_NOTIFY_ON_* bits of this step that its actor groups ask for.
    virtual void onContactNotify(NxContactPair& pair, NxU32 events) = 0;
};

class NxUserNotify
{
public:
    virtual ~NxUserNotify() = default;
    // A joint broke with the impulse; answering true lets the kit release the joint itself.
    virtual bool onJointBreak(NxReal breakingImpulse, NxJoint& brokenJoint) = 0;
    virtual void onWake(NxActor** actors, NxU32 count) = 0;
    virtual void onSleep(NxActor** actors, NxU32 count) = 0;
};
