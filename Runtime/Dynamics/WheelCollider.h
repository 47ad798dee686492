// WheelCollider: a wheel on the vehicle body above it, a kit wheel shape with a ray-cast suspension and
// a tyre model. It feeds the kit radius, travel, spring, wheel mass and the two friction curves,
// passes motor torque, brake torque and steering through, and reads back the axle speed and the
// ground contact. Without a body there is no wheel.
#pragma once

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/JointSpring.h"
#include "Runtime/Dynamics/WheelFrictionCurve.h"

struct WheelHit;

class WheelCollider : public Collider
{
    REGISTER_DERIVED_CLASS(WheelCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(WheelCollider)
public:
    WheelCollider(BaseAllocator* allocator, ObjectCreationMode mode);
    ~WheelCollider() override;

    void Reset() override;
    // Centre, radius and travel from the local bounds; both curves back to their defaults.
    void ResetFromContext() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    void SetSuspensionDistance(float distance);
    const JointSpring& GetSuspensionSpring() const { return m_SuspensionSpring; }
    void SetSuspensionSpring(const JointSpring& spring);
    float GetMass() const { return m_Mass; }
    // Stores max(mass, 0.00001).
    void SetMass(float mass);
    const WheelFrictionCurve& GetForwardFriction() const { return m_ForwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetSidewaysFriction() const { return m_SidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);

    // Kept by the kit shape only: lost without one.
    void SetMotorTorque(float torque);
    float GetMotorTorque() const;
    void SetBrakeTorque(float torque);
    float GetBrakeTorque() const;
    // Degrees.
    void SetSteerAngle(float degrees);
    float GetSteerAngle() const;
    // Turns per minute of the axle.
    float GetRpm() const;
    bool IsGrounded() const;
    // The contact with the ground; false (hit untouched) without a shape or contact.
    bool GetGroundHit(WheelHit& hit) const;

    // max(0.00001, |world Y scale x value|): only the Y scale counts.
    float GetScaledRadius() const;
    float GetScaledSuspensionDistance() const;

    void Create(Rigidbody* ignoreBody) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(const Transform& collider, const Transform& body, NxMat34& pose) const override;
    void TransformChanged(int mask) override;
    void SyncStaticPose() override;

private:
    // The body's actor wakes for a little under the kit's wake time, so a parked vehicle reacts.
    void WakeBody() const;

    Vector3f m_Center;
    float m_Radius;
    float m_SuspensionDistance;
    JointSpring m_SuspensionSpring;
    float m_Mass;
    WheelFrictionCurve m_ForwardFriction;
    WheelFrictionCurve m_SidewaysFriction;
};
