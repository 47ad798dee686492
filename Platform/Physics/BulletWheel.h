// The wheel model of a kit wheel shape over Bullet, run as the wheel's own action in the world's step:
// the suspension ray, its spring and damper, the tyre forces from the two slip velocities, and the
// axle's spin under motor and brake torque.
#pragma once

#include "Platform/Physics/NxWheelShape.h"

#include <LinearMath/btScalar.h>

#include <BulletDynamics/Dynamics/btActionInterface.h>

class BulletShape;

class BulletWheel : public btActionInterface
{
public:
    BulletWheel(BulletShape& shape, const NxWheelShapeDesc& desc);

    void updateAction(btCollisionWorld* world, btScalar timeStep) override;
    void debugDraw(btIDebugDraw*) override {}

    NxReal radius;
    NxReal suspensionTravel;
    NxSpringDesc suspension;
    NxTireFunctionDesc longitudal;
    NxTireFunctionDesc lateral;
    NxReal inverseWheelMass;
    NxReal motorTorque;
    NxReal brakeTorque;
    NxReal steerAngle;
    NxReal axleSpeed = 0.0F;

    // The last step's contact (null shape: in the air).
    NxShape* contactShape = nullptr;
    NxWheelContactData contact;

private:
    // The spin of the axle under the torques and the tyre's force at the ground.
    void SpinAxle(float torque, float timeStep);

    BulletShape& m_Shape;
    float m_LastCompression = -1.0F; // below 0: no contact in the last step
};
