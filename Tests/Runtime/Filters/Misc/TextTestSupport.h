// Test support for fonts and text layout: the engine's classes registered once, and fonts made in
// code (glyph records, grids, kerning pairs), awakened as if read from a file and destroyed at the
// end of the test.
#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// A glyph record for the character: quad (0, 0, width, -height), the advance `width`.
inline CharacterInfo Glyph(unsigned int index, float width, float height = 12.0F)
{
    CharacterInfo glyph;
    glyph.index = index;
    glyph.vert = Rectf(0.0F, 0.0F, width, -height);
    glyph.uv = Rectf(0.25F, 0.5F, 0.125F, 0.25F);
    glyph.width = width;
    return glyph;
}
// Every printable ASCII character (and the space) the same width.
inline std::vector<CharacterInfo> MonospaceGlyphs(float width)
{
    std::vector<CharacterInfo> glyphs;
    for (unsigned int c = 32; c < 127; ++c)
        glyphs.push_back(Glyph(c, width));
    return glyphs;
}
// A new font that is not a grid font, with the records given, awakened as read from a file (the
// caller destroys it).
inline Font* MakeTestFont(const std::vector<CharacterInfo>& glyphs, float lineSpacing = 12.0F, int fontSize = 0)
{
    Font* font = NewObject<Font>();
    font->Reset();
    font->SetGridFont(false);
    font->GetCharacterRects() = glyphs;
    font->SetLineSpacing(lineSpacing);
    font->SetFontSize(fontSize);
    font->AwakeAfterLoad(kDidLoadFromDisk);
    return font;
}

class TextTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InitializeEngineNoGraphics(); }
    void TearDown() override
    {
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObject(object);
        m_Objects.clear();
    }

    template <class T> T& Keep(T* object)
    {
        m_Objects.push_back(object->GetInstanceID());
        return *object;
    }

    // A font that is not a grid font, with the records given, awakened as read from a file.
    Font& MakeFont(const std::vector<CharacterInfo>& glyphs, float lineSpacing = 12.0F, int fontSize = 0)
    {
        return Keep(MakeTestFont(glyphs, lineSpacing, fontSize));
    }
    // Every printable ASCII character (and the space) the same width.
    Font& MakeMonospaceFont(float width, float lineSpacing = 12.0F)
    {
        return MakeFont(MonospaceGlyphs(width), lineSpacing);
    }

    static std::vector<UInt8> Write(Object& object)
    {
        std::vector<UInt8> bytes;
        BinaryWriteTransfer writer(bytes);
        object.VirtualRedirectTransfer(writer);
        writer.Flush();
        return bytes;
    }
    // A new object of the class read from the bytes and awakened as read from a file.
    template <class T> T& Read(const std::vector<UInt8>& bytes)
    {
        T& object = Keep(NewObject<T>());
        BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
        object.VirtualRedirectTransfer(reader);
        EXPECT_FALSE(reader.HasError()) << reader.GetErrorMessage();
        object.AwakeAfterLoad(kDidLoadFromDisk);
        return object;
    }

    std::vector<int> m_Objects;
};
