// A pair algorithm's create function that stands in for Bullet's general one of the same pair kinds
// and hands it the pairs (or the parts of a pair) it does not take itself.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

struct BulletStandInCreateFunc : public btCollisionAlgorithmCreateFunc
{
    explicit BulletStandInCreateFunc(btCollisionAlgorithmCreateFunc* general) : m_General(general) {}

    btCollisionAlgorithmCreateFunc* m_General;
};
