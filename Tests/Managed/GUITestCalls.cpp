// Test-only internal calls for the GUI binding tests: native ID lists, a description of a native
// style record, and the GUI binding group under test class names.
#include "Tests/Managed/GUITestCalls.h"

#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GUIBindings.h"
#include "Runtime/GUI/GUIEventDispatcher.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

namespace
{
// The lists live until the host exits; a test may keep using one across calls.
std::deque<std::unique_ptr<IDList>> gLists;
// Names of the aliases, kept for the registry (which keeps the pointers).
std::deque<std::string> gAliasNames;

IDList* GUINative_NewIDList()
{
    gLists.push_back(std::make_unique<IDList>());
    return gLists.back().get();
}

std::string Edges(const GUIEdges& e) { return FormatString("%d %d %d %d", e.left, e.right, e.top, e.bottom); }

std::string Look(const StyleAppearance& look)
{
    return FormatString("%d (%g %g %g %g)", look.background.GetInstanceID(), look.textColor.r, look.textColor.g,
                        look.textColor.b, look.textColor.a);
}

// The native record field by field, in the order the managed style copies them.
MonoString* GUINative_DescribeStyle(const GUIStyle* style)
{
    if (style == nullptr)
        return NewManagedString("none");
    std::string text;
    for (const StyleAppearance* look : {&style->normal, &style->hover, &style->active, &style->focused,
                                        &style->onNormal, &style->onHover, &style->onActive, &style->onFocused})
        text += Look(*look) + "; ";
    text += "border " + Edges(style->border) + "; padding " + Edges(style->padding) + "; margin " +
            Edges(style->margin) + "; overflow " + Edges(style->overflow) + "; ";
    text += FormatString("font %d image %d alignment %d wrap %d clipping %d content (%g %g) clip (%g %g) fixed %gx%g "
                         "size %d style %d",
                         style->font.GetInstanceID(), style->imagePosition, style->alignment, (int)style->wordWrap,
                         style->textClipping, style->contentOffset.x, style->contentOffset.y, style->clipOffset.x,
                         style->clipOffset.y, style->fixedWidth, style->fixedHeight, style->fontSize, style->fontStyle);
    return NewManagedString(text.c_str());
}

// Whether the C string at the pointer reads as the text (the pointer is owned by the caller).
MonoString* GUINative_ReadCString(const char* text) { return text != nullptr ? NewManagedString(text) : nullptr; }

void GUINative_FreeCString(char* text) { std::free(text); }
// The GUI event dispatcher the managed GUI's calls report to (the mouse-used flag, the keyboard
// behaviour), made once.
void GUIHostNative_SetUp()
{
    if (GetGUIEventDispatcherPtr() == nullptr)
        CreateGUIEventDispatcher();
}

// The values of a managed style's native record that the style pushes, as one text.
MonoString* GUIHostNative_StyleRecord(MonoObject* managed)
{
    const GUIStyle* s = nullptr;
    if (managed != nullptr)
        if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(managed), "m_Ptr"))
            mono_field_get_value(managed, field, &s);
    if (s == nullptr)
        return NewManagedString("none");
    const ColorRGBA& c = s->normal.textColor;
    return NewManagedString(
        FormatString("clip %d wrap %d image %d align %d padding %s border %s fixed %g %g normal %g %g %g %g "
                     "background %d font %d size %d style %d",
                     s->textClipping, s->wordWrap ? 1 : 0, s->imagePosition, s->alignment, Edges(s->padding).c_str(),
                     Edges(s->border).c_str(), s->fixedWidth, s->fixedHeight, c.r, c.g, c.b, c.a,
                     s->normal.background.GetInstanceID(), s->font.GetInstanceID(), s->fontSize, s->fontStyle)
            .c_str());
}

// Points the built-in skin's resource name elsewhere (null restores the engine's) and forgets the
// loaded skin, so that the next GUI frame loads, or misses, it afresh.
void GUIHostNative_UseBuiltinSkinName(MonoString* name)
{
    static const char* const engineName = kGameSkinResourceName;
    static std::string chosen;
    if (name == nullptr)
        kGameSkinResourceName = engineName;
    else
    {
        chosen = ManagedStringToStdString(name);
        kGameSkinResourceName = chosen.c_str();
    }
    ForgetLoadedGUISkin();
}

void AddAliases(const InternalCallEntry* (*table)(size_t&))
{
    size_t count = 0;
    const InternalCallEntry* entries = table(count);
    for (size_t i = 0; i < count; ++i)
    {
        // "TalmarEngine.GUIClip::Begin" -> "TalmarTests.GUIClipCalls::Begin"
        std::string name = entries[i].name;
        const size_t dot = name.find('.');
        const size_t colons = name.find("::");
        gAliasNames.push_back("TalmarTests." + name.substr(dot + 1, colons - dot - 1) + "Calls" + name.substr(colons));
        AddInternalCall(gAliasNames.back().c_str(), entries[i].function);
    }
}
} // namespace

void AddGUITestInternalCalls()
{
    AddInternalCall("TalmarTests.GUINative::NewIDList", (const void*)&GUINative_NewIDList);
    AddInternalCall("TalmarTests.GUINative::DescribeStyle", (const void*)&GUINative_DescribeStyle);
    AddInternalCall("TalmarTests.GUINative::ReadCString", (const void*)&GUINative_ReadCString);
    AddInternalCall("TalmarTests.GUINative::FreeCString", (const void*)&GUINative_FreeCString);
    AddInternalCall("TalmarTests.GUIHostNative::SetUp", (const void*)&GUIHostNative_SetUp);
    AddInternalCall("TalmarTests.GUIHostNative::StyleRecord", (const void*)&GUIHostNative_StyleRecord);
    AddInternalCall("TalmarTests.GUIHostNative::UseBuiltinSkinName",
                    (const void*)&GUIHostNative_UseBuiltinSkinName);
    for (auto table : {&GetGUIInternalCalls, &GetGUIClipInternalCalls, &GetGUIStyleInternalCalls,
                       &GetGUISettingsInternalCalls, &GetGUIUtilityInternalCalls, &GetIDListInternalCalls,
                       &GetEventInternalCalls, &GetGizmosInternalCalls})
        AddAliases(table);
}
