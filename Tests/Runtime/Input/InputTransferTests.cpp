// Serialized forms of the time and input managers: type trees, byte layout and binary round trips.
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Input/ManagerFixture.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
// The inner block ends the writer before the bytes are returned, so anything it does on
// destruction is already in them.
std::vector<UInt8> WriteObject(Object& object)
{
    std::vector<UInt8> out;
    {
        BinaryWriteTransfer writer(out);
        object.VirtualRedirectTransfer(writer);
    }
    return out;
}

// Besides having no error, the read must use up every byte; bytes left over mean that reading and
// writing disagree about the layout. ASSERT leaves only this helper, so the calling test goes on
// after a failure here.
void ReadObject(Object& object, const std::vector<UInt8>& bytes)
{
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    object.VirtualRedirectTransfer(reader);
    ASSERT_FALSE(reader.HasError()) << reader.GetErrorMessage();
    EXPECT_EQ(0u, reader.GetRemaining());
}

// One expected node. The path is made of field names joined by dots, starting below the root.
struct NodeForm
{
    const char* path;
    const char* type;
    int metaFlag; // checked without the alignment bits
    int version;
};

// Checks only the nodes listed, so an extra or reordered field goes unnoticed here; the tests
// compare ChildNames for that. It returns void because ASSERT needs that, and the ASSERT keeps a
// missing node from being dereferenced.
void ExpectNodes(const TypeTree& tree, std::initializer_list<NodeForm> nodes)
{
    for (const NodeForm& n : nodes)
    {
        const TypeTree* node = FindTypeTreeNodeByPath(tree, n.path);
        ASSERT_NE(nullptr, node) << n.path;
        EXPECT_EQ(n.type, node->m_Type) << n.path;
        EXPECT_EQ(n.metaFlag, node->m_MetaFlag & ~(kAlignBytesFlag | kAnyChildUsesAlignBytesFlag)) << n.path;
        EXPECT_EQ(n.version, node->m_Version) << n.path;
    }
}

// The object's fields as a type tree below the given root.
void Describe(Object& object, TypeTree& tree)
{
    TypeTreeTransfer transfer(tree);
    object.VirtualRedirectTransfer(transfer);
}

// Names of the direct children only, in the order in which the fields were transferred.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.push_back(child.m_Name);
    return names;
}

TEST(TimeManagerTransfer, ThreeFlaggedFloatsInOrder)
{
    ScopedManager<TimeManager> time;
    TypeTree tree;
    Describe(*time, tree);
    EXPECT_EQ((std::vector<std::string>{"Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale"}), ChildNames(tree));
    ExpectNodes(tree, {{"Fixed Timestep", "float", 0x800, 1},
                       {"Maximum Allowed Timestep", "float", 0x800, 1},
                       {"m_TimeScale", "float", 0x800, 1}});

    time->SetFixedDeltaTime(0.01F);
    time->SetMaximumDeltaTime(0.25F);
    time->SetTimeScale(0.5F);
    const std::vector<UInt8> bytes = WriteObject(*time);
    // Three floats of 4 bytes with no header, names or padding between them. The bytes carry
    // nothing to identify a field, so the order checked above is the format itself.
    ASSERT_EQ(12u, bytes.size());
    const float expected[3] = {0.01F, 0.25F, 0.5F};
    EXPECT_EQ(0, std::memcmp(expected, bytes.data(), sizeof(expected)));

    ScopedManager<TimeManager> loaded;
    ReadObject(*loaded, bytes);
    // Loading takes three steps: the read fills the stored fields, the consistency check limits
    // them, and AwakeAfterLoad brings the fixed time holder in line. Its inverse is 1 / 0.01 =
    // 100.
    loaded->CheckConsistency();
    loaded->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(0.01F, loaded->GetFixedDeltaTime());
    EXPECT_EQ(0.25F, loaded->GetMaximumDeltaTime());
    EXPECT_EQ(0.5F, loaded->GetTimeScale());
    EXPECT_EQ(0.01F, loaded->GetFixedTimeHolder().m_SmoothDeltaTime);
    EXPECT_FLOAT_EQ(100.0F, loaded->GetFixedTimeHolder().m_InvDeltaTime);
}

TEST(TimeManagerTransfer, LoadedValuesAreClampedByTheConsistencyCheck)
{
    ScopedManager<TimeManager> loaded;
    // The fixed step is cut from 50 to 10, and the maximum of 0.5 is then raised to 10 so that it
    // is not below the step. Measured against the step as stored, the maximum would have come out
    // as 50.
    const float stored[3] = {50.0F, 0.5F, 1.0F}; // fixed step above 10, maximum below it
    std::vector<UInt8> bytes(sizeof(stored));
    std::memcpy(bytes.data(), stored, sizeof(stored));
    ReadObject(*loaded, bytes);
    loaded->CheckConsistency();
    EXPECT_EQ(10.0F, loaded->GetFixedDeltaTime());
    EXPECT_EQ(10.0F, loaded->GetMaximumDeltaTime());
}

TEST(InputManagerTransfer, AxisRecordForm)
{
    ScopedManager<InputManager> input;
    TypeTree tree;
    Describe(*input, tree);
    // The buttons are int key codes in memory but string nodes here, since their key names are
    // stored. The element type has version 3, while the other nodes listed have 1.
    ExpectNodes(tree, {{"m_Axes", "vector", 0x800, 1},
                       {"m_Axes.Array", "Array", 0, 1},
                       {"m_Axes.Array.size", "int", 0, 1},
                       {"m_Axes.Array.data", "InputAxis", 0, 3},
                       {"m_Axes.Array.data.m_Name", "string", 0, 1},
                       {"m_Axes.Array.data.negativeButton", "string", 0x800, 1},
                       {"m_Axes.Array.data.positiveButton", "string", 0x800, 1},
                       {"m_Axes.Array.data.altNegativeButton", "string", 0, 1},
                       {"m_Axes.Array.data.gravity", "float", 0, 1},
                       {"m_Axes.Array.data.sensitivity", "float", 0x800, 1},
                       {"m_Axes.Array.data.snap", "bool", 0, 1},
                       {"m_Axes.Array.data.invert", "bool", 0, 1},
                       {"m_Axes.Array.data.type", "int", 0x800, 1},
                       {"m_Axes.Array.data.joyNum", "int", 0, 1}});
    const TypeTree* axis = FindTypeTreeNodeByPath(tree, "m_Axes.Array.data");
    ASSERT_NE(nullptr, axis);
    // The full order of the record, which is also the order of its bytes. The negative button
    // comes before the positive one, so moving a field or adding one in the middle changes how
    // existing data is read.
    EXPECT_EQ((std::vector<std::string>{"m_Name", "descriptiveName", "descriptiveNegativeName", "negativeButton",
                                        "positiveButton", "altNegativeButton", "altPositiveButton", "gravity", "dead",
                                        "sensitivity", "snap", "invert", "type", "axis", "joyNum"}),
              ChildNames(*axis));
    // The two bools are followed by alignment to 4 bytes.
    EXPECT_NE(0, FindTypeTreeNodeByPath(tree, "m_Axes.Array.data.invert")->m_MetaFlag & kAlignBytesFlag);
}

TEST(InputManagerTransfer, ButtonsTravelAsKeyNames)
{
    ScopedManager<InputManager> input;
    std::vector<InputAxis>& axes = input->GetAxes();
    axes.resize(2);
    axes[0] = InputAxis("Steer");
    axes[0].positiveButton = 275;      // "right"
    axes[0].negativeButton = 417;      // "joystick 4 button 7"
    axes[0].altPositiveButton = 37;    // has no name: written as ""
    axes[0].descriptiveName = "Turn right";
    axes[0].gravity = 2.5F;
    axes[0].invert = true;
    axes[0].type = 2;
    axes[0].axis = 5;
    axes[0].joyNum = 3;
    axes[1] = InputAxis("Other");
    axes[1].snap = true;

    const std::vector<UInt8> bytes = WriteObject(*input);
    // Count 2, then the first axis: "Steer" (5 bytes, padded to 8).
    ASSERT_GE(bytes.size(), 16u);
    // The count and the string length are 4-byte integers with the low byte first. The text has no
    // terminator; the three zeros after "Steer" pad 5 bytes to 8.
    const UInt8 head[] = {2, 0, 0, 0, 5, 0, 0, 0, 'S', 't', 'e', 'e', 'r', 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(head, bytes.data(), sizeof(head)));

    ScopedManager<InputManager> loaded;
    ReadObject(*loaded, bytes);
    const std::vector<InputAxis>& read = loaded->GetAxes();
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ("Steer", read[0].m_Name);
    EXPECT_EQ("Turn right", read[0].descriptiveName);
    EXPECT_EQ(275, read[0].positiveButton);
    EXPECT_EQ(417, read[0].negativeButton);
    // Code 37 was written as an empty name, which reads back as 0, meaning no button. This is the
    // one assigned button that does not survive the round trip.
    EXPECT_EQ(0, read[0].altPositiveButton);
    EXPECT_EQ(2.5F, read[0].gravity);
    EXPECT_TRUE(read[0].invert);
    EXPECT_FALSE(read[0].snap);
    EXPECT_EQ(2, read[0].type);
    EXPECT_EQ(5, read[0].axis);
    EXPECT_EQ(3, read[0].joyNum);
    EXPECT_TRUE(read[1].snap);
    // Writing the loaded axes gives the same bytes although 37 became 0, because 0 is written as
    // an empty name too.
    EXPECT_EQ(WriteObject(*loaded), bytes);

    // The default list round-trips unchanged too.
    ScopedManager<InputManager> defaults;
    ScopedManager<InputManager> copy;
    // Emptied first, so the 17 axes counted below can only come from the data and not from the
    // copy's own defaults.
    copy->GetAxes().clear();
    ReadObject(*copy, WriteObject(*defaults));
    ASSERT_EQ(17u, copy->GetAxes().size());
    EXPECT_EQ(330, copy->GetAxes()[13].positiveButton);
    EXPECT_EQ(WriteObject(*defaults), WriteObject(*copy));
}

TEST(InputManagerTransfer, UnknownKeyNameInDataLeavesTheButtonUnassigned)
{
    ScopedManager<InputManager> input;
    std::vector<InputAxis>& axes = input->GetAxes();
    // With a single axis, the first match for "space" in the bytes is the name of its positive
    // button.
    axes.assign(1, InputAxis("Jump"));
    axes[0].positiveButton = 32;
    std::vector<UInt8> bytes = WriteObject(*input);
    // Patch the stored "space" into "Space", which is not in the table.
    const char space[] = "space";
    // The range stops before the terminating zero, which is not stored in the data. Changing one
    // letter keeps the length at 5, so everything after the name still reads correctly.
    auto found = std::search(bytes.begin(), bytes.end(), space, space + 5);
    ASSERT_NE(bytes.end(), found);
    *found = 'S';
    ScopedManager<InputManager> loaded;
    ReadObject(*loaded, bytes);
    ASSERT_EQ(1u, loaded->GetAxes().size());
    // Key names are matched with case, and an unknown one becomes 0 without failing the read:
    // ReadObject above still requires no error and no bytes left.
    EXPECT_EQ(0, loaded->GetAxes()[0].positiveButton);
    EXPECT_FALSE(loaded->GetButton("Jump"));
}
} // namespace
