// The kit's character controllers: capsules that scripts move directly by collide-and-slide (walls
// slide them along, steps up to the step offset are climbed, slopes steeper than the limit stop them),
// each with a kinematic actor that queries and triggers see, made and updated by one manager.
#pragma once

#include "Platform/Physics/NxFoundation.h"

#include <memory>

class NxActor;
class NxController;
class NxScene;
class NxShape;

// A position in double precision.
struct NxExtendedVec3
{
    double x = 0.0, y = 0.0, z = 0.0;
    NxExtendedVec3() = default;
    NxExtendedVec3(double inX, double inY, double inZ) : x(inX), y(inY), z(inZ) {}
};

// Collision flags of a move.
enum NxControllerFlag
{
    NXCC_COLLISION_SIDES = 1,
    NXCC_COLLISION_UP = 2,
    NXCC_COLLISION_DOWN = 4,
};

// What the report answers for a hit (the kit here acts on none of them).
enum NxControllerAction
{
    NX_ACTION_NONE = 0,
    NX_ACTION_PUSH = 1,
};

// One shape met during a move.
struct NxControllerShapeHit
{
    NxController* controller = nullptr;
    NxShape* shape = nullptr;
    NxExtendedVec3 worldPos;
    Vector3f worldNormal{0, 0, 0};
    NxU32 id = 0;
    Vector3f dir{0, 0, 0}; // the direction of the sweep that met it
    NxReal length = 0.0F;  // the length of that sweep
};

struct NxControllersHit
{
    NxController* controller = nullptr;
    NxController* other = nullptr;
};

// Told of the hits of a move while it runs, once per shape.
class NxUserControllerHitReport
{
public:
    virtual ~NxUserControllerHitReport() = default;
    virtual NxControllerAction onShapeHit(const NxControllerShapeHit& hit) = 0;
    virtual NxControllerAction onControllerHit(const NxControllersHit& hit) = 0;
};

enum NxCCTInteractionFlag
{
    NXIF_INTERACTION_INCLUDE = 0,
    NXIF_INTERACTION_EXCLUDE = 1,
    NXIF_INTERACTION_USE_FILTER = 2,
};

struct NxCapsuleControllerDesc
{
    NxExtendedVec3 position;     // the capsule's centre
    NxReal radius = 0.5F;
    NxReal height = 1.0F;        // between the cap centres
    NxReal slopeLimit = 0.707F;  // the cosine of the steepest walkable slope; 0: every slope
    NxReal skinWidth = 0.1F;     // the gap kept to everything touched
    NxReal stepOffset = 0.5F;    // the highest step climbed
    NxU32 climbingMode = 1;
    NxU32 interactionFlag = NXIF_INTERACTION_USE_FILTER;
    NxUserControllerHitReport* callback = nullptr;
    void* userData = nullptr;

    // Finite values, a positive radius, a height, skin and step offset not negative.
    bool isValid() const;
};

class NxController
{
public:
    virtual ~NxController() = default;
    void* userData = nullptr;

    // Moves by the displacement against the shapes whose group's bit is in activeGroups; a move shorter
    // than minDist does nothing. The flags say what the move touched.
    virtual void move(const Vector3f& displacement, NxU32 activeGroups, NxReal minDist, NxU32& collisionFlags,
                      NxReal sharpness = 1.0F, const void* groupsMask = nullptr) = 0;
    // Teleports the capsule's centre (no collision); false when not finite.
    virtual bool setPosition(const NxExtendedVec3& position) = 0;
    virtual const NxExtendedVec3& getPosition() const = 0;
    // The position smoothed over the frame by the manager's update (here the position itself).
    virtual const NxExtendedVec3& getFilteredPosition() const = 0;
    virtual NxActor* getActor() const = 0;
    virtual void setStepOffset(NxReal offset) = 0;
    virtual NxReal getStepOffset() const = 0;
    // Whether other objects collide with the controller's actor.
    virtual void setCollision(bool enabled) = 0;
    // The scene may have changed: nothing cached of it is used again.
    virtual void reportSceneChanged() = 0;
    virtual bool setRadius(NxReal radius) = 0;
    virtual NxReal getRadius() const = 0;
    virtual bool setHeight(NxReal height) = 0;
    virtual NxReal getHeight() const = 0;
};

class NxControllerManager
{
public:
    virtual ~NxControllerManager() = default;
    // A controller in the scene (null, reported to the scene's output, when the description is not
    // valid or its actor cannot be made).
    virtual NxController* createController(NxScene* scene, const NxCapsuleControllerDesc& desc) = 0;
    virtual void releaseController(NxController& controller) = 0;
    virtual void purgeControllers() = 0;
    virtual NxU32 getNbControllers() const = 0;
    // Once a frame: the filtered positions follow the controllers.
    virtual void updateControllers() = 0;
};

// The manager (its memory from the allocator when one is given); released with NxReleaseControllerManager.
NxControllerManager* NxCreateControllerManager(NxUserAllocator* allocator);
void NxReleaseControllerManager(NxControllerManager* manager);
