// Internal calls of TalmarEngine.GUILayer: the hit test of its camera's GUI elements.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GUILayerBindings.h"

#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindingSupport.h"
#include "Runtime/Math/Vector3.h"

namespace
{
// x and y of the position, in screen pixels; the element's wrapper or null.
MonoObject* GUILayer_INTERNAL_CALL_HitTest(MonoObject* self, const Vector3f* screenPosition)
{
    GUILayer* layer = GraphicsSelf<GUILayer>(self);
    if (layer == nullptr)
        return nullptr;
    return GetManagedWrapper(layer->HitTest(Vector2f(screenPosition->x, screenPosition->y)));
}

const InternalCallEntry kGUILayerBindings[] = {
    {"TalmarEngine.GUILayer::INTERNAL_CALL_HitTest", (const void*)&GUILayer_INTERNAL_CALL_HitTest},
};
} // namespace

const InternalCallEntry* GetGUILayerInternalCalls(size_t& count)
{
    count = sizeof(kGUILayerBindings) / sizeof(kGUILayerBindings[0]);
    return kGUILayerBindings;
}

void RegisterGUILayerInternalCalls()
{
    AddInternalCalls(kGUILayerBindings);
}
