// NotificationManager: observers of engine notifications about one target object (for instance an
// animation watching the components it animates for "OnDestroyedComponent").
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"

#include <map>

class NotificationManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(NotificationManager, GlobalGameManager)
public:
    // (observer's user data, the target object)
    typedef void NotificationCallback(void* userData, Object* target);

    NotificationManager(BaseAllocator* allocator, ObjectCreationMode mode) : GlobalGameManager(allocator, mode) {}

    void AddObserver(int targetInstanceID, const MessageIdentifier& message, NotificationCallback* callback, void* userData);
    // Removes every observer of the message that has the user data.
    void RemoveAllObservers(const MessageIdentifier& message, void* userData);
    // Calls the observers of the message registered on the target.
    void PostNotification(Object& target, const MessageIdentifier& message);
    // Forgets every observer registered on the target (it is going away).
    void RemoveTarget(int targetInstanceID);
    size_t GetObserverCount() const { return m_Observers.size(); }

private:
    struct Observer
    {
        int messageID;
        NotificationCallback* callback;
        void* userData;
    };
    std::multimap<int, Observer> m_Observers;
};

// The manager in context slot 12, made on first use when the loader made none.
NotificationManager& GetNotificationManager();
NotificationManager* GetNotificationManagerPtr();
