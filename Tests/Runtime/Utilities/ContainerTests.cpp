// dynamic_array, dynamic_bitset and IntHashMap.
#include "Runtime/Utilities/IntHashMap.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/Utilities/dynamic_bitset.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
template <class T> std::vector<T> ToVector(const dynamic_array<T>& a)
{
    return std::vector<T>(a.begin(), a.end());
}

TEST(DynamicArray, InsertAndEraseKeepOrder)
{
    TalmarDefaultAllocator heap;
    {
        dynamic_array<std::string> a(heap);
        a.push_back("b");
        a.push_back("d");
        a.insert(a.begin(), "a");
        a.insert(a.begin() + 2, 2, std::string("c"));
        EXPECT_EQ(ToVector(a), (std::vector<std::string>{"a", "b", "c", "c", "d"}));

        auto it = a.erase(a.begin() + 2, a.begin() + 4);
        EXPECT_EQ(*it, "d");
        a.erase(a.begin());
        EXPECT_EQ(ToVector(a), (std::vector<std::string>{"b", "d"}));

        std::vector<std::string> more = {"x", "y"};
        a.insert(a.end(), more.begin(), more.end());
        a.insert(a.begin() + 1, a.begin(), a.end()); // a range from the array itself
        EXPECT_EQ(ToVector(a), (std::vector<std::string>{"b", "b", "d", "x", "y", "d", "x", "y"}));

        a.resize(2);
        a.resize_initialized(3, "z");
        EXPECT_EQ(ToVector(a), (std::vector<std::string>{"b", "b", "z"}));
        a.pop_back();
        EXPECT_EQ(a.back(), "b");
    }
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u); // the storage is freed
}

TEST(DynamicArray, PushBackOfItsOwnElementSurvivesGrowth)
{
    dynamic_array<std::string> a;
    a.push_back("first element, long enough to live on the heap");
    for (int i = 0; i < 40; ++i)
        a.push_back(a[0]);
    for (const std::string& s : a)
        ASSERT_EQ(s, "first element, long enough to live on the heap");
    a.insert(a.begin(), a[5]);
    EXPECT_EQ(a[0], a[6]);
}

TEST(DynamicArray, CopyMoveAndSwap)
{
    dynamic_array<int> a = {1, 2, 3};
    dynamic_array<int> b = a;
    b.push_back(4);
    EXPECT_EQ(ToVector(a), (std::vector<int>{1, 2, 3}));
    dynamic_array<int> c = std::move(b);
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(ToVector(c), (std::vector<int>{1, 2, 3, 4}));
    a.swap(c);
    EXPECT_EQ(a.size(), 4u);
    EXPECT_EQ(c.size(), 3u);
    a = c;
    EXPECT_EQ(ToVector(a), (std::vector<int>{1, 2, 3}));
}

TEST(DynamicArray, BorrowedBufferIsNeitherWrittenOnGrowthNorFreed)
{
    TalmarDefaultAllocator heap;
    int external[4] = {10, 20, 30, 40};
    {
        dynamic_array<int> a(heap);
        a.assign_external(external, external + 4);
        EXPECT_FALSE(a.owns_data());
        EXPECT_EQ(a.data(), external);
        EXPECT_EQ(a.size(), 4u);
        EXPECT_EQ(a.capacity(), 4u);
        EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);

        a.push_back(50); // copies into storage of its own
        EXPECT_TRUE(a.owns_data());
        EXPECT_NE(a.data(), external);
        EXPECT_EQ(ToVector(a), (std::vector<int>{10, 20, 30, 40, 50}));
        a[0] = 99;

        dynamic_array<int> b(heap);
        b.assign_external(external, external + 4);
        b.clear();
        b.push_back(7); // even within the borrowed capacity, the borrowed memory is not written
        EXPECT_NE(b.data(), external);
    }
    EXPECT_EQ(external[0], 10);
    EXPECT_EQ(external[3], 40);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
}

TEST(DynamicBitset, WordLayoutAndResizeFill)
{
    dynamic_bitset bits;
    bits.Init(33);
    EXPECT_EQ(bits.GetWordCount(), 2u);
    EXPECT_EQ(bits.Count(), 0u);
    bits.Assign(0, true);
    bits.Assign(31, true);
    bits.Assign(32, true);
    EXPECT_EQ(bits.GetWords()[0], 0x80000001u);
    EXPECT_EQ(bits.GetWords()[1], 0x1u);
    EXPECT_TRUE(BitSetTest(bits.GetWords(), 31));
    EXPECT_FALSE(BitSetTest(bits.GetWords(), 30));
    bits.Assign(31, false);
    EXPECT_FALSE(bits.Test(31));

    // Growing with fill true sets exactly the new bits, including those in the old last word.
    bits.Resize(70, true);
    for (size_t n = 0; n < 70; ++n)
        EXPECT_EQ(bits.Test(n), n == 0 || n == 32 || n >= 33) << n;

    // Shrinking drops bits for good: growing again with fill false shows them cleared.
    bits.Resize(34);
    bits.Resize(64, false);
    for (size_t n = 34; n < 64; ++n)
        EXPECT_FALSE(bits.Test(n)) << n;
    EXPECT_TRUE(bits.Test(33));
    EXPECT_EQ(bits.Count(), 3u);

    bits.SetAll(true);
    EXPECT_EQ(bits.Count(), 64u);
    bits.Init(0);
    EXPECT_EQ(bits.Size(), 0u);
    EXPECT_EQ(bits.Count(), 0u);
}

typedef IntHashMap<int>::key_type Key;

std::map<Key, int> Contents(const IntHashMap<int>& map)
{
    std::map<Key, int> out;
    for (const auto& entry : map)
        EXPECT_TRUE(out.emplace(entry.first, entry.second).second) << "key " << entry.first << " visited twice";
    return out;
}

// Keys (from `from` on, ascending) whose home in the table of `slots` slots is one of `homes`.
std::vector<Key> KeysAtHomes(size_t slots, std::vector<size_t> homes, size_t count, Key from)
{
    unsigned shift = 64;
    for (size_t n = slots; n > 1; n /= 2)
        shift--;
    std::vector<Key> keys;
    for (Key k = from; keys.size() < count; k++)
        for (size_t home : homes)
            if (IntHashMap<int>::HomeSlot(k, shift) == home)
                keys.push_back(k);
    return keys;
}

// Random inserts, look-ups and erasures against std::map. The key pools crowd the keys onto two
// neighbouring home slots of each small table (16, 32 and 64 slots) and onto its last slot, where a
// removal must move the later entries of a run back (also across the wrap) or lose them.
TEST(IntHashMap, AgreesWithAnOrderedMapThroughInsertsAndErasures)
{
    struct Pool
    {
        std::string name;
        std::vector<Key> keys;
    };
    std::vector<Pool> pools;
    for (size_t slots : {16, 32, 64})
    {
        const std::string size = std::to_string(slots);
        pools.push_back({"two neighbouring homes in the table of " + size + " slots",
                         KeysAtHomes(slots, {slots / 2 - 3, slots / 2 - 2}, 24, 0)});
        pools.push_back({"the last slot of the table of " + size + " slots and the wrap",
                         KeysAtHomes(slots, {slots - 1}, 24, -100000)});
    }
    pools.push_back({"extremes and negatives",
                     {0, 1, -1, 2, -2, INT_MAX, INT_MIN, INT_MIN + 1, INT_MAX - 1, 17, -17, 34, -34, 1 << 30, -(1 << 30)}});
    std::vector<Key> neighbours;
    for (Key k = 1; k <= 40; k++)
        neighbours.push_back(k);
    pools.push_back({"neighbouring keys", neighbours});
    for (const Pool& pool : pools)
    {
        SCOPED_TRACE(pool.name);
        std::mt19937 random(7);
        IntHashMap<int> map;
        std::map<Key, int> model;
        for (int step = 0; step < 20000; step++)
        {
            const Key key = pool.keys[random() % pool.keys.size()];
            // Insert more often than erase early on, then the other way round, so the table both
            // fills up (and grows) and empties out again.
            const bool growing = (step / 2500) % 2 == 0;
            switch (random() % 4)
            {
            case 0:
            case 1:
                if (growing)
                {
                    const auto added = map.insert(key, step);
                    EXPECT_EQ(added.second, model.emplace(key, step).second);
                    EXPECT_EQ(added.first->first, key);
                    EXPECT_EQ(added.first->second, model[key]);
                }
                else
                {
                    ASSERT_EQ(map.erase(key), model.erase(key)) << key;
                }
                break;
            case 2:
                map[key] = -step;
                model[key] = -step;
                break;
            default:
            {
                auto found = map.find(key);
                auto expected = model.find(key);
                ASSERT_EQ(found != map.end(), expected != model.end()) << key;
                if (found != map.end())
                {
                    EXPECT_EQ(found->second, expected->second);
                }
                EXPECT_EQ(map.count(key), model.count(key));
                break;
            }
            }
            ASSERT_EQ(map.size(), model.size());
            if (step % 97 == 0)
            {
                ASSERT_EQ(Contents(map), model) << "step " << step;
            }
        }
        // Every entry left is erased through the iterator its look-up gives.
        for (auto it = model.begin(); it != model.end(); ++it)
        {
            auto found = map.find(it->first);
            ASSERT_NE(found, map.end());
            map.erase(found);
        }
        EXPECT_TRUE(map.empty());
        EXPECT_EQ(map.begin(), map.end());
    }
}

TEST(IntHashMap, ReservedRoomIsKeptByGrowthAndClear)
{
    IntHashMap<int> map;
    EXPECT_EQ(map.find(3), map.end()); // an empty map without slots answers look-ups
    map.reserve(1000);
    const IntHashMap<int>::Entry* first = map.insert(2, 20).first;
    // Up to the reserved count nothing moves: a pointer taken after the first insert stays good.
    for (Key k = 4; k < 2000; k += 2)
        map[k] = k * 10;
    EXPECT_EQ(map.insert(2, 99).first, first);
    EXPECT_EQ(first->second, 20);
    EXPECT_EQ(map.size(), 999u);

    // Growing past it keeps every entry.
    for (Key k = 2000; k < 8000; k += 2)
        map[k] = k * 10;
    EXPECT_EQ(map.size(), 3999u);
    for (Key k = 2; k < 8000; k += 2)
        ASSERT_EQ(map.find(k)->second, k * 10) << k;
    EXPECT_EQ(map.count(3), 0u);

    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find(2), map.end());
    EXPECT_EQ(map.begin(), map.end());
    map[5] = 50;
    EXPECT_EQ(Contents(map), (std::map<Key, int>{{5, 50}}));
}

// A level's objects come with keys in sequence (path IDs 1, 2, 3, ..., instance IDs two apart) and are
// erased in the same order as they leave. However many such keys the map holds, every run of used
// slots stays short, so no look-up, insert or erase walks far; entries stay reachable while the keys
// ahead of them leave and while new ones come.
TEST(IntHashMap, KeysInSequenceLeaveOnlyShortRuns)
{
    struct Case
    {
        const char* name;
        Key first;
        Key step;
    };
    const Case cases[] = {
        {"path IDs 1, 2, 3, ...", 1, 1},
        {"instance IDs two apart", 10002, 2},
        {"negative IDs going down", -1, -1},
        {"keys 16 apart", 0, 16},
    };
    const size_t kCount = 100000;
    const size_t kShortRun = 64; // a few groups of 16 slots
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        IntHashMap<int> map;
        for (size_t i = 0; i < kCount; i++)
            map[c.first + (Key)i * c.step] = (int)i;
        ASSERT_EQ(map.size(), kCount);
        EXPECT_LE(map.LongestRun(), kShortRun);

        // The first half leaves in order while a second level's keys come after the last.
        for (size_t i = 0; i < kCount / 2; i++)
        {
            ASSERT_EQ(map.erase(c.first + (Key)i * c.step), 1u) << i;
            map[c.first + (Key)(kCount + i) * c.step] = (int)(kCount + i);
        }
        EXPECT_EQ(map.size(), kCount);
        EXPECT_LE(map.LongestRun(), kShortRun);
        for (size_t i = 0; i < kCount + kCount / 2; i++)
        {
            auto found = map.find(c.first + (Key)i * c.step);
            if (i < kCount / 2)
            {
                ASSERT_EQ(found, map.end()) << i;
            }
            else
            {
                ASSERT_NE(found, map.end()) << i;
                ASSERT_EQ(found->second, (int)i);
            }
        }
        // The rest leaves from the last key back.
        for (size_t i = kCount + kCount / 2; i-- > kCount / 2;)
            ASSERT_EQ(map.erase(c.first + (Key)i * c.step), 1u) << i;
        EXPECT_TRUE(map.empty());
        EXPECT_EQ(map.LongestRun(), 0u);
    }
}
} // namespace
