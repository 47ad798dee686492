// Message delivery: MessageData (a parameter kind and one value), the message handler with its
// messages-by-classes table (native receivers per class, the per-class enable bits, and the per-class
// callbacks that hand messages to scripts), and the registration functions.
#pragma once

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Utilities/dynamic_bitset.h"

#include <cstdint>
#include <cstring>
#include <vector>

class Object;

// The argument of a message: the parameter class ID (0: none; an engine class ID for an object; a
// pseudo ID for a value) and one word.
struct MessageData
{
    int type = 0;
    intptr_t data = 0;

    MessageData() = default;
    static MessageData Int(int value)
    {
        MessageData d;
        d.type = ClassID_int;
        d.data = value;
        return d;
    }
    static MessageData Bool(bool value)
    {
        MessageData d;
        d.type = ClassID_bool;
        d.data = value ? 1 : 0;
        return d;
    }
    static MessageData Float(float value)
    {
        MessageData d;
        d.type = ClassID_float;
        std::memcpy(&d.data, &value, sizeof(float));
        return d;
    }
    static MessageData FromObject(Object* object, int classID)
    {
        MessageData d;
        d.type = classID;
        d.data = reinterpret_cast<intptr_t>(object);
        return d;
    }
    static MessageData Pointer(void* pointer, int type)
    {
        MessageData d;
        d.type = type;
        d.data = reinterpret_cast<intptr_t>(pointer);
        return d;
    }
    int GetInt() const { return static_cast<int>(data); }
    bool GetBool() const { return data != 0; }
    float GetFloat() const
    {
        float f;
        std::memcpy(&f, &data, sizeof(float));
        return f;
    }
    template <class T> T* GetPointer() const { return reinterpret_cast<T*>(data); }
    // The address of the raw value (for passing an int, bool or float by reference).
    void* GetDataAddress() { return &data; }
};

// A native receiver: (receiving component, message ID, message data).
typedef void (*MessagePtr)(void* receiver, int messageID, MessageData& data);
// The script delivery of a class: (object, message ID, message data).
typedef void (*ClassMessageCallback)(void* receiver, int messageID, MessageData& data);
// Whether a script object will take a message: (object, message ID).
typedef bool (*CanHandleMessageCallback)(void* receiver, int messageID);

class MessageHandler
{
public:
    // Registers a message that is not built in; gives it the next message ID. Answers the ID.
    int RegisterMessage(MessageIdentifier& message);
    int GetMessageCount() const { return static_cast<int>(m_Messages.size()); }
    // The record of a message ID (null when out of range).
    const MessageIdentifier* GetMessageIdentifier(int messageID) const;
    int MessageNameToIndex(const char* name) const;

    // A native receiver of the message for components of the class (and of classes derived from it
    // that register no receiver of their own).
    void RegisterMessageCallback(int classID, int messageID, MessagePtr handler, int parameterClassID);
    void RegisterClassMessageCallbacks(int classID, ClassMessageCallback deliver, CanHandleMessageCallback canHandle);
    // Switches one class's receiver bit for a message without unregistering the handler.
    void SetMessageEnabled(int classID, int messageID, bool enabled);

    // True when the class has a native receiver (enabled) or script delivery for the message.
    bool HasMessageCallback(int classID, int messageID);
    // True when the class has a native receiver, enabled or not, or script delivery for the
    // message: what HasMessageCallback may answer at any time until the tables are rebuilt.
    bool MayHaveMessageCallback(int classID, int messageID);
    // Counts the rebuilds of the tables (from 1 once built): an answer of MayHaveMessageCallback
    // holds while this stays the same.
    unsigned GetTableGeneration()
    {
        EnsureInitialized();
        return m_TableGeneration;
    }
    // True when an object of the class will take the message (for scripts: the script has the method).
    bool WillHandleMessage(void* receiver, int classID, int messageID);
    // Calls the native receiver, or the script delivery when the message goes to scripts.
    void HandleMessage(void* receiver, int classID, int messageID, MessageData& data);

    // Rebuilds the table for the registered classes (run after the classes are registered; later
    // registrations rebuild it on the next use).
    void Initialize();
    // The class registry changed: rebuild on the next use.
    void MarkDirty() { m_Dirty = true; }

private:
    struct Receiver
    {
        MessagePtr handler = nullptr;
        int parameterClassID = 0;
    };
    struct ClassCallbacks
    {
        ClassMessageCallback deliver = nullptr;
        CanHandleMessageCallback canHandle = nullptr;
    };
    struct Registration
    {
        int classID;
        int messageID;
        Receiver receiver;
    };
    void EnsureInitialized()
    {
        if (m_Dirty)
            Initialize();
    }
    const Receiver* FindReceiver(int classID, int messageID) const;
    const ClassCallbacks* FindClassCallbacks(int classID) const;

    std::vector<const MessageIdentifier*> m_Messages;
    std::vector<Registration> m_Registrations;                    // as registered
    std::vector<std::pair<int, ClassCallbacks>> m_ClassCallbacks; // as registered
    // Built by Initialize: per class ID, per message ID.
    std::vector<std::vector<Receiver>> m_Forwarding;
    std::vector<ClassCallbacks> m_ScriptForwarding;
    dynamic_bitset m_Enabled; // classID * message count + messageID
    int m_TableClassCount = 0;
    unsigned m_TableGeneration = 0;
    bool m_Dirty = true;

    friend MessageHandler& GetMessageHandler();
    MessageHandler();
};

// Asked for every component of every game object a message walks: kept inline.
inline bool MessageHandler::HasMessageCallback(int classID, int messageID)
{
    EnsureInitialized();
    if (classID < 0 || classID >= m_TableClassCount || static_cast<unsigned>(messageID) >= m_Messages.size())
        return false;
    if (m_Enabled.Test(static_cast<size_t>(classID) * m_Messages.size() + messageID))
        return true;
    return (m_Messages[messageID]->options & MessageIdentifier::kSendToScripts) != 0 &&
           m_ScriptForwarding[classID].deliver != nullptr;
}

inline bool MessageHandler::MayHaveMessageCallback(int classID, int messageID)
{
    // Besides what takes the message now, a native receiver switched off, which may be switched on.
    if (HasMessageCallback(classID, messageID))
        return true;
    return classID >= 0 && classID < m_TableClassCount && static_cast<unsigned>(messageID) < m_Messages.size() &&
           m_Forwarding[classID][messageID].handler != nullptr;
}

inline void MessageHandler::HandleMessage(void* receiver, int classID, int messageID, MessageData& data)
{
    EnsureInitialized();
    if (classID < 0 || classID >= m_TableClassCount || static_cast<unsigned>(messageID) >= m_Messages.size())
        return;
    size_t bit = static_cast<size_t>(classID) * m_Messages.size() + messageID;
    if (m_Enabled.Test(bit))
        m_Forwarding[classID][messageID].handler(receiver, messageID, data);
    const ClassCallbacks& script = m_ScriptForwarding[classID];
    if ((m_Messages[messageID]->options & MessageIdentifier::kSendToScripts) != 0 && script.deliver != nullptr)
        script.deliver(receiver, messageID, data);
}

MessageHandler& GetMessageHandler();

// Records a native receiver; the usual way classes register in their InitializeClass.
void RegisterMessageHandler(int classID, const MessageIdentifier& message, MessagePtr handler, int parameterClassID);
inline void AddMessageHandler(int classID, const MessageIdentifier& message, MessagePtr handler, int parameterClassID)
{
    RegisterMessageHandler(classID, message, handler, parameterClassID);
}
// Delivers the message to one object when its class receives it; nothing otherwise.
void SendMessageToObject(Object& object, const MessageIdentifier& message, MessageData& data);
// The per-class callbacks that deliver messages to scripts (MonoBehaviour registers them).
void RegisterClassMessageCallbacks(int classID, ClassMessageCallback deliver, CanHandleMessageCallback canHandle);
