// Internal calls of the managed test host for the managed GUI tests: native control-ID lists for
// the lists a behaviour would own, the GUI event dispatcher the GUI calls report to, and a view of a
// managed style's native record.
#include "Tests/Managed/GUITestCalls.h"

#include "Runtime/GUI/GUIEventDispatcher.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <memory>
#include <vector>

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
std::vector<std::unique_ptr<IDList>>& Lists()
{
    static std::vector<std::unique_ptr<IDList>> lists;
    return lists;
}

// A new native list, kept until the process ends.
void* GUINative_NewIDList()
{
    Lists().push_back(std::make_unique<IDList>());
    return Lists().back().get();
}

// The dispatcher the GUI calls read and write (the mouse-used flag, the keyboard behaviour).
void GUINative_SetUp()
{
    if (GetGUIEventDispatcherPtr() == nullptr)
        CreateGUIEventDispatcher();
}

const GUIStyle* StyleOf(MonoObject* style)
{
    const GUIStyle* native = nullptr;
    if (style != nullptr)
        if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(style), "m_Ptr"))
            mono_field_get_value(style, field, &native);
    return native;
}

// The native record's values that a managed style pushes, as one text.
MonoString* GUINative_StyleRecord(MonoObject* style)
{
    const GUIStyle* s = StyleOf(style);
    if (s == nullptr)
        return StdStringToManagedString("none");
    const ColorRGBA& c = s->normal.textColor;
    return StdStringToManagedString(FormatString(
        "clip %d wrap %d image %d align %d padding %d %d %d %d border %d %d %d %d fixed %g %g normal %g %g %g %g "
        "background %d font %d size %d style %d",
        s->textClipping, s->wordWrap ? 1 : 0, s->imagePosition, s->alignment, s->padding.left, s->padding.right,
        s->padding.top, s->padding.bottom, s->border.left, s->border.right, s->border.top, s->border.bottom,
        s->fixedWidth, s->fixedHeight, c.r, c.g, c.b, c.a, s->normal.background.GetInstanceID(),
        s->font.GetInstanceID(), s->fontSize, s->fontStyle));
}
} // namespace

void AddGUITestInternalCalls()
{
    AddInternalCall("TalmarTests.GUINative::NewIDList", (const void*)&GUINative_NewIDList);
    AddInternalCall("TalmarTests.GUINative::SetUp", (const void*)&GUINative_SetUp);
    AddInternalCall("TalmarTests.GUINative::StyleRecord", (const void*)&GUINative_StyleRecord);
}
