// Scene queries of the kit: rays, sweeps and overlaps, their hit records and report callbacks.
#pragma once

#include "Platform/Physics/NxFoundation.h"

class NxShape;

// A ray from its origin along a unit direction.
struct NxRay
{
    Vector3f orig;
    Vector3f dir;
};

struct NxSphere
{
    Vector3f center;
    NxReal radius = 0.0F;
};

// A capsule: the segment from p0 to p1 swollen by the radius.
struct NxCapsule
{
    Vector3f p0;
    Vector3f p1;
    NxReal radius = 0.0F;
};

// Which shapes a query looks at: those of static actors, of bodies, or both.
enum NxShapesType
{
    NX_STATIC_SHAPES = 1,
    NX_DYNAMIC_SHAPES = 2,
    NX_ALL_SHAPES = 3,
};

// Sweep flags: the kinds of shapes swept against, and whether every hit is wanted or the closest.
enum NxSweepFlags
{
    NX_SF_STATICS = 1,
    NX_SF_DYNAMICS = 2,
    NX_SF_ALL_HITS = 8,
};

struct NxRaycastHit
{
    NxShape* shape = nullptr;
    Vector3f worldImpact{0, 0, 0};
    Vector3f worldNormal{0, 0, 0};
    NxU32 faceID = 0;
    NxReal distance = 0.0F;
    NxReal u = 0.0F; // barycentric weights of the hit triangle's second and third corner
    NxReal v = 0.0F;
};

struct NxSweepQueryHit
{
    NxReal t = 0.0F; // the fraction of the motion at the hit, 0 ... 1
    NxShape* hitShape = nullptr;
    NxShape* sweepShape = nullptr; // the actor's own shape that met it (actor sweeps)
    void* userData = nullptr;
    NxU32 faceID = 0;
    Vector3f point{0, 0, 0};
    Vector3f normal{0, 0, 0};
};

// Told of each hit of an all-hits raycast; answering false stops the query.
class NxUserRaycastReport
{
public:
    virtual ~NxUserRaycastReport() = default;
    virtual bool onHit(const NxRaycastHit& hit) = 0;
};

// Told of the candidates of an overlap query in batches; answering false stops the query.
class NxUserShapeReport
{
public:
    virtual ~NxUserShapeReport() = default;
    virtual bool onEvent(NxU32 count, NxShape** shapes) = 0;
};
