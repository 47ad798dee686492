// Talmar::Joint: the abstract component base of the joints. A joint binds the body of its game
// object to a connected body or to the world through one kit joint in the active scene; the base
// keeps the shared fields (connected body, anchor, axis, break thresholds), computes the joint frame,
// fills the shared part of every kit description and creates and releases the kit joint with the
// component's activity. Each joint type supplies its description, its settings and its frame rule.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector3.h"

class NxJoint;
class Rigidbody;
struct NxJointDesc;

namespace Talmar
{
class Joint : public Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Joint, Component)
    DECLARE_OBJECT_SERIALIZE(Joint)
public:
    Joint(BaseAllocator* allocator, ObjectCreationMode mode);
    // Releases the kit joint.
    ~Joint() override;

    // Creates the kit joint when the component is active, else releases it.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // A connected body that is the joint's own body becomes none.
    void CheckConsistency() override;
    // Anchor at the top of the game object's local bounds on its Y axis, axis (1, 0, 0).
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    Rigidbody* GetConnectedBody() const;
    // Stores the body, then (when active) creates the kit joint again, also for the same body.
    void SetConnectedBody(PPtr<Rigidbody> body);
    const Vector3f& GetAnchor() const { return m_Anchor; }
    const Vector3f& GetAxis() const { return m_Axis; }
    virtual void SetAxis(const Vector3f& axis) = 0;
    virtual void SetAnchor(const Vector3f& anchor) = 0;
    float GetBreakForce() const { return m_BreakForce; }
    float GetBreakTorque() const { return m_BreakTorque; }
    void SetBreakForce(float force);
    void SetBreakTorque(float torque);

    // The joint frame in world space from the anchor and axis (the types with a second axis have
    // their own rule).
    virtual void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal);
    virtual void Create() = 0;
    // Releases the kit joint.
    void Cleanup();

    NxJoint* GetKitJoint() const { return m_Joint; }
    // The physics step's break report: the kit releases its joint itself.
    void KitJointBroke() { m_Joint = nullptr; }

    enum FrameParts
    {
        kFrameAxes = 1,
        kFrameAnchors = 2,
    };

protected:
    // Transfers of the types: the shared leading fields (with or without anchor and axis) and the
    // break thresholds that close every layout.
    template <class TransferFunction> void TransferLeading(TransferFunction& transfer, bool anchor, bool axis);
    template <class TransferFunction> void TransferBreaking(TransferFunction& transfer);

    // The shared part of the description: thresholds, back-reference, actors and, for a new kit
    // joint, the frames. Releases a kit joint whose actors changed. False (with an error naming the
    // game object) when the game object has no body to join: no kit joint is made then.
    bool SetupJointDesc(NxJointDesc& desc);
    // The two local frames (parts: FrameParts bits) from the type's global frame.
    void SetupLocalFrames(NxJointDesc& desc, int parts);
    // The kit joint is there and simulating.
    bool IsSimulating() const;
    // The active scene's new joint from the description (none when it refuses).
    void CreateKitJoint(const NxJointDesc& desc);
    // The connected body when it exists and its game object is active; else none (the world).
    Rigidbody* ActiveConnectedBody() const;

    // The creation every type follows with its kit joint and description types: a fresh
    // description (the live kit joint's when it simulates), the type's settings written by fill,
    // the shared part, then loaded into the kit joint or made into a new one.
    template <class KitJoint, class Desc, class Fill> void CreateKitJointWith(Fill fill);
    // A live kit joint's description changed by edit and loaded back (nothing without one).
    template <class KitJoint, class Desc, class Edit> void ChangeKitJoint(Edit edit);
    // An active component's live kit joint takes the frame parts computed anew.
    template <class KitJoint, class Desc> void ChangeKitFrame(int parts);

    NxJoint* m_Joint = nullptr;
    Vector3f m_Anchor;
    Vector3f m_Axis;
    bool m_DidSetupFrame = false;
    float m_BreakForce;
    float m_BreakTorque;
    PPtr<Rigidbody> m_ConnectedBody;
};
} // namespace Talmar

using Talmar::Joint;

template <class TransferFunction> void Talmar::Joint::TransferLeading(TransferFunction& transfer, bool anchor, bool axis)
{
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", kSettingFlag);
    if (anchor)
        transfer.Transfer(m_Anchor, "m_Anchor", kSettingFlag);
    if (axis)
        transfer.Transfer(m_Axis, "m_Axis", kSettingFlag);
}

template <class KitJoint, class Desc, class Fill> void Talmar::Joint::CreateKitJointWith(Fill fill)
{
    Desc desc;
    if (IsSimulating())
        static_cast<KitJoint*>(m_Joint)->saveToDesc(desc);
    fill(desc);
    if (!SetupJointDesc(desc))
        return;
    if (m_Joint != nullptr)
        static_cast<KitJoint*>(m_Joint)->loadFromDesc(desc);
    else
        CreateKitJoint(desc);
}

template <class KitJoint, class Desc, class Edit> void Talmar::Joint::ChangeKitJoint(Edit edit)
{
    if (m_Joint == nullptr)
        return;
    KitJoint* kit = static_cast<KitJoint*>(m_Joint);
    Desc desc;
    kit->saveToDesc(desc);
    edit(desc);
    kit->loadFromDesc(desc);
}

template <class KitJoint, class Desc> void Talmar::Joint::ChangeKitFrame(int parts)
{
    if (IsActive())
        ChangeKitJoint<KitJoint, Desc>([this, parts](Desc& desc) { SetupLocalFrames(desc, parts); });
}

template <class TransferFunction> void Talmar::Joint::TransferBreaking(TransferFunction& transfer)
{
    transfer.Transfer(m_BreakForce, "m_BreakForce", static_cast<TransferMetaFlags>(0));
    transfer.Transfer(m_BreakTorque, "m_BreakTorque", static_cast<TransferMetaFlags>(0));
}
