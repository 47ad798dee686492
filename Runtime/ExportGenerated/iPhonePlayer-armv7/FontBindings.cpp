// Internal calls of TalmarEngine.Font: its material (a reference stored as the wrapper's instance
// ID), the glyph query and the font names.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/FontBindings.h"

#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindingSupport.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Shaders/Material.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

namespace
{
// The font holds its material as a reference, so it is dereferenced on each read before the
// wrapper is looked up.
MonoObject* Font_get_material(MonoObject* self)
{
    Font* font = GraphicsSelf<Font>(self);
    return font != nullptr ? GetManagedWrapper(font->GetMaterial().Deref()) : nullptr;
}

// The wrapper's instance ID, unresolved (0 for null).
void Font_set_material(MonoObject* self, MonoObject* material)
{
    if (Font* font = GraphicsSelf<Font>(self))
    {
        // Storing the ID instead of a pointer means the material need not be resolved at the
        // moment it is assigned.
        PPtr<Talmar::Material> reference;
        reference.SetInstanceID(material != nullptr ? GetWrapperInstanceID(material) : 0);
        font->SetMaterial(reference);
    }
}

// The script supplies a single UTF-16 unit, so a character that needs a surrogate pair cannot be
// asked for; the other two arguments are fixed at 0.
ManagedBool Font_HasCharacter(MonoObject* self, mono_unichar2 character)
{
    Font* font = GraphicsSelf<Font>(self);
    return font != nullptr && font->HasCharacter(character, 0, 0);
}

MonoArray* Font_get_fontNames(MonoObject* self)
{
    Font* font = GraphicsSelf<Font>(self);
    if (font == nullptr)
        return nullptr;
    // This refers to the font's own list and makes no copy.
    const std::vector<std::string>& names = font->GetFontNames();
    // A font without names gives an array of length 0; null is returned only when the font does
    // not resolve.
    MonoArray* array = NewManagedArray(mono_get_string_class(), names.size());
    for (size_t i = 0; i < names.size(); i++)
        SetManagedArrayElement(array, i, reinterpret_cast<MonoObject*>(StdStringToManagedString(names[i])));
    return array;
}

// The names are converted before the receiver: a missing font raises only after that.
void Font_set_fontNames(MonoObject* self, MonoArray* names)
{
    // The list is complete before the font sees it, so SetFontNames replaces all names in one
    // step.
    std::vector<std::string> converted;
    const size_t count = ManagedArrayLength(names);
    for (size_t i = 0; i < count; i++)
        converted.push_back(ManagedStringToStdString(reinterpret_cast<MonoString*>(ManagedArrayObjectElement(names, i))));
    if (Font* font = GraphicsSelf<Font>(self))
        font->SetFontNames(converted);
}

// The casts drop the signatures, so each function must match its managed declaration by hand.
const InternalCallEntry kFontBindings[] = {
    {"TalmarEngine.Font::get_material", (const void*)&Font_get_material},
    {"TalmarEngine.Font::set_material", (const void*)&Font_set_material},
    {"TalmarEngine.Font::HasCharacter", (const void*)&Font_HasCharacter},
    {"TalmarEngine.Font::get_fontNames", (const void*)&Font_get_fontNames},
    {"TalmarEngine.Font::set_fontNames", (const void*)&Font_set_fontNames},
};
} // namespace

// Exposes the same table that RegisterFontInternalCalls adds, for callers that assemble tables
// themselves.
const InternalCallEntry* GetFontInternalCalls(size_t& count)
{
    count = sizeof(kFontBindings) / sizeof(kFontBindings[0]);
    return kFontBindings;
}

void RegisterFontInternalCalls()
{
    AddInternalCalls(kFontBindings);
}
