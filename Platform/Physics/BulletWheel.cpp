// The wheel model over Bullet: suspension ray, spring, tyre forces and axle spin.
#include "Platform/Physics/BulletWheel.h"

#include "Platform/Physics/BulletActor.h"
#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/BulletScene.h"
#include "Platform/Physics/BulletShape.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace
{
// The closest shape the suspension ray meets that the wheel collides with (never its own actor's,
// never a trigger).
struct SuspensionRay : btCollisionWorld::ClosestRayResultCallback
{
    SuspensionRay(const BulletShape& inWheel, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), wheel(inWheel)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return proxy->m_clientObject != wheel.GetBulletActor().GetBody();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const BulletActor* actor = static_cast<const BulletActor*>(result.m_collisionObject->getUserPointer());
        // A compound's child index arrives as the triangle index.
        BulletShape* shape = actor != nullptr && result.m_localShapeInfo != nullptr
                                 ? actor->ShapeAtChild(result.m_localShapeInfo->m_triangleIndex)
                                 : nullptr;
        if (shape == nullptr || shape->IsTrigger() ||
            !wheel.GetBulletActor().GetBulletScene().getGroupCollisionFlag(wheel.getGroup(), shape->getGroup()))
            return m_closestHitFraction;
        hitShape = shape;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const BulletShape& wheel;
    BulletShape* hitShape = nullptr;
};

// The tyre force for a slip velocity, with the slip's sign.
float TireForce(const NxTireFunctionDesc& function, float slip)
{
    const float magnitude = function.hermiteEval(std::fabs(slip));
    return slip < 0.0F ? -magnitude : magnitude;
}
} // namespace

BulletWheel::BulletWheel(BulletShape& shape, const NxWheelShapeDesc& desc)
    : radius(desc.radius), suspensionTravel(desc.suspensionTravel), suspension(desc.suspension),
      longitudal(desc.longitudalTireForceFunction), lateral(desc.lateralTireForceFunction),
      inverseWheelMass(desc.inverseWheelMass), motorTorque(desc.motorTorque), brakeTorque(desc.brakeTorque),
      steerAngle(desc.steerAngle), m_Shape(shape)
{
}

void BulletWheel::SpinAxle(float torque, float timeStep)
{
    const float inertia = 0.5F * radius * radius / inverseWheelMass;
    axleSpeed += timeStep * torque / inertia;
    // The brake slows the axle down to a stop, never past it.
    const float braking = timeStep * brakeTorque / inertia;
    axleSpeed = axleSpeed > 0.0F ? std::max(0.0F, axleSpeed - braking) : std::min(0.0F, axleSpeed + braking);
}

void BulletWheel::updateAction(btCollisionWorld* world, btScalar timeStep)
{
    if (timeStep <= 0.0F)
        return;
    BulletActor& actor = m_Shape.GetBulletActor();
    btRigidBody& body = *actor.GetBody();
    const NxMat34 pose = m_Shape.getGlobalPose();
    const Vector3f up = pose.M.MultiplyVector3(Vector3f(0, 1, 0));
    const Vector3f right = pose.M.MultiplyVector3(Vector3f(1, 0, 0));
    const Vector3f ahead = pose.M.MultiplyVector3(Vector3f(0, 0, 1));
    const Vector3f forward = ahead * std::cos(steerAngle) + right * std::sin(steerAngle);

    const float reach = suspensionTravel + radius;
    const btVector3 from = ToBullet(pose.t), to = ToBullet(pose.t - up * reach);
    SuspensionRay ray(m_Shape, from, to);
    world->rayTest(from, to, ray);
    if (!ray.hasHit() || ray.hitShape == nullptr)
    {
        contactShape = nullptr;
        contact = NxWheelContactData();
        m_LastCompression = -1.0F;
        SpinAxle(motorTorque, timeStep);
        return;
    }

    const Vector3f point = FromBullet(ray.m_hitPointWorld);
    const Vector3f normal = Normalize(FromBullet(ray.m_hitNormalWorld));
    const float hang = std::clamp(ray.m_closestHitFraction * reach - radius, 0.0F, suspensionTravel);
    const float compression = suspensionTravel - hang;
    const float compressionSpeed = m_LastCompression >= 0.0F ? (compression - m_LastCompression) / timeStep : 0.0F;
    m_LastCompression = compression;
    // Slip velocities of the wheel's patch against the ground (a moving ground counts).
    const btVector3 relative = ToBullet(point) - body.getCenterOfMassPosition();
    Vector3f velocity = FromBullet(body.getVelocityInLocalPoint(relative));
    const BulletActor& other = ray.hitShape->GetBulletActor();
    if (other.isDynamic())
        velocity -= FromBullet(other.GetBody()->getVelocityInLocalPoint(ToBullet(point) -
                                                                           other.GetBody()->getCenterOfMassPosition()));
    const bool movable = actor.IsMovable();
    // How much one unit of impulse at the patch changes its velocity along a direction (the body's
    // mass and its turning both count).
    auto denominator = [&](const Vector3f& direction) {
        return movable ? body.computeImpulseDenominator(ToBullet(point), ToBullet(direction)) : 0.0F;
    };

    // Suspension: the spring as it stands, the damper no stronger than what stops the compression.
    const float springPart = suspension.spring * (compression - suspension.targetValue * suspensionTravel);
    float damperPart = suspension.damper * compressionSpeed;
    const float normalDenominator = denominator(normal);
    if (normalDenominator > 0.0F)
    {
        const float stopping = std::fabs(compressionSpeed) / (normalDenominator * timeStep);
        damperPart = std::clamp(damperPart, -stopping, stopping);
    }
    const float springForce = std::max(0.0F, springPart + damperPart);

    // The tyre's frame on the ground: rolling direction and its side.
    Vector3f longitudal = forward - normal * Dot(forward, normal);
    longitudal = SqrMagnitude(longitudal) > 1e-12F ? Normalize(longitudal) : Vector3f(0, 0, 1);
    const Vector3f lateralDirection = Cross(normal, longitudal);
    const float longitudalSlip = axleSpeed * radius - Dot(velocity, longitudal);
    const float lateralSlip = Dot(velocity, lateralDirection);

    // Tyre forces from the curves, no larger than what cancels the slip within this step (so a stiff
    // tyre does not overshoot and shake); the axle's own inertia takes part in the rolling direction.
    const float axleDenominator = 2.0F * inverseWheelMass;
    const float longitudalLimit = std::fabs(longitudalSlip) / (timeStep * (denominator(longitudal) + axleDenominator));
    const float longitudalForce = std::clamp(TireForce(this->longitudal, longitudalSlip), -longitudalLimit, longitudalLimit);
    float lateralForce = 0.0F;
    const float lateralDenominator = denominator(lateralDirection);
    if (lateralDenominator > 0.0F)
    {
        const float lateralLimit = std::fabs(lateralSlip) / (timeStep * lateralDenominator);
        lateralForce = std::clamp(-TireForce(lateral, lateralSlip), -lateralLimit, lateralLimit);
    }
    if (movable)
    {
        const Vector3f force = normal * springForce + longitudal * longitudalForce + lateralDirection * lateralForce;
        body.applyImpulse(ToBullet(force * timeStep), relative);
        body.activate();
    }
    SpinAxle(motorTorque - longitudalForce * radius, timeStep);

    contactShape = ray.hitShape;
    contact = NxWheelContactData();
    contact.contactPoint = point;
    contact.contactNormal = normal;
    contact.longitudalDirection = longitudal;
    contact.lateralDirection = lateralDirection;
    contact.contactForce = springForce;
    contact.longitudalSlip = longitudalSlip;
    contact.lateralSlip = lateralSlip;
    contact.longitudalImpulse = longitudalForce * timeStep;
    contact.lateralImpulse = lateralForce * timeStep;
    contact.otherShapeMaterialIndex = ray.hitShape->getMaterial();
    contact.contactPosition = hang;
}

// ---- Descriptions. ----

bool NxSpringDesc::isValid() const
{
    return NxIsFinite(spring) && spring >= 0.0F && NxIsFinite(damper) && damper >= 0.0F && NxIsFinite(targetValue);
}

bool NxTireFunctionDesc::isValid() const
{
    return NxIsFinite(extremumSlip) && NxIsFinite(asymptoteSlip) && NxIsFinite(extremumValue) &&
           NxIsFinite(asymptoteValue) && NxIsFinite(stiffnessFactor) && extremumSlip > 0.0F &&
           extremumSlip < asymptoteSlip && extremumValue > 0.0F && asymptoteValue > 0.0F && stiffnessFactor >= 0.0F;
}

NxReal NxTireFunctionDesc::hermiteEval(NxReal slip) const
{
    float value = asymptoteValue;
    if (slip < extremumSlip)
    {
        // Rising from 0, flattening into the extremum.
        const float t = slip / extremumSlip;
        value = extremumValue * t * (2.0F - t);
    }
    else if (slip < asymptoteSlip)
    {
        const float u = (slip - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0F - 2.0F * u);
    }
    return value * stiffnessFactor;
}

bool NxWheelShapeDesc::isValid() const
{
    return NxShapeDesc::isValid() && NxIsFinite(radius) && radius > 0.0F && NxIsFinite(suspensionTravel) &&
           suspensionTravel >= 0.0F && suspension.isValid() && longitudalTireForceFunction.isValid() &&
           lateralTireForceFunction.isValid() && NxIsFinite(inverseWheelMass) && inverseWheelMass > 0.0F &&
           NxIsFinite(motorTorque) && NxIsFinite(brakeTorque) && NxIsFinite(steerAngle);
}
