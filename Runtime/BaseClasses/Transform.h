// Transform: local position, rotation and scale of a game object, its father and ordered children,
// the cached local-to-world matrix, world-space queries and setters, and change notification.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include <vector>

// Scale kinds (bits): no scale, uniform positive, non-uniform, plus mirrored (a negative or zero
// component; 12 is a uniform negative scale).
enum TransformScaleKind
{
    kNoScaleTransform = 1,
    kUniformScaleTransform = 2,
    kNonUniformScaleTransform = 4,
    kOddNegativeScaleTransform = 8,
};

class Transform : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(Transform, Component)
    DECLARE_OBJECT_SERIALIZE(Transform)
public:
    // Masks of the "OnTransformChanged" notification; children get the mask with kPositionChanged added.
    enum ChangeMask
    {
        kPositionChanged = 1,
        kRotationChanged = 2,
        kScaleChanged = 8,
        kAnimatePhysics = 16,
        kParentingChanged = 32,
        kParentingAndPoseChanged = 43, // a parent change that moves the object
    };
    // SetParent flag: keep the world pose.
    enum SetParentOption
    {
        kLocalPositionStays = 0,
        kWorldPositionStays = 1,
    };

    typedef std::vector<LazyObjectPtr<Transform>> TransformComList;

    Transform(BaseAllocator* allocator, ObjectCreationMode mode);
    ~Transform() override;

    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    // ---- Hierarchy. ----
    Transform* GetParent() const { return m_Father.Resolve(); }
    int GetParentInstanceID() const { return m_Father.GetInstanceID(); }
    int GetChildrenCount() const { return static_cast<int>(m_Children.size()); }
    Transform& GetChild(int index) const { return *m_Children[index].Resolve(); }
    const TransformComList& GetChildren() const { return m_Children; }
    // The topmost ancestor (the transform itself for a root).
    Transform& GetRoot();
    // True when other is this transform or one of its fathers.
    bool IsChildOf(const Transform& other) const;
    // The number of ancestors (0 for a root).
    int GetDepth() const;
    // Moves the transform under the new parent (null: a root). Nothing when the new parent is the
    // transform or one of its descendants (answers false); refused with an error inside a prefab.
    // With kWorldPositionStays the world pose is put back (change mask 32, else 43).
    bool SetParent(Transform* newParent, int options = kWorldPositionStays);

    // ---- Local pose. ----
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);          // mask 1
    void SetLocalRotation(const Quaternionf& rotation);       // normalised; mask 2
    void SetLocalScale(const Vector3f& scale);                // updates the scale kind; mask 8
    // Rotation safely normalised, position and scale, one notification whether or not anything changed.
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    // Degrees.
    Vector3f GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3f& degrees);

    // ---- World pose. ----
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation); // mask 3
    // As above, with the change not sent to one component of this game object (its caller knows the
    // message would do nothing there); the children hear of it as always.
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation,
                                const Talmar::Component& passedOver);
    void SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionWithoutNotification(const Vector3f& position);
    // The product of the local scales up the father chain.
    Vector3f GetLossyScale() const;

    // ---- Space conversion. ----
    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;
    // World axis, radians; mask 2.
    void RotateAround(const Vector3f& worldAxis, float angle);
    // Local axis, radians; mask 2.
    void RotateAroundLocal(const Vector3f& localAxis, float angle);

    // ---- Matrices. ----
    // The full local-to-world matrix, cached until the transform or a father changes.
    const Matrix4x4f& GetLocalToWorldMatrix() const;
    const Matrix4x4f& ComputeLocalToWorld() const { return GetLocalToWorldMatrix(); }
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    // Fills the full local-to-world matrix; answers the combined scale kind of the father chain.
    int CalculateTransformMatrix(Matrix4x4f& matrix) const;
    // World position and rotation only; the chain's scale kind (bit 2 dropped when 4 is set).
    int CalculateTransformMatrixNoScale(Matrix4x4f& matrix) const;
    // Full matrix, combined scale kind and the product of the uniform scales (1 when non-uniform).
    int GetWorldMatrixAndUniformScale(Matrix4x4f& matrix, float& uniformScale) const;
    // With a non-uniform world scale: world-to-local without scale × local-to-world, translation
    // cleared; otherwise the identity.
    int CalculateScaleMatrixIfNonUniform(Matrix4x4f& matrix) const;
    // The scale-and-shear part when the chain has any scale, else the identity.
    int CalculateScaleMatrixIfScaled(Matrix4x4f& matrix) const;
    void CalculateWorldToLocalMatrixRecursive(Matrix4x4f& matrix) const;
    // The chain's combined scale kind.
    int GetScaleKind() const;
    int GetLocalScaleKind() const { return m_LocalScaleKind; }
    void UpdateScaleKind();

    // ---- Notification. ----
    // Clears the cached matrix, sends "OnTransformChanged" with the mask to the components that
    // receive it, and recurses into the children with kPositionChanged added.
    void NotifyTransformChanged(int mask);
    // The same, passing over one component of this object (its caller knows it would do nothing).
    void NotifyTransformChanged(int mask, const Talmar::Component& passedOver);
    void SendTransformChanged(int mask) { NotifyTransformChanged(mask); }
    // SendMessageAny on this game object, then on every child's, recursively.
    void BroadcastMessageAny(const MessageIdentifier& message, MessageData& data);
    // The game object's list of components changed: whether any of them may hear of a change is
    // worked out again at the next one.
    void GameObjectComponentsChanged() { m_ListenersTable = 0; }

    // ---- Paths. ----
    // The descendant named by the '/'-separated path of game-object names (".." steps to the father;
    // a leading '/' searches from the roots); null when not found or nested deeper than 2000 calls.
    Transform* FindRelativeTransformWithPath(const char* path);
    Transform* FindByRelativePath(const char* path) { return FindRelativeTransformWithPath(path); }

    // Used while cloning and loading: sets the father link without touching the lists.
    void SetParentInternal(Transform* father) { m_Father = father; }
    TransformComList& GetChildrenInternal() { return m_Children; }
    void InvalidateCachedMatrices();

private:
    void RemoveFromParentList();
    // Passes over the component of the instance ID given (0: none).
    void NotifyTransformChangedPassingOver(int mask, int passedOverID);
    // Whether a component of the game object may receive "OnTransformChanged".
    bool MayBeHeard() const;

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    TransformComList m_Children;
    LazyObjectPtr<Transform> m_Father;

    int m_LocalScaleKind = kNoScaleTransform;
    mutable Matrix4x4f m_CachedLocalToWorld;
    mutable int m_CachedScaleKind = kNoScaleTransform;
    mutable bool m_HasCachedMatrix = false;
    // The message tables' generation m_HasListeners was worked out with (0: not worked out): bones
    // and other objects with a transform alone are left out of a change's walk without reading
    // their game object, which most changes of a hierarchy would otherwise read.
    mutable unsigned m_ListenersTable = 0;
    mutable bool m_HasListeners = false;
};

// The transform named by a path of game-object names: a leading "/" requires the first name to be
// a root; the active game objects (tagged list first) are searched for one whose name begins the
// path, and the rest is resolved below it; only active results count. An empty path gives null.
Transform* FindTransformFromRoots(const char* path);
Transform* FindActiveTransformWithPath(const char* path);

template <class TransferFunction> void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_LocalRotation);
    TRANSFER(m_LocalPosition);
    TRANSFER(m_LocalScale);

    std::vector<PPtr<Transform>> children;
    children.reserve(m_Children.size());
    for (const LazyObjectPtr<Transform>& child : m_Children)
        children.push_back(PPtr<Transform>::FromInstanceID(child.GetInstanceID()));
    PPtr<Transform> father = PPtr<Transform>::FromInstanceID(m_Father.GetInstanceID());
    transfer.Transfer(children, "m_Children", kHideInEditorMask);
    transfer.Transfer(father, "m_Father", kHideInEditorMask);
    if (transfer.IsReading() || transfer.IsRemapPPtrTransfer())
    {
        m_Children.clear();
        for (const PPtr<Transform>& child : children)
        {
            LazyObjectPtr<Transform> lazy;
            lazy.SetInstanceID(child.GetInstanceID());
            m_Children.push_back(lazy);
        }
        m_Father.SetInstanceID(father.GetInstanceID());
        m_HasCachedMatrix = false;
    }
}
