// Job scheduler: groups, inline running without workers, refused groups, the waiting caller's help.
#include "Runtime/Threads/JobScheduler.h"

#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/PlatformTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
// One job's half-open range and its result. The jobs share the input but only read it, and each
// writes its own sum, so no lock is needed.
struct SumJob
{
    const std::vector<int>* input;
    size_t begin, end;
    long long sum;
};

// Sums the squares modulo 1009. The widening to long long comes before the multiplication because
// values reach about 100000 and their squares would overflow an int. The return value is the
// number of elements, which the scheduler stores in the result slot.
int RunSum(void* data)
{
    SumJob* job = static_cast<SumJob*>(data);
    long long s = 0;
    for (size_t i = job->begin; i < job->end; ++i)
        s += static_cast<long long>((*job->input)[i]) * (*job->input)[i] % 1009;
    job->sum = s;
    return static_cast<int>(job->end - job->begin);
}

// Splits the work into many jobs in two overlapping groups and gathers sums and job results.
std::vector<long long> RunWorkload(JobScheduler& scheduler)
{
    std::vector<int> input(100000);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<int>(i * 7919 % 100003);
    // Whole division: 100000 / 64 = 1562 elements a job. The 64 jobs cover 99968 elements, the
    // same ones in each run, so runs can be compared.
    const size_t kJobs = 64, kChunk = input.size() / kJobs;
    // Both vectors get their full size before the first submit. Jobs hold pointers into them, so
    // they must not grow or go away until both groups have been waited for.
    std::vector<SumJob> jobs(kJobs);
    std::vector<int> results(kJobs, -1);
    JobGroupID a = scheduler.BeginGroup();
    JobGroupID b = scheduler.BeginGroup();
    EXPECT_NE(a, -1);
    EXPECT_NE(b, -1);
    for (size_t j = 0; j < kJobs; ++j)
    {
        jobs[j] = {&input, j * kChunk, (j + 1) * kChunk, 0};
        // Even jobs go to group a and odd ones to b, so the two groups are filled in turns and are
        // open together.
        scheduler.SubmitJob(j % 2 ? b : a, &RunSum, &jobs[j], &results[j]);
    }
    // No sum or result may be read before its group has been waited for; with workers the jobs can
    // still be writing.
    scheduler.WaitForGroup(a);
    scheduler.WaitForGroup(b);
    std::vector<long long> out;
    for (size_t j = 0; j < kJobs; ++j)
    {
        out.push_back(jobs[j].sum);
        out.push_back(results[j]);
    }
    return out;
}

TEST(JobScheduler, SameResultsWithoutAndWithWorkers)
{
    JobScheduler inlineScheduler(0);
    JobScheduler threaded(3);
    EXPECT_EQ(inlineScheduler.GetWorkerCount(), 0);
    EXPECT_EQ(threaded.GetWorkerCount(), 3);
    std::vector<long long> expected = RunWorkload(inlineScheduler);
    // The output alternates sum and result, so element 1 is the int returned by job 0: 1562.
    EXPECT_EQ(expected[1], 100000 / 64); // each job's int result reached its slot
    // Repeated on one scheduler, this also needs each wait to give its group back: five rounds
    // open ten groups, and only four exist.
    for (int round = 0; round < 5; ++round)
        EXPECT_EQ(RunWorkload(threaded), expected) << "round " << round;
}

// Atomic because workers may run CountRun at the same time.
std::atomic<int> g_Ran{0};
int CountRun(void*)
{
    ++g_Ran;
    return 1;
}

TEST(JobScheduler, WithoutWorkersJobsRunAtOnceOnTheCaller)
{
    JobScheduler scheduler(0);
    JobGroupID g = scheduler.BeginGroup();
    std::thread::id ranOn;
    int result = 0;
    scheduler.SubmitJob(
        g,
        [](void* data) {
            *static_cast<std::thread::id*>(data) = std::this_thread::get_id();
            return 5;
        },
        &ranOn, &result);
    // Reading without a wait is allowed here only because the job has finished before SubmitJob
    // returns.
    EXPECT_EQ(ranOn, std::this_thread::get_id()); // before WaitForGroup
    EXPECT_EQ(result, 5);
    scheduler.SubmitJob(g, &CountRun, nullptr, nullptr); // a null result pointer is allowed
    scheduler.WaitForGroup(g);
}

TEST(JobScheduler, FourGroupsThenRefusal)
{
    for (int workers : {0, 2})
    {
        SCOPED_TRACE(workers);
        JobScheduler scheduler(workers);
        EXPECT_EQ(scheduler.GetGroupCount(), 4);
        std::vector<JobGroupID> groups;
        for (int i = 0; i < 4; ++i)
            groups.push_back(scheduler.BeginGroup());
        EXPECT_EQ(groups, (std::vector<JobGroupID>{0, 1, 2, 3}));

        LogCapture log;
        EXPECT_EQ(scheduler.BeginGroup(), -1);
        ASSERT_EQ(log.Count(), 1u);
        EXPECT_EQ(log.Messages()[0], "JobScheduler: too many job groups");
        EXPECT_EQ(log.Entries()[0].mode, kError);

        // Waiting frees a group; the first free one is taken next.
        scheduler.WaitForGroup(2);
        EXPECT_EQ(scheduler.BeginGroup(), 2);
        // All four groups are open again at this point, group 2 by the call above, and each is
        // closed before the scheduler goes.
        for (int i = 0; i < 4; ++i)
            scheduler.WaitForGroup(i);
    }
}

TEST(JobScheduler, InvalidGroupIsRefusedAndTheJobNotRun)
{
    for (int workers : {0, 2})
    {
        SCOPED_TRACE(workers);
        JobScheduler scheduler(workers);
        g_Ran = 0;
        LogCapture log;
        // Valid ids are 0 to 3, so -1 and 4 are the nearest values outside on either side.
        for (JobGroupID bad : {-1, 4, 1000, -1000})
        {
            // A value CountRun never returns, so any write to the result slot of a refused job
            // would show.
            int result = -7;
            scheduler.SubmitJob(bad, &CountRun, nullptr, &result);
            EXPECT_EQ(result, -7);
            scheduler.WaitForGroup(bad);
        }
        // Gives the workers time to run a job that had been queued by mistake before the counter
        // is read.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(g_Ran.load(), 0);
        std::vector<std::string> messages = log.Messages();
        // Four bad ids, each refused once by SubmitJob and once by WaitForGroup.
        ASSERT_EQ(messages.size(), 8u);
        for (const std::string& m : messages)
            EXPECT_EQ(m, "Invalid job group ID");
    }
}

struct HelpState
{
    std::atomic<bool> started{false};
    std::atomic<bool> released{false};
    std::thread::id helperRanOn;
};

// Holds its thread until Release has run. The limit of 5 seconds turns a scheduler that does not
// help into a result of 0 instead of a test that hangs.
int BlockUntilReleased(void* data)
{
    HelpState* s = static_cast<HelpState*>(data);
    s->started = true;
    double start = GetMonotonicTimeSeconds();
    while (!s->released.load() && GetMonotonicTimeSeconds() - start < 5.0)
        std::this_thread::yield();
    return s->released.load() ? 1 : 0;
}

int Release(void* data)
{
    HelpState* s = static_cast<HelpState*>(data);
    // Stored before the flag is raised, so whoever sees released also sees the thread id, which is
    // not atomic itself.
    s->helperRanOn = std::this_thread::get_id();
    s->released = true;
    return 1;
}

TEST(JobScheduler, WaitingCallerRunsQueuedJobs)
{
    // One worker is held by the first job until the second runs; only the waiting caller can run it.
    JobScheduler scheduler(1);
    HelpState state;
    JobGroupID g = scheduler.BeginGroup();
    int blocked = -1, released = -1;
    scheduler.SubmitJob(g, &BlockUntilReleased, &state, &blocked);
    // The worker takes the first job before the second is queued, however loaded the machine is.
    while (!state.started.load())
        std::this_thread::yield();
    scheduler.SubmitJob(g, &Release, &state, &released);
    scheduler.WaitForGroup(g);
    EXPECT_EQ(blocked, 1) << "the blocked job timed out: the caller did not help";
    EXPECT_EQ(released, 1);
    EXPECT_EQ(state.helperRanOn, std::this_thread::get_id());
}

TEST(JobScheduler, GlobalSchedulerUsesProcessorCountMinusOne)
{
    unsigned processors = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; testing for more than 1 first
    // keeps the expected count at 0 instead of going negative.
    int expected = processors > 1 ? static_cast<int>(processors) - 1 : 0;
    EXPECT_EQ(GetJobScheduler().GetWorkerCount(), expected);
    EXPECT_EQ(GetJobScheduler().GetGroupCount(), 4);
    EXPECT_EQ(&GetJobScheduler(), &GetJobScheduler());
    DestroyJobScheduler();
    CreateJobScheduler();
    JobGroupID g = GetJobScheduler().BeginGroup();
    // Group 0 again shows that the scheduler made after the destruction starts with all its groups
    // free.
    EXPECT_EQ(g, 0);
    GetJobScheduler().WaitForGroup(g);
    DestroyJobScheduler();
}
} // namespace
