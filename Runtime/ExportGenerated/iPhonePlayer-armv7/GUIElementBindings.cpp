// Internal calls of the screen-space GUI elements (the screen rectangle and hit test of any element,
// the text and texture elements' properties) and of the 3D text mesh. Font references given by a
// wrapper are stored as its instance ID, unresolved; material and texture arguments are resolved.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GUIElementBindings.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindingSupport.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Shaders/Material.h"

namespace
{
// The rectangle GUI elements are placed in: the camera's pixel rectangle, else the render manager's
// window moved to the origin.
Rectf CameraRectForGUIElements(MonoObject* managedCamera)
{
    // A camera argument that yields no native camera is not an error: the test fails and the
    // window rectangle below is used instead.
    if (Camera* camera = ManagedObjectToNative<Camera>(managedCamera))
        return camera->GetPixelRect();
    // The render manager is reached through a pointer getter and checked, so a call made while
    // there is none answers a default rectangle rather than dereferencing null.
    const RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return Rectf();
    // Only the size is kept. A window at (100, 50) measuring 960 by 640 gives (0, 0, 960, 640), so
    // without a camera the elements are placed relative to the window's own corner.
    const Rectf& window = manager->GetWindowRect();
    return Rectf(0.0F, 0.0F, window.width, window.height);
}

// A font reference holding the wrapper's instance ID (0 for null), not resolved.
PPtr<Font> FontReferenceOf(MonoObject* font)
{
    PPtr<Font> reference;
    // The null test comes first, so GetWrapperInstanceID is asked only about an existing wrapper.
    // No Font object is looked up here; the reference carries just the number.
    reference.SetInstanceID(font != nullptr ? GetWrapperInstanceID(font) : 0);
    return reference;
}

// ---- GUIElement.

Rectf GUIElement_GetScreenRect(MonoObject* self, MonoObject* camera)
{
    GUIElement* element = GraphicsSelf<GUIElement>(self);
    // Without a native element the answer is a default rectangle, and the camera argument is not
    // looked at.
    if (element == nullptr)
        return Rectf();
    return element->GetScreenRect(CameraRectForGUIElements(camera));
}

// The position arrives by pointer and the answer leaves as a ManagedBool, where 0 means no hit. A
// missing native element also answers 0, so the caller cannot tell the two cases apart.
ManagedBool GUIElement_INTERNAL_CALL_HitTest(MonoObject* self, const Vector3f* screenPosition, MonoObject* camera)
{
    GUIElement* element = GraphicsSelf<GUIElement>(self);
    if (element == nullptr)
        return 0;
    // Depth plays no part: a position of (120, 40, 5) is tested as (120, 40). The rectangle comes
    // from the same helper as in GetScreenRect, so for the same camera argument both calls place
    // the element alike.
    return element->HitTest(Vector2f(screenPosition->x, screenPosition->y), CameraRectForGUIElements(camera));
}

// ---- GUIText.

MonoString* GUIText_get_text(MonoObject* self)
{
    GUIText* text = GraphicsSelf<GUIText>(self);
    // A missing native text gives a null managed string, not an empty one.
    return text != nullptr ? StdStringToManagedString(text->GetText()) : nullptr;
}

void GUIText_set_text(MonoObject* self, MonoString* value)
{
    // The managed string is converted only once the native text has been found; otherwise the
    // assignment is dropped silently.
    if (GUIText* text = GraphicsSelf<GUIText>(self))
        text->SetText(ManagedStringToStdString(value));
}

// The text's own instance of its material, made on the first call and kept.
MonoObject* GUIText_get_material(MonoObject* self)
{
    GUIText* text = GraphicsSelf<GUIText>(self);
    return text != nullptr ? GetManagedWrapper(text->GetMaterial()) : nullptr;
}

void GUIText_set_material(MonoObject* self, MonoObject* material)
{
    // The result of the lookup is passed on even when it is null, so assigning no material still
    // reaches SetMaterial instead of being skipped.
    if (GUIText* text = GraphicsSelf<GUIText>(self))
        text->SetMaterial(ManagedObjectToNative<Talmar::Material>(material));
}

// Not a mirror image of the setter: that one hands over an instance ID, while this one needs the
// Font object from GetFont to find a wrapper.
MonoObject* GUIText_get_font(MonoObject* self)
{
    GUIText* text = GraphicsSelf<GUIText>(self);
    return text != nullptr ? GetManagedWrapper(text->GetFont()) : nullptr;
}

void GUIText_set_font(MonoObject* self, MonoObject* font)
{
    if (GUIText* text = GraphicsSelf<GUIText>(self))
        text->SetFontReference(FontReferenceOf(font));
}

// A field read as stored and written unchanged (the 16-bit ones cut to 16 bits).
#define TALMAR_GUI_FIELD(Class, Type, Name, Get, Set, Stored)                                                \
    Type Class##_get_##Name(MonoObject* self)                                                                \
    {                                                                                                        \
        Class* native = GraphicsSelf<Class>(self);                                                           \
        return native != nullptr ? (Type)native->Get() : Type();                                             \
    }                                                                                                        \
    void Class##_set_##Name(MonoObject* self, Type value)                                                    \
    {                                                                                                        \
        if (Class* native = GraphicsSelf<Class>(self))                                                       \
            native->Set((Stored)value);                                                                      \
    }

// Each line defines a getter and setter pair whose names the binding tables below refer to. The
// SInt16 entries lose their upper bits on the way in: setting alignment to 65537 stores 1, and the
// getter then reports 1. With no native object the getter answers zero and the setter does
// nothing.
TALMAR_GUI_FIELD(GUIText, int, alignment, GetAlignment, SetAlignment, SInt16)
TALMAR_GUI_FIELD(GUIText, int, anchor, GetAnchor, SetAnchor, SInt16)
TALMAR_GUI_FIELD(GUIText, float, lineSpacing, GetLineSpacing, SetLineSpacing, float)
TALMAR_GUI_FIELD(GUIText, float, tabSize, GetTabSize, SetTabSize, float)
TALMAR_GUI_FIELD(GUIText, int, fontSize, GetFontSize, SetFontSize, int)
TALMAR_GUI_FIELD(GUIText, int, fontStyle, GetFontStyle, SetFontStyle, int)

void GUIText_Internal_GetPixelOffset(MonoObject* self, Vector2f* output)
{
    // When there is no native text the output is left untouched, so the caller sees whatever the
    // vector held before the call.
    if (GUIText* text = GraphicsSelf<GUIText>(self))
        *output = text->GetPixelOffset();
}

void GUIText_INTERNAL_CALL_Internal_SetPixelOffset(MonoObject* self, const Vector2f* value)
{
    if (GUIText* text = GraphicsSelf<GUIText>(self))
        text->SetPixelOffset(*value);
}

// ---- GUITexture.

MonoObject* GUITexture_get_texture(MonoObject* self)
{
    GUITexture* element = GraphicsSelf<GUITexture>(self);
    // Null is returned when the native element is missing.
    return element != nullptr ? GetManagedWrapper(element->GetTexture()) : nullptr;
}

void GUITexture_set_texture(MonoObject* self, MonoObject* texture)
{
    // As with the text's material, a null lookup result is passed on, so a texture can be assigned
    // as none.
    if (GUITexture* element = GraphicsSelf<GUITexture>(self))
        element->SetTexture(ManagedObjectToNative<Texture>(texture));
}

void GUITexture_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    // The colour is written only when the native element exists; otherwise the caller's value
    // stays as it was. The pixel inset getter behaves the same way.
    if (GUITexture* element = GraphicsSelf<GUITexture>(self))
        *value = element->GetColor();
}

void GUITexture_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    if (GUITexture* element = GraphicsSelf<GUITexture>(self))
        element->SetColor(*value);
}

void GUITexture_INTERNAL_get_pixelInset(MonoObject* self, Rectf* value)
{
    if (GUITexture* element = GraphicsSelf<GUITexture>(self))
        *value = element->GetPixelInset();
}

void GUITexture_INTERNAL_set_pixelInset(MonoObject* self, const Rectf* value)
{
    if (GUITexture* element = GraphicsSelf<GUITexture>(self))
        element->SetPixelInset(*value);
}

// ---- TextMesh: every setter stores only a changed value and then rebuilds the mesh.

MonoString* TextMesh_get_text(MonoObject* self)
{
    TextMesh* mesh = GraphicsSelf<TextMesh>(self);
    return mesh != nullptr ? StdStringToManagedString(mesh->GetText()) : nullptr;
}

void TextMesh_set_text(MonoObject* self, MonoString* value)
{
    if (TextMesh* mesh = GraphicsSelf<TextMesh>(self))
        mesh->SetText(ManagedStringToStdString(value));
}

MonoObject* TextMesh_get_font(MonoObject* self)
{
    TextMesh* mesh = GraphicsSelf<TextMesh>(self);
    return mesh != nullptr ? GetManagedWrapper(mesh->GetFont()) : nullptr;
}

void TextMesh_set_font(MonoObject* self, MonoObject* font)
{
    // Goes through the same helper as GUIText, so a null font becomes ID 0 here too.
    if (TextMesh* mesh = GraphicsSelf<TextMesh>(self))
        mesh->SetFontReference(FontReferenceOf(font));
}

// Alignment and anchor are cut to 16 bits as for GUIText, whereas font size and style keep the
// full int.
TALMAR_GUI_FIELD(TextMesh, int, fontSize, GetFontSize, SetFontSize, int)
TALMAR_GUI_FIELD(TextMesh, int, fontStyle, GetFontStyle, SetFontStyle, int)
TALMAR_GUI_FIELD(TextMesh, float, offsetZ, GetOffsetZ, SetOffsetZ, float)
TALMAR_GUI_FIELD(TextMesh, int, alignment, GetAlignment, SetAlignment, SInt16)
TALMAR_GUI_FIELD(TextMesh, int, anchor, GetAnchor, SetAnchor, SInt16)
TALMAR_GUI_FIELD(TextMesh, float, characterSize, GetCharacterSize, SetCharacterSize, float)
TALMAR_GUI_FIELD(TextMesh, float, lineSpacing, GetLineSpacing, SetLineSpacing, float)
TALMAR_GUI_FIELD(TextMesh, float, tabSize, GetTabSize, SetTabSize, float)

#undef TALMAR_GUI_FIELD

const InternalCallEntry kGUIElementBindings[] = {
    TALMAR_GFX_CALL(GUIElement, GetScreenRect),
    TALMAR_GFX_CALL(GUIElement, INTERNAL_CALL_HitTest),
};

// A property line stands for two entries, getter and setter, so nine properties and two single
// calls make the 20 the header states. Adding or removing a line here makes that figure wrong.
const InternalCallEntry kGUITextBindings[] = {
    TALMAR_GFX_PROPERTY(GUIText, text),
    TALMAR_GFX_PROPERTY(GUIText, material),
    TALMAR_GFX_PROPERTY(GUIText, font),
    TALMAR_GFX_PROPERTY(GUIText, alignment),
    TALMAR_GFX_PROPERTY(GUIText, anchor),
    TALMAR_GFX_PROPERTY(GUIText, lineSpacing),
    TALMAR_GFX_PROPERTY(GUIText, tabSize),
    TALMAR_GFX_PROPERTY(GUIText, fontSize),
    TALMAR_GFX_PROPERTY(GUIText, fontStyle),
    TALMAR_GFX_CALL(GUIText, Internal_GetPixelOffset),
    TALMAR_GFX_CALL(GUIText, INTERNAL_CALL_Internal_SetPixelOffset),
};

// Colour and inset are structs passed by pointer through the INTERNAL_get_ and INTERNAL_set_
// functions, so they use a different macro from the texture, which is passed as an object.
const InternalCallEntry kGUITextureBindings[] = {
    TALMAR_GFX_PROPERTY(GUITexture, texture),
    TALMAR_GFX_VALUE(GUITexture, color),
    TALMAR_GFX_VALUE(GUITexture, pixelInset),
};

const InternalCallEntry kTextMeshBindings[] = {
    TALMAR_GFX_PROPERTY(TextMesh, text),
    TALMAR_GFX_PROPERTY(TextMesh, font),
    TALMAR_GFX_PROPERTY(TextMesh, fontSize),
    TALMAR_GFX_PROPERTY(TextMesh, fontStyle),
    TALMAR_GFX_PROPERTY(TextMesh, offsetZ),
    TALMAR_GFX_PROPERTY(TextMesh, alignment),
    TALMAR_GFX_PROPERTY(TextMesh, anchor),
    TALMAR_GFX_PROPERTY(TextMesh, characterSize),
    TALMAR_GFX_PROPERTY(TextMesh, lineSpacing),
    TALMAR_GFX_PROPERTY(TextMesh, tabSize),
};

// The entry count is deduced from the array's type, so it follows the table when lines are added.
// It needs the array itself; a plain pointer would not compile.
template <size_t N> const InternalCallEntry* TableOf(const InternalCallEntry (&entries)[N], size_t& count)
{
    count = N;
    return entries;
}
} // namespace

// The table has static storage, so the returned pointer stays valid and the caller must not free
// it. The same holds for the three getters below.
const InternalCallEntry* GetGUIElementInternalCalls(size_t& count)
{
    return TableOf(kGUIElementBindings, count);
}

const InternalCallEntry* GetGUITextInternalCalls(size_t& count)
{
    return TableOf(kGUITextBindings, count);
}

const InternalCallEntry* GetGUITextureInternalCalls(size_t& count)
{
    return TableOf(kGUITextureBindings, count);
}

const InternalCallEntry* GetTextMeshInternalCalls(size_t& count)
{
    return TableOf(kTextMeshBindings, count);
}

void RegisterGUIElementInternalCalls()
{
    // These are the same four tables the getters above expose. A new table needs both its own
    // getter and a line here, or it will be listed without being registered.
    AddInternalCalls(kGUIElementBindings);
    AddInternalCalls(kGUITextBindings);
    AddInternalCalls(kGUITextureBindings);
    AddInternalCalls(kTextMeshBindings);
}
