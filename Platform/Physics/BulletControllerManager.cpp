// The kit's controller manager over Bullet, and the kit's entry points that make and release it.
#include "Platform/Physics/BulletControllerManager.h"

#include "Platform/Physics/BulletActor.h"
#include "Platform/Physics/BulletController.h"
#include "Platform/Physics/BulletScene.h"
#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxShape.h"

// Creates, hands out and destroys the capsule controllers, and keeps the managers themselves in a
// list private to this code. A new controller is built in two steps: the scene first makes a
// kinematic capsule actor, then the controller is wrapped around it and stored. Callers receive
// plain pointers that stay valid while the lists grow, because each object is held by its own
// unique_ptr. Releasing a manager destroys the controllers it still holds.
BulletControllerManager::~BulletControllerManager() = default;

NxController* BulletControllerManager::createController(NxScene* scene, const NxCapsuleControllerDesc& desc)
{
    // A null scene gives null with no report, as there is no scene to report through.
    BulletScene* bulletScene = static_cast<BulletScene*>(scene);
    if (bulletScene == nullptr)
        return nullptr;
    if (!desc.isValid())
    {
        bulletScene->Report(NXE_INVALID_PARAMETER, "NxControllerManager::createController: the description is not valid");
        return nullptr;
    }
    // The character's kinematic actor: one upright capsule that queries and triggers see.
    NxCapsuleShapeDesc capsule;
    capsule.radius = desc.radius;
    capsule.height = desc.height;
    NxBodyDesc body;
    body.flags = NX_BF_KINEMATIC;
    body.mass = 1.0F;
    NxActorDesc actorDesc;
    actorDesc.shapes.push_back(&capsule);
    actorDesc.body = &body;
    // The position is narrowed to float for the actor's pose; the controller receives the
    // unchanged description.
    actorDesc.globalPose.t = Vector3f((float)desc.position.x, (float)desc.position.y, (float)desc.position.z);
    NxActor* actor = bulletScene->createActor(actorDesc);
    if (actor == nullptr)
        return nullptr;
    m_Controllers.push_back(std::make_unique<BulletController>(*bulletScene, *static_cast<BulletActor*>(actor), desc));
    return m_Controllers.back().get();
}

void BulletControllerManager::releaseController(NxController& controller)
{
    // A controller this manager does not hold matches no entry, and nothing changes.
    for (size_t i = 0; i < m_Controllers.size(); ++i)
        if (m_Controllers[i].get() == &controller)
        {
            m_Controllers.erase(m_Controllers.begin() + (long)i);
            return;
        }
}

void BulletControllerManager::purgeControllers()
{
    m_Controllers.clear();
}

void BulletControllerManager::updateControllers()
{
    // The filtered position is a plain copy without smoothing, so between calls it keeps the value
    // from the last one.
    for (const std::unique_ptr<BulletController>& controller : m_Controllers)
        controller->UpdateFilteredPosition();
}

namespace
{
std::vector<std::unique_ptr<BulletControllerManager>> gManagers;
} // namespace

NxControllerManager* NxCreateControllerManager(NxUserAllocator*)
{
    gManagers.push_back(std::make_unique<BulletControllerManager>());
    return gManagers.back().get();
}

void NxReleaseControllerManager(NxControllerManager* manager)
{
    // Null or an already released manager matches no entry and is ignored.
    for (size_t i = 0; i < gManagers.size(); ++i)
        if (gManagers[i].get() == manager)
        {
            gManagers.erase(gManagers.begin() + (long)i);
            return;
        }
}
