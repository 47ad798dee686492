// Kit wheel shapes: a ray-cast suspension with a tyre model on a body's actor. The wheel's centre sits
// at the top of its suspension travel; the suspension runs down the shape's -Y axis and the wheel rolls
// along its Z axis (turned about Y by the steering angle). The wheel itself touches nothing: only its
// suspension ray meets the scene.
#pragma once

#include "Platform/Physics/NxShape.h"
#include "Platform/Physics/NxSpringDesc.h"

// The tyre's force over its slip velocity: rising to the extremum, falling to the asymptote, flat
// beyond it; the same for negative slips with the opposite sign; times the stiffness factor.
struct NxTireFunctionDesc
{
    NxReal extremumSlip = 1.0F;
    NxReal extremumValue = 0.02F;
    NxReal asymptoteSlip = 2.0F;
    NxReal asymptoteValue = 0.01F;
    NxReal stiffnessFactor = 1000000.0F;

    // 0 < extremum slip < asymptote slip, both values positive, the stiffness not negative.
    bool isValid() const;
    NxReal hermiteEval(NxReal slip) const;
};

struct NxWheelShapeDesc : NxShapeDesc
{
    NxReal radius = 1.0F;
    NxReal suspensionTravel = 1.0F;
    NxSpringDesc suspension;
    NxTireFunctionDesc longitudalTireForceFunction;
    NxTireFunctionDesc lateralTireForceFunction;
    NxReal inverseWheelMass = 1.0F;
    NxU32 wheelFlags = 0;
    NxReal motorTorque = 0.0F;
    NxReal brakeTorque = 0.0F;
    NxReal steerAngle = 0.0F; // radians

    NxWheelShapeDesc() : NxShapeDesc(NX_SHAPE_WHEEL) {}
    // A finite positive radius, a travel not negative, a valid spring and tyre functions, a positive
    // inverse mass, finite torques and angle.
    bool isValid() const override;
};

// What the wheel touched in the last step.
struct NxWheelContactData
{
    Vector3f contactPoint{0, 0, 0};
    Vector3f contactNormal{0, 0, 0};
    Vector3f longitudalDirection{0, 0, 0};
    Vector3f lateralDirection{0, 0, 0};
    NxReal contactForce = 0.0F;   // the suspension's force along the normal
    NxReal longitudalSlip = 0.0F; // slip velocities
    NxReal lateralSlip = 0.0F;
    NxReal longitudalImpulse = 0.0F;
    NxReal lateralImpulse = 0.0F;
    NxU32 otherShapeMaterialIndex = 0;
    NxReal contactPosition = 0.0F; // how far the wheel hangs below the top of its travel
};

class NxWheelShape
{
public:
    virtual ~NxWheelShape() = default;
    // Refused (reported) when not finite and positive.
    virtual void setRadius(NxReal radius) = 0;
    virtual NxReal getRadius() const = 0;
    // Refused when negative or not finite.
    virtual void setSuspensionTravel(NxReal travel) = 0;
    virtual NxReal getSuspensionTravel() const = 0;
    virtual void setSuspension(const NxSpringDesc& spring) = 0;
    virtual NxSpringDesc getSuspension() const = 0;
    virtual void setInverseWheelMass(NxReal inverseMass) = 0;
    virtual NxReal getInverseWheelMass() const = 0;
    virtual void setLongitudalTireForceFunction(const NxTireFunctionDesc& function) = 0;
    virtual NxTireFunctionDesc getLongitudalTireForceFunction() const = 0;
    virtual void setLateralTireForceFunction(const NxTireFunctionDesc& function) = 0;
    virtual NxTireFunctionDesc getLateralTireForceFunction() const = 0;
    virtual void setMotorTorque(NxReal torque) = 0;
    virtual NxReal getMotorTorque() const = 0;
    virtual void setBrakeTorque(NxReal torque) = 0;
    virtual NxReal getBrakeTorque() const = 0;
    virtual void setSteerAngle(NxReal angle) = 0; // radians
    virtual NxReal getSteerAngle() const = 0;
    // Radians per second about the wheel's axle.
    virtual void setAxleSpeed(NxReal speed) = 0;
    virtual NxReal getAxleSpeed() const = 0;
    // The shape the suspension ray met in the last step (null: in the air), with the contact.
    virtual NxShape* getContact(NxWheelContactData& contact) const = 0;
};
