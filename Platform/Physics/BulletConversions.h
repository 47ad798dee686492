// Conversions between the kit's math types and Bullet's (declared with Bullet's classes only named,
// so that no Bullet header reaches a header of the layer).
#pragma once

#include "Platform/Physics/NxFoundation.h"

class btVector3;
class btMatrix3x3;
class btQuaternion;
class btTransform;

btVector3 ToBullet(const Vector3f& v);
btMatrix3x3 ToBullet(const Matrix3x3f& m);
btQuaternion ToBullet(const Quaternionf& q);
btTransform ToBullet(const NxMat34& pose);
Vector3f FromBullet(const btVector3& v);
Matrix3x3f FromBullet(const btMatrix3x3& m);
Quaternionf FromBullet(const btQuaternion& q);
NxMat34 FromBullet(const btTransform& transform);
