// A random pose for the layer's tests of Bullet's shapes: a turn about a random axis and a position
// within `spread` of the origin along each axis.
#pragma once

#include <LinearMath/btTransform.h>

#include <random>

inline btTransform RandomBulletPose(std::mt19937& random, float spread)
{
    std::uniform_real_distribution<float> unit(-1.0F, 1.0F);
    btQuaternion turn(unit(random), unit(random), unit(random), unit(random) + 1.5F);
    turn.normalize();
    return btTransform(turn, btVector3(unit(random), unit(random), unit(random)) * spread);
}
