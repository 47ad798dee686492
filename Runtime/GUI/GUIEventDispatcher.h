// GUIEventDispatcher: carries every input event and one repaint event per frame to the behaviours
// that implement OnGUI. It runs a layout pass first for behaviours that use automatic layout, places
// the in-game windows among them by GUI depth, stops an input event at the first behaviour that uses
// it, keeps the keyboard-focus behaviour and drives tab navigation. Behaviours are kept and walked by
// instance ID and resolved again before every call, since an OnGUI may destroy another behaviour.
#pragma once

#include "Runtime/Input/InputEvent.h"

#include <deque>
#include <vector>

// What dispatch needs of the script host.
class GUIDispatchHost
{
public:
    virtual ~GUIDispatchHost() = default;
    // Whether the instance ID still names a GUI behaviour.
    virtual bool IsBehaviourAlive(int instanceID) = 0;
    virtual bool UsesGUILayout(int instanceID) = 0;
    // One OnGUI call inside its managed GUI frame; true when the behaviour used the event.
    virtual bool RunOnGUI(int instanceID, const InputEvent& event, bool useLayout, bool layoutPass, bool windows,
                          int skinMode) = 0;
    // The in-game windows' pass (BeginGUI, then BeginWindows, on a managed copy); true when used.
    virtual bool SendEventToWindows(const InputEvent& event, int skinMode, int ownerInstanceID) = 0;
    virtual void BeginTabControlSearch() = 0;
    virtual void EndTabControlSearch(int direction) = 0;
    virtual void SetKeyboardControl(int controlID) = 0;
    virtual float GetRealTimeSinceStartup() = 0;
    // Clears the input manager's text-field-input flag before a repaint.
    virtual void ClearTextFieldInput() {}
};

struct GUIDepthEntry
{
    int depth = 0;
    int instanceID = 0;
    bool keyboardControl = false;
};

class GUIEventDispatcher
{
public:
    void SetHost(GUIDispatchHost* host) { m_Host = host; }

    // The enabled behaviours with OnGUI, in enabling order.
    void AddBehaviour(int instanceID);
    void RemoveBehaviour(int instanceID);
    const std::vector<int>& GetBehaviours() const { return m_Behaviours; }

    void EnqueueInput(const InputEvent& event);
    void DispatchQueuedInput();
    void DispatchRepaint();
    void DispatchEvent(InputEvent& event, bool processInput);
    size_t GetQueuedCount() const { return m_Queue.size(); }

    int GetDepth() const { return m_Depth; }
    void SetDepth(int depth) { m_Depth = depth; }
    bool GetMouseUsed() const { return m_MouseUsed; }
    // Only while the repaint pass runs.
    void SetMouseUsed(bool used);
    void SetWindowsAteLastEvent(bool ate) { m_WindowsAteLastEvent = ate; }
    void SetKeyboardControl(bool flag) { m_KeyboardControl = flag; }
    int GetKeyboardDirection() const { return m_KeyboardDirection; }
    void SetKeyboardDirection(int direction) { m_KeyboardDirection = direction; }
    int GetKeyboardBehaviourID() const { return m_KeyboardBehaviourID; }
    void SetKeyboardBehaviourID(int instanceID) { m_KeyboardBehaviourID = instanceID; }
    bool CurrentBehaviourHasKeyboardFocus() const;
    float GetLastInputTime() const { return m_LastInputTime; }
    const InputEvent& GetLastEvent() const { return m_LastEvent; }
    const std::vector<GUIDepthEntry>& GetDepthList() const { return m_DepthList; }

private:
    bool CallEntry(const GUIDepthEntry& entry, const InputEvent& event, bool windows);

    GUIDispatchHost* m_Host = nullptr;
    std::vector<int> m_Behaviours;
    std::deque<InputEvent> m_Queue;
    int m_Depth = 1;
    bool m_MouseUsed = false;
    bool m_WindowsAteLastEvent = false;
    bool m_RepaintPass = false;
    std::vector<GUIDepthEntry> m_DepthList;
    bool m_KeyboardControl = false;
    int m_KeyboardDirection = 0;
    float m_LastInputTime = 0.0F;
    InputEvent m_LastEvent;
    int m_KeyboardBehaviourID = 0;
    int m_CurrentBehaviourID = 0;
};

// The one dispatcher, made at engine start before graphics and destroyed at shutdown.
void CreateGUIEventDispatcher();
void DestroyGUIEventDispatcher();
GUIEventDispatcher* GetGUIEventDispatcherPtr();
GUIEventDispatcher& GetGUIEventDispatcher();
