// PreloadManager: the operation queue, the loading thread, and the level and unload operations.
#include "Runtime/Misc/PreloadManager.h"

#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Misc/PlayerLevel.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <memory>

namespace
{
// Runs loading work in two halves, Perform on a loading thread and IntegrateMainThread on the main
// thread. An operation goes from m_Queue to m_Performing and then to m_Performed, where
// UpdateFromMainThread picks it up and Finish integrates it, marks it done and drops the queue's
// reference. WaitForAllOperations drives the same path on the calling thread when work must be
// completed at once. m_Mutex guards the queue and the two slots, while m_PerformLock is held
// around Perform. The one manager is made on first use, and a stop outlasts it until
// DeletePreloadManager.
std::unique_ptr<PreloadManager> gPreloadManager;
// StopPreloadManager was called: a manager made afterwards starts without a loading thread too.
bool gLoadingThreadStopped = false;

// A function-local static is built on first call, so callbacks can be registered during the static
// initialisation of other source files.
std::vector<void (*)()>& MainThreadCallbacks()
{
    static std::vector<void (*)()> callbacks;
    return callbacks;
}

void RunMainThreadCallbacks()
{
    for (void (*callback)() : MainThreadCallbacks())
        callback();
}
} // namespace

void AddPreloadManagerMainThreadCallback(void (*callback)())
{
    // Null is dropped here because RunMainThreadCallbacks calls each entry unchecked. A callback
    // added twice runs twice.
    if (callback != nullptr)
        MainThreadCallbacks().push_back(callback);
}

PreloadManager& GetPreloadManager()
{
    if (gPreloadManager == nullptr)
    {
        gPreloadManager = std::make_unique<PreloadManager>();
        // Stopping the fresh manager sets its m_Stopped, which keeps AddToQueue from starting a
        // thread.
        if (gLoadingThreadStopped)
            gPreloadManager->Stop();
    }
    return *gPreloadManager;
}
PreloadManager* GetPreloadManagerPtr() { return gPreloadManager.get(); }

void StopPreloadManager()
{
    gLoadingThreadStopped = true;
    if (gPreloadManager != nullptr)
        gPreloadManager->Stop();
}

void DeletePreloadManager()
{
    gPreloadManager.reset();
    gLoadingThreadStopped = false;
}

void PreloadManagerOperation::SetFinished()
{
    // Progress is written before the release store of m_Done. A thread that sees true through the
    // acquire load in IsDone therefore also sees progress 1 and the results of the integration.
    m_Progress.store(1.0F, std::memory_order_relaxed);
    m_Done.store(true, std::memory_order_release);
}

// ---- Level operation ----

PreloadLevelOperation* PreloadLevelOperation::Create(const std::string& dataFile, const std::string& sharedAssetsFile,
                                                     int levelIndex, int kind, bool mustCompleteNextFrame)
{
    PreloadLevelOperation* operation = new PreloadLevelOperation(); // owned by its reference count
    operation->m_DataFile = dataFile;
    operation->m_SharedAssetsFile = sharedAssetsFile;
    operation->m_LevelIndex = levelIndex;
    operation->m_Kind = kind;
    operation->m_MustCompleteNextFrame = mustCompleteNextFrame;
    return operation;
}

static bool PathNameCanBeRead(PersistentManager& manager, const std::string& pathName)
{
    return manager.IsExternalStreamLoaded(pathName) || IsFileCreated(manager.RemapToAbsolutePath(pathName));
}

void PreloadLevelOperation::Perform()
{
    PersistentManager* manager = GetPersistentManagerPtr();
    // m_DataFileRead stays false on this path, so IntegrateMainThread reports the level as not
    // loaded.
    if (manager == nullptr)
        return;
    // Reads (and prepares) every object of the level's data file, then of its shared assets;
    // the objects are awoken on the main thread.
    std::vector<SInt32> ids;
    m_DataFileRead = manager->LoadFileCompletelyThreaded(m_DataFile, &ids);
    m_Progress.store(0.5F, std::memory_order_relaxed);
    // Shared assets are optional: an empty or unreadable path is skipped, and only the data file
    // decides whether the level counts as loaded.
    if (!m_SharedAssetsFile.empty() && PathNameCanBeRead(*manager, m_SharedAssetsFile))
        manager->LoadFileCompletelyThreaded(m_SharedAssetsFile, &ids);
    m_LoadedObjects.assign(ids.begin(), ids.end());
    m_Progress.store(0.9F, std::memory_order_relaxed);
}

void PreloadLevelOperation::IntegrateMainThread()
{
    // A failed read ends here with a log line, but Finish still marks the operation done, so code
    // waiting on IsDone does not wait forever.
    if (!m_DataFileRead)
    {
        ErrorString("Level '" + m_DataFile + "' could not be loaded");
        return;
    }
    switch (m_Kind)
    {
    case kLoadLevel:
        PlayerLoadLevel(m_LevelIndex, m_DataFile, &m_LoadedObjects);
        break;
    case kLoadLevelAdditive:
        LoadLevelAdditiveFromFile(m_DataFile, m_LoadedObjects);
        break;
    // Takes kLoadFirstLevel and also any kind outside the enum.
    default:
        LoadLevelFromFile(m_DataFile, m_LoadedObjects);
        break;
    }
}

// ---- Unload operation ----

UnloadUnusedAssetsOperation* UnloadUnusedAssetsOperation::Create()
{
    UnloadUnusedAssetsOperation* operation = new UnloadUnusedAssetsOperation(); // owned by its reference count
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

void UnloadUnusedAssetsOperation::IntegrateMainThread() { GarbageCollectSharedAssets(); }

// ---- Manager ----

PreloadManager::~PreloadManager()
{
    // The thread must be gone before the queue is emptied. An operation it was performing has
    // moved to m_Performed by then and is collected below.
    Stop();
    std::vector<PreloadManagerOperation*> left;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The entries are moved out so that Release, which may destroy an operation, runs without
        // m_Mutex. They are neither integrated nor marked done.
        left.swap(m_Queue);
        if (m_Performed != nullptr)
            left.push_back(m_Performed);
        m_Performed = nullptr;
    }
    for (PreloadManagerOperation* operation : left)
        operation->Release();
}

void PreloadManager::AddToQueue(PreloadManagerOperation* operation)
{
    if (operation == nullptr)
        return;
    // The reference is taken before the operation becomes visible in the queue, since another
    // thread may pick it up as soon as the lock is released.
    operation->Retain();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Queue.push_back(operation);
        // The thread starts with the first queued operation. If Run fails, m_ThreadStarted stays
        // false and the next call tries again; after Stop no start is attempted.
        if (!m_ThreadStarted && !m_Stopped)
        {
            m_Quit = false;
            m_ThreadStarted = m_Thread.Run(&PreloadManager::LoadingThreadMain, this, 0, m_ThreadPriority);
        }
    }
    m_Condition.notify_all();
}

PreloadLevelOperation* PreloadManager::LoadLevelAsync(const std::string& dataFile, const std::string& sharedAssetsFile,
                                                      int levelIndex, int kind, bool mustCompleteNextFrame)
{
    PreloadLevelOperation* operation =
        PreloadLevelOperation::Create(dataFile, sharedAssetsFile, levelIndex, kind, mustCompleteNextFrame);
    AddToQueue(operation);
    return operation;
}

std::vector<PreloadManagerOperation*>::iterator PreloadManager::FindNext()
{
    auto best = m_Queue.begin();
    // The strict comparison keeps the earliest of equal priorities: with 0, 2, 2 the second entry
    // wins.
    for (auto it = m_Queue.begin(); it != m_Queue.end(); ++it)
        if ((*it)->GetPriority() > (*best)->GetPriority())
            best = it;
    return best;
}

PreloadManagerOperation* PreloadManager::PopNext()
{
    if (m_Queue.empty())
        return nullptr;
    auto best = FindNext();
    PreloadManagerOperation* operation = *best;
    m_Queue.erase(best);
    return operation;
}

bool PreloadManager::NextIsForTheMainThread()
{
    // The empty test must come first, because FindNext then returns the end iterator, which cannot
    // be dereferenced.
    return !m_Queue.empty() && (*FindNext())->MustCompleteNextFrame();
}

void* PreloadManager::LoadingThreadMain(void* self)
{
    PreloadManager& manager = *static_cast<PreloadManager*>(self);
    for (;;)
    {
        PreloadManagerOperation* operation = nullptr;
        {
            std::unique_lock<std::mutex> lock(manager.m_Mutex);
            // One operation at a time: the next starts once the main thread took the last one. An
            // operation that must complete by the next frame is left to the main thread, which runs
            // the queue itself for it; the loading thread waits until it is gone.
            manager.m_Condition.wait(lock, [&] {
                return manager.m_Quit || (manager.m_Performing == nullptr && manager.m_Performed == nullptr &&
                                          !manager.m_Queue.empty() && !manager.NextIsForTheMainThread());
            });
            // Quitting is checked before PopNext, so a stop leaves the queue as it was.
            if (manager.m_Quit)
                return nullptr;
            operation = manager.PopNext();
            manager.m_Performing = operation;
        }
        {
            // m_Mutex is free during the slow part, so the main thread can still queue operations
            // and ask for the state.
            std::lock_guard<std::recursive_mutex> perform(manager.m_PerformLock);
            operation->Perform();
        }
        {
            std::lock_guard<std::mutex> lock(manager.m_Mutex);
            manager.m_Performing = nullptr;
            manager.m_Performed = operation;
        }
        manager.m_Condition.notify_all();
    }
}

void PreloadManager::Finish(PreloadManagerOperation* operation)
{
    // The callbacks run ahead of the integration, so whatever they complete is in place when
    // IntegrateMainThread starts.
    RunMainThreadCallbacks();
    operation->IntegrateMainThread();
    // Done is set before InvokeCoroutine so that code resumed there finds IsDone true. Release
    // comes last because it may destroy the operation.
    operation->SetFinished();
    operation->InvokeCoroutine();
    operation->Release();
    // The m_Performed slot is free by now, and this wakes the loading thread to test its wait
    // condition again.
    m_Condition.notify_all();
}

bool PreloadManager::AnyMustCompleteNextFrame()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The whole queue counts, not just the next entry: an urgent operation behind ten others still
    // triggers the full run in UpdateFromMainThread.
    for (PreloadManagerOperation* operation : m_Queue)
        if (operation->MustCompleteNextFrame())
            return true;
    return (m_Performing != nullptr && m_Performing->MustCompleteNextFrame()) ||
           (m_Performed != nullptr && m_Performed->MustCompleteNextFrame());
}

void PreloadManager::UpdateFromMainThread()
{
    RunMainThreadCallbacks();
    if (AnyMustCompleteNextFrame())
    {
        WaitForAllOperations();
        return;
    }
    PreloadManagerOperation* operation = nullptr;
    {
        // Without urgent work a frame integrates at most one operation, which spreads the
        // main-thread cost over several frames.
        std::lock_guard<std::mutex> lock(m_Mutex);
        operation = m_Performed;
        m_Performed = nullptr;
    }
    if (operation != nullptr)
        Finish(operation);
}

void PreloadManager::WaitForAllOperations()
{
    for (;;)
    {
        // Each pass picks one step under the lock and carries it out after unlocking: integrate
        // what is performed, wait for the busy thread, perform the next operation here, or return
        // when nothing is left.
        PreloadManagerOperation* integrate = nullptr;
        PreloadManagerOperation* perform = nullptr;
        bool threadBusy = false;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Performed != nullptr)
            {
                integrate = m_Performed;
                m_Performed = nullptr;
            }
            else if (m_Performing != nullptr)
                threadBusy = true;
            else if ((perform = PopNext()) != nullptr)
                m_Performing = perform; // keeps the loading thread off it
            else
                return;
        }
        if (integrate != nullptr)
            Finish(integrate);
        else if (threadBusy)
            SleepWhileLoading();
        else
        {
            {
                std::lock_guard<std::recursive_mutex> performLock(m_PerformLock);
                perform->Perform();
            }
            {
                // The slot is cleared before Finish. If the integration itself called
                // WaitForAllOperations, a leftover m_Performing would look like a busy thread and
                // it would sleep without end.
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Performing = nullptr;
            }
            Finish(perform);
        }
    }
}

bool PreloadManager::IsLoading()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return !m_Queue.empty() || m_Performing != nullptr || m_Performed != nullptr;
}

void PreloadManager::Stop()
{
    {
        // The flags change under the mutex so that the loading thread cannot miss the wake-up
        // between testing its condition and going to sleep. An operation already in Perform runs
        // to its end before the join returns.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
        m_Stopped = true;
    }
    m_Condition.notify_all();
    if (m_ThreadStarted)
    {
        m_Thread.WaitForExit(true);
        m_ThreadStarted = false;
    }
}

void PreloadManager::SetThreadPriority(int priority)
{
    // The value is kept as well as applied, because AddToQueue passes it to a thread started
    // later.
    m_ThreadPriority = priority;
    m_Thread.SetPriority(priority);
}
