// GUIScriptHost: the script host's side of the immediate-mode GUI. It answers the event dispatcher
// (behaviours by instance ID, their OnGUI calls, the window pass, tab search, keyboard control) and
// the behaviours' OnGUI calls (managed events, ID lists, the GUI frame), through the managed
// methods the MonoManager caches; a method that was not found is skipped.
#pragma once

#include "Runtime/GUI/GUIEventDispatcher.h"
#include "Runtime/Mono/ScriptGUIDispatch.h"

class GUIScriptHost final : public GUIDispatchHost, public ScriptGUIDispatch
{
public:
    // GUIDispatchHost
    bool IsBehaviourAlive(int instanceID) override;
    bool UsesGUILayout(int instanceID) override;
    bool RunOnGUI(int instanceID, const InputEvent& event, bool useLayout, bool layoutPass, bool windows,
                  int skinMode) override;
    bool SendEventToWindows(const InputEvent& event, int skinMode, int ownerInstanceID) override;
    void BeginTabControlSearch() override;
    void EndTabControlSearch(int direction) override;
    void SetKeyboardControl(int controlID) override;
    float GetRealTimeSinceStartup() override;
    void ClearTextFieldInput() override;

    // ScriptGUIDispatch
    MonoObject* NewManagedEvent(const InputEvent& event) override;
    MonoObject* NewIDList(void* nativeList) override;
    bool IsIDListBound(MonoObject* idList) override;
    void* NewNativeIDList(void (*&deleter)(void*)) override;
    void UnbindIDList(MonoObject* idList) override;
    void AddGUIBehaviour(int instanceID) override;
    void RemoveGUIBehaviour(int instanceID) override;
    void BeginGUI(MonoObject* managedEvent, int skinMode, int instanceID, bool useLayout, MonoObject* idList) override;
    void EndGUI(bool layoutPass, bool lastBehaviour, MonoObject* idList) override;
    bool EndGUIFromException(MonoObject* exception) override;
    bool IsEventUsed(MonoObject* managedEvent) override;
};

// Makes the event dispatcher and the clip stack, and installs the one host for the dispatcher and
// the behaviours. Later calls do nothing.
void InitializeGUIScriptHost();
// Uninstalls the host, releases the window ID list's managed object and destroys the dispatcher
// and the clip stack (before the scripting runtime stops).
void CleanupGUIScriptHost();

// The managed IDList of the in-game windows' ID list, made on first use; null without the class.
MonoObject* GetInGameWindowsIDListObject();
