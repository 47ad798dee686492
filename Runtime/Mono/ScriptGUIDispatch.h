// The calls OnGUI dispatch makes into the immediate-mode GUI. The GUI subsystem installs its
// implementation; until then (and in tests) another one can be installed. Without one, DoGUI
// answers false and calls nothing.
#pragma once

#include "Runtime/Mono/MonoTypes.h"

struct InputEvent;

class ScriptGUIDispatch
{
public:
    virtual ~ScriptGUIDispatch() = default;
    // A new managed Event holding a copy of the input event.
    virtual MonoObject* NewManagedEvent(const InputEvent& event) = 0;
    // A new managed ID list bound to the behaviour's native ID list (null when the GUI made none).
    virtual MonoObject* NewIDList(void* nativeList) = 0;
    // Whether the managed ID list is still bound to its native state.
    virtual bool IsIDListBound(MonoObject* idList) = 0;
    // The native ID list of a behaviour, made with its first managed list; the behaviour frees it
    // through the deleter when it goes.
    virtual void* NewNativeIDList(void (*&deleter)(void*))
    {
        deleter = nullptr;
        return nullptr;
    }
    // The behaviour released its script instance: the managed list no longer reaches the native one.
    virtual void UnbindIDList(MonoObject* /*idList*/) {}
    // An enabled behaviour whose script has OnGUI joins the GUI's behaviour list, and leaves it when
    // it is disabled or destroyed.
    virtual void AddGUIBehaviour(int /*instanceID*/) {}
    virtual void RemoveGUIBehaviour(int /*instanceID*/) {}
    // GUIUtility.BeginGUI (event, skin mode, instance ID, layout flag, ID list) before OnGUI.
    virtual void BeginGUI(MonoObject* managedEvent, int skinMode, int instanceID, bool useLayout, MonoObject* idList) = 0;
    // GUIUtility.EndGUI (layout pass, last layout behaviour, ID list) after OnGUI returned.
    virtual void EndGUI(bool layoutPass, bool lastBehaviour, MonoObject* idList) = 0;
    // GUIUtility.EndGUIFromException: true when the GUI handled the exception itself.
    virtual bool EndGUIFromException(MonoObject* exception) = 0;
    // Whether OnGUI used the event (its type became "used").
    virtual bool IsEventUsed(MonoObject* managedEvent) = 0;
};

// The installed dispatch (null clears it); not owned.
void SetScriptGUIDispatch(ScriptGUIDispatch* dispatch);
ScriptGUIDispatch* GetScriptGUIDispatch();

// The in-game windows' native control-ID list. The GUI state registers it; after every assembly load
// the host wraps it in a new managed IDList (freeing the earlier one) and stores the handle there.
struct ScriptGUIWindowIDList
{
    void* nativeList = nullptr;
    unsigned (*getHandle)() = nullptr;
    void (*setHandle)(unsigned handle) = nullptr;
};
void SetScriptGUIWindowIDList(const ScriptGUIWindowIDList& list);
// Nothing without a registered list or a managed IDList class.
void CreateScriptGUIWindowIDList();
// Frees the managed list's handle (assemblies unloaded).
void ReleaseScriptGUIWindowIDList();
