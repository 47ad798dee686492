// DelayedCallManager: calls scheduled on an object for a later time (Invoke, coroutines, delayed
// destruction), run by the player loop's passes in due-time order.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class DelayedCallManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(DelayedCallManager, GlobalGameManager)
public:
    typedef void DelayedCall(Object* object, void* userData);
    typedef void CleanupUserData(void* userData);
    typedef bool ShouldCancelCall(void* callUserData, void* cancelUserData);

    // Kind bits of a call, matched against the mask of each pass.
    enum
    {
        kRunFixedFrameRate = 1,   // after each fixed step
        kRunDynamicFrameRate = 2, // after Update and after LateUpdate
        kRunStartupFrame = 4,     // before the fixed steps
        kWaitForNextFrame = 8,    // not before the next frame
        kAfterLoadingCompleted = 16,
        kEndOfFrame = 32,         // at the end of the frame
    };

    DelayedCallManager(BaseAllocator* allocator, ObjectCreationMode mode);
    ~DelayedCallManager() override;

    // Queues callback(object, userData) due at now + time (a time of exactly 0 is stored as -1: due at
    // once). A repeat rate other than 0 re-schedules it after each call; the clean-up releases the user
    // data when the entry goes away. A call added during a pass is not run by that pass.
    void CallDelayed(DelayedCall* callback, int objectInstanceID, float time, void* userData, float repeatRate,
                     CleanupUserData* cleanup, int mode);
    // Runs, in due-time order, every due call whose kind bits meet the mask.
    void Update(int modeMask);
    // Runs, in due-time order, the due calls with that callback alone, whatever their kind (the
    // pending Awake calls of a level that another load is about to replace, say).
    void RunDueCallsOf(DelayedCall* callback);
    using GlobalGameManager::Update; // the per-frame hook stays callable beside the masked passes
    // Removes the object's calls with that callback for which predicate(call data, data) is true (all
    // without predicate), running each clean-up.
    void CancelCallDelayed(int objectInstanceID, DelayedCall* callback, ShouldCancelCall* predicate, void* data);
    bool HasDelayedCall(int objectInstanceID, DelayedCall* callback, ShouldCancelCall* predicate, void* data) const;
    void CancelCallsWithCallbacks(int objectInstanceID, DelayedCall* callbackA, DelayedCall* callbackB);
    void CancelAllCallsOfObject(int objectInstanceID);
    // Removes every call, running the clean-ups.
    void ClearAll();
    size_t GetCallCount() const { return m_Calls.size(); }

    // The clock and frame count the manager reads; by default the engine clock and a count of the
    // start-of-frame passes. The player's start-up installs the time manager's active time line, so
    // delays run on game time.
    typedef double (*TimeSource)();
    typedef int (*FrameSource)();
    static void SetTimeSource(TimeSource time, FrameSource frame);

private:
    struct Callback
    {
        double time;
        float repeatRate;
        int frame;
        int mode;
        int objectInstanceID;
        DelayedCall* call;
        CleanupUserData* cleanup;
        void* userData;
        uint64_t sequence;
    };
    typedef std::multimap<double, Callback> Container;

    void Insert(const Callback& callback);
    void Erase(Container::iterator it, bool runCleanup);
    double GetTime() const;
    int GetFrame() const;
    // Runs the calls of a pass, given by sequence in due-time order; calls re-scheduled or added by
    // it wait for a later pass.
    void RunPass(const std::vector<uint64_t>& due, double now);

    Container m_Calls;
    std::unordered_map<uint64_t, Container::iterator> m_BySequence;
    uint64_t m_NextSequence = 1;
    int m_StartupFrameCount = 0;
    bool m_InUpdate = false;
};

// The manager in context slot 9 (null when none exists yet).
DelayedCallManager* GetDelayedCallManagerPtr();
DelayedCallManager& GetDelayedCallManager();
