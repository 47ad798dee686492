// The rigid-body kit's basic vocabulary: poses, the kit's allocator and output-stream callbacks,
// SDK parameters, force modes and the flag values the engine passes through unchanged.
#pragma once

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include <cstddef>
#include <cstdint>

typedef uint32_t NxU32;
typedef uint16_t NxU16;
typedef float NxReal;

// A rigid pose: rotation M, then translation t.
struct NxMat34
{
    Matrix3x3f M;
    Vector3f t;

    NxMat34() = default;
    NxMat34(const Matrix3x3f& rotation, const Vector3f& translation) : M(rotation), t(translation) {}
    static NxMat34 FromQuat(const Quaternionf& rotation, const Vector3f& translation);
    Quaternionf GetQuat() const;
    Vector3f MultiplyPoint(const Vector3f& p) const { return M.MultiplyVector3(p) + t; }
    Vector3f MultiplyVector(const Vector3f& v) const { return M.MultiplyVector3(v); }
    // The inverse of a rigid pose (the rotation transposed).
    NxMat34 InverseRigid() const;
    bool IsFinite() const;
};
NxMat34 operator*(const NxMat34& a, const NxMat34& b);

// Memory the kit takes for itself; every entry may be called from any thread.
class NxUserAllocator
{
public:
    virtual ~NxUserAllocator() = default;
    virtual void* malloc(size_t size) = 0;
    virtual void* mallocDebug(size_t size, const char* fileName, int line) = 0;
    virtual void* realloc(void* memory, size_t size) = 0;
    virtual void free(void* memory) = 0;
};

// Error codes of reportError.
enum NxErrorCode
{
    NXE_NO_ERROR = 0,
    NXE_INVALID_PARAMETER = 1,
    NXE_INVALID_OPERATION = 2,
    NXE_OUT_OF_MEMORY = 3,
    NXE_INTERNAL_ERROR = 4,
    NXE_ASSERTION = 107,
    NXE_DB_INFO = 205,
    NXE_DB_WARNING = 206, // the kit's debug warning
    NXE_DB_PRINT = 208,
};

// What the kit does after an assertion report.
enum NxAssertResponse
{
    NX_AR_CONTINUE = 0,
    NX_AR_IGNORE = 1,
    NX_AR_BREAKPOINT = 2,
};

// The kit's messages; may be called from any thread that runs a kit call.
class NxUserOutputStream
{
public:
    virtual ~NxUserOutputStream() = default;
    virtual void reportError(NxErrorCode code, const char* message, const char* file, int line) = 0;
    virtual NxAssertResponse reportAssertViolation(const char* message, const char* file, int line) = 0;
    virtual void print(const char* message) = 0;
};

// SDK parameters by number. Values not set keep the kit's defaults (NxPhysicsSDK.h lists them).
enum NxParameter
{
    NX_PENALTY_FORCE = 0,
    NX_SKIN_WIDTH = 1,              // allowed interpenetration of resting shapes
    NX_DEFAULT_SLEEP_LIN_VEL_SQUARED = 2,
    NX_DEFAULT_SLEEP_ANG_VEL_SQUARED = 3,
    NX_BOUNCE_THRESHOLD = 4,        // negative: approach speeds below -value do not bounce
    NX_DYN_FRICT_SCALING = 5,
    NX_STA_FRICT_SCALING = 6,
    NX_MAX_ANGULAR_VELOCITY = 7,
    NX_CONTINUOUS_CD = 8,
    NX_CCD_EPSILON = 73,
    NX_ASYNCHRONOUS_MESH_CREATION = 98,
    NX_PARAMS_NUM_VALUES = 128,
};

// Force modes, the values scripts pass.
enum NxForceMode
{
    NX_FORCE = 0,                  // mass x distance / time², applied over the next step
    NX_IMPULSE = 1,                // mass x distance / time, at once
    NX_VELOCITY_CHANGE = 2,        // distance / time, at once, mass ignored
    NX_SMOOTH_IMPULSE = 3,         // an impulse spread over the next step
    NX_SMOOTH_VELOCITY_CHANGE = 4, // a velocity change spread over the next step
    NX_ACCELERATION = 5,           // distance / time², applied over the next step, mass ignored
};

// Actor flags (NxActor::raiseActorFlag).
enum NxActorFlag
{
    NX_AF_DISABLE_COLLISION = 1,
    NX_AF_DISABLE_RESPONSE = 2,
    NX_AF_FORCE_CONE_FRICTION = 32,
};

// Body flags (NxActor::raiseBodyFlag).
enum NxBodyFlag
{
    NX_BF_DISABLE_GRAVITY = 1,
    NX_BF_FROZEN_POS_X = 2,
    NX_BF_FROZEN_POS_Y = 4,
    NX_BF_FROZEN_POS_Z = 8,
    NX_BF_FROZEN_ROT_X = 16,
    NX_BF_FROZEN_ROT_Y = 32,
    NX_BF_FROZEN_ROT_Z = 64,
    NX_BF_FROZEN = 126,
    NX_BF_KINEMATIC = 128,
};

// Shape flags (NxShape::setFlag, NxShapeDesc::shapeFlags).
enum NxShapeFlag
{
    NX_TRIGGER_ON_ENTER = 1,
    NX_TRIGGER_ON_LEAVE = 2,
    NX_TRIGGER_ON_STAY = 4,
    NX_TRIGGER_ENABLE = 7,
    NX_SF_DISABLE_RAYCASTING = 64,
    NX_SF_DISABLE_COLLISION = 128,
    NX_SF_DYNAMIC_DYNAMIC_CCD = 8192,
};

// Trigger statuses handed to NxUserTriggerReport::onTrigger (the trigger flags).
enum NxTriggerFlag
{
    NX_TRIGGER_STATUS_ENTER = 1,
    NX_TRIGGER_STATUS_LEAVE = 2,
    NX_TRIGGER_STATUS_STAY = 4,
};

// Contact-pair events (actor-group pair flags and NxUserContactReport::onContactNotify).
enum NxContactPairFlag
{
    NX_IGNORE_PAIR = 1,
    NX_NOTIFY_ON_START_TOUCH = 2,
    NX_NOTIFY_ON_END_TOUCH = 4,
    NX_NOTIFY_ON_TOUCH = 8,
    NX_NOTIFY_ALL = 14,
};

// Shape types.
enum NxShapeType
{
    NX_SHAPE_PLANE = 0,
    NX_SHAPE_SPHERE = 1,
    NX_SHAPE_BOX = 2,
    NX_SHAPE_CAPSULE = 3,
    NX_SHAPE_WHEEL = 4,
    NX_SHAPE_CONVEX = 5,
    NX_SHAPE_MESH = 6,
    NX_SHAPE_HEIGHTFIELD = 7,
};

// Timing methods of NxScene::setTiming: with the variable method each simulate call advances the
// scene by exactly the time it is given.
enum NxTimeStepMethod
{
    NX_TIMESTEP_FIXED = 0,
    NX_TIMESTEP_VARIABLE = 1,
};

// What fetchResults waits for.
enum NxSimulationStatus
{
    NX_RIGID_BODY_FINISHED = 1,
};

// Finite-value tests of the validity checks.
bool NxIsFinite(float value);
bool NxIsFinite(const Vector3f& value);
