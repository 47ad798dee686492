// The built-in message list and the message handler's messages-by-classes table.
#include "Runtime/BaseClasses/MessageHandler.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
// Turns the built-in message list into numbered constants and builds the tables that say which
// class receives which message. Registrations of messages, native receivers and script callbacks
// only go into flat lists and set m_Dirty. The next lookup then runs Initialize, which resolves
// inheritance once for each class ID, so that delivery is plain indexing. SendMessageToObject
// takes an object's class ID through these tables to its receivers. The enum here numbers the
// built-in messages from 0 in list order, and those numbers become their message IDs.
enum BuiltinMessageIndex
{
#define TALMAR_MESSAGE_INDEX_(id, name, options, parameterClass, scriptParameter) id##_Index,
    TALMAR_BUILTIN_MESSAGES(TALMAR_MESSAGE_INDEX_)
#undef TALMAR_MESSAGE_INDEX_
        kBuiltinMessageCount
};
} // namespace

// The constexpr constructor gets only constants, so IDs are in place before any dynamic
// initializer runs; an initializer in another file can already use them to register.
#define TALMAR_DEFINE_MESSAGE_(id, name, options, parameterClass, scriptParameter)                     \
    const MessageIdentifier id(name, options, parameterClass, scriptParameter, id##_Index);
TALMAR_BUILTIN_MESSAGES(TALMAR_DEFINE_MESSAGE_)
#undef TALMAR_DEFINE_MESSAGE_

const MessageIdentifier* const* GetBuiltinMessages()
{
    // Expands the same list as the enum, so list[i]->messageID == i holds without a check.
    static const MessageIdentifier* const list[] = {
#define TALMAR_MESSAGE_POINTER_(id, name, options, parameterClass, scriptParameter) &id,
        TALMAR_BUILTIN_MESSAGES(TALMAR_MESSAGE_POINTER_)
#undef TALMAR_MESSAGE_POINTER_
    };
    return list;
}

int GetBuiltinMessageCount() { return kBuiltinMessageCount; }

// ---------------------------------------------------------------------------------------------
MessageHandler::MessageHandler()
{
    // Fills the first slots so that a message's position equals its ID; RegisterMessage continues
    // from there.
    const MessageIdentifier* const* builtins = GetBuiltinMessages();
    for (int i = 0; i < kBuiltinMessageCount; ++i)
        m_Messages.push_back(builtins[i]);
}

MessageHandler& GetMessageHandler()
{
    // Built on the first call, so registrations made during static initialization find a complete
    // handler whatever the file order.
    static MessageHandler handler;
    return handler;
}

// Identity is the address, not the name: registering the same object again returns its old ID. The
// pointer is stored, so the message must outlive the handler. With 38 built-in messages, the first
// new one gets ID 38. The tables are sized by message count, hence the dirty mark.
int MessageHandler::RegisterMessage(MessageIdentifier& message)
{
    for (size_t i = 0; i < m_Messages.size(); ++i)
        if (m_Messages[i] == &message)
            return static_cast<int>(i);
    message.messageID = static_cast<int>(m_Messages.size());
    m_Messages.push_back(&message);
    m_Dirty = true;
    return message.messageID;
}

const MessageIdentifier* MessageHandler::GetMessageIdentifier(int messageID) const
{
    // The cast turns -1 into the largest unsigned value, so one comparison rejects negative and
    // too large IDs.
    if (static_cast<unsigned>(messageID) >= m_Messages.size())
        return nullptr;
    return m_Messages[messageID];
}

int MessageHandler::MessageNameToIndex(const char* name) const
{
    if (name == nullptr)
        return -1;
    // Names are not required to be unique; the lowest ID wins, so a built-in message hides a later
    // one of the same name.
    for (size_t i = 0; i < m_Messages.size(); ++i)
        if (std::strcmp(m_Messages[i]->messageName, name) == 0)
            return static_cast<int>(i);
    return -1;
}

void MessageHandler::RegisterMessageCallback(int classID, int messageID, MessagePtr handler, int parameterClassID)
{
    // The message must already have its ID: an unregistered one still carries -1 and ends here.
    // The class need not be registered yet, since Initialize widens the table to fit.
    if (classID < 0 || static_cast<unsigned>(messageID) >= m_Messages.size())
    {
        ErrorString(FormatString("Cannot register a receiver of message %d for class %d", messageID, classID));
        return;
    }
    // One entry per class and message pair: a repeat replaces the receiver, so FindReceiver can
    // stop at its first match.
    for (Registration& r : m_Registrations)
    {
        if (r.classID == classID && r.messageID == messageID)
        {
            r.receiver.handler = handler;
            r.receiver.parameterClassID = parameterClassID;
            m_Dirty = true;
            return;
        }
    }
    m_Registrations.push_back({classID, messageID, {handler, parameterClassID}});
    m_Dirty = true;
}

void MessageHandler::RegisterClassMessageCallbacks(int classID, ClassMessageCallback deliver, CanHandleMessageCallback canHandle)
{
    for (auto& entry : m_ClassCallbacks)
    {
        if (entry.first == classID)
        {
            entry.second = {deliver, canHandle};
            m_Dirty = true;
            return;
        }
    }
    m_ClassCallbacks.push_back({classID, {deliver, canHandle}});
    m_Dirty = true;
}

// Affects this exact class only, because derived classes have bits of their own, and leaves script
// delivery alone. The table generation stays the same, since MayHaveMessageCallback already counts
// receivers that are switched off.
void MessageHandler::SetMessageEnabled(int classID, int messageID, bool enabled)
{
    // Must come before the range test: until the first build m_TableClassCount is 0 and every
    // class would be refused.
    EnsureInitialized();
    if (classID < 0 || classID >= m_TableClassCount || static_cast<unsigned>(messageID) >= m_Messages.size())
        return;
    // One row of bits per class: with 38 messages, class 4 and message 2 use bit 4 * 38 + 2 = 154.
    m_Enabled.Assign(static_cast<size_t>(classID) * m_Messages.size() + messageID, enabled);
}

const MessageHandler::Receiver* MessageHandler::FindReceiver(int classID, int messageID) const
{
    for (const Registration& r : m_Registrations)
        if (r.classID == classID && r.messageID == messageID)
            return &r.receiver;
    return nullptr;
}

const MessageHandler::ClassCallbacks* MessageHandler::FindClassCallbacks(int classID) const
{
    for (const auto& entry : m_ClassCallbacks)
        if (entry.first == classID)
            return &entry.second;
    return nullptr;
}

void MessageHandler::Initialize()
{
    // Keep the enable bits that were switched off across a rebuild.
    std::vector<std::pair<int, int>> disabled;
    size_t oldCount = m_Messages.size();
    for (int c = 0; c < m_TableClassCount; ++c)
        for (size_t m = 0; m < m_Forwarding[c].size(); ++m)
            if (m_Forwarding[c][m].handler != nullptr && !m_Enabled.Test(c * oldCount + m))
                disabled.emplace_back(c, static_cast<int>(m));

    int classCount = std::max(Object::ms_MaxClassID, 0);
    // A registration may name a class ID beyond ms_MaxClassID; the + 1 makes that ID itself a
    // valid index.
    for (const Registration& r : m_Registrations)
        classCount = std::max(classCount, r.classID + 1);
    for (const auto& entry : m_ClassCallbacks)
        classCount = std::max(classCount, entry.first + 1);

    size_t messageCount = m_Messages.size();
    m_Forwarding.assign(classCount, std::vector<Receiver>(messageCount));
    m_ScriptForwarding.assign(classCount, ClassCallbacks());
    m_Enabled.Init(static_cast<size_t>(classCount) * messageCount);
    for (int c = 0; c < classCount; ++c)
    {
        // The nearest class up the chain that registered decides.
        for (size_t m = 0; m < messageCount; ++m)
        {
            // Each message is resolved on its own, so a class that overrides one receiver still
            // inherits the others. The lookup precedes the stop test, so Object's own receivers
            // count, and so do those of a class without RTTI.
            for (int k = c; k >= 0;)
            {
                if (const Receiver* receiver = FindReceiver(k, static_cast<int>(m)))
                {
                    m_Forwarding[c][m] = *receiver;
                    m_Enabled.Set(static_cast<size_t>(c) * messageCount + m);
                    break;
                }
                if (k == CLASS_Object || Object::FindRTTI(k) == nullptr)
                    break;
                k = Object::GetSuperClassID(k);
            }
        }
        // Script callbacks are inherited as a pair. The nearest entry ends the search even if its
        // deliver is null, which shuts off script delivery for that class and those below it.
        for (int k = c; k >= 0;)
        {
            if (const ClassCallbacks* callbacks = FindClassCallbacks(k))
            {
                m_ScriptForwarding[c] = *callbacks;
                break;
            }
            if (k == CLASS_Object || Object::FindRTTI(k) == nullptr)
                break;
            k = Object::GetSuperClassID(k);
        }
    }
    m_TableClassCount = classCount;
    // Tells holders of a cached MayHaveMessageCallback answer to ask again.
    ++m_TableGeneration;
    m_Dirty = false;
    for (const auto& d : disabled)
        if (d.first < classCount && static_cast<size_t>(d.second) < messageCount)
            m_Enabled.Reset(static_cast<size_t>(d.first) * messageCount + d.second);
}

bool MessageHandler::WillHandleMessage(void* receiver, int classID, int messageID)
{
    EnsureInitialized();
    if (classID < 0 || classID >= m_TableClassCount || static_cast<unsigned>(messageID) >= m_Messages.size())
        return false;
    // An enabled native receiver settles it; the script is not asked.
    if (m_Enabled.Test(static_cast<size_t>(classID) * m_Messages.size() + messageID))
        return true;
    const ClassCallbacks& script = m_ScriptForwarding[classID];
    if ((m_Messages[messageID]->options & MessageIdentifier::kSendToScripts) == 0 || script.deliver == nullptr)
        return false;
    // Without a canHandle callback the class is taken to accept every script message.
    return script.canHandle == nullptr || script.canHandle(receiver, messageID);
}

void RegisterMessageHandler(int classID, const MessageIdentifier& message, MessagePtr handler, int parameterClassID)
{
    GetMessageHandler().RegisterMessageCallback(classID, message.messageID, handler, parameterClassID);
}

void RegisterClassMessageCallbacks(int classID, ClassMessageCallback deliver, CanHandleMessageCallback canHandle)
{
    GetMessageHandler().RegisterClassMessageCallbacks(classID, deliver, canHandle);
}

// Asks by class only, so canHandle is not consulted before script delivery. A native receiver and
// the script delivery can both run, in that order, on the same MessageData, so the second sees
// changes made by the first.
void SendMessageToObject(Object& object, const MessageIdentifier& message, MessageData& data)
{
    MessageHandler& handler = GetMessageHandler();
    int classID = object.GetClassID();
    if (handler.HasMessageCallback(classID, message.messageID))
        handler.HandleMessage(&object, classID, message.messageID, data);
}
