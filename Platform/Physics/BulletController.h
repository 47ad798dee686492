// A kit capsule controller over Bullet: its kinematic actor with one capsule shape, and the move as an
// own collide-and-slide over the world's convex sweeps (up by the step offset, across with sliding,
// down again), the way a character walks.
#pragma once

#include "Platform/Physics/NxController.h"

#include <vector>

class BulletActor;
class BulletScene;
class btVector3;

class BulletController : public NxController
{
public:
    BulletController(BulletScene& scene, BulletActor& actor, const NxCapsuleControllerDesc& desc);
    ~BulletController() override;

    void move(const Vector3f& displacement, NxU32 activeGroups, NxReal minDist, NxU32& collisionFlags,
              NxReal sharpness, const void* groupsMask) override;
    bool setPosition(const NxExtendedVec3& position) override;
    const NxExtendedVec3& getPosition() const override { return m_Position; }
    const NxExtendedVec3& getFilteredPosition() const override { return m_FilteredPosition; }
    NxActor* getActor() const override;
    void setStepOffset(NxReal offset) override;
    NxReal getStepOffset() const override { return m_StepOffset; }
    void setCollision(bool enabled) override;
    void reportSceneChanged() override {}
    bool setRadius(NxReal radius) override;
    NxReal getRadius() const override { return m_Radius; }
    bool setHeight(NxReal height) override;
    NxReal getHeight() const override { return m_Height; }

    // ---- For the manager. ----
    BulletScene& GetScene() const { return m_Scene; }
    void UpdateFilteredPosition() { m_FilteredPosition = m_Position; }

    // Whether this capsule, centred at centre, already overlaps the other controller's capsule; when
    // it does, normal is the direction out of the other (zero when the two centres coincide).
    bool OverlapsAt(const btVector3& centre, const BulletController& other, btVector3& normal) const;

private:
    struct Hit;
    // The capsule from the centre moved by the motion: the closest shape it meets (moving into it).
    bool Sweep(const btVector3& from, const btVector3& motion, NxU32 activeGroups, Hit& hit) const;
    // Whether the surface right under the capsule's middle is walkable.
    bool WalkableBelow(const btVector3& centre, NxU32 activeGroups) const;
    // Reports a shape once per move.
    void Report(const Hit& hit, const btVector3& motion);
    // One pass of the move; false when a climbed step ended on a slope too steep (the move is then
    // made again without climbing).
    bool MovePass(const Vector3f& displacement, NxU32 activeGroups, bool climb, btVector3& centre, NxU32& flags);
    void PlaceActor();

    BulletScene& m_Scene;
    BulletActor& m_Actor;
    NxExtendedVec3 m_Position;
    NxExtendedVec3 m_FilteredPosition;
    NxReal m_Radius;
    NxReal m_Height;
    NxReal m_SlopeLimit;
    NxReal m_SkinWidth;
    NxReal m_StepOffset;
    NxUserControllerHitReport* m_Callback;
    std::vector<const void*> m_Touched; // the shapes reported in this move
};
