// NotificationManager: observers per target object.
#include "Runtime/GameCode/NotificationManager.h"

#include <vector>

IMPLEMENT_CLASS(NotificationManager)

void NotificationManager::AddObserver(int targetInstanceID, const MessageIdentifier& message, NotificationCallback* callback,
                                      void* userData)
{
    // PostNotification calls callbacks without a null check, so a null one must never get into the
    // map.
    if (callback == nullptr || targetInstanceID == 0)
        return;
    // There is no check for duplicates: the same observer added twice is called twice for each
    // post.
    m_Observers.emplace(targetInstanceID, Observer{message.messageID, callback, userData});
}

void NotificationManager::RemoveAllObservers(const MessageIdentifier& message, void* userData)
{
    // The map is keyed by target, so finding a message means walking all of it. erase returns the
    // next entry, which keeps the iterator valid.
    for (auto it = m_Observers.begin(); it != m_Observers.end();)
    {
        if (it->second.messageID == message.messageID && it->second.userData == userData)
            it = m_Observers.erase(it);
        else
            ++it;
    }
}

void NotificationManager::PostNotification(Object& target, const MessageIdentifier& message)
{
    // Copied first: an observer may add or remove observers.
    std::vector<Observer> observers;
    auto range = m_Observers.equal_range(target.GetInstanceID());
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.messageID == message.messageID)
            observers.push_back(it->second);
    // Because the copy is walked, an observer removed by an earlier callback is still called this
    // time, and one added waits for the next post.
    for (const Observer& o : observers)
        o.callback(o.userData, &target);
}

void NotificationManager::RemoveTarget(int targetInstanceID) { m_Observers.erase(targetInstanceID); }

NotificationManager* GetNotificationManagerPtr()
{
    return static_cast<NotificationManager*>(GetManagerPtrFromContext(ManagerContext::kNotificationManager));
}

NotificationManager& GetNotificationManager()
{
    NotificationManager* manager = GetNotificationManagerPtr();
    if (manager == nullptr)
    {
        // Stored in the context slot so that later calls find this same manager.
        manager = CreateObjectFromCode<NotificationManager>();
        SetManagerInContext(ManagerContext::kNotificationManager, manager);
    }
    return *manager;
}
