// Job scheduler: one FIFO queue shared by the workers, per-group queued and finished counters.
#include "Runtime/Threads/JobScheduler.h"

#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
struct Job
{
    // Jobs are copied through the queue, but userData and result are bare pointers: both must stay
    // valid until the job has run.
    JobFunction func;
    void* userData;
    int* result;
    JobGroupID group;
};

struct JobGroup
{
    // A group is done when finished equals queued; both are zero after BeginGroup, so waiting for
    // a group without jobs does not block on its counters.
    bool inUse = false;
    int queued = 0;
    int finished = 0;
};
} // namespace

struct JobScheduler::Impl
{
    // Guards the queue, the groups and quit; job functions run without it.
    std::mutex mutex;
    std::condition_variable workAvailable; // workers wait here for jobs or the quit request
    std::condition_variable groupFinished; // waiters wait here for their group's last job
    std::deque<Job> queue;
    std::vector<JobGroup> groups;
    std::vector<std::unique_ptr<Thread>> workers;
    bool quit = false;

    // Runs one job outside the lock and counts it as finished in its group.
    void Execute(const Job& job, std::unique_lock<std::mutex>& lock)
    {
        // Jobs run unlocked so that others can run in parallel and a job can itself submit work.
        lock.unlock();
        int value = job.func(job.userData);
        // Stored before the job is counted as finished under the lock, so a caller back from
        // WaitForGroup sees the result.
        if (job.result != nullptr)
            *job.result = value;
        lock.lock();
        ++groups[static_cast<size_t>(job.group)].finished;
        // Waiters of different groups share this condition, so all are woken and each checks its
        // own counters.
        groupFinished.notify_all();
    }

    static void* WorkerMain(void* data)
    {
        Impl* impl = static_cast<Impl*>(data);
        std::unique_lock<std::mutex> lock(impl->mutex);
        for (;;)
        {
            impl->workAvailable.wait(lock, [impl] { return impl->quit || !impl->queue.empty(); });
            // Quit is obeyed only once the queue is empty, so jobs still queued at destruction are
            // run first.
            if (impl->queue.empty())
                return nullptr; // quit, and nothing left to run
            Job job = impl->queue.front();
            impl->queue.pop_front();
            impl->Execute(job, lock);
        }
    }
};

JobScheduler::JobScheduler(int workerCount, int groupCount)
    : m_Impl(std::make_unique<Impl>()), m_WorkerCount(workerCount > 0 ? workerCount : 0),
      m_GroupCount(groupCount > 0 ? groupCount : 1)
{
    // Sized before any worker starts and not resized later, so references to a group stay valid
    // while the lock is released.
    m_Impl->groups.resize(static_cast<size_t>(m_GroupCount));
    for (int i = 0; i < m_WorkerCount; ++i)
    {
        auto thread = std::make_unique<Thread>();
        // A failed start leaves fewer workers. With none at all the count becomes 0 and SubmitJob
        // runs jobs inline.
        if (!thread->Run(&Impl::WorkerMain, m_Impl.get(), 0, kNormalPriority))
            break;
        m_Impl->workers.push_back(std::move(thread));
    }
    m_WorkerCount = static_cast<int>(m_Impl->workers.size());
}

JobScheduler::~JobScheduler()
{
    {
        // Set under the mutex so that a worker between testing its condition and going to sleep
        // cannot miss the request.
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        m_Impl->quit = true;
    }
    m_Impl->workAvailable.notify_all();
    // Joins each worker before Impl, which they all use, is freed.
    for (auto& worker : m_Impl->workers)
        worker->WaitForExit(true);
}

JobGroupID JobScheduler::BeginGroup()
{
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        for (int i = 0; i < m_GroupCount; ++i)
        {
            JobGroup& group = m_Impl->groups[static_cast<size_t>(i)];
            if (!group.inUse)
            {
                group.inUse = true;
                group.queued = 0;
                group.finished = 0;
                return i;
            }
        }
    }
    ErrorString("JobScheduler: too many job groups");
    return -1;
}

void JobScheduler::SubmitJob(JobGroupID group, JobFunction func, void* userData, int* result)
{
    // Compared unsigned so that -1 (the answer of a BeginGroup that found no free group) is refused too.
    if (static_cast<unsigned>(group) >= static_cast<unsigned>(m_GroupCount))
    {
        ErrorString("Invalid job group ID");
        return;
    }
    std::unique_lock<std::mutex> lock(m_Impl->mutex);
    JobGroup& g = m_Impl->groups[static_cast<size_t>(group)];
    // Counted before the job can run, so finished cannot overtake queued.
    ++g.queued;
    Job job{func, userData, result, group};
    if (m_WorkerCount == 0)
    {
        m_Impl->Execute(job, lock);
        return;
    }
    m_Impl->queue.push_back(job);
    // Unlocked first so that the woken worker does not run straight into a held mutex.
    lock.unlock();
    m_Impl->workAvailable.notify_one();
}

void JobScheduler::WaitForGroup(JobGroupID group)
{
    if (static_cast<unsigned>(group) >= static_cast<unsigned>(m_GroupCount))
    {
        ErrorString("Invalid job group ID");
        return;
    }
    std::unique_lock<std::mutex> lock(m_Impl->mutex);
    // Help: run queued jobs (of any group, in queue order) until the queue is empty.
    while (!m_Impl->queue.empty())
    {
        Job job = m_Impl->queue.front();
        m_Impl->queue.pop_front();
        // Releases the lock during the job, so the queue may have changed and the loop tests it
        // afresh. A long job of another group can delay this caller.
        m_Impl->Execute(job, lock);
    }
    JobGroup& g = m_Impl->groups[static_cast<size_t>(group)];
    // An empty queue is not enough: workers may still be running jobs of this group.
    m_Impl->groupFinished.wait(lock, [&g] { return g.finished == g.queued; });
    g.inUse = false;
}

namespace
{
std::mutex g_SchedulerMutex;
std::unique_ptr<JobScheduler> g_Scheduler;

int DefaultWorkerCount()
{
    unsigned processors = std::thread::hardware_concurrency();
    // One processor is left for the calling thread, which helps while it waits: 8 give 7 workers.
    // An unknown count is reported as 0 and gives none.
    return processors > 1 ? static_cast<int>(processors) - 1 : 0;
}
} // namespace

void CreateJobScheduler()
{
    std::lock_guard<std::mutex> lock(g_SchedulerMutex);
    // Tested under the lock so that simultaneous first calls make one scheduler; after
    // DestroyJobScheduler the next call makes a new one.
    if (!g_Scheduler)
        g_Scheduler = std::make_unique<JobScheduler>(DefaultWorkerCount(), JobScheduler::kDefaultGroupCount);
}

JobScheduler& GetJobScheduler()
{
    CreateJobScheduler();
    return *g_Scheduler;
}

void DestroyJobScheduler()
{
    std::lock_guard<std::mutex> lock(g_SchedulerMutex);
    g_Scheduler.reset();
}
