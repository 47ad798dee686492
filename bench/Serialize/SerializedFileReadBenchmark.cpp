// Reading a serialized file of 100 000 small objects through the persistent manager, next to the
// plain copy of the same bytes in memory, on the main thread and on a loading thread. Items/s is
// objects per second; bytes/s is the file's MB/s.
// The time taken to make the file (100 000 objects made persistent, then written) is printed first.
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

enum
{
    // DestroyAll looks the objects up by this number, so it must stay the ID that BenchObject is
    // registered under.
    CLASS_BenchObject = 197,
};

class BenchObject : public Object
{
    REGISTER_DERIVED_CLASS(BenchObject, Object)
    DECLARE_OBJECT_SERIALIZE(BenchObject)
public:
    BenchObject(BaseAllocator* allocator, ObjectCreationMode mode) : Object(allocator, mode) {}
    std::string m_Name;
    SInt32 m_Value = 0;
    float m_Weight = 0;
    Vector3f m_Position;
    bool m_Enabled = false;
};

// The order of these lines is the order of the fields in the file. Align comes last because the
// bool before it takes a single byte, and the padding puts what follows back on an aligned offset.
template <class TransferFunction> void BenchObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Name);
    TRANSFER(m_Value);
    TRANSFER(m_Weight);
    TRANSFER(m_Position);
    TRANSFER(m_Enabled);
    transfer.Align();
}

IMPLEMENT_CLASS(BenchObject)
IMPLEMENT_OBJECT_SERIALIZE(BenchObject)

namespace
{
const int kObjectCount = 100000;

// Gathers the IDs first and destroys afterwards, so the search is finished before any object goes
// away.
void DestroyAll()
{
    std::vector<int> ids;
    Object::FindAllDerivedObjects(CLASS_BenchObject, &ids);
    for (int id : ids)
        DestroyObject(Object::IDToPointer(id));
}

// Builds the file on the first call and returns the same bytes from then on. That first call also
// registers the classes, so it has to come before anything else here creates or reads a
// BenchObject.
const std::vector<UInt8>& FileBytes()
{
    static std::vector<UInt8> bytes = [] {
        auto start = std::chrono::steady_clock::now();
        Object::RegisterClass();
        BenchObject::RegisterClass();
        RegisterAllClasses();
        PathNamePersistentManager manager(0, 2);
        for (int i = 0; i < kObjectCount; i++)
        {
            BenchObject* o = NewObject<BenchObject>();
            // Names run from "object 0" to "object 99999", 8 to 12 characters, so the entries
            // differ slightly in length.
            o->m_Name = "object " + std::to_string(i);
            o->m_Value = i;
            o->m_Weight = i * 0.25F;
            o->m_Position = Vector3f((float)i, 1, 2);
            o->m_Enabled = (i & 1) != 0;
            manager.MakeObjectPersistent(o->GetInstanceID(), "bench");
        }
        std::vector<UInt8> out;
        manager.WriteFileToMemory("bench", out);
        // Without this the 100,000 originals would still be alive beside the copies read by the
        // first iteration. The clock is read after it, so the printed time includes registration
        // and this clean-up.
        DestroyAll();
        std::printf("made the file of %d objects (%zu bytes) in %.2f s\n", kObjectCount, out.size(),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        return out;
    }();
    return bytes;
}

void BM_ReadSerializedFile(benchmark::State& state)
{
    const std::vector<UInt8>& bytes = FileBytes();
    for (auto _ : state)
    {
        // A new manager for each iteration has nothing loaded yet, so the file is really read
        // again. Its construction and the copy of the bytes handed to it are inside the timed
        // part.
        PathNamePersistentManager manager(0, 2);
        manager.LoadExternalStream("bench", std::vector<UInt8>(bytes));
        std::vector<SInt32> ids;
        manager.LoadFileCompletely("bench", &ids);
        // The error does not leave the loop body, so the objects that were read are still
        // destroyed below.
        if (ids.size() != (size_t)kObjectCount)
            state.SkipWithError("not every object was read");
        // Destroying is kept off the clock, but it must happen or each iteration would add another
        // 100,000 live objects.
        state.PauseTiming();
        DestroyAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}
BENCHMARK(BM_ReadSerializedFile)->Unit(benchmark::kMillisecond);

// The same file read on a loading thread, then integrated (awoken) on the main thread, as levels load.
void BM_ReadSerializedFileThreaded(benchmark::State& state)
{
    const std::vector<UInt8>& bytes = FileBytes();
    for (auto _ : state)
    {
        PathNamePersistentManager manager(0, 2);
        manager.LoadExternalStream("bench", std::vector<UInt8>(bytes));
        std::vector<SInt32> ids;
        // The join follows at once, so reading and integration run one after the other, and ids is
        // not touched by two threads at a time. Starting the thread is timed too.
        std::thread loader([&] { manager.LoadFileCompletelyThreaded("bench", &ids); });
        loader.join();
        manager.IntegrateAllThreadedObjects();
        if (ids.size() != (size_t)kObjectCount)
            state.SkipWithError("not every object was read");
        state.PauseTiming();
        DestroyAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}
BENCHMARK(BM_ReadSerializedFileThreaded)->Unit(benchmark::kMillisecond);

// The reference: the same bytes copied from memory.
void BM_RawCopyOfTheSameBytes(benchmark::State& state)
{
    const std::vector<UInt8>& bytes = FileBytes();
    // Allocated once outside the loop, so only the copy is timed.
    std::vector<UInt8> target(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        // These two keep the compiler from dropping a copy whose result is never read.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    // No objects are made here; counting them anyway gives the copy a cost per object to compare
    // with the reads.
    state.SetItemsProcessed(state.iterations() * kObjectCount);
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}
BENCHMARK(BM_RawCopyOfTheSameBytes)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Makes the file before any benchmark runs, so its cost does not fall inside the first one.
    FileBytes();
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("read 100000 objects", "BM_ReadSerializedFile", "BM_RawCopyOfTheSameBytes",
                         ReferenceReporter::kPerItem, "object");
        reporter.Compare("read 100000 objects on a loading thread", "BM_ReadSerializedFileThreaded",
                         "BM_RawCopyOfTheSameBytes", ReferenceReporter::kPerItem, "object");
    });
}
