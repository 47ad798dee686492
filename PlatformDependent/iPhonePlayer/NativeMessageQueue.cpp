// The plug-in message queue and its per-frame delivery.
#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"

#include "Runtime/Utilities/LogAssert.h"

#include <cstring>

namespace
{
// The callbacks start out null, and each one is tested before use. Until findGameObject is set, a
// message to an object ends as "not found" on the console; main-thread tasks run regardless.
NativeMessageDelivery gDelivery;
int gConversionDepth = 0;

// Counts one nesting level for as long as it lives, so every path gives it back.
struct ConversionDepthScope
{
    ConversionDepthScope() { ++gConversionDepth; }
    ~ConversionDepthScope() { --gConversionDepth; }
};
} // namespace

NativeMessageString::NativeMessageString(const char* text)
{
    if (text)
        Assign(text, static_cast<int>(std::strlen(text)));
}

// The unique_ptr can't be copied, so the text is duplicated. A source of length 0 leaves the copy
// with a null buffer.
NativeMessageString::NativeMessageString(const NativeMessageString& other)
{
    if (other.m_Length != 0)
        Assign(other.m_Buffer.get(), other.m_Length);
}

NativeMessageString& NativeMessageString::operator=(const NativeMessageString& other)
{
    // Without this test, assigning a string to itself would free the text before copying it.
    if (this != &other)
    {
        m_Buffer.reset();
        m_Length = 0;
        if (other.m_Length != 0)
            Assign(other.m_Buffer.get(), other.m_Length);
    }
    return *this;
}

void NativeMessageString::Assign(const char* text, int length)
{
    m_Length = length;
    // One byte more than the length holds the terminator: "abc" takes 4 bytes.
    m_Buffer = std::make_unique<char[]>(length + 1);
    std::memcpy(m_Buffer.get(), text, length);
    m_Buffer[length] = '\0';
}

NativeMessageArgument::NativeMessageArgument(const char* text)
    : type(kNativeArgumentString), integer(-1), floatValue(-1.0F), string(text)
{
}

void SetNativeMessageDelivery(const NativeMessageDelivery& delivery)
{
    gDelivery = delivery;
}

NativeMessageQueue& GetNativeMessageQueue()
{
    static NativeMessageQueue queue;
    return queue;
}

void NativeMessageQueue::AddMessages(int count, const NativeMessage* messages)
{
    // One lock for the whole batch keeps its messages next to each other, with no other thread's
    // message in between.
    Mutex::AutoLock lock(m_Mutex);
    for (int i = 0; i < count; ++i)
        m_Messages.push_back(messages[i]);
}

void NativeMessageQueue::AddMainThreadTask(std::function<void()> task)
{
    NativeMessage message;
    // The names stay empty; DeliverAll tests the task first and doesn't look at them.
    message.mainThreadTask = std::move(task);
    Mutex::AutoLock lock(m_Mutex);
    m_Messages.push_back(std::move(message));
}

size_t NativeMessageQueue::GetQueuedCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Messages.size();
}

// Delivers in queue order and empties the list only at the end. With two messages queued, a send
// from the first receiver raises the size to 3, and the round with i = 2 delivers it.
void NativeMessageQueue::DeliverAll()
{
    Mutex::AutoLock lock(m_Mutex);
    // The count is read again each round: a receiver may send (re-entering the lock), and its
    // message is delivered in this same pass. No reference into the list is held across a receiver.
    for (size_t i = 0; i < m_Messages.size(); ++i)
    {
        if (m_Messages[i].mainThreadTask)
        {
            // Copied because the task may queue something itself; the vector may then move its
            // elements, including the function being run.
            const std::function<void()> task = m_Messages[i].mainThreadTask;
            task();
            continue;
        }
        const NativeMessageString objectName = m_Messages[i].objectName;
        const NativeMessageString methodName = m_Messages[i].methodName;
        const NativeMessageArgument argument = m_Messages[i].argument;
        void* gameObject = gDelivery.findGameObject ? gDelivery.findGameObject(objectName.c_str()) : nullptr;
        if (!gameObject)
        {
            PrintConsole("SendMessage: object %s not found!\n", objectName.c_str());
            continue;
        }
        // Converted only once the object is found, so no managed value is made for a message that
        // is dropped.
        void* managed = NativeMessageArgumentToManaged(argument);
        const bool received =
            gDelivery.sendMessageToScripts && gDelivery.sendMessageToScripts(gameObject, methodName.c_str(), managed);
        if (!received)
            PrintConsole("SendMessage: object %s does not have receiver for function %s!\n", objectName.c_str(),
                         methodName.c_str());
    }
    m_Messages.clear();
}

void* NativeMessageArgumentToManaged(const NativeMessageArgument& argument)
{
    ConversionDepthScope depth;
    // The level is counted before the test: the outermost argument sees 1, and ten nested levels
    // convert. An array on the tenth level still gets its elements' slots, but each element sees
    // 11 and becomes null.
    if (gConversionDepth > 10)
        return nullptr;
    switch (argument.type)
    {
    case kNativeArgumentInteger:
        return gDelivery.boxInt ? gDelivery.boxInt(argument.integer) : nullptr;
    case kNativeArgumentFloat:
        return gDelivery.boxFloat ? gDelivery.boxFloat(argument.floatValue) : nullptr;
    case kNativeArgumentString:
        return gDelivery.newString ? gDelivery.newString(argument.string.c_str()) : nullptr;
    case kNativeArgumentArray:
    {
        if (!gDelivery.newObjectArray)
            return nullptr;
        const int count = static_cast<int>(argument.elements.size());
        void* array = gDelivery.newObjectArray(count);
        // A failed array allocation skips the loop and gives null. An element that can't be
        // converted is still stored, as null, so the indexes stay aligned.
        for (int i = 0; i < count && array; ++i)
        {
            void* element = NativeMessageArgumentToManaged(argument.elements[i]);
            if (gDelivery.setArrayElement)
                gDelivery.setArrayElement(array, i, element);
        }
        return array;
    }
    default:
        return nullptr;
    }
}

extern "C" void SendMessageToGameObject(const char* objectName, const char* methodName, const char* text)
{
    // Null names become "", and a null text still makes a string argument, so the receiver gets an
    // empty string. All texts are copied before the call returns, so the caller may free its
    // buffers afterwards.
    NativeMessage message;
    message.objectName = NativeMessageString(objectName);
    message.methodName = NativeMessageString(methodName);
    message.argument = NativeMessageArgument(text);
    GetNativeMessageQueue().AddMessages(1, &message);
}
