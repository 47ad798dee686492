// GUIElement: registration through the element registry's pending records, and the hit test.
#include "Runtime/Camera/RenderLayers/GUIElement.h"

#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Queues an add or remove record under the element's instance id as it is attached or detached,
// and tests points against the rectangle the concrete element reports.
IMPLEMENT_CLASS(GUIElement)
IMPLEMENT_OBJECT_SERIALIZE(GUIElement)

bool GUIElement::HitTest(const Vector2f& point, const Rectf& cameraRect)
{
    // A rectangle of zero width or height contains no point.
    const Rectf r = GetScreenRect(cameraRect);
    return point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
}

void GUIElement::AttachToManager() { GUILayer::QueueElementRecord(true, GetInstanceID()); }

void GUIElement::DetachFromManager() { GUILayer::QueueElementRecord(false, GetInstanceID()); }
