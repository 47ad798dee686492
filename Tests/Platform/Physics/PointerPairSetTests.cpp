// The trigger overlaps' pointer-pair set against a node set doing the same, over random steps of
// inserts, look-ups, clears, removals and swaps, with addresses close together (the shapes of a
// scene lie a few bytes apart) so that the table's slots collide.
#include "Platform/Physics/PointerPairSet.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace
{
typedef PointerPairSet::Key Key;

char gBlock[4096];
const void* AddressAt(int index) { return gBlock + index * 16; }

Key PairOf(std::mt19937& random, int spread)
{
    std::uniform_int_distribution<int> pick(0, spread - 1);
    return Key(AddressAt(pick(random)), AddressAt(pick(random)));
}

TEST(PointerPairSet, AnswersAsANodeSetOverRandomStepsOfInsertsClearsRemovalsAndSwaps)
{
    for (int spread : {4, 40, 200})
    {
        std::mt19937 random(static_cast<unsigned>(spread));
        PointerPairSet sets[2];
        std::set<Key> expected[2];
        for (int step = 0; step < 4000; ++step)
        {
            const std::string where = "spread " + std::to_string(spread) + ", step " + std::to_string(step);
            const int which = step % 2;
            const int action = std::uniform_int_distribution<int>(0, 99)(random);
            if (action < 60)
            {
                const Key key = PairOf(random, spread);
                ASSERT_EQ(sets[which].insert(key), expected[which].insert(key).second) << where;
            }
            else if (action < 85)
            {
                const Key key = PairOf(random, spread);
                ASSERT_EQ(sets[which].contains(key), expected[which].count(key) == 1) << where;
            }
            else if (action < 90)
            {
                sets[which].clear();
                expected[which].clear();
            }
            else if (action < 95)
            {
                // Every pair naming one address goes, as when a shape leaves the scene.
                const void* gone = PairOf(random, spread).first;
                auto involves = [gone](const Key& key) { return key.first == gone || key.second == gone; };
                sets[which].erase_if(involves);
                for (auto it = expected[which].begin(); it != expected[which].end();)
                    it = involves(*it) ? expected[which].erase(it) : std::next(it);
            }
            else
            {
                sets[0].swap(sets[1]);
                expected[0].swap(expected[1]);
            }
            ASSERT_EQ(sets[which].size(), expected[which].size()) << where;
        }
        // Every pair of the addresses is there or not as in the node set.
        for (int which = 0; which < 2; ++which)
            for (int a = 0; a < spread; ++a)
                for (int b = 0; b < spread; ++b)
                {
                    const Key key(AddressAt(a), AddressAt(b));
                    ASSERT_EQ(sets[which].contains(key), expected[which].count(key) == 1)
                        << "spread " << spread << ", set " << which << ", pair " << a << " " << b;
                }
    }
}
} // namespace
