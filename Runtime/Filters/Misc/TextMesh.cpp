// TextMesh: its stored form, the mesh it owns and the hand-over to the mesh renderer.
#include "Runtime/Filters/Misc/TextMesh.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/Rendering/MeshRenderer.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextQuadBuilder.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <vector>

// Turns a string and a font into a mesh that the component owns and shows through the MeshRenderer
// of its game object. A setter stores a changed value and calls RebuildMesh, which lays the text
// out with TextQuadBuilder and copies the result into the mesh. The mesh is held by instance ID,
// not by pointer: GetMesh looks it up or creates it, and the destructor destroys it.
IMPLEMENT_CLASS_HAS_INIT(TextMesh)
IMPLEMENT_OBJECT_SERIALIZE(TextMesh)

namespace
{
// Hands the mesh over again whenever a component is added, so a renderer added after the text mesh
// still receives it.
void OnDidAddComponent(void* receiver, int, MessageData&)
{
    static_cast<TextMesh*>(static_cast<Object*>(receiver))->HandMeshToRenderer();
}

void GiveMeshTo(MeshRenderer* renderer, Mesh* mesh)
{
    if (renderer == nullptr)
        return;
    PPtr<Mesh> reference;
    // An instance ID of 0 is the null reference, so a null mesh clears the renderer's mesh.
    reference.SetInstanceID(mesh != nullptr ? mesh->GetInstanceID() : 0);
    renderer->SetSharedMesh(reference);
}
} // namespace

TextMesh::TextMesh(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}

TextMesh::~TextMesh()
{
    // The lookup gives null if the mesh has already been destroyed elsewhere, so it is not
    // destroyed twice.
    if (Object* mesh = Object::IDToPointer(m_MeshID))
        DestroyObject(mesh);
}

void TextMesh::InitializeClass()
{
    RegisterMessageHandler(ClassID(TextMesh), kDidAddComponent, &OnDidAddComponent, CLASS_Component);
}

// The text, font, font size and font style are not touched.
void TextMesh::Reset()
{
    Super::Reset();
    m_OffsetZ = 0.0F;
    m_CharacterSize = 1.0F;
    m_LineSpacing = 1.0F;
    m_Anchor = 0;
    m_Alignment = 0;
    m_TabSize = 4.0F;
}

template <class TransferFunction> void TextMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    TRANSFER(m_Text);
    transfer.Align();
    TRANSFER(m_OffsetZ);
    TRANSFER(m_CharacterSize);
    TRANSFER(m_LineSpacing);
    TRANSFER(m_Anchor);
    TRANSFER(m_Alignment);
    TRANSFER(m_TabSize);
    TRANSFER(m_FontSize);
    TRANSFER(m_FontStyle);
    TRANSFER(m_Font);
}

void TextMesh::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // An inactive text mesh creates no mesh here.
    if (!IsActive())
        return;
    HandMeshToRenderer();
    RebuildMesh();
}

Mesh* TextMesh::GetMesh()
{
    // If the object behind the ID is gone or is not a Mesh, a new mesh is made and its ID replaces
    // the old one.
    if (Mesh* mesh = dynamic_pptr_cast<Mesh>(Object::IDToPointer(m_MeshID)))
        return mesh;
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    if (mesh == nullptr)
        return nullptr;
    // The mesh can be rebuilt from the text and settings, so it is kept out of saved data.
    mesh->SetHideFlags(kHideAndDontSave);
    m_MeshID = mesh->GetInstanceID();
    return mesh;
}

void TextMesh::HandMeshToRenderer()
{
    if (!IsActive())
        return;
    if (Talmar::GameObject* go = GetGameObjectPtr())
        GiveMeshTo(static_cast<MeshRenderer*>(go->QueryComponentOfClass(CLASS_MeshRenderer)), GetMesh());
}

Font* TextMesh::GetFont() const
{
    if (Font* font = m_Font.Deref())
        return font;
    return TextQuadBuilder::GetDefaultFont();
}

void TextMesh::RebuildMesh()
{
    Mesh* mesh = GetMesh();
    Font* font = GetFont();
    if (mesh == nullptr || font == nullptr)
        return;
    TextQuadBuilder builder;
    builder.SetFont(font);
    builder.SetText(m_Text);
    builder.offsetZ = m_OffsetZ;
    builder.alignment = m_Alignment;
    builder.anchor = m_Anchor;
    builder.lineSpacing = m_LineSpacing;
    // Grid cells are one unit wide, while glyph records are measured in font units and are scaled
    // down by ten: character size 2 gives 2 for a grid font and 0.2 for others.
    builder.characterScale = font->IsGridFont() ? m_CharacterSize : m_CharacterSize * 0.1F;
    builder.fontSize = m_FontSize;
    builder.fontStyle = m_FontStyle;
    // Needs characterScale, so it follows that assignment. Tab size 4, a space advance of 5 and a
    // scale of 0.1 give a tab width of 2.
    builder.tabWidth = m_TabSize * font->GetTabAdvance() * builder.characterScale;
    builder.pixelCorrect = false;

    // The renderer's handlers may run scripts: the mesh is found again by its ID afterwards.
    const int meshID = mesh->GetInstanceID();
    if (Talmar::GameObject* go = GetGameObjectPtr())
        GiveMeshTo(static_cast<MeshRenderer*>(go->QueryComponentOfClass(CLASS_MeshRenderer)), mesh);
    mesh = dynamic_pptr_cast<Mesh>(Object::IDToPointer(meshID));
    if (mesh == nullptr)
        return;
    mesh->Clear();

    const int length = builder.GetLength();
    // Sized for one quad per character: 5 characters reserve 20 vertices and 30 indices. Build
    // reports how many it used, and only those are passed to the mesh.
    std::vector<TextVertex> vertices((size_t)length * 4);
    std::vector<UInt16> indices((size_t)length * 6);
    int vertexCount = 0, indexCount = 0;
    AABB bounds;
    builder.Build(vertices.data(), indices.data(), vertexCount, indexCount, bounds);

    // The builder interleaves position and texture coordinate, while the mesh takes each as its
    // own array.
    std::vector<Vector3f> positions((size_t)vertexCount);
    std::vector<Vector2f> uvs((size_t)vertexCount);
    for (int i = 0; i < vertexCount; ++i)
    {
        positions[(size_t)i] = vertices[(size_t)i].position;
        uvs[(size_t)i] = vertices[(size_t)i].uv;
    }
    mesh->SetVertices(positions.data(), vertexCount);
    mesh->SetUV(uvs.data(), vertexCount);
    mesh->SetBounds(bounds);
    mesh->SetSubMeshCount(1);
    mesh->SetIndices(indices.data(), indexCount, 0, kMeshIndices16Bit);
    mesh->SetChannelsDirty(true, true);
}

// An unchanged value costs no rebuild. A NaN never equals itself, so setting one rebuilds each
// time.
template <class T> void TextMesh::SetAndRebuild(T& field, const T& value)
{
    if (field == value)
        return;
    // Stored first, because RebuildMesh reads the fields.
    field = value;
    RebuildMesh();
}

void TextMesh::SetText(const std::string& text) { SetAndRebuild(m_Text, text); }
void TextMesh::SetFont(Font* font) { SetFontReference(PPtr<Font>(font)); }
void TextMesh::SetFontReference(PPtr<Font> font)
{
    // Compared by instance ID, without resolving either reference. Setting the same font again
    // therefore does not pick up changes made inside it; RebuildMesh does.
    if (font.GetInstanceID() == m_Font.GetInstanceID())
        return;
    m_Font = font;
    RebuildMesh();
}
void TextMesh::SetOffsetZ(float value) { SetAndRebuild(m_OffsetZ, value); }
void TextMesh::SetCharacterSize(float value) { SetAndRebuild(m_CharacterSize, value); }
void TextMesh::SetLineSpacing(float value) { SetAndRebuild(m_LineSpacing, value); }
void TextMesh::SetAnchor(SInt16 value) { SetAndRebuild(m_Anchor, value); }
void TextMesh::SetAlignment(SInt16 value) { SetAndRebuild(m_Alignment, value); }
void TextMesh::SetTabSize(float value) { SetAndRebuild(m_TabSize, value); }
void TextMesh::SetFontSize(int value) { SetAndRebuild(m_FontSize, value); }
void TextMesh::SetFontStyle(int value) { SetAndRebuild(m_FontStyle, value); }
