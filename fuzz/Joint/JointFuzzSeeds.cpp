// The joint fuzz seeds: each joint type with settings off their defaults, connected to a second body
// or to the world; and the class set-up of the target's programs.
#include "fuzz/Joint/JointFuzzSeeds.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/FixedJoint.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SpringJoint.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"

namespace
{
template <class T> void Register()
{
    // Registering one class can bring in others, so a later call may find its class already there
    // and must skip it.
    if (!ObjectIsClassRegistered(T::GetClassIDStatic()))
        T::RegisterClass(); // and the classes below it
}

std::vector<std::uint8_t> Stored(Joint& joint, std::uint8_t selector)
{
    std::vector<std::uint8_t> bytes;
    BinaryWriteTransfer writer(bytes);
    joint.VirtualRedirectTransfer(writer);
    // The writer may still hold buffered bytes, so it is flushed before the vector is touched
    // directly.
    writer.Flush();
    // The selector goes in after writing, so the stored form is laid out from its own start, just
    // as the fuzzer reads it from the second byte on.
    bytes.insert(bytes.begin(), selector);
    return bytes;
}
} // namespace

void PrepareJointClasses()
{
    static bool prepared = false;
    if (prepared)
        return;
    // Set before the work begins, so a nested call returns at once instead of starting physics
    // twice.
    prepared = true;
    Register<GameObject>();
    Register<Transform>();
    Register<Rigidbody>();
    Register<BoxCollider>();
    Register<HingeJoint>();
    Register<SpringJoint>();
    Register<FixedJoint>();
    Register<CharacterJoint>();
    Register<ConfigurableJoint>();
    Rigidbody::InitializeClass();
    Collider::InitializeClass();
    SetIsWorldPlaying(true);
    InitializePhysics();
}

Joint* AddJointOfType(GameObject& go, unsigned selector)
{
    // The order is part of the seed format: a selector of 7 gives 7 % 5 = 2, a fixed joint.
    // Reordering the cases would change the meaning of stored inputs and must be matched in the
    // names of MakeJointSeeds.
    switch (selector % 5)
    {
    case 0: return AddComponent<HingeJoint>(go);
    case 1: return AddComponent<SpringJoint>(go);
    case 2: return AddComponent<FixedJoint>(go);
    case 3: return AddComponent<CharacterJoint>(go);
    default: return AddComponent<ConfigurableJoint>(go);
    }
}

// The caller owns the result and has to destroy it, as MakeJointSeeds does at its end.
GameObject& MakeJointBody(const char* name, float height)
{
    GameObject& go = CreateGameObject(name, "Transform", nullptr);
    go.GetTransformPtr()->SetPosition(Vector3f(0, height, 0));
    AddComponent<Rigidbody>(go);
    AddComponent<BoxCollider>(go);
    return go;
}

FuzzSeeds MakeJointSeeds()
{
    PrepareJointClasses();
    FuzzSeeds seeds;
    GameObject& own = MakeJointBody("Own", 0);
    // With unit boxes the bodies span -0.5 to 0.5 and 1.5 to 2.5 in height, so they do not touch.
    GameObject& other = MakeJointBody("Other", 2);
    Rigidbody* otherBody = other.QueryComponent<Rigidbody>();
    const char* names[5] = {"joint-hinge", "joint-spring", "joint-fixed", "joint-character", "joint-configurable"};
    for (unsigned type = 0; type < 5; ++type)
    {
        Joint& joint = *AddJointOfType(own, type);
        joint.SetAnchor(Vector3f(0, 1, 0));
        joint.SetAxis(Vector3f(0, 0, 1));
        joint.SetBreakForce(500);
        // Types 0, 2 and 4 (hinge, fixed, configurable) are tied to the second body; 1 and 3
        // (spring, character) stay connected to the world.
        if (type % 2 == 0)
            joint.SetConnectedBody(otherBody);
        // A fixed joint matches no branch of this chain, so its seed carries the shared settings
        // alone.
        if (HingeJoint* hinge = dynamic_pptr_cast<HingeJoint>(&joint))
        {
            JointLimits limits;
            limits.min = -30;
            limits.max = 60;
            limits.maxBounce = 0.5F;
            hinge->SetLimits(limits);
            hinge->SetUseLimits(true);
            JointMotor motor;
            motor.targetVelocity = 90;
            motor.force = 10;
            hinge->SetMotor(motor);
            hinge->SetUseMotor(true);
        }
        else if (SpringJoint* spring = dynamic_pptr_cast<SpringJoint>(&joint))
            spring->SetMaxDistance(2);
        else if (CharacterJoint* character = dynamic_pptr_cast<CharacterJoint>(&joint))
        {
            SoftJointLimit swing;
            swing.limit = 60;
            swing.bounciness = 0.2F;
            character->SetSwing2Limit(swing);
        }
        else if (ConfigurableJoint* configurable = dynamic_pptr_cast<ConfigurableJoint>(&joint))
        {
            configurable->SetXMotion(1);
            configurable->SetAngularYMotion(1);
            SoftJointLimit limit;
            limit.limit = 45;
            configurable->SetAngularYLimit(limit);
            JointDrive drive;
            drive.mode = 3;
            drive.positionSpring = 10;
            configurable->SetXDrive(drive);
            configurable->SetRotationDriveMode(1);
        }
        // The loop index serves as name index, joint type and selector byte, which keeps the three
        // in step.
        seeds.push_back({names[type], Stored(joint, (std::uint8_t)type)});
        // The joint goes before the next one is added, so the body carries one joint at a time.
        // The reference is dead after this line, so the bytes must have been stored already.
        DestroyObjectImmediate(&joint);
    }
    DestroyObjectImmediate(&own);
    DestroyObjectImmediate(&other);
    return seeds;
}
