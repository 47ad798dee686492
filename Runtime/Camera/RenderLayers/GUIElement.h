// GUIElement: the abstract base of the screen-space GUI elements, placed by their Transform in
// viewport coordinates and drawn by every camera with a GUI layer. Enabling and disabling an element
// queues its registration; the GUI layer applies the queue when it draws.
#pragma once

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class GUIElement : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GUIElement, Behaviour)
    DECLARE_OBJECT_SERIALIZE(GUIElement)
public:
    GUIElement(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode) {}

    // Draws the element for the camera whose pixel rectangle is given.
    virtual void Draw(const Rectf& cameraRect) = 0;
    // The element's rectangle in pixels from the lower-left corner of the camera's viewport (y up).
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;

    // True when the point (pixels from the camera rectangle's origin) lies in the screen rectangle:
    // lower edges inside, upper edges outside.
    bool HitTest(const Vector2f& point, const Rectf& cameraRect);

protected:
    // Queue an add or a remove record in the element registry.
    void AttachToManager() override;
    void DetachFromManager() override;
};

// No fields of its own: the behaviour's. Here, so that the element classes instantiate it.
template <class TransferFunction> void GUIElement::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
