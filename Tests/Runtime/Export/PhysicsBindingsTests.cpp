// The managed Collision a script receives, made from a native record for either side, the contact
// point and hit layouts native code writes, and the order the physics calls register in.
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Collision.h"
#include "Runtime/Dynamics/JointDrive.h"
#include "Runtime/Dynamics/JointLimits.h"
#include "Runtime/Dynamics/JointMotor.h"
#include "Runtime/Dynamics/JointSpring.h"
#include "Runtime/Dynamics/SoftJointLimit.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/JointBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PhysicsBindings.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Tests/Managed/ManagedTestRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <mono/metadata/class.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>

namespace
{
// Fixture that starts the runtime and gives each test two bodies and two colliders. The colliders
// are of different classes, and all four are separate objects, so a test that compares wrappers
// can tell which side of a collision it was given. The tests that only check layouts or tables use
// the fixture for the started runtime.
class PhysicsBindingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come first: the tests look up classes and wrappers that exist only in a running
        // runtime. If it fails, SetUp ends here and the test body is skipped, but TearDown still
        // runs with the pointers at their null initial values.
        ASSERT_TRUE(StartManagedTestRuntime());
        bodyA = CreateObjectFromCode<Rigidbody>();
        bodyB = CreateObjectFromCode<Rigidbody>();
        colliderA = CreateObjectFromCode<BoxCollider>();
        colliderB = CreateObjectFromCode<SphereCollider>();
    }
    void TearDown() override
    {
        // The casts give the list a single element type, without which the loop could not deduce
        // it.
        for (Object* object : {(Object*)bodyA, (Object*)bodyB, (Object*)colliderA, (Object*)colliderB})
            DestroyObject(object);
    }
    // Reads a field of a managed object by name, copying its raw value into a T. The caller picks
    // T to fit the field: MonoObject* or MonoArray* for a reference, the struct itself for a value
    // type such as Vector3f. A T smaller than the field would be written past its end, and the
    // name has to exist, as the lookup is not checked.
    template <class T> static T Field(MonoObject* object, const char* name)
    {
        T value{};
        mono_field_get_value(object, mono_class_get_field_from_name(mono_object_get_class(object), name), &value);
        return value;
    }
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
};
} // namespace

// Native code fills elements of a managed contact array through this mirror, so a wrong offset
// would put a collider reference where the script reads something else.
TEST_F(PhysicsBindingsTest, ContactPointIsLaidOutAsTheNativeMirror)
{
    MonoClass* contactPoint = GetMonoCommonClasses().contactPoint;
    ASSERT_NE(nullptr, contactPoint);
    uint32_t alignment = 0;
    // Size without the object header, which is also the stride of the elements in a contact array.
    EXPECT_EQ((int)sizeof(ManagedContactPoint), mono_class_value_size(contactPoint, &alignment));
    const struct
    {
        const char* name;
        size_t offset;
    } fields[] = {{"m_Point", offsetof(ManagedContactPoint, point)},
                  {"m_Normal", offsetof(ManagedContactPoint, normal)},
                  {"m_ThisCollider", offsetof(ManagedContactPoint, thisCollider)},
                  {"m_OtherCollider", offsetof(ManagedContactPoint, otherCollider)}};
    for (const auto& f : fields)
    {
        MonoClassField* field = mono_class_get_field_from_name(contactPoint, f.name);
        ASSERT_NE(nullptr, field) << f.name;
        // Field offsets of a value type count the object header that a boxed copy would carry.
        EXPECT_EQ(f.offset + sizeof(MonoObject*) * 2, (size_t)mono_field_get_offset(field)) << f.name;
    }
}

// Converts one record twice, changing only the flipped flag, to check what the scripts on either
// body receive. The other body and collider go into the Collision itself; in a contact, the
// receiver's own collider comes first.
TEST_F(PhysicsBindingsTest, EachSideSeesTheOtherBodyAndItsOwnColliderFirst)
{
    Collision record;
    record.rigidbodyA = bodyA;
    record.rigidbodyB = bodyB;
    record.colliderA = colliderA;
    record.colliderB = colliderB;
    record.relativeVelocity = Vector3f(1, 2, 3);
    // One contact, with its normal pointing up. The point is the same for both sides, while the
    // normal depends on the side.
    record.contacts.push_back({colliderA, colliderB, Vector3f(0, 5, 0), Vector3f(0, 1, 0)});
    struct Case
    {
        unsigned char flipped;
        Object* rigidbody;
        Object* collider;
        Vector3f velocity, normal;
        Object* thisCollider;
        Object* otherCollider;
    };
    // Unflipped, the receiver is A: it sees body B, the velocity (1, 2, 3) turned to (-1, -2, -3)
    // and the normal as recorded. Flipped, the receiver is B: it sees body A, the velocity as
    // recorded and the normal turned to (0, -1, 0). So in each case exactly one of the two vectors
    // changes sign.
    for (const Case& c : {Case{0, bodyB, colliderB, {-1, -2, -3}, {0, 1, 0}, colliderA, colliderB},
                          Case{1, bodyA, colliderA, {1, 2, 3}, {0, -1, 0}, colliderB, colliderA}})
    {
        record.flipped = c.flipped;
        MonoObject* collision = ConvertCollisionToManaged(&record);
        ASSERT_NE(nullptr, collision);
        // Compares references, not contents: the field has to hold the very wrapper object that
        // belongs to the native one.
        EXPECT_EQ(GetManagedWrapper(c.rigidbody), Field<MonoObject*>(collision, "m_Rigidbody"));
        EXPECT_EQ(GetManagedWrapper(c.collider), Field<MonoObject*>(collision, "m_Collider"));
        EXPECT_EQ(c.velocity, Field<Vector3f>(collision, "m_RelativeVelocity"));
        MonoArray* contacts = Field<MonoArray*>(collision, "m_Contacts");
        ASSERT_EQ(1u, mono_array_length(contacts));
        // The elements are structs stored in the array itself, so the address of element 0 can be
        // read as the native mirror. The size passed has to be the managed value size, which the
        // layout test above checks.
        const ManagedContactPoint& point =
            *(const ManagedContactPoint*)mono_array_addr_with_size(contacts, sizeof(ManagedContactPoint), 0);
        EXPECT_EQ(Vector3f(0, 5, 0), point.point);
        EXPECT_EQ(c.normal, point.normal);
        EXPECT_EQ(GetManagedWrapper(c.thisCollider), point.thisCollider);
        EXPECT_EQ(GetManagedWrapper(c.otherCollider), point.otherCollider);
    }
}

// Covers a collision with something that has no rigidbody. The script then gets null for the body
// but still gets the collider, and an array of length 0 that it can loop over without a null
// check.
TEST_F(PhysicsBindingsTest, AStaticOtherSideAndNoContactsGiveNullAndAnEmptyArray)
{
    // Body B, the flipped flag, the velocity and the contacts are left as the Collision
    // constructor sets them, and the expectations below are those of side A.
    Collision record;
    record.rigidbodyA = bodyA;
    record.colliderA = colliderA;
    record.colliderB = colliderB;
    MonoObject* collision = ConvertCollisionToManaged(&record);
    ASSERT_NE(nullptr, collision);
    EXPECT_EQ(nullptr, Field<MonoObject*>(collision, "m_Rigidbody"));
    EXPECT_EQ(GetManagedWrapper(colliderB), Field<MonoObject*>(collision, "m_Collider"));
    MonoArray* contacts = Field<MonoArray*>(collision, "m_Contacts");
    // Asserted before the length is read, since a null array has none.
    ASSERT_NE(nullptr, contacts);
    EXPECT_EQ(0u, mono_array_length(contacts));
    // frictionForceSum is always zero; impactForceSum repeats the relative velocity.
    MonoMethod* friction = mono_class_get_method_from_name(mono_object_get_class(collision), "get_frictionForceSum", 0);
    ASSERT_NE(nullptr, friction);
    MonoObject* exception = nullptr;
    // The getter takes no arguments, hence the null. A managed exception would arrive through the
    // last parameter, not as a C++ one, so it is checked before the result is used.
    MonoObject* boxed = mono_runtime_invoke(friction, collision, nullptr, &exception);
    ASSERT_EQ(nullptr, exception);
    // A returned value type comes back boxed; unboxing gives the address of the vector behind the
    // object header.
    EXPECT_EQ(Vector3f(0, 0, 0), *(Vector3f*)mono_object_unbox(boxed));
}

// Three descriptions have to agree: the managed struct, its native mirror and the native
// RaycastHit. The managed fields are checked against the mirror, and the mirror is tied to
// RaycastHit by its size and the collider's offset.
TEST_F(PhysicsBindingsTest, RaycastHitIsLaidOutAsTheNativeRecord)
{
    MonoClass* raycastHit = GetMonoCommonClasses().raycastHit;
    ASSERT_NE(nullptr, raycastHit);
    uint32_t alignment = 0;
    // The literal assumes 64-bit pointers: the collider starts at 40, which leaves eight bytes for
    // it.
    EXPECT_EQ(48, mono_class_value_size(raycastHit, &alignment));
    EXPECT_EQ(sizeof(RaycastHit), sizeof(ManagedRaycastHit));
    const struct
    {
        const char* name;
        size_t offset;
    } fields[] = {{"m_Point", offsetof(ManagedRaycastHit, point)},       {"m_Normal", offsetof(ManagedRaycastHit, normal)},
                  {"m_FaceID", offsetof(ManagedRaycastHit, faceID)},     {"m_Distance", offsetof(ManagedRaycastHit, distance)},
                  {"m_UV", offsetof(ManagedRaycastHit, uv)},             {"m_Collider", offsetof(ManagedRaycastHit, collider)}};
    for (const auto& f : fields)
    {
        MonoClassField* field = mono_class_get_field_from_name(raycastHit, f.name);
        ASSERT_NE(nullptr, field) << f.name;
        // The two pointers added are the object header that Mono counts in the offset, 16 bytes on
        // a 64-bit build, so a field at 40 is reported at 56.
        EXPECT_EQ(f.offset + sizeof(MonoObject*) * 2, (size_t)mono_field_get_offset(field)) << f.name;
    }
    EXPECT_EQ(40u, offsetof(RaycastHit, collider));
}

// Runs the same size and offset check over five joint structs from one table. The fields of each
// are a vector because their number differs, from three to six.
TEST_F(PhysicsBindingsTest, JointRecordsAreLaidOutAsTheNativeRecords)
{
    const struct
    {
        const char* name;
        size_t size;
        std::vector<std::pair<const char*, size_t>> fields;
    } records[] = {
        {"JointMotor", sizeof(ManagedJointMotor),
         {{"m_TargetVelocity", offsetof(JointMotor, targetVelocity)}, {"m_Force", offsetof(JointMotor, force)},
          {"m_FreeSpin", offsetof(JointMotor, freeSpin)}}},
        {"JointSpring", sizeof(JointSpring),
         {{"spring", offsetof(JointSpring, spring)}, {"damper", offsetof(JointSpring, damper)},
          {"targetPosition", offsetof(JointSpring, targetPosition)}}},
        {"JointLimits", sizeof(JointLimits),
         {{"m_Min", offsetof(JointLimits, min)}, {"m_MinBounce", offsetof(JointLimits, minBounce)},
          {"m_MinHardness", offsetof(JointLimits, minHardness)}, {"m_Max", offsetof(JointLimits, max)},
          {"m_MaxBounce", offsetof(JointLimits, maxBounce)}, {"m_MaxHardness", offsetof(JointLimits, maxHardness)}}},
        {"SoftJointLimit", sizeof(SoftJointLimit),
         {{"m_Limit", offsetof(SoftJointLimit, limit)}, {"m_Bounciness", offsetof(SoftJointLimit, bounciness)},
          {"m_Spring", offsetof(SoftJointLimit, spring)}, {"m_Damper", offsetof(SoftJointLimit, damper)}}},
        {"JointDrive", sizeof(JointDrive),
         {{"m_Mode", offsetof(JointDrive, mode)}, {"m_PositionSpring", offsetof(JointDrive, positionSpring)},
          {"m_PositionDamper", offsetof(JointDrive, positionDamper)},
          {"m_MaximumForce", offsetof(JointDrive, maximumForce)}}},
    };
    // The JointMotor row takes its size from the managed mirror but its offsets from the native
    // struct, so the two have to be equally large for the row to describe one layout.
    EXPECT_EQ(sizeof(JointMotor), sizeof(ManagedJointMotor));
    for (const auto& record : records)
    {
        MonoClass* klass = mono_class_from_name(GetTestEngineImage(), "TalmarEngine", record.name);
        ASSERT_NE(nullptr, klass) << record.name;
        uint32_t alignment = 0;
        EXPECT_EQ((int)record.size, mono_class_value_size(klass, &alignment)) << record.name;
        for (const auto& [field, offset] : record.fields)
        {
            MonoClassField* f = mono_class_get_field_from_name(klass, field);
            ASSERT_NE(nullptr, f) << record.name << "." << field;
            // Same header correction as for the other value types; the message names both struct
            // and field, as names such as m_Force alone would not show the row.
            EXPECT_EQ(offset + sizeof(MonoObject*) * 2, (size_t)mono_field_get_offset(f)) << record.name << "." << field;
        }
    }
}

// All physics classes share one table, unlike the graphics groups with a table each. The test
// splits it back into classes by name, then checks the order of the classes, the number of calls
// in each, and the order within each against the managed declarations.
TEST_F(PhysicsBindingsTest, CallsRegisterClassByClassInReverseDeclarationOrder)
{
    // The metadata's implementation flag of an internal call.
    const uint32_t kInternalCallImplementation = 0x1000;
    size_t count = 0;
    const InternalCallEntry* entries = GetPhysicsInternalCalls(count);
    // Runs of one class, in the file's order, with their sizes.
    std::vector<std::pair<std::string, std::vector<std::string>>> classes;
    for (size_t i = 0; i < count; ++i)
    {
        const std::string name = entries[i].name;
        // For a name that begins with TalmarEngine.Rigidbody:: the dot is at 12 and the colons at
        // 22, so the class is the 22 - 12 - 1 = 9 characters from 13 on, and the method starts at
        // 24.
        const size_t dot = name.find('.'), colons = name.find("::");
        ASSERT_EQ("TalmarEngine", name.substr(0, dot)) << name;
        const std::string className = name.substr(dot + 1, colons - dot - 1);
        // Only the last run is compared, so a class whose calls are not all together opens a
        // second run and makes the number of runs differ below.
        if (classes.empty() || classes.back().first != className)
            classes.push_back({className, {}});
        classes.back().second.push_back(name.substr(colons + 2));
    }
    const std::vector<std::pair<std::string, size_t>> expected = {
        {"CharacterController", 17}, {"PhysicMaterial", 17}, {"RaycastHit", 1},  {"WheelCollider", 23},
        {"RaycastCollider", 4},      {"CapsuleCollider", 8}, {"MeshCollider", 6}, {"SphereCollider", 4},
        {"BoxCollider", 4},          {"Collider", 12},       {"ConstantForce", 8}, {"ConfigurableJoint", 54},
        {"CharacterJoint", 16},      {"SpringJoint", 8},     {"HingeJoint", 14},   {"Joint", 10},
        {"Rigidbody", 62},           {"Physics", 27}};
    // The sum of the 18 class counts above, so both change when a call is added.
    EXPECT_EQ(295u, count);
    // Fatal, since the loop below uses one index for both lists.
    ASSERT_EQ(expected.size(), classes.size());
    for (size_t c = 0; c < expected.size(); ++c)
    {
        EXPECT_EQ(expected[c].first, classes[c].first);
        EXPECT_EQ(expected[c].second, classes[c].second.size()) << classes[c].first;
        // The script class's internal calls in declaration order, reversed.
        MonoClass* klass = mono_class_from_name(GetTestEngineImage(), "TalmarEngine", classes[c].first.c_str());
        ASSERT_NE(nullptr, klass) << classes[c].first;
        std::vector<std::string> declared;
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            uint32_t implementation = 0;
            mono_method_get_flags(method, &implementation);
            // Inserting at the front reverses the order as the methods are read: declared A, B, C
            // ends up as C, B, A. DeclaredInternalCalls appends instead and so gives the opposite
            // order, which is why it cannot be used here unchanged.
            if ((implementation & kInternalCallImplementation) != 0)
                declared.insert(declared.begin(), mono_method_get_name(method));
        }
        EXPECT_EQ(declared, classes[c].second) << classes[c].first;
    }
}
