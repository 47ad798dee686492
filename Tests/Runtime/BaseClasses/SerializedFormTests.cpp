// The serialized forms of the scene classes: field order, type names and meta flags in the type tree,
// and a write/read round trip that keeps the references.
#include "Tests/Runtime/BaseClasses/ObjectTestSupport.h"

#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"

#include <gtest/gtest.h>

namespace
{
// Pins down the serialized layout of the scene classes in three ways: the type tree's names and
// types, the raw bytes of one behaviour, and a write followed by a read into fresh objects. Field
// order is part of the format, so moving, renaming or adding a transferred field in one of these
// classes makes the expectations here fail. Writers are flushed before their byte vectors are
// examined or read back.
class SerializedFormTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestEngine(); }
    void TearDown() override { DestroyAllTestObjects(); }
};

struct Field
{
    const char* name;
    const char* type;
};

// Compares only the direct children of the root node, by position. The root itself is named "Base"
// and has the object's class name as its type.
void ExpectFields(Object& object, const std::vector<Field>& fields)
{
    TypeTree tree;
    BuildTypeTreeOf(object, tree);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, object.GetClassName());
    // Stops here on a size mismatch, because the loop indexes both lists with one counter. The
    // assertion leaves only this helper, and the calling test goes on to its next class.
    ASSERT_EQ(tree.m_Children.size(), fields.size()) << TypeTreeToString(tree);
    for (size_t i = 0; i < fields.size(); ++i)
    {
        EXPECT_EQ(tree.m_Children[i].m_Name, fields[i].name) << object.GetClassName();
        EXPECT_EQ(tree.m_Children[i].m_Type, fields[i].type) << fields[i].name;
    }
}

TEST_F(SerializedFormTest, SceneClassesTransferTheirFieldsInOrder)
{
    GameObject& go = MakeGameObject("a");
    Transform* transform = go.QueryComponent<Transform>();
    TestBehaviour* behaviour = AddComponent<TestBehaviour>(go);
    TestAsset* asset = NewObject<TestAsset>();

    ExpectFields(go, {{"m_Component", "vector"}, {"m_Layer", "unsigned int"}, {"m_Name", "string"}, {"m_Tag", "UInt16"},
                      {"m_IsActive", "bool"}});
    ExpectFields(*transform, {{"m_GameObject", "PPtr<GameObject>"}, {"m_LocalRotation", "Quaternionf"},
                              {"m_LocalPosition", "Vector3f"}, {"m_LocalScale", "Vector3f"}, {"m_Children", "vector"},
                              {"m_Father", "PPtr<Transform>"}});
    // Base class fields come first: the component's game object, then the behaviour's enabled
    // byte, then the test class's own two fields.
    ExpectFields(*behaviour, {{"m_GameObject", "PPtr<GameObject>"}, {"m_Enabled", "UInt8"},
                              {"m_ExecutionOrder", "int"}, {"m_Target", "PPtr<Object>"}});
    ExpectFields(*asset, {{"m_Name", "string"}, {"m_First", "PPtr<Object>"}, {"m_Second", "PPtr<Object>"}});

    TypeTree tree;
    BuildTypeTreeOf(*behaviour, tree);
    const TypeTree* enabled = FindTypeTreeNodeByPath(tree, "m_Enabled");
    ASSERT_NE(enabled, nullptr);
    // Comparing with the mask itself requires both bits, where a plain non-zero test would pass
    // with one.
    EXPECT_EQ(enabled->m_MetaFlag & 0x101, 0x101);
    EXPECT_NE(enabled->m_MetaFlag & kAlignBytesFlag, 0); // padded to 4 after the byte
}

TEST_F(SerializedFormTest, BehaviourPadsItsEnabledByteToFourInTheStream)
{
    GameObject& go = MakeGameObject("a");
    TestBehaviour* behaviour = AddComponent<TestBehaviour>(go);
    // Four different byte values, so finding 0x04 at offset 12 shows both where the field starts
    // and that the low byte is written first.
    behaviour->m_ExecutionOrder = 0x01020304;
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    behaviour->VirtualRedirectTransfer(writer);
    writer.Flush();
    // m_GameObject (2 × 4 bytes), m_Enabled (1) + 3 padding, m_ExecutionOrder, m_Target (2 × 4).
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(bytes[8], 1);
    // The OR is zero only if all three padding bytes are zero.
    EXPECT_EQ(bytes[9] | bytes[10] | bytes[11], 0);
    EXPECT_EQ(bytes[12], 0x04);
}

TEST_F(SerializedFormTest, GameObjectAndTransformRoundTripThroughTheStream)
{
    Transform& root = MakeTransform("root");
    Transform& child = MakeTransform("child", &root);
    // Three different components, so a swapped pair would be noticed after the read.
    child.SetLocalPosition(Vector3f(1.0F, 2.0F, 3.0F));
    GameObject& go = root.GetGameObject();
    go.SetLayer(9);
    go.SetTag(6);

    std::vector<UInt8> goBytes;
    std::vector<UInt8> transformBytes;
    {
        BinaryWriteTransfer writer(goBytes);
        go.VirtualRedirectTransfer(writer);
        writer.Flush();
        BinaryWriteTransfer transformWriter(transformBytes);
        child.VirtualRedirectTransfer(transformWriter);
        transformWriter.Flush();
    }
    // Reads into a new object with its own instance ID, so the original and the copy exist side by
    // side.
    GameObject* goCopy = NewObject<GameObject>();
    BinaryReadTransfer reader(goBytes.data(), goBytes.data() + goBytes.size());
    goCopy->VirtualRedirectTransfer(reader);
    EXPECT_STREQ(goCopy->GetName(), "root");
    EXPECT_EQ(goCopy->GetLayer(), 9);
    EXPECT_EQ(goCopy->GetTag(), 6u);
    EXPECT_TRUE(goCopy->IsActive());
    ASSERT_EQ(goCopy->GetComponentCount(), 1);
    EXPECT_EQ(goCopy->GetComponentClassIDAtIndex(0), CLASS_Transform);
    EXPECT_EQ(goCopy->GetComponentPtrAtIndex(0), &root); // the reference still names the original's transform
    DestroyObject(goCopy);

    Transform* transformCopy = NewObject<Transform>();
    BinaryReadTransfer transformReader(transformBytes.data(), transformBytes.data() + transformBytes.size());
    transformCopy->VirtualRedirectTransfer(transformReader);
    EXPECT_EQ(transformCopy->GetLocalPosition(), Vector3f(1.0F, 2.0F, 3.0F));
    // The father is stored as a reference too, so the copied transform names the original root.
    EXPECT_EQ(transformCopy->GetParentInstanceID(), root.GetInstanceID());
    // The copy still has the original root as its father, so that link is cut before the copy is
    // destroyed.
    transformCopy->SetParentInternal(nullptr);
    DestroyObject(transformCopy);
}
} // namespace
