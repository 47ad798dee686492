// Occlusion areas: the values after Reset and the stored form, whose resolution follows the two
// volume flags and their padding.
#include "Runtime/Camera/OcclusionArea.h"
#include "Tests/Runtime/Camera/CameraTestSupport.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Checks that Reset brings back an occlusion area's default box and flags, and that its stored
// form keeps the field order. The second test compares the last fields of the type tree, writes
// the object to bytes, patches the tail by hand and reads the result into a second object.
// EnsureCameraTestEngine runs before an object is made, and each test destroys its own objects.
TEST(OcclusionAreaTest, ResetGivesAUnitBoxThatIsBothVolumes)
{
    EnsureCameraTestEngine();
    OcclusionArea* area = NewObject<OcclusionArea>();
    area->SetSize(Vector3f(4, 5, 6));
    area->Reset();
    EXPECT_EQ(area->GetClassID(), 192);
    EXPECT_EQ(area->GetSize(), Vector3f(1, 1, 1));
    EXPECT_EQ(area->GetCenter(), Vector3f::zero);
    EXPECT_EQ(area->GetTargetResolution(), 0);
    EXPECT_TRUE(area->GetIsViewVolume());
    EXPECT_TRUE(area->GetIsTargetVolume());
    DestroyObject(area);
}

TEST(OcclusionAreaTest, TheStoredFormPutsTheResolutionAfterTheFlags)
{
    EnsureCameraTestEngine();
    OcclusionArea* area = NewObject<OcclusionArea>();
    area->Reset();
    area->SetSize(Vector3f(2, 3, 4));
    area->SetCenter(Vector3f(-1, 0.5F, 7));

    TypeTree tree;
    BuildTypeTreeOf(*area, tree, kReadWriteFromSerializedFile);
    EXPECT_EQ(tree.m_Version, 2);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name + ":" + child.m_Type);
    // Only the last five fields matter here; what comes before them is not compared.
    const std::vector<std::string> tail(names.end() - 5, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"m_Size:Vector3f", "m_Center:Vector3f", "m_IsViewVolume:bool",
                                              "m_IsTargetVolume:bool", "m_TargetResolution:int"}));

    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    area->VirtualRedirectTransfer(writer);
    writer.Flush();
    // The last 4 bytes are the resolution, after the two flag bytes padded to 4.
    ASSERT_GE(bytes.size(), 8u);
    // Counted from the end, bytes 8 and 7 are the flags, 6 and 5 the padding, and 4 to 1 the
    // resolution.
    EXPECT_EQ(bytes[bytes.size() - 8], 1);
    EXPECT_EQ(bytes[bytes.size() - 7], 1);
    int resolution = -1;
    std::memcpy(&resolution, &bytes[bytes.size() - 4], 4);
    EXPECT_EQ(resolution, 0);

    // Both flags cleared in the stream come back cleared.
    bytes[bytes.size() - 8] = 0;
    bytes[bytes.size() - 7] = 0;
    // Differs from the 0 written above, so a reader that skipped or misplaced the resolution would
    // be caught.
    const int stored = 16;
    std::memcpy(&bytes[bytes.size() - 4], &stored, 4);
    OcclusionArea* loaded = NewObject<OcclusionArea>();
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    loaded->VirtualRedirectTransfer(reader);
    // Stops on a read error, as the values compared below would then mean nothing.
    ASSERT_FALSE(reader.HasError());
    EXPECT_EQ(loaded->GetSize(), Vector3f(2, 3, 4));
    EXPECT_EQ(loaded->GetCenter(), Vector3f(-1, 0.5F, 7));
    EXPECT_FALSE(loaded->GetIsViewVolume());
    EXPECT_FALSE(loaded->GetIsTargetVolume());
    EXPECT_EQ(loaded->GetTargetResolution(), 16);
    DestroyObject(loaded);
    DestroyObject(area);
}
