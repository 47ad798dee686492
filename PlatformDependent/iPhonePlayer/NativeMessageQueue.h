// The plug-in message queue: native code on any thread names a game object, a method and a text;
// the player loop delivers the queued messages to the scripts once per frame.
#pragma once

#include "Runtime/Threads/Mutex.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// An owned C string; an empty text is held as a null buffer, which readers treat as "".
class NativeMessageString
{
public:
    NativeMessageString() = default;
    explicit NativeMessageString(const char* text);
    NativeMessageString(const NativeMessageString& other);
    NativeMessageString& operator=(const NativeMessageString& other);
    ~NativeMessageString() = default;

    int GetLength() const { return m_Length; }
    const char* GetBuffer() const { return m_Buffer.get(); } // may be null
    const char* c_str() const { return m_Buffer ? m_Buffer.get() : ""; }

private:
    void Assign(const char* text, int length);
    int m_Length = 0;
    std::unique_ptr<char[]> m_Buffer;
};

enum NativeMessageArgumentType
{
    kNativeArgumentNone = 1,
    kNativeArgumentInteger = 2,
    kNativeArgumentFloat = 3,
    kNativeArgumentString = 4,
    kNativeArgumentArray = 5,
};

struct NativeMessageArgument
{
    NativeMessageArgument() = default;
    explicit NativeMessageArgument(const char* text);

    int32_t type = kNativeArgumentNone;
    int32_t integer = 0;
    float floatValue = 0.0F;
    NativeMessageString string;
    // Type 5 elements, copied deeply with the argument.
    std::vector<NativeMessageArgument> elements;
};

struct NativeMessage
{
    NativeMessageString objectName;
    NativeMessageString methodName;
    NativeMessageArgument argument;
    // When set, delivery runs it on the main thread in the message's place (a plug-in's step that
    // must run there, such as resuming the player, in order with its answers).
    std::function<void()> mainThreadTask;
};

// How delivery reaches the scene and the scripts; the object model and the scripting host fill it.
struct NativeMessageDelivery
{
    // FindTransformFromRoots on the path, answering the found transform's game object or null.
    void* (*findGameObject)(const char* path) = nullptr;
    // SendMessageToScripts: false when no script of the object has the method.
    bool (*sendMessageToScripts)(void* gameObject, const char* methodName, void* managedArgument) = nullptr;
    // The managed side of NativeMessageArgumentToManaged.
    void* (*boxInt)(int32_t value) = nullptr;
    void* (*boxFloat)(float value) = nullptr;
    void* (*newString)(const char* utf8) = nullptr; // "" for an invalid text
    void* (*newObjectArray)(int count) = nullptr;
    void (*setArrayElement)(void* array, int index, void* value) = nullptr;
};
void SetNativeMessageDelivery(const NativeMessageDelivery& delivery);

class NativeMessageQueue
{
public:
    void AddMessages(int count, const NativeMessage* messages);
    // Any thread: the task runs on the main thread at the next delivery, after the messages queued
    // before it.
    void AddMainThreadTask(std::function<void()> task);
    void DeliverAll();
    size_t GetQueuedCount();

private:
    Mutex m_Mutex;
    std::vector<NativeMessage> m_Messages;
};

NativeMessageQueue& GetNativeMessageQueue();

// Null for nesting deeper than ten levels (the outermost argument counting as one) and for types
// other than 2 to 5.
void* NativeMessageArgumentToManaged(const NativeMessageArgument& argument);

// The entry point plug-ins link against; any argument may be null; any thread.
// For plug-in authors: the queue's lock is held while the frame's messages are delivered, so a
// script receiver must not wait for a plug-in thread that is itself sending (that send blocks until
// the delivery ends), and a receiver that always answers itself from the main thread keeps the
// delivery going for ever (a send made during delivery is delivered in the same pass).
extern "C" void SendMessageToGameObject(const char* objectName, const char* methodName, const char* text);
