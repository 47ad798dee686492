// CharacterInfo: one glyph of a font: its index, atlas rectangle, quad rectangle and advance.
#pragma once

#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

struct CharacterInfo
{
    DECLARE_SERIALIZE_NO_PPTR(CharacterInfo)

    // The glyph index (character after case conversion, minus the font's start offset); the
    // all-ones value stands for the record's position in the font's list.
    unsigned int index = 0xFFFFFFFFu;
    Rectf uv;   // the glyph in texture coordinates (0..1, y up)
    Rectf vert; // the quad in font units relative to the pen (y up; a negative height hangs down)
    float width = 0.0F; // the advance in font units, before the font's kerning factor
    // Not stored: the size (0 = the font's own) and style the glyph was made for, and whether it
    // lies transposed in the texture.
    int size = 0;
    int style = 0;
    bool flipped = false;
};

template <class TransferFunction> void CharacterInfo::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(index);
    TRANSFER(uv);
    TRANSFER(vert);
    TRANSFER(width);
}
