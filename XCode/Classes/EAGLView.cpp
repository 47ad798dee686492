// The GL view's touch forwarding.
#include "XCode/Classes/EAGLView.h"

// Touches go out through one process-wide sink that all views share: each touch method passes its
// batch on unchanged if the slot for its phase is set, and drops it otherwise. Registering a sink
// replaces all four slots at once.
static TouchSink gTouchSink;

void SetTouchSink(const TouchSink& sink)
{
    gTouchSink = sink;
}

EAGLView::EAGLView(int width, int height) : m_Width(width), m_Height(height)
{
}

void EAGLView::SetBounds(float width, float height)
{
    // The cast drops the fraction, so 320.7 becomes 320.
    m_Width = static_cast<int>(width);
    m_Height = static_cast<int>(height);
}

void EAGLView::touchesBegan(const ViewTouch* touches, int count)
{
    if (gTouchSink.onTouchesBegan)
        gTouchSink.onTouchesBegan(touches, count);
}

void EAGLView::touchesMoved(const ViewTouch* touches, int count)
{
    if (gTouchSink.onTouchesMoved)
        gTouchSink.onTouchesMoved(touches, count);
}

void EAGLView::touchesEnded(const ViewTouch* touches, int count)
{
    if (gTouchSink.onTouchesEnded)
        gTouchSink.onTouchesEnded(touches, count);
}

void EAGLView::touchesCancelled(const ViewTouch* touches, int count)
{
    if (gTouchSink.onTouchesCancelled)
        gTouchSink.onTouchesCancelled(touches, count);
}
