// Animation clips in descriptions: the sample's clips (one plain, one compressed) are stored as the
// engine writes them and read back with their curves and events; a compressed clip is described
// and dumped with plain rotation curves; a described compressed list is refused.
#include "Tools/DataBuilder/Builder.h"
#include "Tools/DataBuilder/BuilderEngine.h"
#include "Tools/DataBuilder/Dumper.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>

using namespace DataBuilder;
namespace fs = std::filesystem;

namespace
{
// The environment variable wins when it is set and not empty, else the path compiled in is used:
// TALMAR_BINARY_DIR=/b gives /b/SampleBundle/Data/mainData.
fs::path SampleMainData()
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    return fs::path(binary && *binary ? binary : TALMAR_TEST_BINARY_DIR) / "SampleBundle" / "Data" / "mainData";
}

// Resolves nothing: a reference decodes to null and encoding one fails, so an object can be
// decoded alone, without a table of the objects it points to.
class NoReferences : public ReferenceCodec
{
public:
    Json DecodeReference(int32_t, int32_t) override { return nullptr; }
    bool EncodeReference(const Json&, int32_t&, int32_t&, std::string&) override { return false; }
};

// The stored clips of the sample's first level by name, with their stored fields.
struct StoredClip
{
    AnimationClip* clip = nullptr;
    Json storedFields;
};

// Loads the clips afresh for each test and keeps two views of the same bytes: the clip object the
// engine reads, and the fields as they stand in the file. The tests compare the two to tell what
// reading changes.
class SampleClips : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeBuilderEngine();
        // A fatal failure here or below skips the test body, but TearDown still runs and destroys
        // the clips already put in the map.
        ASSERT_TRUE(fs::exists(SampleMainData())) << "build the SampleBundle target first";
        StoredFile file;
        std::string error;
        ASSERT_TRUE(ReadStoredFile(SampleMainData().string(), file, error)) << error;
        for (const StoredObject& stored : file.objects)
        {
            if (stored.classID != CLASS_AnimationClip)
                continue;
            AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
            BinaryReadTransfer reader(stored.bytes.data(), stored.bytes.data() + stored.bytes.size());
            clip->VirtualRedirectTransfer(reader);
            ASSERT_FALSE(reader.HasError()) << reader.GetErrorMessage();
            // Reading without an error is not enough: bytes left over would mean that the clip's
            // transfer and the stored layout disagree.
            ASSERT_EQ(reader.GetRemaining(), 0u);
            NoReferences refs;
            Json fields;
            CodecError codec;
            // Decodes by the stored type instead of through the clip class, so compressed curves
            // stay visible as compressed.
            ASSERT_TRUE(DecodeObject(stored.type, stored.bytes, refs, fields, codec)) << codec.message;
            m_Clips[clip->GetName()] = {clip, fields};
        }
    }
    void TearDown() override
    {
        // The map holds plain pointers, so the clips have to be destroyed by hand.
        for (auto& [name, stored] : m_Clips)
            DestroyObject(stored.clip);
    }

    std::map<std::string, StoredClip> m_Clips;
};

TEST_F(SampleClips, PlainClipKeepsItsPositionFloatCurvesAndEvent)
{
    // Must come before the lookup, since operator[] would insert an entry with a null clip for a
    // missing name.
    ASSERT_EQ(m_Clips.count("CoinBob"), 1u);
    AnimationClip& clip = *m_Clips["CoinBob"].clip;
    EXPECT_FALSE(clip.IsCompressed());
    EXPECT_EQ(clip.GetSampleRate(), 30.0F);
    EXPECT_EQ(clip.GetWrapMode(), 2);
    ASSERT_EQ(clip.GetPositionCurves().size(), 1u);
    AnimationCurveVec3 position = clip.GetPositionCurves()[0].curve;
    EXPECT_EQ(position.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(position.EvaluateHoldingEnds(0.5F).y, 0.8F);
    EXPECT_EQ(position.GetPostInfinity(), kCurveInfinityRepeat);
    ASSERT_EQ(clip.GetFloatCurves().size(), 1u);
    const FloatCurve& enabled = clip.GetFloatCurves()[0];
    EXPECT_EQ(enabled.attribute, "m_Enabled");
    EXPECT_EQ(enabled.classID, 23);
    // Infinity equals itself, so an exact comparison shows that the slope came through storing
    // unchanged.
    EXPECT_EQ(enabled.curve.GetKey(1).outSlope, std::numeric_limits<float>::infinity());
    ASSERT_EQ(clip.GetEvents().size(), 1u);
    EXPECT_EQ(clip.GetEvents()[0].functionName, "OnBobTop");
    EXPECT_EQ(clip.GetEvents()[0].data, "top");
    EXPECT_EQ(clip.TimeRange(), std::make_pair(0.0F, 1.0F));
}

TEST_F(SampleClips, CompressedClipIsStoredCompressedAndReadBackPlain)
{
    ASSERT_EQ(m_Clips.count("CoinSpin"), 1u);
    const StoredClip& spin = m_Clips["CoinSpin"];
    // In the file the curve is only in the compressed list; the clip read from the same bytes has
    // it in the plain list below.
    EXPECT_TRUE(spin.storedFields["m_RotationCurves"].empty());
    EXPECT_EQ(spin.storedFields["m_CompressedRotationCurves"].size(), 1u);

    AnimationClip& clip = *spin.clip;
    EXPECT_TRUE(clip.IsCompressed());
    ASSERT_EQ(clip.GetRotationCurves().size(), 1u);
    const AnimationCurveQuat& rotation = clip.GetRotationCurves()[0].curve;
    ASSERT_EQ(rotation.GetKeyCount(), 3);
    // Turns about y by 0, 180 and 360 degrees, as (0, sin(a/2), 0, cos(a/2)). The last is the same
    // orientation as the first with the opposite sign, so the check also covers the sign.
    const Quaternionf expected[] = {Quaternionf(0, 0, 0, 1), Quaternionf(0, 1, 0, 0), Quaternionf(0, 0, 0, -1)};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(rotation.GetKey(i).time, 0.5F * (float)i);
        // The tolerance leaves room for what compression loses in each component.
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(rotation.GetKey(i).value[c], expected[i][c], 0.005F) << i << "," << c;
    }
    EXPECT_EQ(rotation.GetPostInfinity(), kCurveInfinityRepeat);
}

TEST_F(SampleClips, CompressedClipDumpsWithPlainRotationCurves)
{
    Json dump;
    BuildError error;
    ASSERT_TRUE(DumpFile(SampleMainData().string(), "", dump, error)) << error.ToString();
    // Points into dump, and stays null when no object has that id.
    const Json* spin = nullptr;
    for (const Json& object : dump["objects"])
        if (object["id"] == "CoinSpin")
            spin = &object;
    ASSERT_NE(spin, nullptr);
    const Json& fields = (*spin)["fields"];
    // The flag stays set although the curves are now listed in plain form.
    EXPECT_EQ(fields["m_Compressed"], true);
    EXPECT_TRUE(fields["m_CompressedRotationCurves"].empty());
    ASSERT_EQ(fields["m_RotationCurves"].size(), 1u);
    const Json& keys = fields["m_RotationCurves"][0]["curve"]["m_Curve"];
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[2]["time"], 1.0);
    // A full turn gives w = cos(180 degrees) = -1; a key that lost its sign would give +1 and
    // fail.
    EXPECT_LT(keys[2]["value"]["w"].get<double>(), -0.99);
}

// Parsing accepts the description; the refusal comes from the build, which names the object and
// the field at fault.
TEST(DataBuilderClips, ADescribedCompressedListIsRefused)
{
    DescribedFile file;
    BuildError error;
    ASSERT_TRUE(ParseDescription(R"({"file": "level1", "objects": [
        {"id": "Spin", "class": "AnimationClip", "fields": {"m_Compressed": true,
         "m_CompressedRotationCurves": [{"m_Path": "Coin"}]}}]})",
                                 "spin.json", file, error))
        << error.ToString();
    std::vector<DescribedFile> files{file};
    const fs::path out = fs::temp_directory_path() / "talmar-clip-description-refused";
    // The folder's name is fixed, so a level1 left by an earlier run would make the last check
    // fail.
    fs::remove_all(out);
    EXPECT_FALSE(BuildDescriptions(files, out.string(), error));
    EXPECT_EQ(error.object, "Spin");
    EXPECT_EQ(error.field, "m_CompressedRotationCurves");
    EXPECT_NE(error.message.find("plain form"), std::string::npos) << error.message;
    // A refused build must not leave the output file behind.
    EXPECT_FALSE(fs::exists(out / "level1"));
}
} // namespace
