// dynamic_array and dynamic_bitset.
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/Utilities/dynamic_bitset.h"

#include <gtest/gtest.h>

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
} // namespace
