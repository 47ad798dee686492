// Delayed calls: an ordered multimap by due time plus a sequence index, so that a pass survives calls
// that add, cancel or re-schedule other calls.
#include "Runtime/GameCode/DelayedCallManager.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformTime.h"

#include <vector>

// Runs functions on objects at a later time. CallDelayed stores each request in m_Calls, sorted by
// due time, and m_BySequence indexes it by a number that is not reused. Update and RunDueCallsOf
// first collect the numbers of the due calls and hand them to RunPass, which looks each one up
// again before running it. A callback can therefore cancel or add calls freely, where a held
// iterator could be left dangling. The two containers must change together, as they do in Insert,
// Erase and the repeat branch of RunPass.
IMPLEMENT_CLASS(DelayedCallManager)

namespace
{
DelayedCallManager::TimeSource gTimeSource = nullptr;
DelayedCallManager::FrameSource gFrameSource = nullptr;
} // namespace

void DelayedCallManager::SetTimeSource(TimeSource time, FrameSource frame)
{
    gTimeSource = time;
    gFrameSource = frame;
}

DelayedCallManager::DelayedCallManager(BaseAllocator* allocator, ObjectCreationMode mode)
    : GlobalGameManager(allocator, mode)
{
}

DelayedCallManager::~DelayedCallManager() { ClearAll(); }

double DelayedCallManager::GetTime() const { return gTimeSource != nullptr ? gTimeSource() : GetMonotonicTimeSeconds(); }
// The fallback count moves only in passes whose mask has kRunStartupFrame, so without a frame
// source kWaitForNextFrame calls depend on such passes.
int DelayedCallManager::GetFrame() const { return gFrameSource != nullptr ? gFrameSource() : m_StartupFrameCount; }

void DelayedCallManager::Insert(const Callback& callback)
{
    // Multimap iterators stay valid while other entries come and go, so the index can hold one
    // until its own entry is erased.
    Container::iterator it = m_Calls.emplace(callback.time, callback);
    m_BySequence[callback.sequence] = it;
}

void DelayedCallManager::Erase(Container::iterator it, bool runCleanup)
{
    // Copied because erasing destroys the entry. The clean-up runs last, when both containers
    // agree again and it may call back into the manager.
    Callback callback = it->second;
    m_BySequence.erase(callback.sequence);
    m_Calls.erase(it);
    if (runCleanup && callback.cleanup != nullptr && callback.userData != nullptr)
        callback.cleanup(callback.userData);
}

void DelayedCallManager::CallDelayed(DelayedCall* callback, int objectInstanceID, float time, void* userData,
                                     float repeatRate, CleanupUserData* cleanup, int mode)
{
    if (callback == nullptr)
        return;
    Callback c;
    // With the clock at 12.5, a delay of 2 is due at 14.5, while 0 gives -1, which sorts ahead of
    // non-negative due times. Entries with equal times run in the order they were queued.
    c.time = time == 0.0F ? -1.0 : GetTime() + time;
    c.repeatRate = repeatRate;
    c.frame = GetFrame();
    c.mode = mode;
    c.objectInstanceID = objectInstanceID;
    c.call = callback;
    c.cleanup = cleanup;
    c.userData = userData;
    c.sequence = m_NextSequence++;
    Insert(c);
}

void DelayedCallManager::Update(int modeMask)
{
    if (m_InUpdate)
        return;
    m_InUpdate = true;
    // Counted before GetFrame is read. By the built-in count, a kWaitForNextFrame call queued in
    // frame 4 is held back while 4 >= 4 and may run once this makes it 5.
    if (modeMask & kRunStartupFrame)
        ++m_StartupFrameCount;
    double now = GetTime();
    int frame = GetFrame();
    uint64_t passStart = m_NextSequence;

    // The due calls of this pass, in due-time order, by sequence (callbacks may remove any entry).
    std::vector<uint64_t> due;
    for (auto it = m_Calls.begin(); it != m_Calls.end() && it->first <= now; ++it)
    {
        const Callback& c = it->second;
        if (c.sequence >= passStart || (c.mode & modeMask) == 0)
            continue;
        if ((c.mode & kWaitForNextFrame) && c.frame >= frame)
            continue;
        due.push_back(c.sequence);
    }
    RunPass(due, now);
    m_InUpdate = false;
}

void DelayedCallManager::RunDueCallsOf(DelayedCall* callback)
{
    if (m_InUpdate)
        return;
    m_InUpdate = true;
    const double now = GetTime();
    std::vector<uint64_t> due;
    // A call marked kWaitForNextFrame is taken here even in the frame that queued it.
    for (auto it = m_Calls.begin(); it != m_Calls.end() && it->first <= now; ++it)
        if (it->second.call == callback)
            due.push_back(it->second.sequence);
    RunPass(due, now);
    m_InUpdate = false;
}

void DelayedCallManager::RunPass(const std::vector<uint64_t>& due, double now)
{
    for (uint64_t sequence : due)
    {
        auto found = m_BySequence.find(sequence);
        if (found == m_BySequence.end())
            continue; // cancelled by an earlier call of this pass
        Container::iterator it = found->second;
        Callback c = it->second;
        Object* object = Object::IDToPointer(c.objectInstanceID);
        if (object == nullptr)
        {
            Erase(it, true);
            continue;
        }
        if (c.repeatRate == 0.0F)
        {
            // Removed before the call, so a callback that cancels its own kind can't release the
            // user data it is still using.
            Erase(it, false);
            c.call(object, c.userData);
            if (c.cleanup != nullptr && c.userData != nullptr)
                c.cleanup(c.userData);
        }
        else
        {
            // Re-scheduled before the call, so the call may cancel itself; the new entry is not run
            // again by this pass.
            m_BySequence.erase(c.sequence);
            m_Calls.erase(it);
            Callback next = c;
            // Counted from this pass, not from the old due time: due at 10 and run at 10.25 with a
            // rate of 1, the call is next due at 11.25. Missed intervals are not made up.
            next.time = now + c.repeatRate;
            next.sequence = m_NextSequence++;
            Insert(next);
            c.call(object, c.userData);
        }
    }
}

void DelayedCallManager::CancelCallDelayed(int objectInstanceID, DelayedCall* callback, ShouldCancelCall* predicate, void* data)
{
    // Matches are gathered first because a clean-up may itself change m_Calls, and each is looked
    // up again in case an earlier clean-up removed it. The predicate runs inside the loop and must
    // not remove calls.
    std::vector<uint64_t> matches;
    for (const auto& entry : m_Calls)
    {
        const Callback& c = entry.second;
        if (c.objectInstanceID == objectInstanceID && c.call == callback && (predicate == nullptr || predicate(c.userData, data)))
            matches.push_back(c.sequence);
    }
    for (uint64_t sequence : matches)
    {
        auto found = m_BySequence.find(sequence);
        if (found != m_BySequence.end())
            Erase(found->second, true);
    }
}

bool DelayedCallManager::HasDelayedCall(int objectInstanceID, DelayedCall* callback, ShouldCancelCall* predicate,
                                        void* data) const
{
    for (const auto& entry : m_Calls)
    {
        const Callback& c = entry.second;
        if (c.objectInstanceID == objectInstanceID && c.call == callback && (predicate == nullptr || predicate(c.userData, data)))
            return true;
    }
    return false;
}

void DelayedCallManager::CancelCallsWithCallbacks(int objectInstanceID, DelayedCall* callbackA, DelayedCall* callbackB)
{
    std::vector<uint64_t> matches;
    for (const auto& entry : m_Calls)
    {
        const Callback& c = entry.second;
        if (c.objectInstanceID == objectInstanceID && (c.call == callbackA || c.call == callbackB))
            matches.push_back(c.sequence);
    }
    for (uint64_t sequence : matches)
    {
        auto found = m_BySequence.find(sequence);
        if (found != m_BySequence.end())
            Erase(found->second, true);
    }
}

void DelayedCallManager::CancelAllCallsOfObject(int objectInstanceID)
{
    std::vector<uint64_t> matches;
    for (const auto& entry : m_Calls)
        if (entry.second.objectInstanceID == objectInstanceID)
            matches.push_back(entry.second.sequence);
    for (uint64_t sequence : matches)
    {
        auto found = m_BySequence.find(sequence);
        if (found != m_BySequence.end())
            Erase(found->second, true);
    }
}

void DelayedCallManager::ClearAll()
{
    // Starts from the front each time, since a clean-up may remove other entries and leave a
    // running iterator invalid.
    while (!m_Calls.empty())
        Erase(m_Calls.begin(), true);
}

DelayedCallManager* GetDelayedCallManagerPtr()
{
    return static_cast<DelayedCallManager*>(GetManagerPtrFromContext(ManagerContext::kDelayedCallManager));
}

DelayedCallManager& GetDelayedCallManager()
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr)
    {
        // Normally made by the global-manager loader; made here when something schedules a call first.
        manager = CreateObjectFromCode<DelayedCallManager>();
        SetManagerInContext(ManagerContext::kDelayedCallManager, manager);
    }
    return *manager;
}
