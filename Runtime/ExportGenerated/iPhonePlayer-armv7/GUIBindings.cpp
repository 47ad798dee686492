// Internal calls of the immediate-mode GUI: thin conversions of managed arguments onto the GUI
// state, the clip stack, the native styles and the event dispatcher. Managed strings become
// non-owning UTF-16 views (null is the empty text); null textures and fonts stay null and draw
// nothing.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GUIBindings.h"

#include "PlatformDependent/iPhonePlayer/iPhoneWebView.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIEventDispatcher.h"
#include "Runtime/GUI/GUIScriptHost.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

// Connects the script side of the GUI to native state through one table of names and functions per
// script class. A style gets its native record in Init, is filled from its managed fields by
// Internal_ApplyToCache, and is then drawn and measured through the native pointer, so a changed
// managed field shows only after it has been applied again. Clip calls all work on one stack and
// change the event record inside the managed Event. Depth, keyboard and mouse calls share one
// dispatcher. The built-in skin is remembered by instance ID between calls until
// ForgetLoadedGUISkin clears it.
const char* kGameSkinResourceName = "GameSkin/GameSkin.guiskin";

namespace
{
// The runtime's managed bool as it crosses: one byte, any nonzero value is true.
typedef unsigned char ManagedBool;

// The view points straight into the managed string's characters, so it may be used only while that
// string is alive and must not be kept after the call. The length counts UTF-16 units: "Hi" gives
// 2, and one character outside the basic plane also gives 2.
WideText ToWideText(MonoString* text)
{
    WideText wide;
    if (text != nullptr)
    {
        wide.text = reinterpret_cast<const UInt16*>(mono_string_chars(text));
        wide.length = mono_string_length(text);
    }
    return wide;
}

// The null test keeps a null image away from the conversion, so the drawing and measuring calls
// below can pass their image argument through unchecked.
Texture* ToTexture(MonoObject* image) { return image != nullptr ? ManagedObjectToNative<Texture>(image) : nullptr; }

// The event record a managed Event carries after its header. A null event (no current event)
// works on a scratch record, so that the clip stack still stays balanced.
InputEvent& EventData(MonoObject* managedEvent)
{
    // One record serves every call that comes without an event, so it carries over whatever the
    // previous such call left in it.
    static InputEvent scratch;
    if (managedEvent == nullptr)
        return scratch;
    // The record starts right behind the object header, so InputEvent must have the same layout as
    // the fields of the managed Event. The result is a reference into the managed object: what
    // native code writes there is at once visible to the script.
    return *reinterpret_cast<InputEvent*>(reinterpret_cast<char*>(managedEvent) + sizeof(MonoObject));
}

// The copy comes from malloc because Event_ConvertStringToCString releases it with free; new would
// not match. One byte is added for the terminator, so "abc" takes 4 bytes and an empty text takes
// 1. The result is null only when the allocation fails.
char* CopyUtf8(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// ---- Managed fields by name, looked up once per class ----

MonoClassField* FieldOf(MonoObject* object, const char* name)
{
    // The cache lives as long as the process and is keyed by the object's exact class, so a
    // derived class gets entries of its own even for inherited fields.
    static std::unordered_map<MonoClass*, std::unordered_map<std::string, MonoClassField*>> cache;
    MonoClass* klass = mono_object_get_class(object);
    auto& fields = cache[klass];
    auto found = fields.find(name);
    if (found != fields.end())
        return found->second;
    MonoClassField* field = nullptr;
    // The search begins at the object's own class and climbs to its parents, stopping at the first
    // match, so a field of the derived class wins over one with the same name further up.
    for (MonoClass* c = klass; c != nullptr && field == nullptr; c = mono_class_get_parent(c))
        field = mono_class_get_field_from_name(c, name);
    // A failed lookup is stored as well, as a null field, so an unknown name costs the climb
    // through the parents only once per class.
    fields.emplace(name, field);
    return field;
}

// On a null object or an unknown field the result is false and out keeps its value, which lets
// callers preload a default. Mono copies the raw bytes of the field into out, so T must have the
// size and layout of the managed field; a managed bool needs the one-byte ManagedBool, for
// instance.
template <class T> bool ReadField(MonoObject* object, const char* name, T& out)
{
    if (object == nullptr)
        return false;
    MonoClassField* field = FieldOf(object, name);
    if (field == nullptr)
        return false;
    mono_field_get_value(object, field, &out);
    return true;
}

// Passes the address of the value, which is the form Mono expects for value-type fields; for a
// reference field it expects the object itself, so this helper must not be used for those. Null
// objects and unknown names are ignored silently.
template <class T> void WriteField(MonoObject* object, const char* name, T value)
{
    if (object == nullptr)
        return;
    if (MonoClassField* field = FieldOf(object, name))
        mono_field_set_value(object, field, &value);
}

// Null can mean that the object is null, that the field does not exist or that the field holds
// null. Where that difference matters, as for the font and the background, ReadField is called
// directly.
MonoObject* ReadObjectField(MonoObject* object, const char* name)
{
    MonoObject* value = nullptr;
    ReadField(object, name, value);
    return value;
}

// The native pointer sits in the managed style's m_Ptr field. Null comes back for a null style,
// before Init and after Cleanup, and the callers rely on that.
GUIStyle* StyleOf(MonoObject* managedStyle)
{
    void* pointer = nullptr;
    ReadField(managedStyle, "m_Ptr", pointer);
    return static_cast<GUIStyle*>(pointer);
}

// Copies one look into its native state; a null look leaves the native state as it was.
void ReadAppearance(MonoObject* managed, StyleAppearance& out)
{
    if (managed == nullptr)
        return;
    // An existing field that holds null clears the background to ID 0, while a class without the
    // field keeps the native value. The texture is stored by ID and not resolved.
    MonoObject* background = nullptr;
    if (ReadField(managed, "m_Background", background))
        out.background.SetInstanceID(background != nullptr ? GetWrapperInstanceID(background) : 0);
    ReadField(managed, "m_TextColor", out.textColor);
}

// A null edge object leaves all four native sides unchanged; otherwise each side is read by itself
// and keeps its old value if its field is not found.
void ReadEdges(MonoObject* managed, GUIEdges& out)
{
    if (managed == nullptr)
        return;
    ReadField(managed, "m_Left", out.left);
    ReadField(managed, "m_Right", out.right);
    ReadField(managed, "m_Top", out.top);
    ReadField(managed, "m_Bottom", out.bottom);
}

// Every call about depth, keyboard focus, used mouse events and the last input time goes through
// this one dispatcher.
GUIEventDispatcher* Dispatcher() { return &GetGUIEventDispatcher(); }

// ---- GUI ----

ManagedBool GUI_get_usePageScrollbars() { return 1; }
// Does nothing here, but stays in the table so that a script calling it finds a function instead
// of an unresolved internal call.
void GUI_InternalRepaintEditorWindow() {}
// The material belongs to the native GUI; the script gets a wrapper for it, not a copy made here.
MonoObject* GUI_get_blitMaterial() { return GetManagedWrapper(GUI::GetBlitMaterial()); }
MonoObject* GUI_get_blendMaterial() { return GetManagedWrapper(GUI::GetBlendMaterial()); }
// The call inside has no GUI_ prefix and therefore reaches the engine's function of that name, not
// this one again.
void GUI_InitializeGUIClipTexture() { InitializeGUIClipTexture(); }
int GUI_get_depth() { return Dispatcher()->GetDepth(); }
void GUI_set_depth(int depth) { Dispatcher()->SetDepth(depth); }
// Compares with 0 because any nonzero byte counts as true when a bool crosses from managed code.
void GUI_Internal_SetEnabled(ManagedBool enabled) { SetGUIEnabled(enabled != 0); }

// The three colours are set together or not at all: if one pointer is null, the current colours
// all stay in force.
void GUI_INTERNAL_CALL_Internal_UpdateColors(const ColorRGBA* color, const ColorRGBA* backgroundColor,
                                             const ColorRGBA* contentColor)
{
    if (color != nullptr && backgroundColor != nullptr && contentColor != nullptr)
        SetGUIColors(*color, *backgroundColor, *contentColor);
}

// Each name must be spelled exactly as namespace, class and method of the managed declaration. The
// cast to a plain pointer hides the signature from the compiler, so a changed parameter list has
// to be matched here by hand.
const InternalCallEntry kGUIBindings[] = {
    {"TalmarEngine.GUI::get_usePageScrollbars", (const void*)&GUI_get_usePageScrollbars},
    {"TalmarEngine.GUI::InternalRepaintEditorWindow", (const void*)&GUI_InternalRepaintEditorWindow},
    {"TalmarEngine.GUI::get_blitMaterial", (const void*)&GUI_get_blitMaterial},
    {"TalmarEngine.GUI::get_blendMaterial", (const void*)&GUI_get_blendMaterial},
    {"TalmarEngine.GUI::InitializeGUIClipTexture", (const void*)&GUI_InitializeGUIClipTexture},
    {"TalmarEngine.GUI::get_depth", (const void*)&GUI_get_depth},
    {"TalmarEngine.GUI::set_depth", (const void*)&GUI_set_depth},
    {"TalmarEngine.GUI::Internal_SetEnabled", (const void*)&GUI_Internal_SetEnabled},
    {"TalmarEngine.GUI::INTERNAL_CALL_Internal_UpdateColors", (const void*)&GUI_INTERNAL_CALL_Internal_UpdateColors},
};

// ---- GUIClip ----

void GUIClip_Begin(MonoObject* event, int type) { GetGUIClipStack().Begin(EventData(event), type); }
// Takes no event, unlike Begin, Push and Pop, so closing the stack does not write to an event
// record through this call.
void GUIClip_End(int type) { GetGUIClipStack().End(type); }
// The separate way out for a GUI pass that an exception cut short; it takes no type, whereas the
// normal End is told which one it closes.
void GUIClip_EndThroughException() { GetGUIClipStack().EndThroughException(); }

// The rectangle and both offsets arrive by address as value types and are read at once. Only the
// event may be null, in which case the scratch record of EventData takes its place.
void GUIClip_INTERNAL_CALL_Push(MonoObject* event, int type, const Rectf* rect, const Vector2f* scrollOffset,
                                const Vector2f* renderOffset, ManagedBool resetOffset)
{
    GetGUIClipStack().Push(EventData(event), type, *rect, *scrollOffset, *renderOffset, resetOffset != 0);
}

void GUIClip_Pop(MonoObject* event, int type) { GetGUIClipStack().Pop(EventData(event), type); }
void GUIClip_Reapply(MonoObject* event, int type) { GetGUIClipStack().Reapply(EventData(event), type); }

// The event goes along with the matrix because the stack is given the event record to work on,
// just as in Push and Pop.
void GUIClip_INTERNAL_CALL_SetMatrix(MonoObject* event, int type, const Matrix4x4f* matrix)
{
    GetGUIClipStack().SetMatrix(EventData(event), type, *matrix);
}

Matrix4x4f GUIClip_GetMatrix() { return GetGUIClipStack().GetMatrix(); }
// The point is both input and output: it is read, converted and written back to the same place, so
// a script that still needs the original must copy it first.
void GUIClip_INTERNAL_CALL_Clip_Vector2(Vector2f* point) { *point = GetGUIClipStack().ClipPoint(*point); }
void GUIClip_INTERNAL_CALL_Unclip_Vector2(Vector2f* point) { *point = GetGUIClipStack().UnclipPoint(*point); }
// Returns the clipped rectangle and leaves its argument alone, while the unclip call below
// overwrites its argument. The managed declarations must reflect that difference.
Rectf GUIClip_INTERNAL_CALL_Clip_Rect(const Rectf* rect) { return GetGUIClipStack().ClipRect(*rect); }
void GUIClip_INTERNAL_CALL_Unclip_Rect(Rectf* rect) { *rect = GetGUIClipStack().UnclipRect(*rect); }
Rectf GUIClip_get_topmostRect() { return GetGUIClipStack().GetTopmostRect(); }
Rectf GUIClip_get_visibleRect() { return GetGUIClipStack().GetVisibleRect(); }
ManagedBool GUIClip_get_enabled() { return GetGUIClipStack().GetEnabled() ? 1 : 0; }
// The flag is kept by the clip stack and is separate from GUI_Internal_SetEnabled, which sets the
// enabled state of the GUI as a whole.
void GUIClip_set_enabled(ManagedBool inside) { GetGUIClipStack().SetEnabled(inside != 0); }
void GUIClip_INTERNAL_GetAbsoluteMousePosition(Vector2f* out) { *out = GetGUIClipStack().GetAbsoluteMousePosition(); }

void GUIClip_INTERNAL_CALL_SetAbsoluteMousePosition(const Vector2f* position)
{
    GetGUIClipStack().SetAbsoluteMousePosition(*position);
}

void GUIClip_INTERNAL_CALL_SetAbsoluteGUIScroll(const Vector2f* scroll) { GetGUIClipStack().SetAbsoluteGUIScroll(*scroll); }
// Calls a free function and bypasses the clip stack object that the neighbouring calls use.
void GUIClip_INTERNAL_CALL_SetGUIClipRect(const Rectf* rect) { SetGUIClipRect(*rect); }

// The overloads for points and rectangles have names of their own, Clip_Vector2 and Clip_Rect, so
// each resolves to its own function.
const InternalCallEntry kGUIClipBindings[] = {
    {"TalmarEngine.GUIClip::Begin", (const void*)&GUIClip_Begin},
    {"TalmarEngine.GUIClip::End", (const void*)&GUIClip_End},
    {"TalmarEngine.GUIClip::EndThroughException", (const void*)&GUIClip_EndThroughException},
    {"TalmarEngine.GUIClip::INTERNAL_CALL_Push", (const void*)&GUIClip_INTERNAL_CALL_Push},
    {"TalmarEngine.GUIClip::Pop", (const void*)&GUIClip_Pop},
    {"TalmarEngine.GUIClip::Reapply", (const void*)&GUIClip_Reapply},
    {"TalmarEngine.GUIClip::INTERNAL_CALL_SetMatrix", (const void*)&GUIClip_INTERNAL_CALL_SetMatrix},
    {"TalmarEngine.GUIClip::GetMatrix", (const void*)&GUIClip_GetMatrix},
    {"TalmarEngine.GUIClip::INTERNAL_CALL_Clip_Vector2", (const void*)&GUIClip_INTERNAL_CALL_Clip_Vector2},
    {"TalmarEngine.GUIClip::INTERNAL_CALL_Unclip_Vector2", (const void*)&GUIClip_INTERNAL_CALL_Unclip_Vector2},
    {"TalmarEngine.GUIClip::INTERNAL_CALL_Clip_Rect", (const void*)&GUIClip_INTERNAL_CALL_Clip_Rect},
    {"TalmarEngine.GUIClip::INTERNAL_CALL_Unclip_Rect", (const void*)&GUIClip_INTERNAL_CALL_Unclip_Rect},
    {"TalmarEngine.GUIClip::get_topmostRect", (const void*)&GUIClip_get_topmostRect},
    {"TalmarEngine.GUIClip::get_visibleRect", (const void*)&GUIClip_get_visibleRect},
    {"TalmarEngine.GUIClip::get_enabled", (const void*)&GUIClip_get_enabled},
    {"TalmarEngine.GUIClip::set_enabled", (const void*)&GUIClip_set_enabled},
    {"TalmarEngine.GUIClip::INTERNAL_GetAbsoluteMousePosition", (const void*)&GUIClip_INTERNAL_GetAbsoluteMousePosition},
    {"TalmarEngine.GUIClip::INTERNAL_CALL_SetAbsoluteMousePosition",
     (const void*)&GUIClip_INTERNAL_CALL_SetAbsoluteMousePosition},
    {"TalmarEngine.GUIClip::INTERNAL_CALL_SetAbsoluteGUIScroll", (const void*)&GUIClip_INTERNAL_CALL_SetAbsoluteGUIScroll},
    {"TalmarEngine.GUIClip::INTERNAL_CALL_SetGUIClipRect", (const void*)&GUIClip_INTERNAL_CALL_SetGUIClipRect},
};

// ---- GUIStyle ----

// The record Internal_Draw takes by reference.
struct ManagedDrawArguments
{
    // Script code fills this record and passes its address, so the order and types of the fields
    // must equal those of the managed struct. The text and image are still managed references,
    // whereas the style is already the native pointer.
    MonoString* text;
    MonoObject* image;
    GUIStyle* style;
    float x, y, width, height;
};

// The record Internal_DrawWithTextSelection takes by reference.
struct ManagedSelectionArguments
{
    // Here the style comes first, while in ManagedDrawArguments it follows the text and the image,
    // so a pointer to one record can never be read as the other.
    GUIStyle* style;
    MonoString* text;
    MonoObject* image;
    float x, y, width, height;
    // Both indices go to the native style unchanged; no ordering or range check is made on this
    // side.
    int firstIndex;
    int lastIndex;
    ColorRGBA cursorColor;
    ColorRGBA selectionColor;
};

// The native record belongs to the managed style from Init to Cleanup (its finalizer).
void GUIStyle_Init(MonoObject* self)
{
    // Without this exit a record would be created that no managed object could hold, since
    // WriteField ignores a null object.
    if (self == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    // A second Init keeps the existing record; replacing it would leak the first one and lose the
    // values already applied to it.
    if (StyleOf(self) != nullptr)
        return;
    // The release gives up native ownership: from here on the raw pointer in m_Ptr is the only
    // thing that keeps track of the record, until Cleanup takes it back.
    WriteField<void*>(self, "m_Ptr", std::make_unique<GUIStyle>().release());
}

void GUIStyle_Cleanup(MonoObject* self)
{
    // Takes the record back into an owning pointer, which deletes it when the function ends. The
    // managed field has been cleared by then, so a second Cleanup reads null and deletes nothing.
    std::unique_ptr<GUIStyle> owned(StyleOf(self));
    WriteField<void*>(self, "m_Ptr", nullptr);
}

void GUIStyle_Internal_ApplyToCache(MonoObject* self)
{
    // Copies the managed style's fields into the native record, which is what the drawing calls
    // read. A field that the class does not have leaves the native value standing, so repeated
    // calls update the record instead of resetting it.
    GUIStyle* style = StyleOf(self);
    if (style == nullptr)
        return;
    // The names and the states below are matched by index alone, and they use different words:
    // entry 2 pairs m_PressedLook with active, entry 7 pairs m_KeyFocusOnLook with onFocused. Any
    // change of order must be made in both arrays.
    static const char* const kLooks[8] = {"m_IdleLook",   "m_HoverLook",   "m_PressedLook",   "m_KeyFocusLook",
                                          "m_IdleOnLook", "m_HoverOnLook", "m_PressedOnLook", "m_KeyFocusOnLook"};
    StyleAppearance* states[8] = {&style->normal,   &style->hover,   &style->active,   &style->focused,
                                  &style->onNormal, &style->onHover, &style->onActive, &style->onFocused};
    for (int i = 0; i < 8; ++i)
        ReadAppearance(ReadObjectField(self, kLooks[i]), *states[i]);
    // The managed and native names differ here too: slice border goes to border, inner padding to
    // padding, outer margin to margin and draw overflow to overflow.
    ReadEdges(ReadObjectField(self, "m_SliceBorder"), style->border);
    ReadEdges(ReadObjectField(self, "m_InnerPadding"), style->padding);
    ReadEdges(ReadObjectField(self, "m_OuterMargin"), style->margin);
    ReadEdges(ReadObjectField(self, "m_DrawOverflow"), style->overflow);
    // Reading the field directly separates a font set to null, which stores ID 0, from a class
    // without the field, which keeps the current font.
    MonoObject* font = nullptr;
    if (ReadField(self, "m_TextFont", font))
        style->font.SetInstanceID(font != nullptr ? GetWrapperInstanceID(font) : 0);
    // The bytes go straight into the native member, so its type must be as wide as the managed
    // field; this holds for all the direct reads down to the text style.
    ReadField(self, "m_ImagePlacement", style->imagePosition);
    ReadField(self, "m_ContentAnchor", style->alignment);
    // The flag passes through a one-byte local because a managed bool is one byte, and the native
    // member need not be of that type.
    ManagedBool wrap = style->wordWrap ? 1 : 0;
    if (ReadField(self, "m_WrapWords", wrap))
        style->wordWrap = wrap != 0;
    ReadField(self, "m_ClipMode", style->textClipping);
    ReadField(self, "m_ContentShift", style->contentOffset);
    ReadField(self, "m_ClipShift", style->clipOffset);
    ReadField(self, "m_ForcedWidth", style->fixedWidth);
    ReadField(self, "m_ForcedHeight", style->fixedHeight);
    ReadField(self, "m_TextSize", style->fontSize);
    ReadField(self, "m_TextStyle", style->fontStyle);
}

// The four separate floats are joined into a rectangle, and the flags become real bools. A null
// record or a style without a native pointer draws nothing and raises no exception.
void GUIStyle_Internal_Draw(const ManagedDrawArguments* arguments, ManagedBool hover, ManagedBool active, ManagedBool on,
                            ManagedBool focus)
{
    if (arguments == nullptr || arguments->style == nullptr)
        return;
    arguments->style->Draw(Rectf(arguments->x, arguments->y, arguments->width, arguments->height),
                           ToWideText(arguments->text), ToTexture(arguments->image), hover != 0, active != 0, on != 0,
                           focus != 0);
}

// Does the same as Internal_Draw and adds the selected range, its two colours and the composition
// flag. The colours travel inside the record, so they need no null test of their own.
void GUIStyle_Internal_DrawWithTextSelection(const ManagedSelectionArguments* arguments, ManagedBool hover,
                                             ManagedBool active, ManagedBool on, ManagedBool focus,
                                             ManagedBool drawAsComposition)
{
    if (arguments == nullptr || arguments->style == nullptr)
        return;
    arguments->style->DrawWithTextSelection(Rectf(arguments->x, arguments->y, arguments->width, arguments->height),
                                            ToWideText(arguments->text), ToTexture(arguments->image), hover != 0,
                                            active != 0, on != 0, focus != 0, drawAsComposition != 0,
                                            arguments->firstIndex, arguments->lastIndex, arguments->cursorColor,
                                            arguments->selectionColor);
}

// Takes its arguments singly instead of in a record, so only the style is tested; the position and
// colour are read only when there is a style to draw with.
void GUIStyle_INTERNAL_CALL_Internal_DrawCursor(GUIStyle* style, const Rectf* position, MonoString* text,
                                                MonoObject* image, int index, const ColorRGBA* cursorColor)
{
    if (style != nullptr)
        style->DrawCursor(*position, ToWideText(text), ToTexture(image), index, *cursorColor);
}

// The size is written in every case, as 0 by 0 when there is no native style, so the caller never
// sees a leftover value.
void GUIStyle_Internal_CalcSize(GUIStyle* style, MonoString* text, MonoObject* image, Vector2f* size)
{
    *size = style != nullptr ? style->CalcSize(ToWideText(text), ToTexture(image)) : Vector2f(0.0F, 0.0F);
}

// The height depends on the width the content may take, so the width is an input here; a null
// style gives 0.
float GUIStyle_Internal_CalcHeight(GUIStyle* style, MonoString* text, MonoObject* image, float width)
{
    return style != nullptr ? style->CalcHeight(ToWideText(text), ToTexture(image), width) : 0.0F;
}

void GUIStyle_Internal_CalcMinMaxWidth(GUIStyle* style, MonoString* text, MonoObject* image, float* minWidth,
                                       float* maxWidth)
{
    // The results are collected in locals that start at 0, so both outputs are written even
    // without a style and then read 0.
    float minimum = 0.0F;
    float maximum = 0.0F;
    if (style != nullptr)
        style->CalcMinMaxWidth(ToWideText(text), ToTexture(image), minimum, maximum);
    *minWidth = minimum;
    *maxWidth = maximum;
}

float GUIStyle_Internal_GetLineHeight(GUIStyle* style) { return style != nullptr ? style->GetLineHeight() : 0.0F; }

// Turns a character index into a pixel position inside the given rectangle, or the zero point
// without a style.
void GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition(GUIStyle* style, const Rectf* position, MonoString* text,
                                                            MonoObject* image, int index, Vector2f* out)
{
    *out = style != nullptr ? style->GetCursorPixelPosition(*position, ToWideText(text), ToTexture(image), index)
                            : Vector2f(0.0F, 0.0F);
}

// Goes the opposite way from the call above, from a pixel point to an index in the text. Both need
// the same rectangle, text and image to agree with each other; without a style the index is 0.
int GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex(GUIStyle* style, const Rectf* position, MonoString* text,
                                                         MonoObject* image, const Vector2f* point)
{
    return style != nullptr ? style->GetCursorStringIndex(*position, ToWideText(text), ToTexture(image), *point) : 0;
}

// What the script receives as the flash offset is the time of the last input as the dispatcher
// knows it, so the value moves on with each new input.
float GUIStyle_Internal_GetCursorFlashOffset() { return Dispatcher()->GetLastInputTime(); }

// The default font belongs to the GUIStyle class and not to one style. A null argument is passed
// on as null and does not go through the wrapper conversion.
void GUIStyle_SetDefaultFont(MonoObject* font)
{
    GUIStyle::SetDefaultFont(font != nullptr ? ManagedObjectToNative<Font>(font) : nullptr);
}

// The calls from Init to Internal_ApplyToCache take the managed style object, while those that
// draw or measure take the native pointer directly or inside the record.
const InternalCallEntry kGUIStyleBindings[] = {
    {"TalmarEngine.GUIStyle::Init", (const void*)&GUIStyle_Init},
    {"TalmarEngine.GUIStyle::Cleanup", (const void*)&GUIStyle_Cleanup},
    {"TalmarEngine.GUIStyle::Internal_ApplyToCache", (const void*)&GUIStyle_Internal_ApplyToCache},
    {"TalmarEngine.GUIStyle::Internal_Draw", (const void*)&GUIStyle_Internal_Draw},
    {"TalmarEngine.GUIStyle::Internal_DrawWithTextSelection", (const void*)&GUIStyle_Internal_DrawWithTextSelection},
    {"TalmarEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor", (const void*)&GUIStyle_INTERNAL_CALL_Internal_DrawCursor},
    {"TalmarEngine.GUIStyle::Internal_CalcSize", (const void*)&GUIStyle_Internal_CalcSize},
    {"TalmarEngine.GUIStyle::Internal_CalcHeight", (const void*)&GUIStyle_Internal_CalcHeight},
    {"TalmarEngine.GUIStyle::Internal_CalcMinMaxWidth", (const void*)&GUIStyle_Internal_CalcMinMaxWidth},
    {"TalmarEngine.GUIStyle::Internal_GetLineHeight", (const void*)&GUIStyle_Internal_GetLineHeight},
    {"TalmarEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
     (const void*)&GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition},
    {"TalmarEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex",
     (const void*)&GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex},
    {"TalmarEngine.GUIStyle::Internal_GetCursorFlashOffset", (const void*)&GUIStyle_Internal_GetCursorFlashOffset},
    {"TalmarEngine.GUIStyle::SetDefaultFont", (const void*)&GUIStyle_SetDefaultFont},
};

// ---- GUISettings ----

float GUISettings_Internal_GetCursorFlashSpeed() { return 2.0F; }

// The flash speed is a constant of 2, so no settings object is consulted.
const InternalCallEntry kGUISettingsBindings[] = {
    {"TalmarEngine.GUISettings::Internal_GetCursorFlashSpeed", (const void*)&GUISettings_Internal_GetCursorFlashSpeed},
};

// ---- GUIUtility ----

int gLoadedSkinID = 0;
// The missing built-in skin is reported once, not on every GUI frame; a skin that loads again and
// is lost later is reported again.
bool gMissingSkinReported = false;

// Hands out a managed object directly, so no wrapper lookup is needed here.
MonoObject* GUIUtility_GetInGameWindowsIDList() { return GetInGameWindowsIDListObject(); }

// Takes the script's instance ID and no object, so nothing is resolved at this point.
void GUIUtility_SetKeyboardScriptInstanceID(int instanceID) { Dispatcher()->SetKeyboardBehaviourID(instanceID); }
ManagedBool GUIUtility_CurrentScriptHasKeyboardFocus() { return Dispatcher()->CurrentBehaviourHasKeyboardFocus() ? 1 : 0; }
int GUIUtility_GetKeyboardDirection() { return Dispatcher()->GetKeyboardDirection(); }
void GUIUtility_SetKeyboardDirection(int direction) { Dispatcher()->SetKeyboardDirection(direction); }
void GUIUtility_SetHasKeyboardControl(ManagedBool flag) { Dispatcher()->SetKeyboardControl(flag != 0); }
ManagedBool GUIUtility_GetMouseUsed() { return Dispatcher()->GetMouseUsed() ? 1 : 0; }
void GUIUtility_SetMouseUsed(ManagedBool used) { Dispatcher()->SetMouseUsed(used != 0); }
// The windows report here whether they consumed the event; this is a separate flag from the used
// state of the mouse above.
void GUIUtility_SetDidGUIWindowsEatLastEvent(ManagedBool ate) { Dispatcher()->SetWindowsAteLastEvent(ate != 0); }

// Without an input manager the answer is false, and the setter below does nothing, so neither call
// depends on the manager being there.
ManagedBool GUIUtility_get_textFieldInput()
{
    InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetTextFieldInput() ? 1 : 0;
}

void GUIUtility_set_textFieldInput(ManagedBool focused)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(focused != 0);
}

// The clipboard text passes through a native string in both directions, so script and system never
// share a buffer.
MonoString* GUIUtility_get_systemCopyBuffer() { return StdStringToManagedString(GetSystemCopyBuffer()); }
void GUIUtility_set_systemCopyBuffer(MonoString* text) { SetSystemCopyBuffer(ManagedStringToStdString(text)); }

// The built-in skin is a script object; its instance ID is remembered and resolved again on every
// call, loading the resource once more when it went away.
MonoObject* GUIUtility_Internal_LoadSkin(int skinIndex, MonoObject* /*type*/)
{
    // Only index 0 names a built-in skin. Other indices return null straight away and do not touch
    // the remembered ID or the report flag.
    if (skinIndex != 0)
        return nullptr;
    // An ID of 0 means that nothing has been loaded. Keeping the ID and not the pointer makes a
    // destroyed skin show up as null here instead of as a dangling pointer.
    Object* skin = gLoadedSkinID != 0 ? Object::IDToPointer(gLoadedSkinID) : nullptr;
    if (skin == nullptr)
    {
        skin = GetBuiltinResourceManager().GetResource(CLASS_MonoBehaviour, kGameSkinResourceName);
        // A failed load stores 0, so the next call tries the resource again.
        gLoadedSkinID = skin != nullptr ? skin->GetInstanceID() : 0;
    }
    // A skin that loaded but has no script wrapper counts as not found as well, because the script
    // could do nothing with it.
    MonoObject* managed = skin != nullptr ? GetManagedWrapper(skin) : nullptr;
    if (managed == nullptr && !gMissingSkinReported)
        ErrorString(FormatString("The built-in GUI skin \"%s\" could not be loaded: no GUI skin is drawn",
                                 kGameSkinResourceName));
    // The flag is updated after the test, so it always reflects the latest attempt. With the
    // results fail, fail, success, fail, the error is written on the first and fourth calls only.
    gMissingSkinReported = managed == nullptr;
    return managed;
}

// Has no native work to do; the entry exists so that the script's call resolves.
void GUIUtility_Internal_ExitGUI() {}

// Getter and setter pairs are separate entries, so a new property needs two lines here.
const InternalCallEntry kGUIUtilityBindings[] = {
    {"TalmarEngine.GUIUtility::GetInGameWindowsIDList", (const void*)&GUIUtility_GetInGameWindowsIDList},
    {"TalmarEngine.GUIUtility::SetKeyboardScriptInstanceID", (const void*)&GUIUtility_SetKeyboardScriptInstanceID},
    {"TalmarEngine.GUIUtility::CurrentScriptHasKeyboardFocus", (const void*)&GUIUtility_CurrentScriptHasKeyboardFocus},
    {"TalmarEngine.GUIUtility::GetKeyboardDirection", (const void*)&GUIUtility_GetKeyboardDirection},
    {"TalmarEngine.GUIUtility::SetKeyboardDirection", (const void*)&GUIUtility_SetKeyboardDirection},
    {"TalmarEngine.GUIUtility::SetHasKeyboardControl", (const void*)&GUIUtility_SetHasKeyboardControl},
    {"TalmarEngine.GUIUtility::GetMouseUsed", (const void*)&GUIUtility_GetMouseUsed},
    {"TalmarEngine.GUIUtility::SetMouseUsed", (const void*)&GUIUtility_SetMouseUsed},
    {"TalmarEngine.GUIUtility::SetDidGUIWindowsEatLastEvent", (const void*)&GUIUtility_SetDidGUIWindowsEatLastEvent},
    {"TalmarEngine.GUIUtility::get_textFieldInput", (const void*)&GUIUtility_get_textFieldInput},
    {"TalmarEngine.GUIUtility::set_textFieldInput", (const void*)&GUIUtility_set_textFieldInput},
    {"TalmarEngine.GUIUtility::get_systemCopyBuffer", (const void*)&GUIUtility_get_systemCopyBuffer},
    {"TalmarEngine.GUIUtility::set_systemCopyBuffer", (const void*)&GUIUtility_set_systemCopyBuffer},
    {"TalmarEngine.GUIUtility::Internal_LoadSkin", (const void*)&GUIUtility_Internal_LoadSkin},
    {"TalmarEngine.GUIUtility::Internal_ExitGUI", (const void*)&GUIUtility_Internal_ExitGUI},
};

// ---- IDList ----

// A list whose behaviour was destroyed has no native record: the script gets the exception.
void IDList_ResetIdx(IDList* list)
{
    // The list pointer comes from script as it is, so this test is the only guard before the
    // member call.
    if (list == nullptr)
    {
        RaiseNullReferenceExceptionFormat("ResetIDx accessing GUI state from destroyed monobehaviour");
        return;
    }
    list->ResetIndex();
}

int IDList_CalculateNextFromHintList(IDList* list, int hint)
{
    // After raising, the function still has to return an int, and 0 is returned without any list
    // having been consulted.
    if (list == nullptr)
    {
        RaiseNullReferenceExceptionFormat("CalculateNextFromHintList accessing GUI state from destroyed monobehaviour");
        return 0;
    }
    return list->CalculateNextFromHintList(hint);
}

void IDList_Internal_SkipToControlID(IDList* list, int controlID)
{
    if (list == nullptr)
    {
        RaiseNullReferenceExceptionFormat("SkipToControlID accessing GUI state from destroyed monobehaviour");
        return;
    }
    // Advances the same list whose position ResetIdx puts back, so the order of these calls
    // decides which IDs the following controls receive.
    list->SkipToControlID(controlID);
}

// All three functions receive the native list pointer and not the managed IDList object.
const InternalCallEntry kIDListBindings[] = {
    {"TalmarEngine.IDList::ResetIdx", (const void*)&IDList_ResetIdx},
    {"TalmarEngine.IDList::CalculateNextFromHintList", (const void*)&IDList_CalculateNextFromHintList},
    {"TalmarEngine.IDList::Internal_SkipToControlID", (const void*)&IDList_Internal_SkipToControlID},
};

// ---- Event ----

// Every field of the source; the destination gets its own copy of the command name and its old one
// is freed (InputEvent's assignment does both).
void Event_CopyInternal(MonoObject* source, MonoObject* destination)
{
    // Both objects are tested up front. Otherwise EventData would replace a null with the shared
    // scratch record, and the copy would quietly read from it or write to it.
    if (source == nullptr || destination == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    EventData(destination) = EventData(source);
}

// A null string is the empty text, as everywhere in these calls.
char* Event_ConvertStringToCString(char* previous, MonoString* text)
{
    // The caller gives up its old buffer with this call and must store the returned one in its
    // place. The buffer has to come from malloc or be null, which free accepts.
    std::free(previous);
    // A null text gives a buffer holding just the terminator, so converting it back yields an
    // empty string, whereas a null pointer yields null.
    return CopyUtf8(text != nullptr ? ManagedStringToStdString(text) : std::string());
}

// No command name (a null pointer) reads as null.
MonoString* Event_ConvertCStringToString(const char* text) { return text != nullptr ? NewManagedString(text) : nullptr; }

// The two string conversions are a pair: the first produces the native buffer that the second
// reads.
const InternalCallEntry kEventBindings[] = {
    {"TalmarEngine.Event::CopyInternal", (const void*)&Event_CopyInternal},
    {"TalmarEngine.Event::ConvertStringToCString", (const void*)&Event_ConvertStringToCString},
    {"TalmarEngine.Event::ConvertCStringToString", (const void*)&Event_ConvertCStringToString},
};

// ---- Gizmos: not drawn in the player ----

void Gizmos_DrawLine(const void*, const void*) {}
// One empty function serves both the wire and the solid sphere, as their parameters are the same;
// the cube function below is shared in the same way.
void Gizmos_DrawSphereLike(const void*, float) {}
void Gizmos_DrawCubeLike(const void*, const void*) {}
void Gizmos_DrawIcon(const void*, MonoString*) {}
// The parameter list is kept in full although nothing is used, so that it matches what the managed
// call passes.
void Gizmos_DrawGUITexture(const void*, MonoObject*, int, int, int, int, MonoObject*) {}
void Gizmos_DrawFrustum(const void*, float, float, float, float) {}
// The colour is discarded, so a script that sets one and reads it back gets the fixed white of the
// getter. The matrix pair behaves likewise and always gives the identity.
void Gizmos_SetColor(const void*) {}
void Gizmos_SetMatrix(const void*) {}
// Has to write a value even though nothing is drawn, since the script reads the output afterwards.
void Gizmos_GetColor(ColorRGBA* out) { *out = ColorRGBA(1.0F, 1.0F, 1.0F, 1.0F); }
void Gizmos_GetMatrix(Matrix4x4f* out) { out->SetIdentity(); }

// Several names point to the same function, so giving wire and solid shapes different behaviour
// would first need separate functions.
const InternalCallEntry kGizmosBindings[] = {
    {"TalmarEngine.Gizmos::INTERNAL_CALL_DrawLine", (const void*)&Gizmos_DrawLine},
    {"TalmarEngine.Gizmos::INTERNAL_CALL_DrawWireSphere", (const void*)&Gizmos_DrawSphereLike},
    {"TalmarEngine.Gizmos::INTERNAL_CALL_DrawSphere", (const void*)&Gizmos_DrawSphereLike},
    {"TalmarEngine.Gizmos::INTERNAL_CALL_DrawWireCube", (const void*)&Gizmos_DrawCubeLike},
    {"TalmarEngine.Gizmos::INTERNAL_CALL_DrawCube", (const void*)&Gizmos_DrawCubeLike},
    {"TalmarEngine.Gizmos::INTERNAL_CALL_DrawIcon", (const void*)&Gizmos_DrawIcon},
    {"TalmarEngine.Gizmos::INTERNAL_CALL_DrawGUITexture", (const void*)&Gizmos_DrawGUITexture},
    {"TalmarEngine.Gizmos::INTERNAL_CALL_DrawFrustum", (const void*)&Gizmos_DrawFrustum},
    {"TalmarEngine.Gizmos::INTERNAL_get_color", (const void*)&Gizmos_GetColor},
    {"TalmarEngine.Gizmos::INTERNAL_set_color", (const void*)&Gizmos_SetColor},
    {"TalmarEngine.Gizmos::INTERNAL_get_matrix", (const void*)&Gizmos_GetMatrix},
    {"TalmarEngine.Gizmos::INTERNAL_set_matrix", (const void*)&Gizmos_SetMatrix},
};

// The length is deduced from the array type, so it cannot drift from the table: kIDListBindings
// gives 3 and kGizmosBindings gives 12. A plain pointer would not compile here.
template <size_t N> const InternalCallEntry* Table(const InternalCallEntry (&entries)[N], size_t& count)
{
    count = N;
    return entries;
}
} // namespace

// This getter and the seven after it expose the tables that RegisterGUIInternalCalls adds
// directly. The arrays are constant and static, so the pointers stay valid and must not be freed.
const InternalCallEntry* GetGUIInternalCalls(size_t& count) { return Table(kGUIBindings, count); }
const InternalCallEntry* GetGUIClipInternalCalls(size_t& count) { return Table(kGUIClipBindings, count); }
const InternalCallEntry* GetGUIStyleInternalCalls(size_t& count) { return Table(kGUIStyleBindings, count); }
const InternalCallEntry* GetGUISettingsInternalCalls(size_t& count) { return Table(kGUISettingsBindings, count); }
const InternalCallEntry* GetGUIUtilityInternalCalls(size_t& count) { return Table(kGUIUtilityBindings, count); }
const InternalCallEntry* GetIDListInternalCalls(size_t& count) { return Table(kIDListBindings, count); }
const InternalCallEntry* GetEventInternalCalls(size_t& count) { return Table(kEventBindings, count); }
const InternalCallEntry* GetGizmosInternalCalls(size_t& count) { return Table(kGizmosBindings, count); }

// Clears the remembered skin without destroying it. The next Internal_LoadSkin asks the resource
// manager again, and a failure at that point is reported anew.
void ForgetLoadedGUISkin()
{
    gLoadedSkinID = 0;
    gMissingSkinReported = false;
}

// Adds all eight tables of this unit. A new table needs a line here and also a getter above, since
// the two routes do not depend on each other.
void RegisterGUIInternalCalls()
{
    AddInternalCalls(kGUIBindings);
    AddInternalCalls(kGUIClipBindings);
    AddInternalCalls(kGUIStyleBindings);
    AddInternalCalls(kGUISettingsBindings);
    AddInternalCalls(kGUIUtilityBindings);
    AddInternalCalls(kIDListBindings);
    AddInternalCalls(kEventBindings);
    AddInternalCalls(kGizmosBindings);
}
