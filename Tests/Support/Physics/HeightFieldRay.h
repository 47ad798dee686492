// A vertical ray cast onto a kit height-field shape through Bullet's own height-field ray cast, for
// the terrain tests and benchmark (the kit has no scene queries of its own yet).
#pragma once

#include "Platform/Physics/BulletShape.h"
#include "Platform/Physics/NxActor.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

// The height where a ray straight down through (x, z) from 1,000 m above to 1,000 m below meets
// the height-field shape; NaN without a hit.
inline float CastDownOntoHeightField(const NxShape& heightField, float x, float z)
{
    struct Closest : btTriangleRaycastCallback
    {
        using btTriangleRaycastCallback::btTriangleRaycastCallback;
        btScalar reportHit(const btVector3&, btScalar fraction, int, int) override
        {
            best = std::min(best, fraction);
            return best;
        }
        float best = 2.0F;
    };
    const BulletShape& shape = static_cast<const BulletShape&>(heightField);
    const NxMat34 toShape = (shape.getActor().getGlobalPose() * shape.GetChildPose()).InverseRigid();
    const Vector3f a = toShape.MultiplyPoint(Vector3f(x, 1000, z)), b = toShape.MultiplyPoint(Vector3f(x, -1000, z));
    Closest callback(btVector3(a.x, a.y, a.z), btVector3(b.x, b.y, b.z));
    static_cast<const btHeightfieldTerrainShape*>(shape.GetCollisionShape())
        ->performRaycast(&callback, btVector3(a.x, a.y, a.z), btVector3(b.x, b.y, b.z));
    return callback.best <= 1.0F ? 1000.0F - 2000.0F * callback.best : std::nanf("");
}
