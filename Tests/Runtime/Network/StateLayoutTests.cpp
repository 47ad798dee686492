// The observed components' state bodies: the Transform layout on real transforms (drift, one
// change notification, safe normalisation), the rigid-body and animation layouts over fakes of
// their seams, and the dispatch on the observed component's class.
#include "Runtime/Network/ObservedStateSerialization.h"
#include "Runtime/Network/StateLayouts.h"
#include "Runtime/Network/SyncedAnimation.h"
#include "Runtime/Network/SyncedRigidbody.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Tests/Platform/Net/BitStreamTestSupport.h"
#include "Tests/Runtime/Network/NetworkTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Test classes: a transform-change listener, and stand-ins for the Rigidbody and Animation
// classes (their class IDs) that implement the seams as those modules will.
enum
{
    CLASS_ChangeCounter = 183,
    // Sharing the real class ID makes SerializeObservedState take the fake for a rigid body; the
    // same holds for the animation fake below.
    CLASS_FakeRigidbody = CLASS_Rigidbody,
    CLASS_FakeAnimation = CLASS_Animation,
};

class ChangeCounter : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(ChangeCounter, Component)
public:
    ChangeCounter(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
    // One entry per notification: the size counts the notifications and each value holds the
    // change flags of one of them.
    std::vector<int> m_Masks;
    static void OnTransformChanged(void* receiver, int, MessageData& data)
    {
        // The void pointer is turned back into an Object first and only then cast down, so that
        // the compiler can apply any offset between the base and the derived class.
        static_cast<ChangeCounter*>(static_cast<Object*>(receiver))->m_Masks.push_back(data.GetInt());
    }
};

// Stores plain values, and each setter also appends its name to a log. The getters log nothing, so
// the log shows both the order in which a read applies the state and that a write sets nothing.
class FakeRigidbody : public Talmar::Component, public SyncedRigidbody
{
    REGISTER_DERIVED_CLASS(FakeRigidbody, Component)
public:
    FakeRigidbody(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
    Vector3f GetPosition() const override { return position; }
    Quaternionf GetRotation() const override { return rotation; }
    Vector3f GetVelocity() const override { return velocity; }
    Vector3f GetAngularVelocity() const override { return angularVelocity; }
    void SetPosition(const Vector3f& v) override { calls += "position;"; position = v; }
    void SetRotation(const Quaternionf& q) override { calls += "rotation;"; rotation = q; }
    void SetVelocity(const Vector3f& v) override { calls += "velocity;"; velocity = v; }
    void SetAngularVelocity(const Vector3f& v) override { calls += "angular;"; angularVelocity = v; }

    Vector3f position, velocity, angularVelocity;
    Quaternionf rotation = Quaternionf::identity();
    std::string calls;
};

struct FakeState
{
    bool enabled = false;
    float weight = 0.0F;
    // Held as a double but sent in 32 bits, so only values that a float represents exactly, such
    // as 1.25 or 3.0, come back equal.
    double time = 0.0;
};

class FakeAnimation : public Talmar::Component, public SyncedAnimation
{
    REGISTER_DERIVED_CLASS(FakeAnimation, Component)
public:
    FakeAnimation(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
    void BuildAnimationStates() override
    {
        ++builds;
        // States that a test has filled in survive a build. Only an empty list is sized to the
        // clip count, and the build is counted either way.
        if (states.empty())
            states.resize(clips);
    }
    // This is 0 until a build has run or a test has filled the states, so a layout that asked for
    // the count before building would handle no states on a fresh receiver.
    int GetStateCount() const override { return (int)states.size(); }
    bool GetStateEnabled(int i) const override { return states[i].enabled; }
    float GetStateWeight(int i) const override { return states[i].weight; }
    double GetStateTime(int i) const override { return states[i].time; }
    void SetStateEnabled(int i, bool e) override { calls += "enabled;"; states[i].enabled = e; }
    void SetStateWeight(int i, float w) override { calls += "weight;"; states[i].weight = w; }
    void SetStateTime(int i, double t) override { calls += "time;"; states[i].time = t; }

    int clips = 2;
    int builds = 0;
    std::vector<FakeState> states;
    std::string calls;
};

IMPLEMENT_CLASS(ChangeCounter)
IMPLEMENT_CLASS(FakeRigidbody)
IMPLEMENT_CLASS(FakeAnimation)

namespace
{
// The accessor that the dispatch test installs as the rigid-body seam. It returns null for an
// object of another class.
SyncedRigidbody* FakeRigidbodyAccess(Object& object)
{
    return dynamic_cast<FakeRigidbody*>(&object);
}
SyncedAnimation* FakeAnimationAccess(Object& object)
{
    return dynamic_cast<FakeAnimation*>(&object);
}

// Owns the game objects that Make creates. GoogleTest builds a new fixture for each test, so the
// list starts empty every time.
class StateLayoutTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The function-local static runs the engine start-up and the registrations once per
        // process, even if the suite is set up again in a repeated run.
        static bool initialized = [] {
            InitializeEngineNoGraphics();
            ChangeCounter::RegisterClass();
            FakeRigidbody::RegisterClass();
            FakeAnimation::RegisterClass();
            RegisterMessageHandler(CLASS_ChangeCounter, kTransformChanged, ChangeCounter::OnTransformChanged, ClassID_int);
            return true;
        }();
        (void)initialized;
    }
    void TearDown() override
    {
        for (Talmar::GameObject* go : m_Objects)
            DestroyObjectImmediate(go);
        // The accessors are installed through free functions and outlive the fixture. Left in
        // place, they would break the first half of the dispatch test on a repeated run, which
        // expects no layout for these classes.
        SetSyncedRigidbodyAccess(nullptr);
        SetSyncedAnimationAccess(nullptr);
    }
    // Creates a game object with a transform and adds the component by class ID. The result is
    // cast statically, so T must be the class registered under that ID in SetUpTestSuite. The
    // object is listed before the component is added, so TearDown destroys it in any case.
    template <class T> T& Make(const char* name)
    {
        Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
        m_Objects.push_back(&go);
        std::string error;
        return *static_cast<T*>(AddComponentToGameObject(go, T::GetClassIDStatic(), nullptr, &error));
    }

    std::vector<Talmar::GameObject*> m_Objects;
};

Transform& TransformOf(Talmar::Component& c)
{
    return *c.GetGameObjectPtr()->QueryComponent<Transform>();
}
} // namespace

TEST_F(StateLayoutTest, TransformDriftBelowTheToleranceAddsUpUntilItIsSent)
{
    Transform& sender = TransformOf(Make<ChangeCounter>("Sender"));
    // Keeps the values last sent, against which the next packet is compared. It has to outlive the
    // single sends, or each packet would count as an initial one.
    DeltaState state;
    BitStream stream;
    auto send = [&] {
        // Without the reset the stream would collect all packets, and the bit comparisons below
        // expect exactly one.
        stream.Reset();
        return state.Run(stream, false, [&sender](BitstreamPacker& p) { SerializeTransformState(p, sender); }).Differs();
    };
    ASSERT_TRUE(send()); // the initial packet: the scale (1, 1, 1) and rotation w differ from zero

    float x = 0.0F;
    int moves = 0;
    bool sent = false;
    while (!sent && moves < 10)
    {
        // Each step is half of the 0.00001 checked below. Two steps reach that value and a third
        // passes it. If an unsent value became the new baseline, every comparison would see only
        // 0.000005 and the loop would stop at 10 moves with nothing sent.
        x += 0.000005F;
        ++moves;
        sender.SetLocalPosition(Vector3f(x, 0.0F, 0.0F));
        sent = send();
        if (!sent)
        {
            // One 0 bit for each of the ten floats: three of position, four of rotation and three
            // of scale.
            EXPECT_EQ(BitsOf(stream), std::string(10, '0')) << moves;
        }
    }
    ASSERT_TRUE(sent);
    EXPECT_GE(moves, 2);
    EXPECT_GE(x, 0.00001F);
    // x goes out whole (bit 1 and 32 bits), everything else as one 0 bit each.
    BitStream expected;
    expected.Write1();
    expected.Write(x);
    // The nine zeros are y and z of the position, the four rotation values and the three scale
    // values.
    EXPECT_EQ(BitsOf(stream), BitsOf(expected) + std::string(9, '0'));
}

TEST_F(StateLayoutTest, AReadTransformIsSetAsOneChangeEvenWhenNothingChanged)
{
    Transform& sender = TransformOf(Make<ChangeCounter>("Sender"));
    ChangeCounter& counter = Make<ChangeCounter>("Receiver");
    Transform& receiver = TransformOf(counter);
    sender.SetLocalTRS(Vector3f(1, 2, 3), AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.5F), Vector3f(2, 2, 2));
    // Each end keeps its own state: one remembers what was sent, the other what was received. An
    // unchanged value travels as a single 0 bit, and the receiver fills it in from its own state.
    DeltaState out, in;
    BitStream stream;
    out.Run(stream, false, [&sender](BitstreamPacker& p) { SerializeTransformState(p, sender); });
    // Drops notifications raised before this point, so that the masks below come from the read
    // alone.
    counter.m_Masks.clear();
    in.Run(stream, true, [&receiver](BitstreamPacker& p) { SerializeTransformState(p, receiver); });
    EXPECT_EQ(receiver.GetLocalPosition(), sender.GetLocalPosition());
    EXPECT_EQ(receiver.GetLocalScale(), sender.GetLocalScale());
    // Compared with a margin because the rotation is normalised when it is read, which can change
    // its last digits.
    EXPECT_NEAR(receiver.GetLocalRotation().y, sender.GetLocalRotation().y, 1e-6F);
    // A single entry with all three flags shows that position, rotation and scale are set in one
    // step. Separate setters would have left several entries.
    EXPECT_EQ(counter.m_Masks, std::vector<int>({Transform::kPositionChanged | Transform::kRotationChanged | Transform::kScaleChanged}));

    // An unchanged packet is still applied once.
    stream.Reset();
    out.Run(stream, false, [&sender](BitstreamPacker& p) { SerializeTransformState(p, sender); });
    in.Run(stream, true, [&receiver](BitstreamPacker& p) { SerializeTransformState(p, receiver); });
    // The second packet carries ten 0 bits, and the transform is still set again from the
    // remembered values, which adds one more notification.
    EXPECT_EQ(counter.m_Masks.size(), 2u);
}

TEST_F(StateLayoutTest, AZeroRotationIsReadAsTheIdentity)
{
    Transform& receiver = TransformOf(Make<ChangeCounter>("Receiver"));
    // Starts away from the identity, so the result below can only come from the read.
    receiver.SetLocalRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 1.0F));
    BitStream stream;
    Vector3f position(4, 5, 6), scale(1, 1, 1);
    Quaternionf zero(0, 0, 0, 0);
    BitstreamPacker writer(stream, false);
    // Writes through the layout function, which takes loose values, so a rotation of all zeros can
    // be sent without a transform that holds one. Its length is 0, so plain normalisation would
    // divide by zero; the read gives the identity instead.
    SerializeTransformLayout(writer, position, zero, scale);
    BitstreamPacker reader(stream, true);
    SerializeTransformState(reader, receiver);
    EXPECT_EQ(receiver.GetLocalPosition(), position);
    const Quaternionf q = receiver.GetLocalRotation();
    EXPECT_EQ(q.x, 0.0F);
    EXPECT_EQ(q.w, 1.0F);
}

TEST_F(StateLayoutTest, ATransformBodyThatRunsShortLeavesTheTransformAlone)
{
    Transform& receiver = TransformOf(Make<ChangeCounter>("Receiver"));
    receiver.SetLocalTRS(Vector3f(7, 8, 9), AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.25F), Vector3f(3, 3, 3));
    const Quaternionf rotation = receiver.GetLocalRotation();
    // Only a position and half a rotation arrive.
    BitStream stream;
    // The body holds 5 of the 10 floats, 160 of 320 bits, so reading fails at the third rotation
    // value.
    BitstreamPacker writer(stream, false);
    Vector3f position(1, 2, 3);
    float x = 0.5F, y = 0.5F;
    writer.Serialize(position, 0.0F);
    writer.Serialize(x, 0.0F);
    writer.Serialize(y, 0.0F);
    BitstreamPacker reader(stream, true);
    SerializeTransformState(reader, receiver);
    EXPECT_FALSE(reader.HasNoErrors());
    // The position arrived complete but isn't applied either: the transform is set only after the
    // whole body has been read without error.
    EXPECT_EQ(receiver.GetLocalPosition(), Vector3f(7, 8, 9));
    EXPECT_EQ(receiver.GetLocalRotation().y, rotation.y);
    EXPECT_EQ(receiver.GetLocalScale(), Vector3f(3, 3, 3));
}

TEST_F(StateLayoutTest, RigidBodyStateIsSetInItsOrder)
{
    FakeRigidbody& from = Make<FakeRigidbody>("From");
    FakeRigidbody& to = Make<FakeRigidbody>("To");
    from.position = Vector3f(1, 2, 3);
    // A unit quaternion, since 0.36 + 0.64 = 1.
    from.rotation = Quaternionf(0, 0.6F, 0, 0.8F);
    from.velocity = Vector3f(4, 5, 6);
    from.angularVelocity = Vector3f(7, 8, 9);
    BitStream stream;
    BitstreamPacker writer(stream, false);
    SerializeRigidbodyLayout(writer, from);
    // Position 3, rotation 4, velocity 3 and angular velocity 3 make 13 floats. A packer without a
    // DeltaState sends each one whole, with no changed bit.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 13u * 32);
    EXPECT_EQ(from.calls, "");
    BitstreamPacker reader(stream, true);
    SerializeRigidbodyLayout(reader, to);
    EXPECT_EQ(to.calls, "position;rotation;velocity;angular;");
    EXPECT_EQ(to.position, from.position);
    EXPECT_EQ(to.rotation.y, 0.6F);
    EXPECT_EQ(to.velocity, from.velocity);
    EXPECT_EQ(to.angularVelocity, from.angularVelocity);
}

TEST_F(StateLayoutTest, AnimationStatesAreBuiltThenSentInStateOrder)
{
    FakeAnimation& from = Make<FakeAnimation>("From");
    FakeAnimation& to = Make<FakeAnimation>("To");
    from.states = {{true, 0.5F, 1.25}, {false, 1.0F, 3.0}};
    DeltaState out, in;
    BitStream stream;
    out.Run(stream, false, [&from](BitstreamPacker& p) { SerializeAnimationLayout(p, from); });
    // Per state: the enabled bit, then weight and time each as a changed bit and 32 bits.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 2u * (1 + 33 + 33));
    in.Run(stream, true, [&to](BitstreamPacker& p) { SerializeAnimationLayout(p, to); });
    // The receiver starts without states, so the build has to come before the loop over them; it
    // gives two states, which match the two sent.
    EXPECT_EQ(to.builds, 1);
    ASSERT_EQ(to.states.size(), 2u);
    EXPECT_TRUE(to.states[0].enabled);
    EXPECT_EQ(to.states[0].weight, 0.5F);
    EXPECT_EQ(to.states[0].time, 1.25);
    EXPECT_FALSE(to.states[1].enabled);
    EXPECT_EQ(to.states[1].time, 3.0);
    EXPECT_EQ(to.calls, "enabled;weight;time;enabled;weight;time;");

    // A change of time below the tolerance (0.01) costs one bit.
    from.states[0].time = 1.255;
    stream.Reset();
    EXPECT_FALSE(out.Run(stream, false, [&from](BitstreamPacker& p) { SerializeAnimationLayout(p, from); }).Differs());
    // The enabled flag is sent as it is in each packet, so the leading 1 is state 0 being enabled
    // and not a change. Its weight and time follow as 0 bits, as the time moved by only 0.005, and
    // state 1 adds three more zeros.
    EXPECT_EQ(BitsOf(stream), "100000");
}

TEST_F(StateLayoutTest, DispatchFollowsTheObservedClassAndTheInstalledSeams)
{
    FakeRigidbody& body = Make<FakeRigidbody>("Body");
    FakeAnimation& animation = Make<FakeAnimation>("Animation");
    Transform& transform = TransformOf(body);
    NetworkMessageInfo info;
    BitStream stream;
    BitstreamPacker packer(stream, false);

    // Without the physics and animation modules' access these classes have no layout.
    EXPECT_FALSE(SerializeObservedState(packer, body, info));
    EXPECT_FALSE(SerializeObservedState(packer, animation, info));
    EXPECT_FALSE(SerializeObservedState(packer, *body.GetGameObjectPtr(), info));
    // The refused calls wrote nothing, so the packer can still be used for the transform below.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u);

    EXPECT_TRUE(SerializeObservedState(packer, transform, info));
    // Ten floats of 32 bits, with no changed bits because this packer has no DeltaState behind it.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 10u * 32);

    SetSyncedRigidbodyAccess(&FakeRigidbodyAccess);
    SetSyncedAnimationAccess(&FakeAnimationAccess);
    stream.Reset();
    EXPECT_TRUE(SerializeObservedState(packer, body, info));
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 13u * 32);
    stream.Reset();
    EXPECT_TRUE(SerializeObservedState(packer, animation, info));
    // One build in total: the earlier call, made before the accessor was installed, returned
    // without touching the animation.
    EXPECT_EQ(animation.builds, 1);
    // Two states of 1 + 32 + 32 bits: the enabled flag, the weight and the time.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 2u * 65);
}
