// PreloadManager: the queue of loading operations and the loading thread that performs them.
// The loading thread only reads and prepares objects; everything that touches live objects
// (awaking, level switching, the manager context) runs on the main thread in UpdateFromMainThread
// or WaitForAllOperations.
#pragma once

#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class PreloadManagerOperation : public AsyncOperation
{
public:
    bool IsDone() override { return m_Done.load(std::memory_order_acquire); }
    float GetProgress() override { return m_Progress.load(std::memory_order_relaxed); }
    // The work of the loading thread (or of the thread that runs WaitForAllOperations).
    virtual void Perform() = 0;
    // The main-thread part, after Perform.
    virtual void IntegrateMainThread() = 0;
    // True when the operation must finish by the next frame (the queue is then run to completion).
    virtual bool MustCompleteNextFrame() { return false; }

    void SetFinished();

protected:
    std::atomic<bool> m_Done{false};
    std::atomic<float> m_Progress{0.0F};
};

enum PreloadLevelOperationKind
{
    kLoadLevel = 0,         // through PlayerLoadLevel (the old scene is destroyed)
    kLoadLevelAdditive = 1, // added to the current scene
    kLoadFirstLevel = 2,    // the first level at start-up
};

class PreloadLevelOperation : public PreloadManagerOperation
{
public:
    static PreloadLevelOperation* Create(const std::string& dataFile, const std::string& sharedAssetsFile, int levelIndex,
                                         int kind, bool mustCompleteNextFrame);
    void Perform() override;
    void IntegrateMainThread() override;
    bool MustCompleteNextFrame() override { return m_MustCompleteNextFrame; }
    // Instance IDs of the objects read for the level (the data file's, then the shared assets').
    const std::vector<int>& GetLoadedObjects() const { return m_LoadedObjects; }
    int GetLevelIndex() const { return m_LevelIndex; }
    int GetKind() const { return m_Kind; }

private:
    PreloadLevelOperation() = default;
    std::string m_DataFile;
    std::string m_SharedAssetsFile;
    int m_LevelIndex = 0;
    int m_Kind = kLoadLevel;
    bool m_MustCompleteNextFrame = false;
    bool m_DataFileRead = false;
    std::vector<int> m_LoadedObjects;
};

class PreloadManager
{
public:
    PreloadManager() = default;
    ~PreloadManager(); // stops the thread and releases queued operations
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Queues the operation (the manager takes its own reference) and starts the loading thread
    // when it is not running.
    void AddToQueue(PreloadManagerOperation* operation);
    // A new level operation, queued; one reference is held by the caller.
    PreloadLevelOperation* LoadLevelAsync(const std::string& dataFile, const std::string& sharedAssetsFile, int levelIndex,
                                          int kind, bool mustCompleteNextFrame);
    // Once per frame on the main thread.
    void UpdateFromMainThread();
    // Runs every queued operation to completion on the calling thread.
    void WaitForAllOperations();
    // An operation is running or queued.
    bool IsLoading();
    // Ends the loading thread (queued operations stay queued).
    void Stop();
    int GetThreadPriority() const { return m_ThreadPriority; }
    void SetThreadPriority(int priority);
    // Held while an operation is performed (bundle unloading takes it).
    std::recursive_mutex& GetLock() { return m_PerformLock; }

private:
    static void* LoadingThreadMain(void* self);
    // The next operation: highest priority first, then queue order (the end when none); m_Mutex held.
    std::vector<PreloadManagerOperation*>::iterator FindNext();
    PreloadManagerOperation* PopNext(); // removes FindNext's operation; m_Mutex held
    // The operation PopNext would take must complete by the next frame; m_Mutex held.
    bool NextIsForTheMainThread();
    void Finish(PreloadManagerOperation* operation);
    bool AnyMustCompleteNextFrame();

    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    std::recursive_mutex m_PerformLock;
    std::vector<PreloadManagerOperation*> m_Queue;
    PreloadManagerOperation* m_Performing = nullptr; // being performed on some thread
    PreloadManagerOperation* m_Performed = nullptr;  // performed, waiting for the main thread
    Thread m_Thread;
    bool m_ThreadStarted = false;
    bool m_Stopped = false;
    bool m_Quit = false;
    int m_ThreadPriority = kBelowNormalPriority;
};

// A main-thread step run at every UpdateFromMainThread and after every integration (for work such
// as uploading textures prepared on the loading thread).
void AddPreloadManagerMainThreadCallback(void (*callback)());

PreloadManager& GetPreloadManager();
PreloadManager* GetPreloadManagerPtr();
// Ends the loading thread and keeps it ended, also for a manager made later: queued operations
// then run only on the thread that calls WaitForAllOperations.
void StopPreloadManager();
// Destroys the manager; the next one has its loading thread again.
void DeletePreloadManager();

// Frees the assets nothing references any more, as a queued operation (main-thread work).
class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    // A new operation queued with the preload manager; one reference is held by the caller.
    static UnloadUnusedAssetsOperation* Create();
    void Perform() override {}
    void IntegrateMainThread() override;

private:
    UnloadUnusedAssetsOperation() = default;
};
