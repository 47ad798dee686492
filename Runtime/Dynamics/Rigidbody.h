// Rigidbody: the component that makes its game object, with every collider below it that has no
// nearer body, one dynamic kit actor. The actor lives in the active scene while the game object is
// active and is parked in the inactive scene while it is not; the body mirrors its settings into the
// kit and follows transform changes made by scripts and animation.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"

class NxActor;
struct RaycastHit;

class Rigidbody : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(Rigidbody, Component)
    DECLARE_OBJECT_SERIALIZE(Rigidbody)
public:
    Rigidbody(BaseAllocator* allocator, ObjectCreationMode mode);
    ~Rigidbody() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Parks the actor in the inactive scene, unless the game object is being destroyed.
    void Deactivate(DeactivateOperation operation) override;
    // Actor group 2 when a script handles OnCollisionStay, 1 for OnCollisionEnter/Exit, else 0.
    void SupportedMessagesDidChange(int mask) override;

    // Makes sure an actor exists in the active scene (activate) or the inactive one; an actor moving
    // between the scenes keeps its state through its saved body description.
    void Create(bool activate);
    // Releases the actor and the shapes on it; with recreateColliders the colliders find another
    // body or become static.
    void Release(bool recreateColliders);
    void TransformChanged(int mask);
    void SyncPoseFromTransform();
    // While the mass distribution is automatic: from the first solid shape, else mass only with a
    // centre of mass at the origin and unit inertia.
    void UpdateMassDistribution();
    void UpdateInterpolationNode();

    NxActor* GetActor() const { return m_Actor; }
    bool IsInActiveScene() const { return m_InActiveScene; }
    bool GetMovedByTransform() const { return m_MovedByTransform; }

    // ---- Properties. ----
    float GetMass() const;
    void SetMass(float mass);
    float GetDrag() const;
    void SetDrag(float drag);
    float GetAngularDrag() const;
    void SetAngularDrag(float drag);
    bool GetUseGravity() const;
    void SetUseGravity(bool use);
    bool GetIsKinematic() const;
    void SetIsKinematic(bool kinematic);
    // Frozen axes (the kit's body flags 2 ... 64); other bits are dropped.
    int GetConstraints() const;
    void SetConstraints(int constraints);
    bool GetFreezeRotation() const;
    void SetFreezeRotation(bool freeze);
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    // A new mode re-creates every collider of the body, so its shapes take the new flags.
    void SetCollisionDetectionMode(int mode);
    int GetInterpolation() const { return m_Interpolate; }
    void SetInterpolation(int interpolation);
    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    bool GetDetectCollisions() const;
    void SetDetectCollisions(bool detect);
    Vector3f GetCenterOfMass() const;
    void SetCenterOfMass(const Vector3f& centre);
    Vector3f GetInertiaTensor() const;
    void SetInertiaTensor(const Vector3f& inertia);
    Vector3f GetWorldCenterOfMass() const;
    Quaternionf GetInertiaTensorRotation() const;
    void SetInertiaTensorRotation(const Quaternionf& rotation);
    // The kit's per-body settings (0 without an actor).
    float GetMaxAngularVelocity() const;
    void SetMaxAngularVelocity(float velocity);
    int GetSolverIterationCount() const;
    void SetSolverIterationCount(int count);
    float GetSleepVelocity() const;
    void SetSleepVelocity(float velocity);
    float GetSleepAngularVelocity() const;
    void SetSleepAngularVelocity(float velocity);
    // Kept for scripts; the kit here has no cone friction of its own.
    bool GetUseConeFriction() const { return m_UseConeFriction; }
    void SetUseConeFriction(bool use) { m_UseConeFriction = use; }
    Vector3f GetPointVelocity(const Vector3f& worldPoint) const;
    Vector3f GetRelativePointVelocity(const Vector3f& localPoint) const;
    Vector3f GetPosition() const;
    void SetPosition(const Vector3f& position);
    Quaternionf GetRotation() const;
    void SetRotation(const Quaternionf& rotation);

    // ---- Actions (forces do nothing on a kinematic body). ----
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);
    void AddForce(const Vector3f& force, int mode);
    void AddRelativeForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    void AddRelativeTorque(const Vector3f& torque, int mode);
    void AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode);
    // Pushes away from the centre with a linear falloff to the radius, from the closest point of the
    // body's bounds; a body at the centre is pushed along (0, 1, 0).
    void AddExplosionForce(float force, const Vector3f& centre, float radius, float upwardsModifier, int mode);
    // The closest point of the shapes' world boxes (the world centre of mass without shapes) and
    // its squared distance.
    Vector3f ClosestPointOnBounds(const Vector3f& point, float& squaredDistance) const;
    void SetDensity(float density);
    // The body's shapes moved along the unit direction (an infinite distance is 1e6): the closest
    // hit, or every hit (at most 128, in a list the next call overwrites). Nothing without an actor.
    bool SweepTest(const Vector3f& direction, float distance, RaycastHit& hit);
    const std::vector<RaycastHit>& SweepTestAll(const Vector3f& direction, float distance);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // ---- The fixed step's view (owned by the physics manager's lists). ----
    struct Interpolation
    {
        Vector3f position;  // the actor's pose before the last fixed step (interpolate only)
        Quaternionf rotation;
        bool skip = true;   // not interpolated until the next fixed step
    };
    Interpolation& GetInterpolationState() { return m_InterpolationState; }
    ListNode<Rigidbody>& GetInterpolationNode() { return m_InterpolationNode; }
    ListNode<Rigidbody>& GetDepthNode() { return m_DepthNode; }

private:
    enum PoseChange
    {
        kPoseNone,
        kPosePosition,
        kPoseRotation,
        kPoseBoth,
    };
    // Gathers the colliders whose shapes are on the actor.
    void CollidersOnActor(std::vector<class Collider*>& colliders) const;
    void EnterDepthBucket();

    float m_Mass;
    float m_Drag;
    float m_AngularDrag;
    bool m_UseGravity;
    bool m_IsKinematic;
    UInt8 m_Interpolate;
    int m_Constraints;
    int m_CollisionDetection;

    NxActor* m_Actor = nullptr;
    bool m_InActiveScene = false;
    bool m_AutomaticMassDistribution = true;
    int m_AppliedCollisionDetection = 0;
    bool m_MovedByTransform = false;
    bool m_UseConeFriction = false;
    Interpolation m_InterpolationState;
    ListNode<Rigidbody> m_InterpolationNode;
    ListNode<Rigidbody> m_DepthNode;
};
