// The default allocator, the temp arena, the memory pool and the object block.
#include "Runtime/Utilities/Allocator.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/MemoryPool.h"
#include "Runtime/Utilities/ObjectBlockAllocator.h"
#include "Runtime/Utilities/TempArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace
{
// The alignment must not be 0, as it is the divisor.
bool IsAligned(const void* p, size_t align)
{
    return reinterpret_cast<std::uintptr_t>(p) % align == 0;
}

TEST(TalmarDefaultAllocator, AlignsTracksAndReallocates)
{
    TalmarDefaultAllocator allocator("test");
    for (size_t align : {1u, 4u, 16u, 64u, 4096u})
    {
        void* p = allocator.Allocate(24, align);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p, align)) << align;
        allocator.Deallocate(p);
    }
    void* a = allocator.Allocate(100);
    void* b = allocator.Allocate(28);
    // The size counts the bytes asked for, 100 + 28, without headers or padding.
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 128u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 2u);

    std::memset(a, 0x5A, 100);
    // Grows the block and raises its alignment at once, so the 100 old bytes have to be carried
    // over to an address that is a multiple of 64.
    a = allocator.Reallocate(a, 1000, 64);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(IsAligned(a, 64));
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(static_cast<unsigned char*>(a)[i], 0x5A);
    // The old 100 bytes leave the total and the new 1000 enter it: 1000 + 28.
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 1028u);

    allocator.Deallocate(a);
    allocator.Deallocate(b);
    // Null is accepted and must not lower the counters, which are both 0 at this point.
    allocator.Deallocate(nullptr);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(allocator.Allocate(SIZE_MAX - 8), nullptr); // overflow of the size is refused
}

// Counts live objects through a reference to the test's variable. NewWithAllocator has to pass
// that reference on; with a copy, alive would stay 0.
struct Tracked
{
    explicit Tracked(int& counter) : m_Counter(counter) { ++m_Counter; }
    ~Tracked() { --m_Counter; }
    int& m_Counter;
};

TEST(TalmarDefaultAllocator, NewAndDeleteWithAllocatorRunConstructorAndDestructor)
{
    TalmarDefaultAllocator allocator;
    int alive = 0;
    Tracked* t = NewWithAllocator<Tracked>(allocator, alive);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 1u);
    DeleteWithAllocator(allocator, t);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0u);
    EXPECT_STREQ(GetDefaultAllocator().GetName(), "TalmarDefaultAllocator");
}

TEST(TempArena, ReleaseKeepingTheFirstBlockRewindsIt)
{
    TalmarDefaultAllocator heap;
    TempArena arena(1024, &heap);
    void* first = arena.Allocate(100);
    // With the first one this makes 31 * 100 = 3100 bytes, more than three blocks of 1024 can hold
    // together with any alignment padding.
    for (int i = 0; i < 30; ++i)
        arena.Allocate(100); // spills into more blocks
    EXPECT_GT(arena.GetBlockCount(), 1u);
    EXPECT_GE(arena.GetUsedBytes(), 3100u);

    arena.Release(true);
    EXPECT_EQ(arena.GetBlockCount(), 1u);
    EXPECT_EQ(arena.GetUsedBytes(), 0u);
    // The arena takes its blocks from this heap, so the one allocation left is the kept block.
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1u);
    // The next frame starts at the beginning of the kept block again.
    EXPECT_EQ(arena.Allocate(100), first);

    arena.Release(false);
    EXPECT_EQ(arena.GetBlockCount(), 0u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
    // Usable after a full release.
    EXPECT_NE(arena.Allocate(8), nullptr);
}

TEST(TempArena, AlignsAndServesRequestsLargerThanABlock)
{
    // Declared before the arena and outside its scope, because the arena's destructor still gives
    // blocks back to it and the count is read afterwards.
    TalmarDefaultAllocator heap;
    {
        TempArena arena(1024, &heap);
        // Three bytes at alignment 1 move the fill position off any larger boundary, so the next
        // request needs padding to reach a multiple of 64.
        char* small = static_cast<char*>(arena.Allocate(3, 1));
        void* aligned = arena.Allocate(8, 64);
        EXPECT_TRUE(IsAligned(aligned, 64));
        std::memset(small, 1, 3);

        // Nearly five times the block size of 1024, so no ordinary block can serve it.
        unsigned char* big = static_cast<unsigned char*>(arena.Allocate(5000));
        ASSERT_NE(big, nullptr);
        std::memset(big, 0xAB, 5000); // must really be 5000 bytes (ASan would catch an overrun)
        float* floats = arena.Allocate<float>(10);
        EXPECT_TRUE(IsAligned(floats, alignof(float)));
    }
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u); // the destructor frees every block
}

TEST(TempArena, TemporaryAllocatorReallocateKeepsContents)
{
    TempArena arena(256);
    TemporaryAllocator allocator(arena);
    char* p = static_cast<char*>(allocator.Allocate(10));
    std::memcpy(p, "0123456789", 10);
    // Reallocate is not given the old size, so the allocator must know by itself that only 10
    // bytes are to be copied. At 400 bytes the new block is also larger than the arena's 256.
    char* q = static_cast<char*>(allocator.Reallocate(p, 400));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(std::memcmp(q, "0123456789", 10), 0);
    char* r = static_cast<char*>(allocator.Reallocate(q, 4));
    // Shrinking keeps as many bytes as the new size holds.
    EXPECT_EQ(std::memcmp(r, "0123", 4), 0);
    allocator.Deallocate(r); // no effect; freed by the arena
    EXPECT_EQ(&GetTempArena(), &GetTempArena());
}

TEST(MemoryPool, ReusesFreedBubblesAndGrowsByBlocks)
{
    TalmarDefaultAllocator heap;
    MemoryPool pool(false, "SceneSlot", 40, 0x8000, &heap);
    EXPECT_STREQ(pool.GetName(), "SceneSlot");
    EXPECT_EQ(pool.GetBubbleSize(), 40u);
    // Whole bubbles only: 32768 / 40 = 819, and the 8 bytes left over are not used.
    EXPECT_EQ(pool.GetBubblesPerBlock(), 0x8000u / 40u);

    void* a = pool.Allocate();
    void* b = pool.Allocate();
    EXPECT_NE(a, b);
    EXPECT_GE(std::abs(static_cast<char*>(a) - static_cast<char*>(b)), 40);
    pool.Deallocate(a);
    // The bubble freed last is handed out first.
    EXPECT_EQ(pool.Allocate(), a);

    std::set<void*> seen = {a, b};
    // a and b count as the first two, so the loop ends with 820 live bubbles, one more than a
    // block holds, which forces the second block. The insert fails if an address still in use is
    // handed out again.
    for (size_t i = 2; i < pool.GetBubblesPerBlock() + 1; ++i)
        EXPECT_TRUE(seen.insert(pool.Allocate()).second);
    EXPECT_EQ(pool.GetBlockCount(), 2u);
    EXPECT_EQ(pool.GetAllocatedCount(), pool.GetBubblesPerBlock() + 1);

    pool.Deallocate(nullptr);
    // Returns both blocks to the heap while 820 bubbles are still out; none of those pointers may
    // be used after this.
    pool.DeallocateAll();
    EXPECT_EQ(pool.GetAllocatedCount(), 0u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
}

TEST(MemoryPool, SmallBubblesAndOversizedRequests)
{
    MemoryPool pool(false, "tiny", 1, 4);
    EXPECT_EQ(pool.GetBubbleSize(), sizeof(void*)); // room for the free-list link
    // The 4 bytes asked for cannot hold even one bubble, so the block grows to fit exactly one.
    EXPECT_EQ(pool.GetBubblesPerBlock(), 1u);
    EXPECT_NE(pool.Allocate(sizeof(void*)), nullptr);

    LogCapture log;
    // A single byte above the bubble size is refused with null and a logged message; the pool does
    // not pass such requests on to the heap.
    EXPECT_EQ(pool.Allocate(sizeof(void*) + 1), nullptr);
    EXPECT_TRUE(log.Contains("exceeds the bubble size"));
}

TEST(MemoryPool, ThreadSafePoolHandsOutEachBubbleOnce)
{
    MemoryPool pool(true, "IntermediateRenderer", 64, 64 * 1024);
    const int kThreads = 4, kPerThread = 5000;
    std::vector<std::vector<void*>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
            {
                void* p = pool.Allocate();
                // Fills the whole bubble, so two threads given overlapping memory would write over
                // each other.
                std::memset(p, t, 64);
                // Each thread writes only to its own inner vector, and the outer one was sized
                // before the threads began, so the bookkeeping needs no lock.
                got[t].push_back(p);
                // Frees on i = 0, 3, ..., 4998, which is 1667 of 5000, so frees and allocations of
                // the threads mix. Each thread keeps 3333 bubbles, 13332 in all.
                if (i % 3 == 0)
                {
                    pool.Deallocate(got[t].back());
                    got[t].pop_back();
                }
            }
        });
    for (auto& th : threads)
        th.join();
    std::set<void*> all;
    size_t total = 0;
    for (auto& v : got)
    {
        total += v.size();
        all.insert(v.begin(), v.end());
    }
    // The set drops duplicates, so equal sizes mean that no address was handed out twice.
    EXPECT_EQ(all.size(), total);
    EXPECT_EQ(pool.GetAllocatedCount(), total);
}
} // namespace

#include <map>

namespace
{
struct SetNode
{
    void* links[3];
    int key;
};

TEST(MemoryPool, StandardAllocatorTakesSingleElementsFromTheSharedPool)
{
    memory_pool<SetNode> allocator;
    MemoryPool& pool = memory_pool<SetNode>::SharedPool();
    EXPECT_STREQ(pool.GetName(), "mempoolalloc");
    EXPECT_EQ(pool.GetBubbleSize(), sizeof(SetNode));
    // Compared as a difference, since the pool is shared and may already hold bubbles.
    size_t before = pool.GetAllocatedCount();
    SetNode* one = allocator.allocate(1);
    EXPECT_EQ(pool.GetAllocatedCount(), before + 1);
    SetNode* many = allocator.allocate(8); // not from the pool
    EXPECT_EQ(pool.GetAllocatedCount(), before + 1);
    // The element count decides where memory goes back to, just as it decided where it came from,
    // so it must match the one given to allocate.
    allocator.deallocate(many, 8);
    allocator.deallocate(one, 1);
    EXPECT_EQ(pool.GetAllocatedCount(), before);

    // A container rebinds it to its node type.
    std::map<int, std::string, std::less<int>, memory_pool<std::pair<const int, std::string>>> map;
    for (int i = 0; i < 1000; ++i)
        map[i] = std::to_string(i);
    map.erase(500);
    EXPECT_EQ(map.size(), 999u);
    EXPECT_EQ(map[999], "999");
    // Uses count because map[500] would insert the erased key again.
    EXPECT_EQ(map.count(500), 0u);
}
} // namespace

// The block goes with the last of its holds, whichever that is: the creator's release or the
// last object's deallocation, in any order. The default allocator's count shows it.
TEST(ObjectBlockAllocator, BlockGoesWithTheLastHoldInAnyOrder)
{
    struct Case
    {
        const char* name;
        // The loop below releases just before the free with this number: 0 is before the first, 2
        // after two. A value equal to the number of objects leaves the release until after the
        // loop.
        int releaseAfter; // objects freed before the creator's release
        // Its length is also the number of objects made; the entries say in which order they are
        // freed.
        std::vector<int> freeOrder;
    };
    const Case cases[] = {
        {"released before any object is freed", 0, {2, 0, 1}},
        {"released between the frees", 2, {1, 2, 0}},
        {"released after the last free", 3, {0, 1, 2}},
        {"nothing ever allocated", 0, {}},
    };
    BaseAllocator& heap = GetDefaultAllocator();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The block's memory comes from the default allocator, so its count stays above this value
        // for as long as the block exists.
        const size_t before = heap.GetNumberOfAllocations();
        ObjectBlockAllocator* block = ObjectBlockAllocator::Create(3 * ObjectBlockSlotSize(40));
        ASSERT_NE(block, nullptr);
        std::vector<void*> objects;
        for (size_t i = 0; i < c.freeOrder.size(); i++)
        {
            objects.push_back(block->Allocate(40, 16));
            EXPECT_TRUE(block->Owns(objects.back()));
            EXPECT_TRUE(IsAligned(objects.back(), 16));
            std::memset(objects.back(), 0xab, 40);
        }
        EXPECT_EQ(block->GetLiveBlockAllocations(), c.freeOrder.size());
        for (size_t i = 0; i < c.freeOrder.size(); i++)
        {
            if ((int)i == c.releaseAfter)
                block->Release();
            // Checked after a possible release and before the free, when at least one object is
            // still alive. The last free may destroy the block, so nothing may call it after that.
            EXPECT_GT(heap.GetNumberOfAllocations(), before); // a live object keeps the block
            block->Deallocate(objects[(size_t)c.freeOrder[i]]);
        }
        // True when the loop never released: after all three frees, or with no objects at all. The
        // creator's hold alone must have kept the block until here.
        if (c.releaseAfter >= (int)c.freeOrder.size())
        {
            EXPECT_GT(heap.GetNumberOfAllocations(), before); // every object gone, the creator's hold left
            block->Release();
        }
        EXPECT_EQ(heap.GetNumberOfAllocations(), before);
    }
}

// Many more objects than a handful, freed and made in turns before the creator's release: the
// count of live objects and the moment the block goes stay exact throughout.
TEST(ObjectBlockAllocator, LiveCountAndTheBlocksEndStayExactOverLongRunsOfObjects)
{
    BaseAllocator& heap = GetDefaultAllocator();
    const size_t before = heap.GetNumberOfAllocations();
    // The turns make 130 + 1 + 200 + 63 = 394 objects, so 400 slots are enough even if freed slots
    // are not used again.
    ObjectBlockAllocator* block = ObjectBlockAllocator::Create(400 * ObjectBlockSlotSize(32));
    std::vector<void*> live;
    size_t freed = 0;
    const struct
    {
        size_t make;
        // Live objects after each turn: 30, 0, 200, 113, 113. The second turn reaches 0 before the
        // release, and the block must survive it on the creator's hold alone.
        size_t free;
    } turns[] = {{130, 100}, {1, 31}, {200, 0}, {63, 150}, {0, 0}};
    for (const auto& turn : turns)
    {
        for (size_t i = 0; i < turn.make; i++)
            live.push_back(block->Allocate(32, 16));
        for (size_t i = 0; i < turn.free; i++)
        {
            block->Deallocate(live[freed + i]);
            live[freed + i] = nullptr;
        }
        freed += turn.free;
        EXPECT_EQ(block->GetLiveBlockAllocations(), live.size() - freed);
    }
    block->Release();
    // The block may still be asked after the release, because the 113 objects left keep it alive.
    ASSERT_EQ(block->GetLiveBlockAllocations(), live.size() - freed);
    while (freed < live.size())
    {
        EXPECT_GT(heap.GetNumberOfAllocations(), before); // a live object keeps the block
        // The last of these calls ends the block. The loop condition afterwards reads only the
        // test's own variables.
        block->Deallocate(live[freed++]);
    }
    EXPECT_EQ(heap.GetNumberOfAllocations(), before);
}

TEST(ObjectBlockAllocator, RequestsBeyondTheBlockAndReallocationsUseTheHeap)
{
    BaseAllocator& heap = GetDefaultAllocator();
    const size_t before = heap.GetNumberOfAllocations();
    ObjectBlockAllocator* block = ObjectBlockAllocator::Create(64);
    void* first = block->Allocate(48, 16);
    void* overflow = block->Allocate(48, 16); // 64 bytes of room: the second comes from the heap
    ASSERT_NE(overflow, nullptr);
    EXPECT_TRUE(block->Owns(first));
    EXPECT_FALSE(block->Owns(overflow));
    // Only objects inside the block count; the one from the heap does not hold it.
    EXPECT_EQ(block->GetLiveBlockAllocations(), 1U);

    std::memset(first, 7, 48);
    // 200 bytes can never fit a block of 64, so the contents move to the heap and the object gives
    // up its hold. The block itself stays, since the creator has not released it.
    void* moved = block->Reallocate(first, 200, 16);
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(block->Owns(moved));
    for (int i = 0; i < 48; i++)
        ASSERT_EQ(static_cast<unsigned char*>(moved)[i], 7) << i;
    EXPECT_EQ(block->GetLiveBlockAllocations(), 0U);

    block->Release(); // no object left in the block: it goes now
    block = nullptr;
    // Both objects outlive the block, so they are given back to the heap they came from and not
    // through the block pointer.
    heap.Deallocate(overflow);
    heap.Deallocate(moved);
    EXPECT_EQ(heap.GetNumberOfAllocations(), before);
}

TEST(ObjectBlockAllocator, ObjectsFreedOnOtherThreadsReleaseTheBlockOnce)
{
    BaseAllocator& heap = GetDefaultAllocator();
    const size_t before = heap.GetNumberOfAllocations();
    const int kCount = 4000;
    ObjectBlockAllocator* block = ObjectBlockAllocator::Create(kCount * ObjectBlockSlotSize(24));
    std::vector<void*> objects;
    for (int i = 0; i < kCount; i++)
        objects.push_back(block->Allocate(24, 16));
    // Released before the threads start, so the hold that ends the block is the last free, on
    // whichever thread that happens.
    block->Release();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
        threads.emplace_back([&, t] {
            // Thread t takes every fourth object from t on, 1000 each, so no object is freed twice
            // and the shared vector is only read.
            for (int i = t; i < kCount; i += 4)
                block->Deallocate(objects[(size_t)i]);
        });
    for (std::thread& thread : threads)
        thread.join();
    // Read after all joins. A block never given back would leave the count one too high.
    EXPECT_EQ(heap.GetNumberOfAllocations(), before);
}
