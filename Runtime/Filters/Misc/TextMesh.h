// TextMesh (class 102): a component that lays a string out with a font into a mesh it owns, drawn
// by the MeshRenderer of its game object. The mesh is rebuilt only when a setting changes, on awake
// and when a font is awakened at run time.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <string>

class Font;
class Mesh;

class TextMesh : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(TextMesh, Component)
    DECLARE_OBJECT_SERIALIZE(TextMesh)
public:
    TextMesh(BaseAllocator* allocator, ObjectCreationMode mode);
    ~TextMesh() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // The mesh, made when absent.
    Mesh* GetMesh();
    // When active: the game object's MeshRenderer draws the mesh.
    void HandMeshToRenderer();
    void RebuildMesh();
    // m_Font, else the built-in "Arial.ttf"; null when neither exists.
    Font* GetFont() const;

    // Setters store a differing value and rebuild the mesh; an equal value changes nothing.
    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text);
    void SetFont(Font* font);
    // The same for a reference as given, compared by instance ID without loading the font.
    void SetFontReference(PPtr<Font> font);
    float GetOffsetZ() const { return m_OffsetZ; }
    void SetOffsetZ(float value);
    float GetCharacterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float value);
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float value);
    SInt16 GetAnchor() const { return m_Anchor; }
    void SetAnchor(SInt16 value);
    SInt16 GetAlignment() const { return m_Alignment; }
    void SetAlignment(SInt16 value);
    float GetTabSize() const { return m_TabSize; }
    void SetTabSize(float value);
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int value);
    int GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(int value);

private:
    template <class T> void SetAndRebuild(T& field, const T& value);

    std::string m_Text;
    float m_OffsetZ = 0.0F;
    float m_CharacterSize = 1.0F;
    float m_LineSpacing = 1.0F;
    SInt16 m_Anchor = 0;
    SInt16 m_Alignment = 0;
    float m_TabSize = 4.0F;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    PPtr<Font> m_Font;

    int m_MeshID = 0; // the owned mesh (a hidden engine object), found by instance ID
};
