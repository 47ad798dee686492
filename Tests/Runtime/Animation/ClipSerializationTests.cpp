// The stored form of animation clips: the type tree, byte-exact round trips, alignment, the
// compressed rotation curves with their precision and messages, and damaged compressed records.
#include "Tests/Runtime/Animation/AnimationTestSupport.h"

#include "Runtime/Animation/CompressedAnimationCurve.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Both infinity modes are clamp, the defaults of MakeCurve.
AnimationCurve RotationComponent(std::initializer_list<Keyframe> keys) { return MakeCurve(keys); }

// A clip with every kind of content: rotations, positions, scales, a script float curve, events.
void FillFixture(AnimationClip& clip)
{
    clip.SetName("Walk");
    // The x and w curves share their key times, so the two SetCurve calls on "Hips" give a single
    // rotation curve of three keys. The byte offsets in the round-trip test depend on that.
    const AnimationCurve x = RotationComponent({Key(0, 0, 0.5F, 0.5F), Key(0.5F, 0.3F, 0, 0), Key(1, 0, -0.5F, -0.5F)});
    const AnimationCurve w = RotationComponent({Key(0, 1), Key(0.5F, 0.95F), Key(1, 1)});
    clip.SetCurve("Hips", CLASS_Transform, PPtr<Object>(), "localRotation.x", &x);
    clip.SetCurve("Hips", CLASS_Transform, PPtr<Object>(), "localRotation.w", &w);
    clip.SetCurve("Hips/Knee", CLASS_Transform, PPtr<Object>(), "localPosition.z", &x);
    clip.SetCurve("", CLASS_Transform, PPtr<Object>(), "localScale.y", &w);
    // The script is given by its instance ID alone; the round trip reads back the same 8.
    clip.SetCurve("", 114, PPtr<Object>::FromInstanceID(8), "speed", &x);
    clip.SetWrapMode(2);
    clip.SetBounds(AABB(Vector3f(0, 1, 0), Vector3f(0.5F, 1, 0.5F)));
    AnimationEvent step;
    step.time = 0.25F;
    step.functionName = "Step";
    step.data = "left";
    step.floatParameter = 1.5F;
    step.intParameter = 3;
    step.messageOptions = 1;
    clip.AddEvent(step);
    // The record is used again, so the second event differs from the first only in time and data.
    step.time = 0.75F;
    step.data = "right";
    clip.AddEvent(step);
}

// Where the stored m_RotationCurves count lies: after the name (length, characters, padding) and
// the compressed flag with its padding.
size_t RotationCountOffset(const std::string& name) { return 4 + (name.size() + 3) / 4 * 4 + 4; }

// Copied with memcpy, so the offset needs no alignment. The caller must keep offset + 4 within the
// bytes, as no check is made here.
SInt32 ReadSInt32(const std::vector<UInt8>& bytes, size_t offset)
{
    SInt32 value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Holds nothing; each test builds its own clips and records.
class ClipSerializationTest : public ::testing::Test
{
};

TEST_F(ClipSerializationTest, TypeTreeListsTheFieldsOfVersionThree)
{
    ScopedClip clip;
    TypeTree tree;
    BuildTypeTreeOf(*clip, tree);
    EXPECT_EQ(tree.m_Type, "AnimationClip");
    EXPECT_EQ(tree.m_Version, 3);
    // The expected top-level fields in stored order. The checks go by index, so a field that is
    // moved, added or dropped fails the test.
    const struct
    {
        const char* name;
        const char* type;
        int metaFlags; // without the alignment flags
    } fields[] = {{"m_Name", "string", 1},          {"m_Compressed", "bool", 16},
                  {"m_RotationCurves", "vector", 1}, {"m_CompressedRotationCurves", "vector", 1},
                  {"m_PositionCurves", "vector", 1}, {"m_ScaleCurves", "vector", 1},
                  {"m_FloatCurves", "vector", 1},    {"m_SampleRate", "float", 0},
                  {"m_WrapMode", "int", 0},          {"m_Bounds", "AABB", 0},
                  {"m_Events", "vector", 1}};
    // Fatal on a mismatch, because the loop below indexes the children by the table's length.
    ASSERT_EQ(tree.m_Children.size(), std::size(fields)) << TypeTreeToString(tree);
    for (size_t i = 0; i < std::size(fields); ++i)
    {
        EXPECT_EQ(tree.m_Children[i].m_Name, fields[i].name);
        EXPECT_EQ(tree.m_Children[i].m_Type, fields[i].type) << fields[i].name;
        // The alignment bits are masked out of both groups of flags; the one field whose alignment
        // matters to the offsets in this file, m_Compressed, is checked on its own below.
        EXPECT_EQ(tree.m_Children[i].m_MetaFlag & ~(kAlignBytesFlag | kAnyChildUsesAlignBytesFlag), fields[i].metaFlags)
            << fields[i].name;
    }
    EXPECT_NE(tree.m_Children[1].m_MetaFlag & kAlignBytesFlag, 0) << "m_Compressed is followed by alignment";

    // Records and their fields, in order.
    const struct
    {
        // The path steps through a vector's "Array" node to "data", its element.
        const char* path;
        const char* type;
        // Compared as a whole list, so order counts. The three packed vectors differ although they
        // share a type name: times have no range, values have neither range nor bit size, and
        // slopes have both.
        std::vector<std::string> children;
    } records[] = {
        {"m_RotationCurves.Array.data", "QuaternionCurve", {"curve", "path"}},
        {"m_PositionCurves.Array.data", "Vector3Curve", {"curve", "path"}},
        {"m_FloatCurves.Array.data", "FloatCurve", {"curve", "attribute", "path", "classID", "script"}},
        {"m_CompressedRotationCurves.Array.data",
         "CompressedAnimationCurve",
         {"m_Path", "m_Times", "m_Values", "m_Slopes", "m_PreInfinity", "m_PostInfinity"}},
        {"m_CompressedRotationCurves.Array.data.m_Times", "PackedBitVector", {"m_NumItems", "m_Data", "m_BitSize"}},
        {"m_CompressedRotationCurves.Array.data.m_Values", "PackedBitVector", {"m_NumItems", "m_Data"}},
        {"m_CompressedRotationCurves.Array.data.m_Slopes",
         "PackedBitVector",
         {"m_NumItems", "m_Range", "m_Start", "m_Data", "m_BitSize"}},
        {"m_Events.Array.data",
         "AnimationEvent",
         {"time", "functionName", "data", "objectReferenceParameter", "floatParameter", "intParameter", "messageOptions"}},
    };
    for (const auto& record : records)
    {
        const TypeTree* node = FindTypeTreeNodeByPath(tree, record.path);
        // Fatal, since the node is dereferenced next.
        ASSERT_NE(node, nullptr) << record.path;
        EXPECT_EQ(node->m_Type, record.type) << record.path;
        std::vector<std::string> children;
        for (const TypeTree& child : node->m_Children)
            children.push_back(child.m_Name);
        EXPECT_EQ(children, record.children) << record.path;
    }
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_FloatCurves.Array.data.script")->m_Type, "PPtr<MonoScript>");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Events.Array.data.objectReferenceParameter")->m_Type, "PPtr<Object>");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_CompressedRotationCurves.Array.data.m_Times.m_NumItems")->m_Type, "UInt32");
}

TEST_F(ClipSerializationTest, UncompressedClipRoundTripsByteForByte)
{
    ScopedClip clip;
    FillFixture(*clip);
    const std::vector<UInt8> first = WriteObject(*clip);
    // For "Walk" this offset is 12: 4 bytes of length, 4 characters without padding, and 4 for the
    // flag.
    EXPECT_EQ(ReadSInt32(first, RotationCountOffset("Walk")), 1);     // the rotation curve
    // Skips the list's count (4), the key count (4), three keys of 52 bytes (a time of 4 and a
    // value and two slopes of 16 each), the two modes (8) and the path "Hips" (4 + 4): 180 bytes,
    // so the next count is at 192.
    EXPECT_EQ(ReadSInt32(first, RotationCountOffset("Walk") + 4 + 4 + 3 * 52 + 8 + 8), 0) // then no compressed ones
        << "the compressed list follows the one rotation curve (count, keys, modes, path)";

    ScopedClip copy;
    ASSERT_TRUE(ReadObject(*copy, first));
    EXPECT_EQ(WriteObject(*copy), first);
    // Equal bytes would also result if a field were left out of both transfers, so some values are
    // checked by themselves.
    EXPECT_EQ(copy->GetFloatCurves().at(0).script.GetInstanceID(), 8);
    EXPECT_EQ(copy->GetEvents().at(1).data, "right");
    EXPECT_EQ(copy->GetWrapMode(), 2);
    EXPECT_EQ(copy->GetBounds().GetExtent(), Vector3f(0.5F, 1, 0.5F));
}

TEST_F(ClipSerializationTest, StringsAndTheFlagArePaddedWithZeroBytes)
{
    ScopedClip clip;
    // Five characters make padding necessary: the name ends at byte 9, zeros fill up to 12, the
    // flag takes byte 12 and zeros follow up to 16. "Walk" would need no padding of its own.
    clip->SetName("Walks");
    clip->SetCompressed(true);
    const std::vector<UInt8> bytes = WriteObject(*clip);
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(ReadSInt32(bytes, 0), 5);
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 9), "Walks");
    EXPECT_EQ(std::vector<UInt8>(bytes.begin() + 9, bytes.begin() + 12), std::vector<UInt8>(3, 0));
    EXPECT_EQ(bytes[12], 1);
    EXPECT_EQ(std::vector<UInt8>(bytes.begin() + 13, bytes.begin() + 16), std::vector<UInt8>(3, 0));
}

// A clip of rotation curves only, one per key list, with path "Bone<i>": the keys give x, and w
// (slopes 0) makes each key a unit quaternion.
void AddRotations(AnimationClip& clip, const std::vector<std::vector<Keyframe>>& curves)
{
    for (size_t i = 0; i < curves.size(); ++i)
    {
        AnimationCurve x, w;
        x.Assign(curves[i].data(), curves[i].data() + curves[i].size());
        // A key value of 0.6 gets w = 0.8. Values must stay within -1 to 1, or the square root has
        // no real result.
        for (const Keyframe& key : curves[i])
            w.AddKey(Keyframe(key.time, std::sqrt(1.0F - key.value * key.value)));
        clip.SetCurve("Bone" + std::to_string(i), CLASS_Transform, PPtr<Object>(), "localRotation.x", &x);
        clip.SetCurve("Bone" + std::to_string(i), CLASS_Transform, PPtr<Object>(), "localRotation.w", &w);
    }
}

TEST_F(ClipSerializationTest, CompressedRotationsShiftNegativeTimesAndTellOnce)
{
    ScopedClip clip;
    clip->SetName("Swing");
    clip->SetCompressed(true);
    // Both curves begin below zero, by different amounts, so the test can tell a shift per curve
    // from one for the whole clip, and one message per clip from one per curve.
    AddRotations(*clip, {{Key(-0.5F, 0.6F), Key(0, 0.8F), Key(0.5F, 0.6F)}, {Key(-0.25F, 0.6F), Key(1, 0.6F)}});
    LogCapture log;
    const std::vector<UInt8> bytes = WriteObject(*clip);
    const std::vector<CapturedLogEntry> entries = log.Entries();
    // Fatal, because entries[0] is read below.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Animation Clip Swing contains negative time keys. This may cause your animation to "
                                  "look wrong, as negative time keys are not supported in compressed animation clips!");
    EXPECT_EQ(entries[0].mode, kLog);
    EXPECT_EQ(entries[0].instanceID, clip->GetInstanceID());
    // Stored: no plain rotation curves, two compressed ones.
    EXPECT_EQ(ReadSInt32(bytes, RotationCountOffset("Swing")), 0);
    // The plain list is empty and takes only its count, so the compressed count follows 4 bytes
    // later.
    EXPECT_EQ(ReadSInt32(bytes, RotationCountOffset("Swing") + 4), 2);

    ScopedClip copy;
    ASSERT_TRUE(ReadObject(*copy, bytes));
    EXPECT_TRUE(copy->IsCompressed());
    ASSERT_EQ(copy->GetRotationCurves().size(), 2u);
    const AnimationCurveQuat& first = copy->GetRotationCurves()[0].curve;
    ASSERT_EQ(first.GetKeyCount(), 3);
    // The first curve is moved by its own start: -0.5, 0 and 0.5 become 0, 0.5 and 1.
    const float times[] = {0, 0.5F, 1};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(first.GetKey(i).time, times[i], 1e-6F) << i;
        const Quaternionf& original = clip->GetRotationCurves()[0].curve.GetKey(i).value;
        // The stored components are reduced in precision, hence the tolerance instead of equality.
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(first.GetKey(i).value[c], original[c], 0.005F) << i << "," << c;
    }
    EXPECT_EQ(copy->GetRotationCurves()[1].path, "Bone1");
    // This curve starts at -0.25, so its key at 1 moves to 1.25 and not to 1.5, as the first
    // curve's shift would have it.
    EXPECT_NEAR(copy->GetRotationCurves()[1].curve.GetKey(1).time, 1.25F, 1e-6F);
}

TEST_F(ClipSerializationTest, CompressedTimesAreWholeHundredths)
{
    ScopedClip clip;
    clip->SetCompressed(true);
    // The first time is negative but so close to zero that it is stored as 0 without the message.
    // 1/60 is 1.67 hundredths and keeps 1; 0.333 is 33.3 hundredths and keeps 33.
    AddRotations(*clip, {{Key(-0.000005F, 0), Key(1.0F / 60.0F, 0), Key(0.333F, 0)}});
    LogCapture log;
    const std::vector<UInt8> bytes = WriteObject(*clip);
    EXPECT_EQ(log.Count(), 0u) << "-0.000005 is not below the threshold";
    ScopedClip copy;
    ASSERT_TRUE(ReadObject(*copy, bytes));
    const AnimationCurveQuat& curve = copy->GetRotationCurves().at(0).curve;
    ASSERT_EQ(curve.GetKeyCount(), 3);
    EXPECT_EQ(curve.GetKey(0).time, 0.0F);
    EXPECT_FLOAT_EQ(curve.GetKey(1).time, 0.01F); // truncated, not rounded
    EXPECT_FLOAT_EQ(curve.GetKey(2).time, 0.33F);
}

TEST_F(ClipSerializationTest, SlopesAreStoredOnceWhenInAndOutAgree)
{
    std::vector<CompressedAnimationCurve> records;
    ScopedClip clip;
    AddRotations(*clip, {{Key(0, 0.5F, 1, 1), Key(1, 0.7F, 2, 2)}});
    clip->CompressRotationCurves(records);
    ASSERT_EQ(records.size(), 1u);
    // Two keys with four components each, one slope per component because both sides agree.
    EXPECT_EQ(records[0].m_Slopes.m_NumItems, 8u);
    EXPECT_EQ(records[0].m_Slopes.m_BitSize, 6);

    ScopedClip broken;
    // Only the last key has different slopes, 2 coming in and 3 going out.
    AddRotations(*broken, {{Key(0, 0.5F, 1, 1), Key(1, 0.7F, 2, 3)}});
    // The vector still holds the first clip's record, so the call has to replace its contents;
    // after an append, records[0] would show 8 slopes again.
    broken->CompressRotationCurves(records);
    // One differing key switches the whole curve to separate sides: 2 keys x 4 components x 2 =
    // 16.
    EXPECT_EQ(records[0].m_Slopes.m_NumItems, 16u);
    QuaternionCurve back;
    ASSERT_TRUE(records[0].DecompressQuatCurve(back));
    // Six bits give 63 steps over the slopes' range of 0 to 3, so a restored slope may be off by
    // up to one step, about 0.048.
    EXPECT_NEAR(back.curve.GetKey(1).outSlope.x, 3.0F, 3.0F / 63.0F);
    EXPECT_NEAR(back.curve.GetKey(1).inSlope.x, 2.0F, 3.0F / 63.0F);
}

TEST_F(ClipSerializationTest, InfinityModesSurviveCompression)
{
    for (int mode : {kCurveInfinityPingPong, kCurveInfinityRepeat})
    {
        QuaternionCurve curve;
        curve.path = "Spine";
        // One key is enough, since only the modes and the path are compared after the record is
        // packed and unpacked without a clip.
        curve.curve.AddKey(AnimationCurveQuat::Key(0, Quaternionf(0, 0, 0, 1)));
        curve.curve.SetPreInfinity(mode);
        curve.curve.SetPostInfinity(mode);
        CompressedAnimationCurve record;
        record.CompressQuatCurve(curve);
        QuaternionCurve back;
        ASSERT_TRUE(record.DecompressQuatCurve(back));
        EXPECT_EQ(back.curve.GetPreInfinity(), mode);
        EXPECT_EQ(back.curve.GetPostInfinity(), mode);
        EXPECT_EQ(back.path, "Spine");
    }
}

// The bytes of a compressed clip named "Walk" whose stored compressed list is `records`.
std::vector<UInt8> CompressedClipBytes(std::vector<CompressedAnimationCurve>& records)
{
    ScopedClip empty;
    empty->SetName("Walk");
    empty->SetCompressed(true);
    std::vector<UInt8> bytes = WriteObject(*empty);
    // 16 for this name: the plain count at 12, then the compressed one.
    const size_t compressedCount = RotationCountOffset("Walk") + 4;
    // Confirms that the four bytes removed below really are the count of an empty list.
    EXPECT_EQ(ReadSInt32(bytes, compressedCount), 0);
    // The records are written as a vector with its own count in front, so they take the place of
    // the old count as well.
    std::vector<UInt8> list = WriteRecord(records);
    // Spliced in as bytes because a clip writes compressed records made from its own curves, which
    // would not carry the damage. The fields behind the list slide along unchanged.
    bytes.erase(bytes.begin() + (std::ptrdiff_t)compressedCount, bytes.begin() + (std::ptrdiff_t)compressedCount + 4);
    bytes.insert(bytes.begin() + (std::ptrdiff_t)compressedCount, list.begin(), list.end());
    return bytes;
}

TEST_F(ClipSerializationTest, DamagedCompressedRecordsLoadEmptyWithOneMessage)
{
    const struct
    {
        const char* name;
        // Runs on the first record after compression, so each case starts from a sound one.
        std::function<void(CompressedAnimationCurve&)> damage;
    } cases[] = {
        {"more values than times",
         [](CompressedAnimationCurve& r) {
             r.m_Values.m_NumItems += 1;
             // The data grows with the count, so the only thing wrong is that values and times no
             // longer match.
             r.m_Values.m_Data.resize(r.m_Values.m_Data.size() + 4);
         }},
        {"5n slopes",
         [](CompressedAnimationCurve& r) {
             // Compression gives 4 slopes per key, or 8 with separate sides. With three keys this
             // makes 15, which is neither 12 nor 24.
             r.m_Slopes.m_NumItems = 5 * r.m_Times.m_NumItems;
             // Plenty of room for 15 slopes, so the record is refused for its count and not for
             // short data.
             r.m_Slopes.m_Data.resize(64);
         }},
        {"times cut short", [](CompressedAnimationCurve& r) { r.m_Times.m_Data.pop_back(); }},
        {"values cut short", [](CompressedAnimationCurve& r) { r.m_Values.m_Data.pop_back(); }},
        {"slopes cut short", [](CompressedAnimationCurve& r) { r.m_Slopes.m_Data.pop_back(); }},
        {"time bits above 32", [](CompressedAnimationCurve& r) { r.m_Times.m_BitSize = 33; }},
        {"slope bits above 32",
         [](CompressedAnimationCurve& r) {
             r.m_Slopes.m_BitSize = 200;
             // 12 slopes of 200 bits need 300 bytes, so the data is long enough and only the bit
             // width can be the reason to refuse.
             r.m_Slopes.m_Data.resize(4096);
         }},
        {"a huge key count", [](CompressedAnimationCurve& r) { r.m_Times.m_NumItems = 0x7FFFFFFF; }},
    };
    for (const auto& c : cases)
    {
        ScopedClip source;
        // Three keys in the first curve and two in the second; the second record stays whole and
        // shows that damage does not spread to its neighbour.
        AddRotations(*source, {{Key(0, 0.5F, 1, 1), Key(0.5F, 0.6F), Key(1, 0.7F, 2, 2)}, {Key(0, 0), Key(2, 0)}});
        std::vector<CompressedAnimationCurve> records;
        source->CompressRotationCurves(records);
        c.damage(records[0]);
        std::vector<UInt8> bytes = CompressedClipBytes(records);

        ScopedClip clip;
        // Opened after the source clip was compressed, so the count of one covers the load alone.
        LogCapture log;
        // True requires that the reader reports no error and uses up all bytes: the damage is
        // inside a record and must not disturb the fields after the list.
        ASSERT_TRUE(ReadObject(*clip, bytes)) << c.name;
        ASSERT_EQ(clip->GetRotationCurves().size(), 2u) << c.name;
        EXPECT_EQ(clip->GetRotationCurves()[0].path, "Bone0") << c.name;
        // The damaged curve keeps its place and path and loses only its keys, so the second curve
        // is still found at index 1.
        EXPECT_EQ(clip->GetRotationCurves()[0].curve.GetKeyCount(), 0) << c.name;
        EXPECT_EQ(clip->GetRotationCurves()[1].curve.GetKeyCount(), 2) << c.name << ": the sound record still loads";
        const std::vector<CapturedLogEntry> entries = log.Entries();
        ASSERT_EQ(entries.size(), 1u) << c.name;
        EXPECT_EQ(entries[0].mode, kError) << c.name;
        EXPECT_EQ(entries[0].instanceID, clip->GetInstanceID()) << c.name;
        // rfind with position 0 matches only at the very start, which makes this a prefix test;
        // the rest of the message is left open except for the path below.
        EXPECT_EQ(entries[0].message.rfind("Animation Clip Walk has 1 damaged compressed rotation curve", 0), 0u)
            << entries[0].message;
        EXPECT_NE(entries[0].message.find("'Bone0'"), std::string::npos) << entries[0].message;
    }
}
} // namespace
