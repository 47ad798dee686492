// CharacterController: the capsule controller, its moves and hit messages, and the per-frame update.
#include "Runtime/Dynamics/CharacterController.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxController.h"
#include "Platform/Physics/NxShape.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/ColliderBounds.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_CLASS(CharacterController)
IMPLEMENT_OBJECT_SERIALIZE(CharacterController)

namespace
{
const float kPi = 3.14159265358979F;

// Queues the shape hits of the move in progress for the characters that handle the message.
class ControllerHitReport : public NxUserControllerHitReport
{
public:
    NxControllerAction onShapeHit(const NxControllerShapeHit& hit) override
    {
        CharacterController* character =
            hit.controller != nullptr ? static_cast<CharacterController*>(hit.controller->userData) : nullptr;
        Talmar::GameObject* go = character != nullptr ? character->GetGameObjectPtr() : nullptr;
        if (go == nullptr || !go->WillHandleMessage(kControllerColliderHit))
            return NX_ACTION_NONE;
        ControllerHitRecord record;
        record.collider = hit.shape != nullptr ? static_cast<Collider*>(hit.shape->userData) : nullptr;
        record.point = Vector3f((float)hit.worldPos.x, (float)hit.worldPos.y, (float)hit.worldPos.z);
        record.normal = hit.worldNormal;
        record.moveDirection = hit.dir;
        record.moveLength = hit.length;
        queue.push_back(record);
        return NX_ACTION_NONE;
    }
    NxControllerAction onControllerHit(const NxControllersHit&) override { return NX_ACTION_NONE; }

    std::vector<ControllerHitRecord> queue;
};

ControllerHitReport gHitReport;
List<CharacterController> gControllers;
NxControllerManager* gControllerManager = nullptr;
ControllerHitToManagedFunction gHitToManaged = nullptr;
} // namespace

void SetControllerHitToManagedFunction(ControllerHitToManagedFunction convert)
{
    gHitToManaged = convert;
}

void CreateControllerManager()
{
    if (gControllerManager == nullptr)
        gControllerManager = NxCreateControllerManager(nullptr);
}

void ReleaseControllerManager()
{
    // The characters let go of their kit controllers before the manager takes them down.
    for (ListNode<CharacterController>& node : gControllers)
        if (CharacterController* controller = node.GetData())
            controller->Cleanup();
    if (gControllerManager != nullptr)
    {
        gControllerManager->purgeControllers();
        NxReleaseControllerManager(gControllerManager);
    }
    gControllerManager = nullptr;
}

CharacterController::CharacterController(BaseAllocator* allocator, ObjectCreationMode mode)
    : Collider(allocator, mode), m_Height(2.0F), m_Radius(0.3F), m_SlopeLimit(45.0F), m_StepOffset(0.3F),
      m_SkinWidth(0.08F), m_MinMoveDistance(0.0F), m_Center(0, 0, 0)
{
}

CharacterController::~CharacterController()
{
    Cleanup();
    m_ControllerNode.RemoveFromList();
}

template <class TransferFunction> void CharacterController::Transfer(TransferFunction& transfer)
{
    // The component's fields only: a character has no material, is never a trigger and is always enabled.
    Collider::Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Align();
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_Height, "m_Height", kSettingFlag);
    transfer.Transfer(m_Radius, "m_Radius", kSettingFlag);
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", kSettingFlag);
    transfer.Transfer(m_StepOffset, "m_StepOffset", kSettingFlag);
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", kSettingFlag);
    TRANSFER(m_MinMoveDistance);
    TRANSFER(m_Center);
}

void CharacterController::Reset()
{
    Super::Reset();
    m_Height = 2.0F;
    m_Radius = 0.3F;
    m_SlopeLimit = 45.0F;
    m_StepOffset = 0.3F;
    m_SkinWidth = 0.08F;
    m_MinMoveDistance = 0.0F;
    m_Center = Vector3f(0, 0, 0);
}

void CharacterController::ResetFromContext()
{
    AABB bounds;
    if (CalculateColliderLocalBounds(GetGameObjectPtr(), bounds))
    {
        const Vector3f& c = bounds.m_Center;
        const Vector3f& e = bounds.m_Extent;
        SetRadius(std::max(c.x + e.x, c.z + e.z));
        SetHeight(2.0F * (c.y + e.y));
        return;
    }
    SetRadius(0.5F);
    SetHeight(2.0F);
}

void CharacterController::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (IsActive())
        Create(nullptr);
    Super::AwakeAfterLoad(mode);
}

Vector2f CharacterController::GetScaledDimensions() const
{
    return ScaledCapsuleDimensions(GetTransformPtr(), m_Radius, m_Height);
}

float CharacterController::GetKitSlopeLimit() const
{
    const float limit = std::cos(m_SlopeLimit / 360.0F * 2.0F * kPi);
    return limit < 0.0F ? 0.0F : limit;
}

Vector3f CharacterController::GetWorldCenter() const
{
    const Transform* transform = GetTransformPtr();
    return transform != nullptr ? transform->TransformPoint(m_Center) : m_Center;
}

void CharacterController::Create(Rigidbody*)
{
    NxScene* scene = GetPhysicsScene();
    if (gControllerManager == nullptr || scene == nullptr || GetTransformPtr() == nullptr)
        return;
    const Vector3f centre = GetWorldCenter();
    const Vector2f dimensions = GetScaledDimensions();
    NxCapsuleControllerDesc desc;
    desc.position = NxExtendedVec3(centre.x, centre.y, centre.z);
    desc.slopeLimit = GetKitSlopeLimit();
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    desc.callback = &gHitReport;
    desc.interactionFlag = NXIF_INTERACTION_USE_FILTER;
    desc.userData = this;
    desc.radius = dimensions.x;
    desc.height = dimensions.y;
    if (m_Controller != nullptr)
        Cleanup();
    m_Controller = gControllerManager->createController(scene, desc);
    // A controller the kit refuses leaves the component as if it had none.
    NxActor* actor = m_Controller != nullptr ? m_Controller->getActor() : nullptr;
    if (actor == nullptr || actor->getNbShapes() == 0)
    {
        if (m_Controller != nullptr)
            gControllerManager->releaseController(*m_Controller);
        m_Controller = nullptr;
        return;
    }
    m_Shape = actor->getShapes()[0];
    m_Shape->userData = this;
    m_Shape->setGroup((NxU16)GetGameObject().GetLayer());
    m_Controller->setCollision(m_DetectCollisions);
    gControllers.push_back(m_ControllerNode);
}

void CharacterController::Cleanup()
{
    if (m_Controller == nullptr)
        return;
    // The controller takes its actor and shape with it.
    if (gControllerManager != nullptr)
        gControllerManager->releaseController(*m_Controller);
    m_Controller = nullptr;
    m_ControllerNode.RemoveFromList();
    m_Shape = nullptr;
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ForgetReports(this);
}

void CharacterController::ScaleChanged()
{
    if (m_Controller == nullptr)
        return;
    const Vector2f dimensions = GetScaledDimensions();
    m_Controller->setRadius(dimensions.x);
    m_Controller->setHeight(dimensions.y);
}

void CharacterController::TransformChanged(int mask)
{
    Collider::TransformChanged(mask);
    if (m_Controller == nullptr)
        return;
    if ((mask & Transform::kScaleChanged) != 0)
        ScaleChanged();
    if ((mask & Transform::kPositionChanged) != 0)
    {
        const Vector3f centre = GetWorldCenter();
        m_Controller->setPosition(NxExtendedVec3(centre.x, centre.y, centre.z));
        m_VerticalSpeed = 0.0F;
    }
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    ScaleChanged();
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    ScaleChanged();
}

void CharacterController::SetSlopeLimit(float degrees)
{
    m_SlopeLimit = degrees;
    if (m_Controller != nullptr)
        Create(nullptr);
}

void CharacterController::SetStepOffset(float offset)
{
    m_StepOffset = offset;
    if (m_Controller != nullptr)
        m_Controller->setStepOffset(offset);
}

void CharacterController::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Controller != nullptr)
        Create(nullptr);
}

void CharacterController::SetDetectCollisions(bool detect)
{
    m_DetectCollisions = detect;
    if (m_Controller != nullptr)
        m_Controller->setCollision(detect);
}

void CharacterController::PlaceTransform(const Vector3f& centre, bool notify)
{
    Transform& transform = *GetTransformPtr();
    const Vector3f position = centre - (GetWorldCenter() - transform.GetPosition());
    if (notify)
        transform.SetPosition(position);
    else
        transform.SetPositionWithoutNotification(position);
}

int CharacterController::Move(const Vector3f& displacement)
{
    if (m_Controller == nullptr)
        return 0;
    const int instanceID = GetInstanceID();
    NxU32 flags = 0;
    const NxExtendedVec3 before = m_Controller->getPosition();
    m_Controller->reportSceneChanged();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    const int layer = GetGameObject().GetLayer();
    const NxU32 groups = manager != nullptr && layer >= 0 && layer < (int)manager->GetLayerCollisionMatrix().size()
                             ? manager->GetLayerCollisionMatrix()[(size_t)layer]
                             : 0xFFFFFFFFu;
    // The move's hits go to a list of its own: a move made by a handler below queues into the shared
    // queue without touching the hits being delivered here.
    std::vector<ControllerHitRecord> hits;
    hits.swap(gHitReport.queue);
    m_Controller->move(displacement, groups, m_MinMoveDistance, flags, 1.0F, nullptr);
    hits.swap(gHitReport.queue);

    if (!hits.empty() && gHitToManaged != nullptr)
    {
        const bool wasLocked = IsDestroyImmediateLocked();
        SetDestroyImmediateLocked(true);
        for (const ControllerHitRecord& hit : hits)
        {
            if (Object::IDToPointer(instanceID) == nullptr || GetGameObjectPtr() == nullptr)
                break;
            MessageData data = MessageData::Pointer(gHitToManaged(*this, hit), ClassID_MonoObject);
            GetGameObject().SendMessageAny(kControllerColliderHit, data);
        }
        SetDestroyImmediateLocked(wasLocked);
    }
    // A handler may have deactivated the character or re-created its controller.
    if (Object::IDToPointer(instanceID) == nullptr || m_Controller == nullptr)
        return (int)flags;

    m_CollisionFlags = (int)flags;
    if ((flags & 4) != 0 && m_VerticalSpeed < 0.0F)
        m_VerticalSpeed = 0.0F;
    const NxExtendedVec3 after = m_Controller->getPosition();
    TimeManager* time = GetTimeManagerPtr();
    const float inverseDeltaTime = time != nullptr ? time->GetInvDeltaTime() : 0.0F;
    m_Velocity = Vector3f((float)(after.x - before.x), (float)(after.y - before.y), (float)(after.z - before.z)) *
                 inverseDeltaTime;
    PlaceTransform(Vector3f((float)after.x, (float)after.y, (float)after.z), false);
    return (int)flags;
}

bool CharacterController::SimpleMove(const Vector3f& speed)
{
    TimeManager* time = GetTimeManagerPtr();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0F;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    const Vector3f gravity = manager != nullptr ? manager->GetGravity() : Vector3f(0, -9.81F, 0);
    m_VerticalSpeed += dt * gravity.y;
    Vector3f velocity;
    if ((m_CollisionFlags & 4) != 0)
    {
        velocity = Vector3f(speed.x, m_VerticalSpeed, speed.z);
        m_LastGroundSpeed = velocity;
    }
    else
        velocity = Vector3f(m_LastGroundSpeed.x, m_VerticalSpeed, m_LastGroundSpeed.z);
    Move(velocity * dt);
    return (m_CollisionFlags & 4) != 0;
}

void CharacterController::UpdateAll()
{
    MessageHandler& handler = GetMessageHandler();
    handler.SetMessageEnabled(ClassID(CharacterController), kTransformChanged.messageID, false);
    if (gControllerManager != nullptr)
        gControllerManager->updateControllers();
    for (ListNode<CharacterController>& node : gControllers)
    {
        CharacterController* controller = node.GetData();
        if (controller == nullptr || controller->m_Controller == nullptr || controller->GetTransformPtr() == nullptr)
            continue;
        const NxExtendedVec3& p = controller->m_Controller->getFilteredPosition();
        controller->PlaceTransform(Vector3f((float)p.x, (float)p.y, (float)p.z), true);
    }
    handler.SetMessageEnabled(ClassID(CharacterController), kTransformChanged.messageID, true);
}
