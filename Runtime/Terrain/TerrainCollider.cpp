// TerrainCollider: the height-field shape, the tree capsules and their life with the terrain data.
#include "Runtime/Terrain/TerrainCollider.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxHeightField.h"
#include "Platform/Physics/NxScene.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

// Gives a terrain its physics: a height-field shape built from the terrain data's heightmap and,
// while the world plays, static capsules for the trees whose prefab has a capsule collider. Create
// begins with Cleanup, then builds the shape, links the collider into the heightmap's list and
// adds the trees. Cleanup undoes all of this, and also runs on destruction and when the terrain
// data announces its own end.
IMPLEMENT_CLASS_HAS_INIT(TerrainCollider)
IMPLEMENT_OBJECT_SERIALIZE(TerrainCollider)

namespace
{
// Lower limit for a capsule's radius and height, so a tree scaled to zero still yields positive
// dimensions.
const float kMinimumSize = 0.00001F;

// A terrain data that is being destroyed takes the shapes built on its field with it.
void OnTerrainChanged(void* receiver, int, MessageData& data)
{
    // The value is compared whole, not as a bit, which fits TerrainData's destructor sending this
    // flag alone.
    if (data.GetInt() == kTerrainChangedWillBeDestroyed)
        static_cast<TerrainCollider*>(receiver)->Cleanup();
}
} // namespace

void TerrainCollider::InitializeClass()
{
    RegisterMessageHandler(ClassID(TerrainCollider), kTerrainChanged, &OnTerrainChanged, ClassID_int);
}

TerrainCollider::TerrainCollider(BaseAllocator* allocator, ObjectCreationMode mode)
    : Collider(allocator, mode), m_Node(this)
{
}

TerrainCollider::~TerrainCollider()
{
    Cleanup();
}

template <class TransferFunction> void TerrainCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    TRANSFER(m_TerrainData);
    TRANSFER(m_CreateTreeColliders);
}

TerrainData* TerrainCollider::GetTerrainData() const
{
    return m_TerrainData;
}

void TerrainCollider::SetTerrainData(PPtr<TerrainData> data)
{
    if (m_TerrainData.GetInstanceID() == data.GetInstanceID())
        return;
    m_TerrainData = data;
    // An inactive or disabled collider only lets go of the old data's shape and list; nothing is
    // built from the new data yet.
    if (IsActive() && GetEnabled())
        Create(nullptr);
    else
        Cleanup();
}

// Relies on the inverse size cached by Create. A hit at x = 150 on a terrain 200 wide placed at x
// = 100 gives (150 - 100) / 200 = 0.25.
Vector2f TerrainCollider::GetRaycastTexCoord(const Vector2f&, const Vector3f& point, int, int) const
{
    const Transform* transform = GetTransformPtr();
    const Vector3f origin = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    return Vector2f((point.x - origin.x) * m_CachedInvSize.x, (point.z - origin.z) * m_CachedInvSize.z);
}

void TerrainCollider::Create(Rigidbody* ignoreBody)
{
    // The old shape, tree actors and list entry go first, so an early return below leaves the
    // collider empty instead of on outdated data.
    Cleanup();
    TerrainData* data = m_TerrainData;
    if (data == nullptr)
        return;
    Heightmap& heightmap = data->GetHeightmap();
    NxHeightField* field = heightmap.GetNxHeightField();
    if (field == nullptr)
        return;
    const Vector3f& scale = heightmap.GetScale();
    NxHeightFieldShapeDesc desc;
    desc.heightField = field;
    // Turns a stored sample into a height: a sample of half kMaxHeight comes out as half of
    // scale.y.
    desc.heightScale = scale.y / (float)Heightmap::kMaxHeight;
    desc.rowScale = scale.x;
    desc.columnScale = scale.z;
    // Clears the low seven bits, because each height-field sample carries a 7-bit material index
    // itself; 300 becomes 256.
    desc.materialIndexHighBits = (NxU16)(heightmap.GetMaterialIndex() & ~0x7f);
    desc.holeMaterial = 1;
    desc.meshFlags = NX_MESH_SMOOTH_SPHERE_COLLISIONS;
    const Vector3f size = heightmap.GetSize();
    // Here scale.y is the full height, while scale.x and scale.z are the spacing of samples, so
    // the x and z extents come from size.
    m_CachedInvSize = Vector3f(1.0F / size.x, 1.0F / scale.y, 1.0F / size.z);
    FinishCreate(desc, true, ignoreBody);
    if (m_Shape != nullptr)
        heightmap.GetTerrainColliders().push_front(m_Node);
    if (m_CreateTreeColliders && IsWorldPlaying())
        CreateTreeColliders(*data);
}

void TerrainCollider::CreateTreeColliders(TerrainData& data)
{
    NxScene* scene = GetPhysicsScene();
    const Transform* transform = GetTransformPtr();
    if (scene == nullptr || transform == nullptr)
        return;
    TreeDatabase& trees = data.GetTreeDatabase();
    const std::vector<TreePrototype>& prototypes = trees.GetTreePrototypes();
    const Vector3f size = data.GetHeightmap().GetSize();
    const Vector3f origin = transform->GetPosition();
    // One static actor per tree, in the actor group the terrain's own static actor would have.
    const int messages = GetGameObject().GetSupportedMessages();
    NxCapsuleShapeDesc capsule;
    capsule.materialIndex = (NxU16)GetMaterialIndex();
    capsule.userData = this;
    NxActorDesc actorDesc;
    actorDesc.group = (messages & 1) != 0 ? 2 : (messages & 2) != 0 ? 1 : 0;
    // The descriptor holds a pointer to the capsule, so the changes made to it in the loop reach
    // each createActor call.
    actorDesc.shapes.push_back(&capsule);
    for (const TreeInstance& tree : trees.GetInstances())
    {
        if (tree.index < 0 || tree.index >= (int)prototypes.size())
        {
            LogColliderError("Prototype for tree missing.");
            continue;
        }
        GameObject* prefab = prototypes[(size_t)tree.index].prefab;
        CapsuleCollider* shape = prefab != nullptr ? prefab->QueryComponent<CapsuleCollider>() : nullptr;
        if (shape == nullptr)
            continue;
        const float radius = std::fabs(tree.widthScale) * shape->GetRadius();
        capsule.radius = std::max(kMinimumSize, radius);
        // The kit's capsule height leaves out the two round ends, so 2 * radius is taken off:
        // height 5 and radius 0.5 give 4. Height 1 and radius 1 would give -1 and are raised to
        // the minimum, nearly a sphere.
        capsule.height = std::max(kMinimumSize, std::max(kMinimumSize, std::fabs(tree.heightScale * shape->GetHeight())) -
                                                    2.0F * radius);
        capsule.group = (NxU16)prefab->GetLayer();
        const Vector3f& c = shape->GetCenter();
        // Tree positions are fractions of the terrain size, and the capsule's centre grows with
        // the tree. With origin 0, size 200, position 0.5, width scale 2 and centre 1, x is 100 +
        // 2 = 102.
        actorDesc.globalPose = NxMat34(Matrix3x3f::identity,
                                       Vector3f(origin.x + tree.position.x * size.x + tree.widthScale * c.x,
                                                origin.y + tree.position.y * size.y + tree.heightScale * c.y,
                                                origin.z + tree.position.z * size.z + tree.widthScale * c.z));
        NxActor* actor = scene->createActor(actorDesc);
        // One shape per actor is kept; Cleanup gets back to the actor through it.
        if (actor != nullptr && actor->getNbShapes() > 0)
            m_TreeColliders.push_back(actor->getShapes()[0]);
    }
}

void TerrainCollider::Cleanup()
{
    Collider::Cleanup();
    NxScene* scene = GetPhysicsScene();
    for (NxShape* shape : m_TreeColliders)
        if (scene != nullptr)
            scene->releaseActor(shape->getActor());
    // The shapes went with their actors, so these pointers must not be used again.
    m_TreeColliders.clear();
    m_Node.RemoveFromList();
}

void TerrainCollider::TransformChanged(int mask)
{
    Collider::TransformChanged(mask);
    // SyncStaticPose uses m_Shape unchecked, so it may run only while a shape exists.
    if (m_Shape != nullptr)
        SyncStaticPose();
}

void TerrainCollider::SyncStaticPose()
{
    m_Shape->setGlobalPose(NxMat34(Matrix3x3f::identity, GetTransformPtr()->GetPosition()));
}
