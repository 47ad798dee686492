// Conversions between the kit's math types and Bullet's.
#include "Platform/Physics/BulletConversions.h"

#include <btBulletDynamicsCommon.h>

// Copies values one component at a time between the two math libraries, with no scaling or change
// of axes. Matrices go row by row, so element (0, 1) stays in row 0, column 1, and quaternions
// keep the order x, y, z, w. The pose overloads are built from the matrix and vector ones.
btVector3 ToBullet(const Vector3f& v)
{
    return btVector3(v.x, v.y, v.z);
}

btMatrix3x3 ToBullet(const Matrix3x3f& m)
{
    return btMatrix3x3(m.Get(0, 0), m.Get(0, 1), m.Get(0, 2), m.Get(1, 0), m.Get(1, 1), m.Get(1, 2), m.Get(2, 0),
                       m.Get(2, 1), m.Get(2, 2));
}

btQuaternion ToBullet(const Quaternionf& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}

btTransform ToBullet(const NxMat34& pose)
{
    return btTransform(ToBullet(pose.M), ToBullet(pose.t));
}

Vector3f FromBullet(const btVector3& v)
{
    return Vector3f(v.x(), v.y(), v.z());
}

Matrix3x3f FromBullet(const btMatrix3x3& m)
{
    return Matrix3x3f(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
}

Quaternionf FromBullet(const btQuaternion& q)
{
    return Quaternionf(q.x(), q.y(), q.z(), q.w());
}

NxMat34 FromBullet(const btTransform& transform)
{
    return NxMat34(FromBullet(transform.getBasis()), FromBullet(transform.getOrigin()));
}
