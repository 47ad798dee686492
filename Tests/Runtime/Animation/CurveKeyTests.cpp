// Curve keys: the ELF hash with signed bytes and its reserved values, key equality, and the key set's
// bound indices, lookups, erasure while walking and growth.
#include "Runtime/Animation/CurveKeySet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// Pins down how curve keys are hashed, compared and stored. A key's hash mixes path, property name
// and class number, and the later tests build keys from the same parts, add a script, and look
// them up in a CurveKeySet. The set hands each new key the next bound index and must find live
// keys by value through growth, erasure and reuse of deleted slots.
TEST(CurveKeyHash, IsTheElfHashOfSignedBytesWithTheMarkerValuesMovedToTwo)
{
    EXPECT_EQ(ElfHash(""), 0u);
    EXPECT_EQ(ElfHash("a"), 97u);
    EXPECT_EQ(ElfHash("ab"), 97u * 16 + 98);
    // A byte above 127 counts as negative; the top four bits fold back in.
    EXPECT_EQ(ElfHash("\xC3"), 0x0FFFFF33u);
    // The first six letters fit in 28 bits. The g gives 0x6789ABC7, whose top 6 folds to
    // 0x0789ABA7, and the h gives 0x789ABAD8, whose top 7 folds to 0x089ABAA8.
    EXPECT_EQ(ElfHash("abcdefgh"), 0x089ABAA8u);
    EXPECT_EQ(ComputeCurveKeyHash("Arm", "m_LocalPosition", 4), ElfHash("Arm") ^ ElfHash("m_LocalPosition") ^ 4u);
    EXPECT_EQ(ComputeCurveKeyHash("", "", 0), 2u);
    EXPECT_EQ(ComputeCurveKeyHash("", "", 1), 2u);
    EXPECT_EQ(ComputeCurveKeyHash("", "", 3), 3u);

    // Zero means not computed yet, which works because the computed hash is never 0.
    std::uint32_t cache = 0;
    EXPECT_EQ(CachedCurveKeyHash(cache, "Arm", "m_LocalPosition", 4), ComputeCurveKeyHash("Arm", "m_LocalPosition", 4));
    EXPECT_EQ(cache, ComputeCurveKeyHash("Arm", "m_LocalPosition", 4));
    cache = 77;
    EXPECT_EQ(CachedCurveKeyHash(cache, "Arm", "m_LocalPosition", 4), 77u) << "a cached hash is not computed again";
}

TEST(CurveKeyHash, KeysAreEqualByHashClassScriptAndTextNotByPointer)
{
    // A std::string copy puts the same text at another address than the literal, so comparing
    // pointers would fail here.
    std::string path = "Arm/Hand";
    // No object lives at this address, so comparing keys must not dereference the script.
    Object* script = reinterpret_cast<Object*>(0x1000);
    const CurveKey a("Arm/Hand", 114, "speed", script);
    EXPECT_EQ(a, CurveKey(path.c_str(), 114, "speed", script));
    EXPECT_NE(a, CurveKey("Arm/Hand", 114, "speed", nullptr));
    EXPECT_NE(a, CurveKey("Arm/Hand", 8, "speed", script));
    EXPECT_NE(a, CurveKey("Arm/Hand", 114, "speed", script, a.hash + 1)) << "a different hash";
}

TEST(CurveKeySet, NewKeysGetIndicesInInsertionOrderAndEqualKeysShareOne)
{
    CurveKeySet set;
    EXPECT_EQ(set.Insert(CurveKey("", 4, "m_LocalPosition", nullptr)).boundIndex, 0);
    EXPECT_EQ(set.Insert(CurveKey("Arm", 4, "m_LocalPosition", nullptr)).boundIndex, 1);
    EXPECT_EQ(set.Insert(CurveKey("", 4, "m_LocalPosition", nullptr)).boundIndex, 0);
    EXPECT_EQ(set.size(), 2u);
    ASSERT_NE(set.Find(CurveKey("Arm", 4, "m_LocalPosition", nullptr)), nullptr);
    EXPECT_EQ(set.Find(CurveKey("Leg", 4, "m_LocalPosition", nullptr)), nullptr);
}

TEST(CurveKeySet, KeysErasedWhileWalkingLeaveTheWalkAndTheSetAndCanComeBack)
{
    CurveKeySet set(4);
    std::vector<std::string> paths;
    for (int i = 0; i < 100; i++)
        paths.push_back("bone" + std::to_string(i));
    // Inserting waits until paths is full, because growing the vector can move its strings and
    // change what c_str() returned.
    for (const std::string& p : paths)
        set.Insert(CurveKey(p.c_str(), 4, "m_LocalRotation", nullptr));
    EXPECT_EQ(set.size(), 100u) << "the set grows past its first room";

    std::set<int> seen;
    for (CurveKey& key : set)
    {
        seen.insert(key.boundIndex);
        // Indices run from 0 to 99 in insertion order, so this erases 50 keys, each while the walk
        // stands on it.
        if (key.boundIndex % 2 == 1)
            set.Erase(key);
    }
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(set.size(), 50u);
    size_t live = 0;
    for (CurveKey& key : set)
    {
        EXPECT_EQ(key.boundIndex % 2, 0);
        ++live;
    }
    EXPECT_EQ(live, 50u);
    EXPECT_EQ(set.Find(CurveKey(paths[1].c_str(), 4, "m_LocalRotation", nullptr)), nullptr);
    ASSERT_NE(set.Find(CurveKey(paths[2].c_str(), 4, "m_LocalRotation", nullptr)), nullptr);
    // Many inserts and erasures of other keys over deleted slots never lose a live key.
    for (int round = 0; round < 20; round++)
    {
        // The texts of a round live only until its end, so its 40 keys are erased before that.
        std::vector<std::string> extra;
        for (int i = 0; i < 40; i++)
            extra.push_back("extra" + std::to_string(round) + "_" + std::to_string(i));
        for (const std::string& p : extra)
            set.Insert(CurveKey(p.c_str(), 4, "m_LocalRotation", nullptr));
        for (const std::string& p : extra)
            set.Erase(*set.Find(CurveKey(p.c_str(), 4, "m_LocalRotation", nullptr)));
    }
    EXPECT_EQ(set.size(), 50u);
    // Even indices are the survivors of the walk, and each must still be found after 800 inserts
    // and erasures around it.
    for (int i = 0; i < 100; i += 2)
        EXPECT_NE(set.Find(CurveKey(paths[(size_t)i].c_str(), 4, "m_LocalRotation", nullptr)), nullptr) << i;
    set.Clear();
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.begin(), set.end());
}
