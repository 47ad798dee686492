// Transform: hierarchy, local and world pose, matrices, notification and path lookup.
#include "Runtime/BaseClasses/Transform.h"

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstring>

// Stores each transform's pose relative to its father and derives world poses and matrices by
// walking up the chain. Setters write the local fields, refresh the scale kind when the scale
// changes, and then notify: the notification drops cached world matrices down the subtree and
// tells the components. The silent setters only drop the caches. GetLocalToWorldMatrix refills a
// cache on demand. All these walks rely on a hierarchy without cycles, which SetParent preserves.
// Path lookup works on names, either from a transform or from the lists of active game objects.
IMPLEMENT_CLASS(Transform)
IMPLEMENT_OBJECT_SERIALIZE(Transform)

namespace
{
// Sorts a scale so that later code can skip work for unscaled or evenly scaled chains. (2, 2, 2)
// is uniform, while (-1, -1, -1) is non-uniform because uniform requires a positive scale, and it
// carries the odd-negative bit as well.
int ComputeScaleKind(const Vector3f& s)
{
    const float eps = 1e-5F;
    if (std::fabs(s.x - 1.0F) < eps && std::fabs(s.y - 1.0F) < eps && std::fabs(s.z - 1.0F) < eps)
        return kNoScaleTransform;
    int kind = (std::fabs(s.x - s.y) < eps && std::fabs(s.y - s.z) < eps && s.x > 0.0F) ? kUniformScaleTransform
                                                                                       : kNonUniformScaleTransform;
    // The sign of the product tells an odd number of negative axes from an even one: (-1, -1, 1)
    // gives 1 and sets no bit. A zero on an axis sets the bit too.
    if (s.x * s.y * s.z <= 0.0F)
        kind |= kOddNegativeScaleTransform;
    return kind;
}

// The kind of a chain: unscaled parts drop out, non-uniform wins over uniform, mirroring toggles.
int CombineScaleKinds(int parent, int local)
{
    if (parent == kNoScaleTransform)
        return local;
    if (local == kNoScaleTransform)
        return parent;
    int bits = (parent | local) & (kUniformScaleTransform | kNonUniformScaleTransform);
    if (bits & kNonUniformScaleTransform)
        bits &= ~kUniformScaleTransform;
    // Two mirrorings cancel: (-1, 1, 1) under (-1, 1, 1) stays non-uniform, but the odd bit is
    // cleared by the exclusive or.
    int odd = (parent ^ local) & kOddNegativeScaleTransform;
    return bits | odd;
}

// An axis scaled to almost nothing has no inverse; answering 0 keeps infinities out of the inverse
// transforms.
float SafeInverse(float f) { return std::fabs(f) > 1e-20F ? 1.0F / f : 0.0F; }
Vector3f SafeInverse(const Vector3f& v) { return Vector3f(SafeInverse(v.x), SafeInverse(v.y), SafeInverse(v.z)); }

// Nesting of FindRelativeTransformWithPath, for the whole process.
int gFindPathDepth = 0;
// Bounds the recursion of the path lookup, which nests one call deeper for each further path
// segment.
const int kMaxFindPathDepth = 2000;
} // namespace

Transform::Transform(BaseAllocator* allocator, ObjectCreationMode mode)
    : Component(allocator, mode), m_LocalRotation(0.0F, 0.0F, 0.0F, 1.0F), m_LocalPosition(0.0F, 0.0F, 0.0F),
      m_LocalScale(1.0F, 1.0F, 1.0F)
{
}

Transform::~Transform()
{
    // Father and child links always join live objects: cut them both ways.
    int selfID = GetInstanceID();
    // GetIfLoaded keeps the destructor from loading a child just to unlink it. The father is
    // cleared only where it still is this object, so a child that names another father keeps it.
    for (LazyObjectPtr<Transform>& child : m_Children)
        if (Transform* c = child.GetIfLoaded())
            if (c->m_Father.GetIfLoaded() == this)
                c->m_Father = nullptr;
    m_Children.clear();
    if (Transform* father = m_Father.GetIfLoaded())
    {
        TransformComList& siblings = father->m_Children;
        for (size_t i = 0; i < siblings.size(); ++i)
        {
            // Compared by ID, so siblings that are still unresolved stay so.
            if (siblings[i].GetInstanceID() == selfID)
            {
                siblings.erase(siblings.begin() + i);
                break;
            }
        }
    }
    m_Father = nullptr;
}

void Transform::Reset()
{
    Super::Reset();
    m_LocalRotation = Quaternionf(0.0F, 0.0F, 0.0F, 1.0F);
    m_LocalPosition = Vector3f(0.0F, 0.0F, 0.0F);
    m_LocalScale = Vector3f(1.0F, 1.0F, 1.0F);
    // The kind is computed from m_LocalScale, so this must follow the assignment above.
    UpdateScaleKind();
    InvalidateCachedMatrices();
}

void Transform::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Loading fills the fields without going through the setters, so the values derived from them
    // are brought up to date here.
    UpdateScaleKind();
    InvalidateCachedMatrices();
}

void Transform::CheckConsistency()
{
    Super::CheckConsistency();
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
    // A child that is the transform itself or missing would break every walk up or down the chain.
    int selfID = GetInstanceID();
    // The index advances only when nothing was erased, because an erase moves the next child into
    // the same place.
    for (size_t i = 0; i < m_Children.size();)
    {
        if (m_Children[i].GetInstanceID() == selfID || m_Children[i].GetInstanceID() == 0)
            m_Children.erase(m_Children.begin() + i);
        else
            ++i;
    }
    if (m_Father.GetInstanceID() == selfID)
        m_Father = nullptr;
}

// ---------------------------------------------------------------------------------------------
Transform& Transform::GetRoot()
{
    Transform* t = this;
    while (Transform* father = t->GetParent())
        t = father;
    return *t;
}

// Starts at the transform itself, so a transform counts as its own child. SetParent relies on the
// walk to detect descendants.
bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        if (t == &other)
            return true;
    return false;
}

int Transform::GetDepth() const
{
    // A root has depth 0 and its direct children depth 1.
    int depth = 0;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
        ++depth;
    return depth;
}

// Removes this transform from the father's list but leaves m_Father set, so the caller has to
// assign the father afterwards. The order of the remaining siblings is kept.
void Transform::RemoveFromParentList()
{
    Transform* father = GetParent();
    if (father == nullptr)
        return;
    int selfID = GetInstanceID();
    TransformComList& siblings = father->m_Children;
    for (size_t i = 0; i < siblings.size(); ++i)
    {
        if (siblings[i].GetInstanceID() == selfID)
        {
            siblings.erase(siblings.begin() + i);
            break;
        }
    }
}

bool Transform::SetParent(Transform* newParent, int options)
{
    // Taking itself or one of its descendants as father would close a cycle, and the loops up the
    // chain would not end. A null father is allowed and makes the transform a root.
    if (newParent == this || (newParent != nullptr && newParent->IsChildOf(*this)))
        return false;
    if (IsPrefab() || (newParent != nullptr && newParent->IsPrefab()))
    {
        ReportLogEntryString("Setting the parent of a transform which resides in a prefab is disabled to prevent data corruption.", 0, __FILE__, __LINE__, kError, GetInstanceID());
        return false;
    }
    // The world pose has to be read while the old father is still linked, since these getters walk
    // up through him.
    Vector3f worldPosition = GetPosition();
    Quaternionf worldRotation = GetRotation();
    Vector3f worldScale = GetLossyScale();

    // Must precede the assignment of m_Father, through which the old list is found. Setting the
    // same father again therefore moves the transform to the end of his children.
    RemoveFromParentList();
    m_Father = newParent;
    if (newParent != nullptr)
        newParent->m_Children.push_back(LazyObjectPtr<Transform>(this));

    // Without kWorldPositionStays the local pose is kept, so the world pose moves with the new
    // father and listeners are told of both changes.
    int mask = kParentingAndPoseChanged;
    if (options & kWorldPositionStays)
    {
        if (newParent != nullptr)
        {
            // Solves world = father * local for the local values. For the scale this is done per
            // axis: a world scale of 3 under a father scaled by 2 gives 1.5, and an axis the
            // father flattens to 0 gives 0.
            m_LocalRotation = NormalizeSafe(Inverse(newParent->GetRotation()) * worldRotation);
            m_LocalPosition = newParent->InverseTransformPoint(worldPosition);
            m_LocalScale = Scale(worldScale, SafeInverse(newParent->GetLossyScale()));
        }
        else
        {
            m_LocalRotation = worldRotation;
            m_LocalPosition = worldPosition;
            m_LocalScale = worldScale;
        }
        UpdateScaleKind();
        mask = kParentingChanged;
    }
    // Also drops the cached matrices of the subtree, so it is needed even when nobody listens.
    NotifyTransformChanged(mask);
    return true;
}

// ---------------------------------------------------------------------------------------------
void Transform::SetLocalPosition(const Vector3f& position)
{
    // The field is written before the notification, so a listener that asks for the position gets
    // the new one.
    m_LocalPosition = position;
    NotifyTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    // Normalized on the way in, because the world getters multiply the stored rotations up the
    // chain and a length other than 1 would carry through.
    m_LocalRotation = NormalizeSafe(rotation);
    NotifyTransformChanged(kRotationChanged);
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    // Must come before the notification, as listeners may ask for the scale kind or a matrix built
    // from it.
    UpdateScaleKind();
    NotifyTransformChanged(kScaleChanged);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    m_LocalRotation = NormalizeSafe(rotation);
    m_LocalPosition = position;
    m_LocalScale = scale;
    UpdateScaleKind();
    // One message with three bits, so listeners hear once of the whole change and see a complete
    // pose.
    NotifyTransformChanged(kPositionChanged | kRotationChanged | kScaleChanged);
}

Vector3f Transform::GetLocalEulerAngles() const
{
    Vector3f radians = QuaternionToEuler(NormalizeSafe(m_LocalRotation));
    // Half the angle over pi gives the share of a full turn: for pi / 2 that is 0.25, and 360
    // times this is 90 degrees.
    auto toDegrees = [](float r) { return ((r * 0.5F) / 3.1415927F) * 360.0F; };
    return Vector3f(toDegrees(radians.x), toDegrees(radians.y), toDegrees(radians.z));
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    // The factor is pi / 180, so 90 degrees become about 1.5708 radians.
    SetLocalRotation(EulerToQuaternion(degrees * 0.017453294F));
}

Vector3f Transform::GetPosition() const
{
    // At each father the point is scaled, then rotated, then moved. A local x of 1 under an
    // unrotated father at x = 10 with scale 2 ends at 12.
    Vector3f p = m_LocalPosition;
    for (const Transform* f = GetParent(); f != nullptr; f = f->GetParent())
        p = RotateVectorByQuat(f->m_LocalRotation, Scale(p, f->m_LocalScale)) + f->m_LocalPosition;
    return p;
}

Quaternionf Transform::GetRotation() const
{
    // The father's rotation is multiplied on the left because it applies after the child's.
    Quaternionf q = m_LocalRotation;
    for (const Transform* f = GetParent(); f != nullptr; f = f->GetParent())
        q = f->m_LocalRotation * q;
    return q;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = GetPosition();
    rotation = GetRotation();
}

void Transform::SetPosition(const Vector3f& position)
{
    Transform* father = GetParent();
    // The world position is brought into the father's space, since that is what m_LocalPosition is
    // measured in; a root takes it unchanged.
    SetLocalPosition(father != nullptr ? father->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    Transform* father = GetParent();
    SetLocalRotation(father != nullptr ? Inverse(father->GetRotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    // Both values are stored first and announced together, so no listener sees the new position
    // with the old rotation.
    SetPositionAndRotationSilently(position, rotation);
    NotifyTransformChanged(kPositionChanged | kRotationChanged);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation,
                                       const Talmar::Component& passedOver)
{
    // For a component that moves its own transform and need not hear of it; the other components
    // and the children's components are still told.
    SetPositionAndRotationSilently(position, rotation);
    NotifyTransformChanged(kPositionChanged | kRotationChanged, passedOver);
}

// No message is sent, so the caches of the subtree are dropped here directly. Both conversions
// depend on the father alone, so their order does not matter.
void Transform::SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    Transform* father = GetParent();
    m_LocalPosition = father != nullptr ? father->InverseTransformPoint(position) : position;
    m_LocalRotation = NormalizeSafe(father != nullptr ? Inverse(father->GetRotation()) * rotation : rotation);
    InvalidateCachedMatrices();
}

void Transform::SetPositionWithoutNotification(const Vector3f& position)
{
    Transform* father = GetParent();
    m_LocalPosition = father != nullptr ? father->InverseTransformPoint(position) : position;
    // Without this, this transform and its descendants would keep answering matrices made for the
    // old position.
    InvalidateCachedMatrices();
}

Vector3f Transform::GetLossyScale() const
{
    // Multiplies the scales per axis and ignores the rotations between them, so the result is
    // exact only where those do not mix axes of different scale.
    Vector3f s = m_LocalScale;
    for (const Transform* f = GetParent(); f != nullptr; f = f->GetParent())
        s = Scale(s, f->m_LocalScale);
    return s;
}

// ---------------------------------------------------------------------------------------------
Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    // The same steps as in GetPosition, but beginning with this transform's own scale, rotation
    // and position.
    Vector3f p = point;
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        p = RotateVectorByQuat(t->m_LocalRotation, Scale(p, t->m_LocalScale)) + t->m_LocalPosition;
    return p;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    Transform* father = GetParent();
    // The recursion reaches the root first, so the point is already in the father's space when
    // this transform undoes its own part.
    Vector3f p = father != nullptr ? father->InverseTransformPoint(point) : point;
    // Undone in the reverse order: move, rotation, scale. With position 10 and scale 2, a point at
    // 12 becomes (12 - 10) / 2 = 1. An axis of scale 0 answers 0.
    p = RotateVectorByQuat(Inverse(m_LocalRotation), p - m_LocalPosition);
    return Scale(p, SafeInverse(m_LocalScale));
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    // Only rotations are applied, so position and scale have no effect and the length is kept.
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(Inverse(GetRotation()), direction);
}

void Transform::RotateAround(const Vector3f& worldAxis, float angle)
{
    // The world axis is turned into the transform's own space, which is why the new rotation is
    // multiplied on the right of the old one.
    Vector3f localAxis = InverseTransformDirection(worldAxis);
    // An axis shorter than about 0.003 has no reliable direction; the call then changes nothing
    // and sends no message.
    if (SqrMagnitude(localAxis) <= 1e-5F)
        return;
    localAxis = Normalize(localAxis);
    m_LocalRotation = NormalizeSafe(m_LocalRotation * AxisAngleToQuaternion(localAxis, angle));
    NotifyTransformChanged(kRotationChanged);
}

void Transform::RotateAroundLocal(const Vector3f& localAxis, float angle)
{
    if (SqrMagnitude(localAxis) <= 1e-5F)
        return;
    Vector3f axis = Normalize(localAxis);
    float s = std::sin(angle * 0.5F);
    // A quaternion holds the half angle, taken in radians. A turn by pi about y gives (0, 1, 0,
    // 0), apart from rounding.
    Quaternionf rotation(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5F));
    // Multiplied on the left, so the axis is read in the father's space and not in the one already
    // rotated by this transform.
    m_LocalRotation = NormalizeSafe(rotation * m_LocalRotation);
    NotifyTransformChanged(kRotationChanged);
}

// ---------------------------------------------------------------------------------------------
void Transform::UpdateScaleKind() { m_LocalScaleKind = ComputeScaleKind(m_LocalScale); }

int Transform::GetScaleKind() const
{
    // The world matrix keeps the kind it was made with; both go stale together.
    if (m_HasCachedMatrix)
        return m_CachedScaleKind;
    int kind = m_LocalScaleKind;
    // The walk goes from child to father, so the kind gathered so far is passed as the local part
    // at each step.
    for (const Transform* f = GetParent(); f != nullptr; f = f->GetParent())
        kind = CombineScaleKinds(f->m_LocalScaleKind, kind);
    return kind;
}

// Fills the cache on demand, and the fathers' caches along the way. The reference is to the cached
// member itself: its content changes when the matrix is rebuilt, and it ends with the transform.
const Matrix4x4f& Transform::GetLocalToWorldMatrix() const
{
    if (!m_HasCachedMatrix)
    {
        Matrix4x4f local;
        local.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        if (const Transform* father = GetParent())
        {
            MultiplyMatrices4x4(&father->GetLocalToWorldMatrix(), &local, &m_CachedLocalToWorld);
            // The father's cached kind can be read directly because the call above has just made
            // sure that his cache is filled.
            m_CachedScaleKind = CombineScaleKinds(father->m_CachedScaleKind, m_LocalScaleKind);
        }
        else
        {
            m_CachedLocalToWorld = local;
            m_CachedScaleKind = m_LocalScaleKind;
        }
        m_HasCachedMatrix = true;
    }
    return m_CachedLocalToWorld;
}

int Transform::CalculateTransformMatrix(Matrix4x4f& matrix) const
{
    // This call has to come first: m_CachedScaleKind matches the current pose only once the matrix
    // is cached.
    matrix = GetLocalToWorldMatrix();
    return m_CachedScaleKind;
}

int Transform::CalculateTransformMatrixNoScale(Matrix4x4f& matrix) const
{
    // The scale is left out of the matrix but still reported through the returned kind, so the
    // caller can tell that there is some.
    matrix.SetTR(GetPosition(), GetRotation());
    return GetScaleKind();
}

int Transform::GetWorldMatrixAndUniformScale(Matrix4x4f& matrix, float& uniformScale) const
{
    int kind = CalculateTransformMatrix(matrix);
    uniformScale = 1.0F;
    // When the kind is not non-uniform the axes are equal, so x stands for all three: scales 2 and
    // 3 along the chain give 6. For a non-uniform chain the answer stays 1.
    if ((kind & kNonUniformScaleTransform) == 0)
        for (const Transform* t = this; t != nullptr; t = t->GetParent())
            uniformScale *= t->m_LocalScale.x;
    return kind;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Matrix4x4f m;
    m.SetTR(GetPosition(), GetRotation());
    return m;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Matrix4x4f m;
    m.SetTRInverse(GetPosition(), GetRotation());
    return m;
}

// Builds inverse scale * inverse of rotation and move * the father's inverse, so a world point
// passes through the fathers' parts first and this transform's scale last.
void Transform::CalculateWorldToLocalMatrixRecursive(Matrix4x4f& matrix) const
{
    Matrix4x4f local;
    local.SetTRInverse(m_LocalPosition, m_LocalRotation);
    // Unscaled transforms skip a matrix product.
    if (m_LocalScaleKind != kNoScaleTransform)
    {
        Matrix4x4f inverseScale;
        // A flattened axis gets 0 here, so the matrix stays finite although the pose has no true
        // inverse.
        inverseScale.SetScale(SafeInverse(m_LocalScale));
        Matrix4x4f scaled;
        MultiplyMatrices4x4(&inverseScale, &local, &scaled);
        local = scaled;
    }
    if (const Transform* father = GetParent())
    {
        Matrix4x4f fatherMatrix;
        father->CalculateWorldToLocalMatrixRecursive(fatherMatrix);
        MultiplyMatrices4x4(&local, &fatherMatrix, &matrix);
    }
    else
        matrix = local;
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    // The result is not cached; each call walks the chain again.
    Matrix4x4f m;
    CalculateWorldToLocalMatrixRecursive(m);
    return m;
}

namespace
{
void ScaleAndShearPart(const Transform& t, Matrix4x4f& matrix)
{
    // Applying the inverse of position and rotation to the full matrix leaves just the scale and
    // shear. The translation should cancel out, and clearing it removes what rounding leaves.
    Matrix4x4f noScale = t.GetWorldToLocalMatrixNoScale();
    MultiplyMatrices4x4(&noScale, &t.GetLocalToWorldMatrix(), &matrix);
    matrix[12] = matrix[13] = matrix[14] = 0.0F;
}
} // namespace

int Transform::CalculateScaleMatrixIfNonUniform(Matrix4x4f& matrix) const
{
    int kind = GetScaleKind();
    // A uniform scale gives the identity here, so the caller has to look at the returned kind to
    // learn of it.
    if (kind & kNonUniformScaleTransform)
        ScaleAndShearPart(*this, matrix);
    else
        matrix.SetIdentity();
    return kind;
}

int Transform::CalculateScaleMatrixIfScaled(Matrix4x4f& matrix) const
{
    int kind = GetScaleKind();
    // Differs from the function above for uniform scales, which are written into the matrix here.
    if (kind != kNoScaleTransform)
        ScaleAndShearPart(*this, matrix);
    else
        matrix.SetIdentity();
    return kind;
}

// ---------------------------------------------------------------------------------------------
void Transform::InvalidateCachedMatrices()
{
    // The walk goes on to the children even if this matrix was not cached, and it resolves
    // children that are still held as IDs.
    m_HasCachedMatrix = false;
    for (LazyObjectPtr<Transform>& child : m_Children)
        if (Transform* c = child.Resolve())
            c->InvalidateCachedMatrices();
}

void Transform::NotifyTransformChanged(int mask)
{
    // No object has the instance ID 0, so nobody is passed over.
    NotifyTransformChangedPassingOver(mask, 0);
}

void Transform::NotifyTransformChanged(int mask, const Talmar::Component& passedOver)
{
    NotifyTransformChangedPassingOver(mask, passedOver.GetInstanceID());
}

bool Transform::MayBeHeard() const
{
    MessageHandler& handler = GetMessageHandler();
    const unsigned table = handler.GetTableGeneration();
    // The answer is kept until the handler's table generation changes, so most notifications skip
    // the walk over the components.
    if (m_ListenersTable != table)
    {
        bool heard = false;
        // Without a game object there is nobody to hear, and that answer is remembered too.
        if (const GameObject* go = GetGameObjectPtr())
            for (const GameObject::ComponentPair& pair : go->GetComponentContainer())
                if (handler.MayHaveMessageCallback(pair.first, kTransformChanged.messageID))
                {
                    heard = true;
                    break;
                }
        m_HasListeners = heard;
        m_ListenersTable = table;
    }
    return m_HasListeners;
}

// Goes from father to child: drop the matrix, tell the components, then repeat for each child. The
// children get kPositionChanged added, because a father's rotation or scale moves them in the
// world as well.
void Transform::NotifyTransformChangedPassingOver(int mask, int passedOverID)
{
    // The walk is bound by fetching each transform from memory: the children's fields the walk
    // reads are asked for now, to arrive while this object's components are told.
    for (const LazyObjectPtr<Transform>& child : m_Children)
        if (const Transform* c = child.GetIfResolved())
        {
            // Prefetching is only a hint to the processor. Children that are still IDs are left
            // out, so nothing is looked up or loaded for it.
            __builtin_prefetch(c);
            __builtin_prefetch(&c->m_Children);
            __builtin_prefetch(&c->m_ListenersTable);
        }
    // Dropped before the message goes out, so a listener that asks for the matrix gets it rebuilt
    // from the new pose.
    m_HasCachedMatrix = false;
    // The walk over the components picks the listeners as it goes; an object with none is skipped.
    if (MayBeHeard())
        if (GameObject* go = GetGameObjectPtr())
        {
            MessageData data = MessageData::Int(mask);
            go->SendMessageAnyPassingOver(kTransformChanged, data, passedOverID);
        }
    // The children have arrived by now: what the walk reads next from their game objects and the
    // lists of their own children is asked for before the first of them is told.
    for (const LazyObjectPtr<Transform>& child : m_Children)
        if (const Transform* c = child.GetIfResolved())
        {
            if (const GameObject* go = c->GetGameObjectIfResolved())
                __builtin_prefetch(go);
            if (!c->m_Children.empty())
                __builtin_prefetch(c->m_Children.data());
        }
    // The component passed over is on this object: every child's components hear of the change.
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* c = m_Children[i].Resolve())
            c->NotifyTransformChanged(mask | kPositionChanged);
}

void Transform::BroadcastMessageAny(const MessageIdentifier& message, MessageData& data)
{
    if (GameObject* go = GetGameObjectPtr())
        go->SendMessageAny(message, data);
    // Walked by index with the size read each time, so a handler that changes the list of children
    // does not leave an invalid iterator behind. The object itself hears the message before its
    // children.
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* c = m_Children[i].Resolve())
            c->BroadcastMessageAny(message, data);
}

// ---------------------------------------------------------------------------------------------
Transform* Transform::FindRelativeTransformWithPath(const char* path)
{
    if (path == nullptr)
        return nullptr;
    // Counts nested calls; the destructor takes the count back on every way out, the early returns
    // included.
    struct DepthGuard
    {
        DepthGuard() { ++gFindPathDepth; }
        ~DepthGuard() { --gFindPathDepth; }
    } guard;
    if (gFindPathDepth > kMaxFindPathDepth)
        return nullptr;
    // A leading slash makes the path absolute, so this transform plays no part in the search.
    if (path[0] == '/')
        return FindTransformFromRoots(path);

    const char* separator = std::strchr(path, '/');
    // The length of the first segment: 3 for "Arm/Hand", or the whole path when no slash follows.
    size_t length = separator != nullptr ? static_cast<size_t>(separator - path) : std::strlen(path);
    if (length == 2 && path[0] == '.' && path[1] == '.')
    {
        Transform* father = GetParent();
        // With ".." as the last segment the father is the answer, and at a root that is null.
        if (father == nullptr || separator == nullptr)
            return father;
        return father->FindRelativeTransformWithPath(separator + 1);
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        Transform* child = m_Children[i].Resolve();
        if (child == nullptr)
            continue;
        GameObject* go = child->GetGameObjectPtr();
        if (go == nullptr)
            continue;
        const char* name = go->GetName();
        // The segment is not terminated in the path, so lengths are compared first; "Arm" does not
        // match a child called "Armor". The first child with the name decides: if the rest of the
        // path fails below it, later siblings are not tried.
        if (std::strlen(name) == length && std::memcmp(name, path, length) == 0)
            return separator != nullptr ? child->FindRelativeTransformWithPath(separator + 1) : child;
    }
    return nullptr;
}

namespace
{
Transform* FindInList(GameObjectList& list, const char* path, bool mustBeRoot)
{
    for (auto& node : list)
    {
        GameObject& go = *node.GetData();
        const char* name = go.GetName();
        size_t length = std::strlen(name);
        // The whole name must open the path and be followed by its end or a slash. A name that
        // itself holds a slash can match as well: "a/b" fits "a/b/c" and leaves "c" to find.
        if (std::strncmp(path, name, length) != 0 || (path[length] != '\0' && path[length] != '/'))
            continue;
        Transform* transform = go.QueryComponent<Transform>();
        if (transform == nullptr || (mustBeRoot && transform->GetParent() != nullptr))
            continue;
        // Skips the name and the slash after it, leaving a path relative to this transform.
        Transform* found = path[length] == '\0' ? transform : transform->FindRelativeTransformWithPath(path + length + 1);
        // The transform at the end of the path must belong to an active game object; otherwise the
        // search goes on with the next object in the list.
        if (found != nullptr && found->GetGameObjectPtr() != nullptr && found->GetGameObjectPtr()->IsActive())
            return found;
    }
    return nullptr;
}
} // namespace

Transform* FindTransformFromRoots(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    // With a leading slash only roots may begin the path; without one, an object at any depth may.
    bool mustBeRoot = path[0] == '/';
    if (mustBeRoot)
        ++path;
    if (path[0] == '\0')
        return nullptr;
    // Tagged objects are searched first, so one of them wins over an untagged object that matches
    // the same path.
    if (Transform* found = FindInList(GetTaggedActiveGameObjects(), path, mustBeRoot))
        return found;
    return FindInList(GetActiveGameObjects(), path, mustBeRoot);
}

Transform* FindActiveTransformWithPath(const char* path) { return FindTransformFromRoots(path); }
