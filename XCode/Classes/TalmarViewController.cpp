// Rotation decisions and the engine-driven rotation of the view.
#include "XCode/Classes/TalmarViewController.h"

#include "Platform/Device/Orientation.h"
#include "Platform/Device/Settings/ScreenManager.h"
#include "XCode/Classes/EAGLView.h"

// Not owned: SetRootViewController just stores the pointer, so whoever destroys the controller
// must set this to null first.
static TalmarViewController* gRootViewController = nullptr;

TalmarViewController* GetRootViewController()
{
    return gRootViewController;
}

void SetRootViewController(TalmarViewController* controller)
{
    gRootViewController = controller;
}

// Without a root controller the call is dropped, not remembered for one set later.
void SetMovieViewShown(bool shown)
{
    if (gRootViewController)
        gRootViewController->SetMovieViewShown(shown);
}

// The size is taken once, before any rotation, and UpdateOrientation works from it each time. view
// is read here and must not be null.
TalmarViewController::TalmarViewController(EAGLView* view)
    : m_View(view), m_ScreenWidth(static_cast<float>(view->GetWidth())),
      m_ScreenHeight(static_cast<float>(view->GetHeight()))
{
}

// Answers 0 without a screen manager, which UpdateOrientation takes as nothing to do.
static int RequestedOrientation()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen ? screen->GetRequestedOrientation() : 0;
}

bool TalmarViewController::shouldAutorotateToInterfaceOrientation(int interfaceOrientation)
{
    int bit = 0;
    const int orientation = InterfaceToScreenOrientation(interfaceOrientation, &bit);
    const int requested = RequestedOrientation();
    // 5 is no orientation to turn to: it leaves the choice to the enabled set. Any other value
    // permits that one orientation.
    if (requested != 5)
        return orientation == requested;
    ScreenManager* screen = GetScreenManagerPtr();
    if (!screen || !screen->GetIsOrientationEnabled(bit))
        return false;
    // Stored even when the answer below is false: UpdateOrientation reads it and does the turn
    // itself.
    m_AutorotationRequest = orientation;
    if (m_MovieViewShown || m_UseOSAutorotation)
        return true;
    return !m_EngineRotates;
}

void TalmarViewController::willRotateToInterfaceOrientation(int interfaceOrientation, double)
{
    // The old value is saved first, since didRotateFromInterfaceOrientation compares the two.
    m_PreviousOrientation = m_CurrentOrientation;
    m_CurrentOrientation = InterfaceToScreenOrientation(interfaceOrientation, nullptr);
}

void TalmarViewController::didRotateFromInterfaceOrientation(int)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestOrientation(m_CurrentOrientation);
    const bool ready = m_Steps.isContextReady && m_Steps.isContextReady();
    // A movie view forces the rebuild even within one orientation class, so its flag is cleared
    // only after this test.
    if ((OrientationClassChanged(m_PreviousOrientation, m_CurrentOrientation) || m_MovieViewShown) && ready)
        RebuildFramebuffer();
    m_MovieViewShown = false;
}

void TalmarViewController::RebuildFramebuffer()
{
    if (m_Steps.rebuildFramebuffer)
        m_Steps.rebuildFramebuffer(m_View->GetWidth(), m_View->GetHeight());
}

void TalmarViewController::UpdateOrientation()
{
    int target = RequestedOrientation();
    if (target == 5)
        target = m_AutorotationRequest;
    if (target == 0 || target == m_CurrentOrientation)
        return;
    if (m_Steps.finishRendering)
        m_Steps.finishRendering();
    if (m_Steps.hideKeyboardForRotation)
        m_Steps.hideKeyboardForRotation();
    m_View->SetTransform(OrientationTransform(target));
    // Computed from the size kept at construction, not from the current bounds, so repeated turns
    // do not build on each other.
    const OrientationRect bounds = OrientationBounds(target, OrientationRect{0, 0, m_ScreenWidth, m_ScreenHeight});
    m_View->SetBounds(bounds.width, bounds.height);
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestOrientation(target);
    // m_CurrentOrientation still holds the old orientation here, which is why it is assigned last.
    if (OrientationClassChanged(m_CurrentOrientation, target))
    {
        RebuildFramebuffer();
        // Two frames render into the new framebuffer without being presented, then one is shown.
        if (m_Steps.setRebuilding)
            m_Steps.setRebuilding(true);
        // m_RebuildCount grows by 2 for each rebuild, even when no playerLoopStep is set.
        for (int i = 0; i < 2; ++i)
        {
            ++m_RebuildCount;
            if (m_Steps.playerLoopStep)
                m_Steps.playerLoopStep();
        }
        if (m_Steps.finishRendering)
            m_Steps.finishRendering();
        if (m_Steps.setRebuilding)
            m_Steps.setRebuilding(false);
        if (m_Steps.present)
            m_Steps.present();
    }
    if (m_Steps.restoreKeyboardAfterRotation)
        m_Steps.restoreKeyboardAfterRotation();
    // Makes the next call return early; without it each call would repeat the whole turn.
    m_CurrentOrientation = target;
}
