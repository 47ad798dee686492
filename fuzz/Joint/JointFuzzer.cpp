// Fuzz entry of the stored joints: the first byte chooses the joint type, the rest is its stored
// form, read onto a joint of a body (with a second body its connected body may name), checked and
// awakened as the loader does, so that its kit joint is made over Bullet; then every shared setter
// is called with what was read, the type's records are set again, the scene steps, and the game
// object is deactivated and activated. Nothing of the joint may stay with the kit after it is
// destroyed. The input is copied into a block of exactly its size, so AddressSanitizer reports any
// read past it.
#include "Platform/Physics/NxScene.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SpringJoint.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "fuzz/Joint/JointFuzzSeeds.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    PrepareJointClasses();
    // The damaged-data refusals of the kit are expected here; keep them off the console.
    AddLogEntryHandler([](const LogEntry&) { return false; });
}

void Step()
{
    if (NxScene* scene = GetPhysicsScene())
    {
        scene->simulate(0.02F);
        scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
    }
}

void Use(Joint& joint, GameObject& go)
{
    joint.SetAnchor(joint.GetAnchor());
    joint.SetAxis(joint.GetAxis());
    joint.SetBreakForce(joint.GetBreakForce());
    joint.SetBreakTorque(joint.GetBreakTorque());
    joint.SetConnectedBody(joint.GetConnectedBody());
    if (HingeJoint* hinge = dynamic_pptr_cast<HingeJoint>(&joint))
    {
        hinge->SetLimits(hinge->GetLimits());
        hinge->SetSpring(hinge->GetSpring());
        hinge->SetMotor(hinge->GetMotor());
        hinge->SetUseSpring(!hinge->GetUseSpring());
        volatile float sink = hinge->GetAngle() + hinge->GetVelocity();
        (void)sink;
    }
    else if (SpringJoint* spring = dynamic_pptr_cast<SpringJoint>(&joint))
    {
        spring->SetMinDistance(spring->GetMinDistance());
        spring->SetDamper(spring->GetDamper());
    }
    else if (CharacterJoint* character = dynamic_pptr_cast<CharacterJoint>(&joint))
    {
        character->SetSwingAxis(character->GetSwingAxis());
        character->SetLowTwistLimit(character->GetLowTwistLimit());
        character->SetSwing1Limit(character->GetSwing1Limit());
        character->SetRotationDrive(character->GetRotationDrive());
        character->SetTargetRotation(Quaternionf(0, 0, 0, 0));
    }
    else if (ConfigurableJoint* configurable = dynamic_pptr_cast<ConfigurableJoint>(&joint))
    {
        configurable->SetSecondaryAxis(configurable->GetSecondaryAxis());
        configurable->SetSlerpDrive(configurable->GetSlerpDrive());
        configurable->SetTargetRotation(configurable->GetTargetRotation());
        configurable->SetConfiguredInWorldSpace(!configurable->GetConfiguredInWorldSpace());
    }
    for (int i = 0; i < 3; ++i)
        Step();
    go.Deactivate(kNormalDeactivate);
    go.Activate();
    Step();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepare();
    if (size == 0)
        return 0;
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size]);
    std::memcpy(copy.get(), data, size);
    GameObject& own = MakeJointBody("Own", 0);
    GameObject& other = MakeJointBody("Other", 2);
    Joint* joint = AddJointOfType(own, copy[0]);
    if (joint == nullptr)
        std::abort();
    BinaryReadTransfer reader(copy.get() + 1, copy.get() + size);
    joint->VirtualRedirectTransfer(reader);
    // The stored game object reference means nothing here: the joint stays on its body.
    joint->SetGameObjectInternal(&own);
    if (!reader.HasError())
    {
        joint->CheckConsistency();
        joint->AwakeAfterLoad(kDidLoadFromDisk);
        Use(*joint, own);
    }
    DestroyObjectImmediate(&own);
    DestroyObjectImmediate(&other);
    if (NxScene* scene = GetPhysicsScene())
        if (scene->getNbJoints() != 0)
            std::abort();
    return 0;
}
