// Worker threads that run jobs in groups; a caller waiting for a group helps to run queued jobs.
#pragma once

#include <cstddef>
#include <memory>

typedef int (*JobFunction)(void* userData);
typedef int JobGroupID;

class JobScheduler
{
public:
    enum
    {
        kDefaultGroupCount = 4
    };

    // workerCount 0: every job runs at once on the submitting thread.
    explicit JobScheduler(int workerCount, int groupCount = kDefaultGroupCount);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // Takes the first free group and clears its counters; when all are in use logs
    // "JobScheduler: too many job groups" and answers -1.
    JobGroupID BeginGroup();
    // Runs func(userData) as part of the group; its result goes to *result when result is not null.
    // A group outside 0 .. group count - 1 (negative included) logs "Invalid job group ID" and the job
    // is not run.
    void SubmitJob(JobGroupID group, JobFunction func, void* userData, int* result);
    // Returns when every job of the group has finished; the calling thread runs queued jobs meanwhile.
    // The group is free again afterwards. A bad group logs "Invalid job group ID".
    void WaitForGroup(JobGroupID group);

    int GetWorkerCount() const { return m_WorkerCount; }
    int GetGroupCount() const { return m_GroupCount; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    int m_WorkerCount;
    int m_GroupCount;
};

// The program's one scheduler, made on first use (or by CreateJobScheduler) with processor count - 1
// workers and 4 groups.
JobScheduler& GetJobScheduler();
void CreateJobScheduler();
void DestroyJobScheduler();
