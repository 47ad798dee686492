// The view-ID allocator: batches of a server and a client, the number of batches to request,
// owners, and batches that would reach numbers no view ID can carry.
#include "Runtime/Network/NetworkViewIDAllocator.h"

#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

// Plays both roles of one allocator class: a default-constructed object acts as the server and
// deals batches, while one set up by Clear with a player number acts as a client and is fed batch
// indices. Batch b covers the numbers from b * size up to, but not including, (b + 1) * size, and
// an index becomes a source for AllocateViewID only once it is added or fed. Owners are found by
// the same division, number / size. The later tests cover indices too large for a view ID and a
// batch size of zero.
TEST(NetworkViewIDAllocator, ServerBatchZeroSkipsNumberZeroAndClientBatchOneStartsAtFifty)
{
    NetworkViewIDAllocator server;
    EXPECT_EQ(server.AllocateBatch(0), 0u);
    server.AddAvailableBatch(0);
    for (UInt32 n = 1; n <= 49; ++n)
        EXPECT_EQ(server.AllocateViewID(), NetworkViewID::AllocatedID(n));
    // Batch 0 yields only 49 IDs because number 0 means unassigned. Once they are used up, the
    // allocator returns that unassigned ID.
    EXPECT_EQ(server.AllocateViewID(), NetworkViewID());

    NetworkViewIDAllocator client;
    client.Clear(50, 100, 0, 1);
    client.FeedAvailableBatch(1);
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::AllocatedID(50));
    for (UInt32 n = 51; n < 99; ++n)
        client.AllocateViewID();
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::AllocatedID(99));
    EXPECT_TRUE(client.AllocateViewID().IsUnassigned());
}

TEST(NetworkViewIDAllocator, BatchesToRequestLiftTheTotalToTheMinimum)
{
    struct Case
    {
        UInt32 available;
        UInt32 requested;
        // The shortfall from 100 is rounded up to whole batches of 50, and a requested batch
        // counts as 50 numbers. With 30 available, 70 are missing, so 2 batches; 49 plus one
        // requested batch makes 99, so 1 more.
        int expected;
    } cases[] = {{0, 0, 2}, {30, 0, 2}, {51, 0, 1}, {100, 0, 0}, {49, 1, 1}, {50, 1, 0}};
    for (const Case& c : cases)
    {
        NetworkViewIDAllocator allocator;
        allocator.Clear(50, 100, 0, 1);
        if (c.available > 0)
        {
            // Batch 2 holds 100..149; take numbers until `available` are left.
            allocator.FeedAvailableBatch(2);
            allocator.FeedAvailableBatch(3);
            // The two batches hold 100 numbers, so 30 available means taking 70. A case with 0
            // available skips the feeding, as a cleared allocator has no numbers.
            for (UInt32 i = 0; i < 100 - c.available; ++i)
                allocator.AllocateViewID();
        }
        allocator.SetRequestedBatches(c.requested);
        EXPECT_EQ(allocator.BatchesToRequest(), c.expected) << c.available << " available, " << c.requested << " requested";
    }
}

TEST(NetworkViewIDAllocator, OwnersOnServerAndClient)
{
    NetworkViewIDAllocator server;
    server.AllocateBatch(0);
    server.AllocateBatch(4);
    EXPECT_EQ(server.FindOwner(NetworkViewID::AllocatedID(10)), 0);
    // 60 / 50 = 1, the index of the second batch dealt, which went to player 4.
    EXPECT_EQ(server.FindOwner(NetworkViewID::AllocatedID(60)), 4);
    EXPECT_EQ(server.FindOwner(NetworkViewID::AllocatedID(100)), -1); // batch 2 was never dealt
    EXPECT_EQ(server.FindOwner(NetworkViewID::SceneID(3)), 0);

    NetworkViewIDAllocator client;
    client.Clear(50, 100, 0, 7);
    client.FeedAvailableBatch(3);
    EXPECT_EQ(client.FindOwner(NetworkViewID::AllocatedID(170)), 7);
    EXPECT_EQ(client.FindOwner(NetworkViewID::AllocatedID(10)), 0);
    // 170 / 50 = 3 is this client's own batch, yet a scene ID with the same number belongs to
    // player 0: the type counts before the number.
    EXPECT_EQ(client.FindOwner(NetworkViewID::SceneID(170)), 0);
}

TEST(NetworkViewIDAllocator, NoBatchReachesNumbersNoViewIDCarries)
{
    LogCapture capture;
    NetworkViewIDAllocator server;
    // 2^29 / 2^28 = 2 batches fit exactly.
    server.Clear(1u << 28, 100, 0, -1);
    EXPECT_EQ(server.AllocateBatch(0), 0u);
    EXPECT_EQ(server.AllocateBatch(0), 1u);
    EXPECT_EQ(server.AllocateBatch(0), NetworkViewIDAllocator::kNoBatch);
    EXPECT_TRUE(capture.Contains("No view ID batch can be dealt to player 0"));

    // A granted index from a peer beyond the limit (or overflowing the multiplication) is refused.
    NetworkViewIDAllocator client;
    client.Clear(50, 100, 0, 1);
    // In 32 bits, 0x7FFFFFFF * 50 wraps to 2^32 - 50, and the batch's end wraps on to 0, so a
    // limit check made on the wrapped end would let it through.
    client.FeedAvailableBatch(0x7FFFFFFF);
    // Index 10737418 starts at 536870900, below 2^29, but its 50 numbers run past 2^29 - 1. A
    // batch that fits only in part is refused whole.
    client.FeedAvailableBatch((1u << 29) / 50);
    client.AddAvailableBatch(0xFFFFFFFF);
    EXPECT_TRUE(client.GetAvailable().empty());
    client.FeedAvailableBatch((1u << 29) / 50 - 1); // the last batch that fits
    ASSERT_EQ(client.GetAvailable().size(), 1u);
    NetworkViewID last;
    for (int i = 0; i < 50; ++i)
        last = client.AllocateViewID();
    EXPECT_EQ(last.GetWireBits(), NetworkViewID::kLongFormBits);
}

TEST(NetworkViewIDAllocator, ABatchSizeOfZeroDealsNothingAndDividesByNothing)
{
    NetworkViewIDAllocator client;
    client.Clear(0, 100, 0, 1);
    client.FeedAvailableBatch(5);
    EXPECT_TRUE(client.AllocateViewID().IsUnassigned());
    // The minimum of 100 is not met, but batches of no numbers could never reach it, so none are
    // requested.
    EXPECT_EQ(client.BatchesToRequest(), 0);
    EXPECT_EQ(client.FindOwner(NetworkViewID::AllocatedID(12)), 0);
    NetworkViewIDAllocator server;
    server.Clear(0, 100, 0, -1);
    server.AddAvailableBatch(0);
    EXPECT_TRUE(server.GetAvailable().empty());
    EXPECT_EQ(server.FindOwner(NetworkViewID::AllocatedID(12)), -1);
}
