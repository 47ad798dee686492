// The plug-in message queue: order across threads, same-pass delivery of sends made by receivers,
// the console lines for missing objects and receivers, and the argument converter's nesting limit.
#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Fake scene: game objects are names; fake managed values are strings owned by the test.
std::vector<std::string> gReceived;
// Holds the fake managed values. The converters hand out pointers to its elements, so it must not
// reallocate while a test still uses one.
std::vector<std::string> gValues;
const char* kPlayer = "Player";

// Builds a std::string from the path at once, so it relies on the queue passing real text even
// when the sender gave a null object name. The returned pointer is only a non-null token, since
// SendToScripts ignores its first argument.
void* FindGameObject(const char* path)
{
    const std::string name = path;
    if (name == "Player" || name == "/Player")
        return const_cast<char*>(kPlayer);
    return nullptr;
}

// Answering false is what makes the queue print its "does not have receiver" line. The check comes
// before the recording, so a refused message leaves no entry in gReceived.
bool SendToScripts(void*, const char* method, void* managed)
{
    const std::string name = method;
    if (name == "Missing")
        return false;
    gReceived.push_back(name + "(" + (managed ? *static_cast<std::string*>(managed) : std::string("null")) + ")");
    // Sends while DeliverAll is still running, so the queue grows in the middle of its own pass.
    if (name == "Echo")
        SendMessageToGameObject("Player", "Answer", "from receiver");
    return true;
}

void* NewString(const char* text)
{
    // The quotes tell a converted string from a boxed number or a null: 'x' against 3 or null.
    gValues.push_back(std::string("'") + text + "'");
    return &gValues.back();
}

class NativeMessageQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gReceived.clear();
        gValues.clear();
        gValues.reserve(1000); // pointers into it stay valid
        NativeMessageDelivery delivery;
        delivery.findGameObject = &FindGameObject;
        delivery.sendMessageToScripts = &SendToScripts;
        delivery.newString = &NewString;
        delivery.boxInt = [](int32_t v) -> void* {
            gValues.push_back(std::to_string(v));
            return &gValues.back();
        };
        delivery.newObjectArray = [](int count) -> void* {
            gValues.push_back("array" + std::to_string(count));
            return &gValues.back();
        };
        // Array contents are not recorded here. The nesting test installs its own version to look
        // at the elements.
        delivery.setArrayElement = [](void*, int, void*) {};
        SetNativeMessageDelivery(delivery);
        GetNativeMessageQueue().DeliverAll(); // drop leftovers
        // The leftovers were delivered through the fakes installed just above and may have been
        // recorded, hence the second clear.
        gReceived.clear();
    }
};

// Runs one full delivery and returns what it printed to standard output; an empty result means
// that every object and receiver was found.
std::string DeliverCapturingOutput()
{
    ::testing::internal::CaptureStdout();
    GetNativeMessageQueue().DeliverAll();
    return ::testing::internal::GetCapturedStdout();
}
} // namespace

TEST_F(NativeMessageQueueTest, MessagesFromAnotherThreadArriveInOrderInTheNextDelivery)
{
    std::thread sender([] {
        SendMessageToGameObject("Player", "First", "1");
        SendMessageToGameObject("Player", "Second", "2");
    });
    // Joining first makes sure both sends are complete and lets this thread read gReceived without
    // a lock.
    sender.join();
    EXPECT_TRUE(gReceived.empty()) << "nothing runs at send time";
    EXPECT_EQ(GetNativeMessageQueue().GetQueuedCount(), 2u);
    EXPECT_EQ(DeliverCapturingOutput(), "");
    EXPECT_THAT(gReceived, ElementsAre("First('1')", "Second('2')"));
    EXPECT_EQ(GetNativeMessageQueue().GetQueuedCount(), 0u);
}

TEST_F(NativeMessageQueueTest, AMainThreadTaskRunsInItsPlaceAmongTheMessages)
{
    std::thread sender([] {
        SendMessageToGameObject("Player", "First", "1");
        // The task writes to gReceived without a lock, which works because it runs inside
        // DeliverAll on the test's own thread and not on the sender.
        GetNativeMessageQueue().AddMainThreadTask([] { gReceived.push_back("task on the main thread"); });
        SendMessageToGameObject("Player", "Second", "2");
    });
    sender.join();
    EXPECT_TRUE(gReceived.empty()) << "the task waits for the delivery";
    EXPECT_EQ(DeliverCapturingOutput(), "");
    EXPECT_THAT(gReceived, ElementsAre("First('1')", "task on the main thread", "Second('2')"));
}

TEST_F(NativeMessageQueueTest, MissingObjectsAndReceiversPrintTheirLinesAndTheRestIsDelivered)
{
    SendMessageToGameObject(nullptr, "Any", "x");
    SendMessageToGameObject("Ghost", "Any", "x");
    SendMessageToGameObject("Player", "Missing", "x");
    SendMessageToGameObject("/Player", "Hit", nullptr);
    // The first line has two spaces after "object" because the null name prints as empty text. The
    // three failures do not stop the fourth message, which is delivered after them.
    EXPECT_EQ(DeliverCapturingOutput(), "SendMessage: object  not found!\n"
                                        "SendMessage: object Ghost not found!\n"
                                        "SendMessage: object Player does not have receiver for function Missing!\n");
    EXPECT_THAT(gReceived, ElementsAre("Hit('')")) << "a null text arrives as the empty string";
}

TEST_F(NativeMessageQueueTest, ASendFromInsideAReceiverIsDeliveredInTheSamePass)
{
    SendMessageToGameObject("Player", "Echo", "ping");
    DeliverCapturingOutput();
    EXPECT_THAT(gReceived, ElementsAre("Echo('ping')", "Answer('from receiver')"));
    // Zero shows that the pass went on until the queue was empty, instead of stopping at the
    // messages present when it began.
    EXPECT_EQ(GetNativeMessageQueue().GetQueuedCount(), 0u);
}

TEST(NativeMessageArgument, StringsCopyAndEmptyTextsHoldNoBuffer)
{
    NativeMessageArgument fromText("abc");
    EXPECT_EQ(fromText.type, kNativeArgumentString);
    // The number fields that a text argument does not use hold -1.
    EXPECT_EQ(fromText.integer, -1);
    EXPECT_FLOAT_EQ(fromText.floatValue, -1.0F);
    NativeMessageArgument copy = fromText;
    EXPECT_STREQ(copy.string.c_str(), "abc");
    // A copy has a buffer of its own, so either argument can be destroyed without affecting the
    // other.
    EXPECT_NE(copy.string.GetBuffer(), fromText.string.GetBuffer());
    const NativeMessageString empty("");
    const NativeMessageString emptyCopy(empty);
    // Empty text has a null buffer while c_str() still gives a valid empty string, so readers
    // should go through c_str().
    EXPECT_EQ(emptyCopy.GetBuffer(), nullptr);
    EXPECT_STREQ(emptyCopy.c_str(), "");
    EXPECT_EQ(NativeMessageString(nullptr).GetLength(), 0);
    const NativeMessageArgument none;
    EXPECT_EQ(none.type, kNativeArgumentNone);
}

TEST_F(NativeMessageQueueTest, ArraysDeeperThanTenLevelsEndInNullAndLaterConversionsStillWork)
{
    // Depth 11: ten nested arrays around an integer.
    NativeMessageArgument nested;
    nested.type = kNativeArgumentInteger;
    nested.integer = 7;
    // Each pass copies the value built so far into a new one-element array. After ten passes the
    // integer sits below ten arrays, at level 11.
    for (int level = 0; level < 10; ++level)
    {
        NativeMessageArgument array;
        array.type = kNativeArgumentArray;
        array.elements.push_back(nested);
        nested = array;
    }
    // Static because a lambda without captures can reach it only that way; cleared because it
    // outlives one run of the test.
    static std::vector<void*> leafValues;
    leafValues.clear();
    NativeMessageDelivery delivery;
    delivery.boxInt = [](int32_t v) -> void* {
        gValues.push_back(std::to_string(v));
        return &gValues.back();
    };
    // Any non-null pointer will do as the array, since setArrayElement below ignores it.
    delivery.newObjectArray = [](int) -> void* { return &gValues; };
    delivery.setArrayElement = [](void*, int, void* value) { leafValues.push_back(value); };
    SetNativeMessageDelivery(delivery);
    EXPECT_NE(NativeMessageArgumentToManaged(nested), nullptr);
    // One call per array makes ten. An inner array must be finished before it can be set into the
    // outer one, so the first recorded value belongs to the innermost array and is the integer's.
    ASSERT_EQ(leafValues.size(), 10u);
    EXPECT_EQ(leafValues.front(), nullptr) << "the integer at depth 11 becomes null";

    // The depth counter comes back down on the early-null path too: after many deep conversions a
    // plain value still converts.
    for (int i = 0; i < 20; ++i)
        NativeMessageArgumentToManaged(nested);
    NativeMessageArgument plain;
    plain.type = kNativeArgumentInteger;
    plain.integer = 3;
    void* converted = NativeMessageArgumentToManaged(plain);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(*static_cast<std::string*>(converted), "3");
    NativeMessageArgument unknown;
    unknown.type = 42;
    // A type the converter does not know gives null, just as the nesting limit does.
    EXPECT_EQ(NativeMessageArgumentToManaged(unknown), nullptr);
}
