// The text mesh component: the mesh it builds, the hand-over to a mesh renderer (also one added
// later), setters that rebuild only on change, anchors, fonts awakened at run time, destruction.
#include "Runtime/Filters/Misc/TextMesh.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/Runtime/Camera/CameraTestSupport.h"
#include "Tests/Runtime/Filters/Mesh/Rendering/MeshRenderingTestSupport.h"
#include "Tests/Runtime/Filters/Misc/TextTestSupport.h"

namespace
{
// Checks that a text mesh component turns its text and font into a mesh and passes it to the mesh
// renderer on the same object. MakeText builds such an object, with or without a renderer, and the
// tests then change text, size, anchor or font and look at the mesh counts and bounds. The mesh
// belongs to the component and is refilled in place, so a pointer from GetMesh stays good across
// setters until the component is destroyed.
class TextMeshTest : public MeshRenderingTest
{
protected:
    void SetUp() override
    {
        MeshRenderingTest::SetUp();
        m_Font = MakeTestFont(MonospaceGlyphs(10.0F));
    }
    void TearDown() override
    {
        DestroyObject(m_Font);
        MeshRenderingTest::TearDown();
    }
    TextMesh& MakeText(const std::string& text, bool withRenderer = true)
    {
        Talmar::GameObject& go = CreateGameObject("Text", "Transform", nullptr);
        // The renderer goes on before the text mesh here; leaving it out lets a test add it
        // afterwards and cover the other order.
        if (withRenderer)
            AddComponent<MeshRenderer>(go);
        TextMesh* mesh = AddComponent<TextMesh>(go);
        mesh->SetFont(m_Font);
        mesh->SetText(text);
        return *mesh;
    }
    Font* m_Font = nullptr;
};

TEST_F(TextMeshTest, GlyphsBecomeQuadsInUnitsOfATenthOfATexel)
{
    TextMesh& text = MakeText("ab");
    Mesh* mesh = text.GetMesh();
    // Each glyph is a quad of 4 vertices and 6 indices. At 10 texels wide and a tenth of a unit
    // per texel it covers 1 unit, so "ab" is 2 wide.
    EXPECT_EQ(mesh->GetVertexCount(), 8);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 12);
    EXPECT_EQ(mesh->GetUV().size(), 8u);
    EXPECT_FLOAT_EQ(mesh->GetBounds().GetExtent().x * 2.0F, 2.0F);
    EXPECT_EQ(mesh->GetHideFlags(), kHideAndDontSave);
    MeshRenderer* renderer = text.GetGameObject().QueryComponent<MeshRenderer>();
    EXPECT_EQ(renderer->GetSharedMesh().GetInstanceID(), mesh->GetInstanceID());

    text.SetText("a b");
    // The space still takes its 4 vertices but gets no triangles, so the vertices grow to 12 and
    // the indices stay at 12.
    EXPECT_EQ(mesh->GetVertexCount(), 12);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 12);
    text.SetText("");
    EXPECT_EQ(mesh->GetVertexCount(), 0);
    EXPECT_EQ(mesh->GetBounds(), AABB::zero);
}

TEST_F(TextMeshTest, RendererAddedLaterGetsTheMesh)
{
    TextMesh& text = MakeText("late", false);
    MeshRenderer* renderer = AddComponent<MeshRenderer>(text.GetGameObject());
    EXPECT_EQ(renderer->GetSharedMesh().GetInstanceID(), text.GetMesh()->GetInstanceID());
}

TEST_F(TextMeshTest, SettersRebuildOnlyOnChange)
{
    TextMesh& text = MakeText("same");
    Mesh* mesh = text.GetMesh();
    // Emptying the mesh behind the component's back makes a rebuild visible: the count stays 0
    // until a setter really builds again.
    mesh->Clear();
    text.SetText("same");
    text.SetCharacterSize(1.0F);
    text.SetFont(m_Font);
    EXPECT_EQ(mesh->GetVertexCount(), 0) << "equal values leave the mesh alone";
    text.SetCharacterSize(2.0F);
    // Four glyphs of 4 vertices give 16, and at character size 2 the width is 4 * 2 = 8.
    EXPECT_EQ(mesh->GetVertexCount(), 16);
    EXPECT_FLOAT_EQ(mesh->GetBounds().GetExtent().x * 2.0F, 8.0F);
}

TEST_F(TextMeshTest, MiddleCentreAnchorCentresTheBounds)
{
    TextMesh& text = MakeText("ab\ncd");
    text.SetOffsetZ(3.0F);
    text.SetAnchor(4);
    const AABB& bounds = text.GetMesh()->GetBounds();
    EXPECT_FLOAT_EQ(bounds.GetCenter().x, 0.0F);
    EXPECT_FLOAT_EQ(bounds.GetCenter().y, 0.0F);
    // The anchor shifts the text in x and y only, so the z offset comes through unchanged.
    EXPECT_FLOAT_EQ(bounds.GetCenter().z, 3.0F);
    EXPECT_FLOAT_EQ(bounds.GetExtent().y * 2.0F, 2.4F);
}

TEST_F(TextMeshTest, FontAwakenedAtRunTimeRebuildsEveryTextMesh)
{
    TextMesh& text = MakeText("ab");
    Mesh* mesh = text.GetMesh();
    mesh->Clear();
    m_Font->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(mesh->GetVertexCount(), 0) << "a font read from a file rebuilds nothing";
    // The awake mode alone makes the difference: this one refills the cleared mesh with no setter
    // called on the text.
    m_Font->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_EQ(mesh->GetVertexCount(), 8);
}

TEST_F(TextMeshTest, DestroyingTheComponentDestroysItsMesh)
{
    TextMesh& text = MakeText("gone");
    // The id is taken while the component lives, since afterwards neither the component nor its
    // mesh may be touched through a pointer.
    const int meshID = text.GetMesh()->GetInstanceID();
    DestroyObjectImmediate(&text);
    EXPECT_EQ(Object::IDToPointer(meshID), nullptr);
}
} // namespace
