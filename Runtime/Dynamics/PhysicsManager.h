// PhysicsManager: the global manager of physics. It owns the kit's SDK and its two scenes (the active
// one and the one that parks inactive bodies), keeps the project's physics settings and layer
// collision matrix in step with the kit, and answers the player loop through its hooks.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Dynamics/PhysicsReports.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"

#include <memory>
#include <vector>

class NxPhysicsSDK;
class NxScene;
class Collider;
class PhysicMaterial;
class Ray;
struct RaycastHit;
class Rigidbody;
namespace Talmar
{
class Component;
}

class PhysicsManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(PhysicsManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(PhysicsManager)
public:
    PhysicsManager(BaseAllocator* allocator, ObjectCreationMode mode);
    ~PhysicsManager() override;

    // Class callbacks: InitializePhysics at engine start, the physics shutdown at the end.
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    // Repairs after loading: the layer collision matrix gets its 32 entries.
    void CheckConsistency() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // ---- Game-manager hooks (nothing at all while the kit is not loaded). ----
    void AfterUpdate() override { UpdateCharacterControllers(); }
    void BeforeFirstFixedStep() override { RestoreInterpolatedPoses(); }
    void FixedStep() override { FixedUpdate(); }
    void AfterFixedSteps() override { InterpolateRigidbodies(); }
    void OnEmptyScene() override { RecreateSceneIfEmpty(); }
    bool IsLineOfSightBlocked(const Vector3f& from, const Vector3f& to, int layerMask = kDefaultQueryMask) override
    {
        return LineOfSightTest(from, to, layerMask);
    }
    void ZeroTimeStep() override { SimulateZeroStep(); }

    void UpdateCharacterControllers();
    void RestoreInterpolatedPoses();
    void FixedUpdate();
    void InterpolateRigidbodies();
    // Rebuilds the active scene when nothing lives in it any more: materials get new kit
    // materials, the settings are applied again.
    void RecreateSceneIfEmpty();
    bool LineOfSightTest(const Vector3f& from, const Vector3f& to, int layerMask = kDefaultQueryMask);
    void SimulateZeroStep();

    // ---- Queries of the active scene (nothing found while the kit is not loaded). Rays and casts
    // take unit directions; an infinite distance is the largest finite float for rays and 1e6 for
    // casts. Masks are sets of layers. ----
    // Every layer but layer 2 ("Ignore Raycast").
    static const int kDefaultQueryMask = -5;
    bool Raycast(const Ray& ray, float distance, RaycastHit& hit, int mask);
    bool RaycastTest(const Ray& ray, float distance, int mask);
    // How many single rays (Raycast, RaycastTest) were cast since the manager was made; the
    // benchmarks report it per frame.
    long long GetSingleRayCount() const { return m_SingleRayCount; }
    // The hits in the kit's order, in one list the next call overwrites.
    const std::vector<RaycastHit>& RaycastAll(const Ray& ray, float distance, int mask);
    bool CapsuleCast(const Vector3f& p1, const Vector3f& p2, float radius, const Vector3f& direction, float distance,
                     RaycastHit& hit, int mask);
    // At most 128 hits, in one list the next call overwrites.
    const std::vector<RaycastHit>& CapsuleCastAll(const Vector3f& p1, const Vector3f& p2, float radius,
                                                  const Vector3f& direction, float distance, int mask);
    // The colliders the sphere meets (once per shape), in a list the next call clears.
    const std::vector<Collider*>& OverlapSphere(const Vector3f& centre, float radius, int mask);
    bool CheckSphere(const Vector3f& centre, float radius, int mask);
    bool CheckCapsule(const Vector3f& start, const Vector3f& end, float radius, int mask);
    // Both colliders need their shapes (the pair flag goes with them when either is re-created).
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);

    // ---- Settings (setters do nothing while the kit is not loaded). ----
    void SetGravity(const Vector3f& gravity);
    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetBounceThreshold(float value);
    float GetBounceThreshold() const;
    void SetSleepVelocity(float value);
    float GetSleepVelocity() const;
    void SetSleepAngularVelocity(float value);
    float GetSleepAngularVelocity() const;
    void SetMaxAngularVelocity(float value);
    float GetMaxAngularVelocity() const;
    void SetMinPenetrationForPenalty(float value);
    float GetMinPenetrationForPenalty() const;
    // Clamped to 1 ... 100; given to each rigid body's actor when it is made.
    void SetSolverIterationCount(int count);
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    void SetRaycastsHitTriggers(bool hit) { m_RaycastsHitTriggers = hit; }
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }

    // ---- Layer collision. Layers outside 0 ... 31 log "layer numbers must be between 0 and 32". ----
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    const std::vector<UInt32>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }

    // ---- Default material. ----
    // Resolves m_DefaultMaterial and copies it onto kit material 0 (friction 0.6 / 0.6 without one).
    void ApplyDefaultMaterial();
    PhysicMaterial* GetDefaultMaterial() const { return m_CachedDefaultMaterial; }
    void SetDefaultMaterial(PhysicMaterial* material);

    // ---- State for the step (the hooks' bodies). ----
    bool GetTransformMessagesEnabled() const { return m_TransformMessagesEnabled; }
    const std::vector<int>& GetColliderClassIDs() const { return m_ColliderClassIDs; }
    TriggerQueue& GetTriggerQueue() { return m_Triggers; }
    CollisionQueue& GetCollisionQueue() { return m_Collisions; }
    JointBreakQueue& GetJointBreakQueue() { return m_JointBreaks; }
    // Drops the queued reports that name the collider or body (its shape or actor was released):
    // reports kept by the zero step wait for the next fixed step, and the object may be gone by then.
    void ForgetReports(const Talmar::Component* colliderOrBody);
    // Takes this manager's report objects off the active scene and destroys them.
    void ReleaseReports();
    // Switches the transform-changed message of every collider class, and the bodies' handling of
    // it, on or off (off while the step writes poses back and during interpolation).
    void SetTransformMessagesEnabled(bool enabled);
    // The bodies with interpolation whose actor is in the active scene.
    List<Rigidbody>& GetInterpolationList() { return m_InterpolatedBodies; }
    // Puts a body into the bucket of its transform depth (the last bucket, with an error, from 63 on).
    void AddToDepthBucket(ListNode<Rigidbody>& node, int depth);
    // Takes a body out of whichever manager's bucket holds it (no effect when none does). Every
    // change of the buckets goes through these two: the step's write-back order follows them.
    static void RemoveFromDepthBucket(ListNode<Rigidbody>& node);
    static const int kDepthBucketCount = 64;
    // The rotation by the angular velocity over the time (identity for a velocity of 1e-5 or less).
    static Quaternionf ExtrapolationRotation(const Vector3f& angularVelocity, float time);

private:
    template <class TransferFunction>
    void TransferKitSetting(TransferFunction& transfer, const char* name, float (PhysicsManager::*get)() const,
                            void (PhysicsManager::*set)(float));
    void EnsureLayerCollisionMatrix();
    void ApplyLayerCollisionMatrix();
    void InstallReports();
    // The fixed step's deliveries, each draining its queue.
    void DeliverTriggerMessages();
    void DeliverCollisionMessages();
    void DeliverJointBreakMessages();
    // Writes the pose of every awake body into its transform, parents first.
    void WriteBackPoses();
    const std::vector<Rigidbody*>& WriteBackOrder();

    Vector3f m_Gravity;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    int m_SolverIterationCount;
    bool m_RaycastsHitTriggers;
    long long m_SingleRayCount = 0;
    std::vector<UInt32> m_LayerCollisionMatrix;

    PhysicMaterial* m_CachedDefaultMaterial = nullptr;
    bool m_TransformMessagesEnabled = true;
    std::vector<int> m_ColliderClassIDs;
    TriggerQueue m_Triggers;
    CollisionQueue m_Collisions;
    JointBreakQueue m_JointBreaks;
    std::vector<Collider*> m_OverlapColliders;
    List<Rigidbody> m_InterpolatedBodies;
    List<Rigidbody> m_DepthBuckets[kDepthBucketCount];
    // The bodies of the buckets, parents first, in one array: the write-back walks it instead of the
    // lists, so that the bodies ahead can be fetched while one is written. Rebuilt when the buckets
    // changed since (the serial of the bucket changes it was built at).
    std::vector<Rigidbody*> m_WriteBackOrder;
    unsigned long long m_WriteBackOrderSerial = 0;
    std::unique_ptr<TriggerMessage> m_TriggerReport;
    std::unique_ptr<ContactMessage> m_ContactReport;
    std::unique_ptr<BrokenJointMessage> m_JointReport;
};

// The manager of context slot 10 (null when there is none).
PhysicsManager& GetPhysicsManager();
PhysicsManager* GetPhysicsManagerPtr();
// The kit's SDK (null when the kit could not be loaded or physics is shut down).
NxPhysicsSDK* GetPhysicsSDK();
// The scene of every collider, joint and active body, and the one that parks inactive bodies.
NxScene* GetPhysicsScene();
NxScene* GetInactivePhysicsScene();

// Creates the SDK, starts cooking and creates the scenes; logs "Couldn't load physics" when the
// kit refuses. Runs once at engine start (the class's initialisation callback).
void InitializePhysics();
// Releases the kit materials, the reports, both scenes and the SDK (when there is one).
void CleanupPhysics();
