// CharacterController: the collider of characters that scripts move directly. It keeps one kit capsule
// controller whose collide-and-slide move handles walls, slopes and steps; every shape a move touches
// reaches the character's game object as "OnControllerColliderHit". Once a frame the characters'
// transforms follow their controllers.
#pragma once

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Utilities/LinkedList.h"

class NxController;

// One shape touched by a move, as the hit message carries it.
struct ControllerHitRecord
{
    Collider* collider = nullptr;
    Vector3f point{0, 0, 0};
    Vector3f normal{0, 0, 0};
    Vector3f moveDirection{0, 0, 0};
    float moveLength = 0.0F;
};

class CharacterController : public Collider
{
    REGISTER_DERIVED_CLASS(CharacterController, Collider)
    DECLARE_OBJECT_SERIALIZE(CharacterController)
public:
    CharacterController(BaseAllocator* allocator, ObjectCreationMode mode);
    // Releases the kit controller and leaves the controller list.
    ~CharacterController() override;

    void Reset() override;
    // Radius and height from the far corner of the local bounds (0.5 and 2 without bounds).
    void ResetFromContext() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // Moves by the displacement; answers the collision flags (1 sides, 2 above, 4 below), 0 without a
    // kit controller.
    int Move(const Vector3f& displacement);
    // Moves at the speed for this frame's time under gravity, keeping the ground speed in the air;
    // answers whether it is grounded afterwards.
    bool SimpleMove(const Vector3f& speed);
    bool IsGrounded() const { return (m_CollisionFlags & 4) != 0; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    int GetCollisionFlags() const { return m_CollisionFlags; }

    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees);
    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    void SetDetectCollisions(bool detect);
    float GetSkinWidth() const { return m_SkinWidth; }
    float GetMinMoveDistance() const { return m_MinMoveDistance; }

    // (kit radius, kit height between the cap centres), as the capsule collider's.
    Vector2f GetScaledDimensions() const;
    // The cosine of the slope limit, 0 when negative.
    float GetKitSlopeLimit() const;
    NxController* GetController() const { return m_Controller; }
    // The world point of the centre.
    Vector3f GetWorldCenter() const;

    void Create(Rigidbody* ignoreBody) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void TransformChanged(int mask) override;

    // Once a frame (the physics manager's after-update step): the controllers' update, then each
    // character's transform at its controller, without the controllers hearing of it.
    static void UpdateAll();

    ListNode<CharacterController> m_ControllerNode{this};

private:
    // Places the transform so that its centre lies at the point, without notifications.
    void PlaceTransform(const Vector3f& centre, bool notify);

    float m_Height;
    float m_Radius;
    float m_SlopeLimit;
    float m_StepOffset;
    float m_SkinWidth;
    float m_MinMoveDistance;
    Vector3f m_Center;

    NxController* m_Controller = nullptr;
    bool m_DetectCollisions = true;
    float m_VerticalSpeed = 0.0F;
    Vector3f m_Velocity{0, 0, 0};
    Vector3f m_LastGroundSpeed{0, 0, 0};
    int m_CollisionFlags = 0;
};

// The hook that turns a hit into the script's ControllerColliderHit (installed by the script bindings);
// without it no hit message is sent.
typedef void* (*ControllerHitToManagedFunction)(CharacterController& controller, const ControllerHitRecord& hit);
void SetControllerHitToManagedFunction(ControllerHitToManagedFunction convert);

// The controller manager of the physics system: made after the SDK and cooking, released (every
// character losing its kit controller first) before the scenes go.
void CreateControllerManager();
void ReleaseControllerManager();
