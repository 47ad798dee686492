// The player's GUI and text steps: the text-mesh cache, and the immediate-mode GUI's event dispatcher
// fed by the touch mouse emulation.
#include "Runtime/GUI/GUIPlayerSteps.h"

#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIEventDispatcher.h"
#include "Runtime/GUI/GUIScriptHost.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Misc/PlayerServices.h"

namespace
{
void EnqueueGUIInput(const InputEvent& event)
{
    // Input that arrives while no dispatcher exists is dropped; the pointer getter does not create
    // one.
    if (GUIEventDispatcher* dispatcher = GetGUIEventDispatcherPtr())
        dispatcher->EnqueueInput(event);
}

void InitializeGUI()
{
    InitializeGUIScriptHost();
    // Connected last, once the host is installed, so that queued input finds a dispatcher with a
    // host.
    SetTouchMouseEventQueue(&EnqueueGUIInput);
}

void CleanupGUI()
{
    // Disconnected first, so that touch input no longer feeds the dispatcher while it is torn
    // down.
    SetTouchMouseEventQueue(nullptr);
    CleanupGUIScriptHost();
}

void ProcessGUIInput()
{
    if (GUIEventDispatcher* dispatcher = GetGUIEventDispatcherPtr())
        dispatcher->DispatchQueuedInput();
}

void RepaintGUI()
{
    if (GUIEventDispatcher* dispatcher = GetGUIEventDispatcherPtr())
        dispatcher->DispatchRepaint();
}
} // namespace

void RegisterGUIPlayerSteps()
{
    // Only function pointers are stored here; no GUI object is made until the initialize step is
    // called.
    PlayerGUISteps& s = GetPlayerServices().gui;
    s.collectTextMeshes = &TextMeshGenerator2::DropUnused;
    s.discardTextMeshes = &TextMeshGenerator2::DiscardAll;
    s.initialize = &InitializeGUI;
    s.cleanup = &CleanupGUI;
    s.processInput = &ProcessGUIInput;
    s.repaint = &RepaintGUI;
    Font::SetAtlasResetHook(&TextMeshGenerator2::DiscardAll);
}
