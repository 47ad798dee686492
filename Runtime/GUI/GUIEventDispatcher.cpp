/*
 * Input events wait in a queue, and both they and the repaint built from the last event go through
 * DispatchEvent. It calls the behaviours without automatic layout first, then runs a layout pass
 * over the rest, which yields a list sorted by GUI depth. Input walks that list from the lowest
 * depth up and stops once the event is used; a repaint walks it from the highest depth down and
 * visits every entry. Depth and keyboard flag are members that an OnGUI call may set and that are
 * read back straight after it.
 */
#include "Runtime/GUI/GUIEventDispatcher.h"

#include <algorithm>
#include <memory>

namespace
{
std::unique_ptr<GUIEventDispatcher> gDispatcher;
constexpr int kTabCharacter = 9;
constexpr int kBackTabCharacter = 25;
} // namespace

void GUIEventDispatcher::AddBehaviour(int instanceID)
{
    // Adding an ID twice keeps its first position, so each behaviour is called at most once per
    // pass.
    if (std::find(m_Behaviours.begin(), m_Behaviours.end(), instanceID) == m_Behaviours.end())
        m_Behaviours.push_back(instanceID);
}

void GUIEventDispatcher::RemoveBehaviour(int instanceID)
{
    m_Behaviours.erase(std::remove(m_Behaviours.begin(), m_Behaviours.end(), instanceID), m_Behaviours.end());
}

void GUIEventDispatcher::EnqueueInput(const InputEvent& event)
{
    // Mouse moves are never queued. They only replace the last event, so the next repaint carries
    // the data of the newest move.
    if (event.type == InputEvent::kMouseMove)
    {
        m_LastEvent = event;
        return;
    }
    if (event.type == InputEvent::kIgnore)
        return;
    if ((event.type == InputEvent::kMouseDown || event.type == InputEvent::kMouseUp ||
         event.type == InputEvent::kKeyDown) &&
        m_Host != nullptr)
        m_LastInputTime = m_Host->GetRealTimeSinceStartup();
    m_LastEvent = event;
    m_Queue.push_back(event);
}

void GUIEventDispatcher::DispatchQueuedInput()
{
    while (!m_Queue.empty())
    {
        // The loop works on a copy and pops the entry only after dispatch. Events queued by an
        // OnGUI meanwhile land behind it and are handled by this same loop.
        InputEvent event = m_Queue.front();
        DispatchEvent(event, true);
        m_Queue.pop_front();
    }
}

void GUIEventDispatcher::DispatchRepaint()
{
    if (m_Host != nullptr)
        m_Host->ClearTextFieldInput();
    InputEvent repaint = m_LastEvent;
    repaint.type = InputEvent::kRepaint;
    DispatchEvent(repaint, false);
}

void GUIEventDispatcher::SetMouseUsed(bool used)
{
    // Outside the repaint walk the call is ignored, so script code cannot overwrite what input
    // dispatch recorded.
    if (m_RepaintPass)
        m_MouseUsed = used;
}

bool GUIEventDispatcher::CurrentBehaviourHasKeyboardFocus() const
{
    // ID 0 means that no behaviour is running. Without the first test, no running behaviour and no
    // focus holder would compare equal and give true.
    return m_CurrentBehaviourID != 0 && m_CurrentBehaviourID == m_KeyboardBehaviourID;
}

bool GUIEventDispatcher::CallEntry(const GUIDepthEntry& entry, const InputEvent& event, bool windows)
{
    // An earlier OnGUI of this event may have destroyed the behaviour.
    if (!m_Host->IsBehaviourAlive(entry.instanceID))
        return false;
    m_CurrentBehaviourID = entry.instanceID;
    const bool used = m_Host->RunOnGUI(entry.instanceID, event, true, true, windows, 0);
    m_CurrentBehaviourID = 0;
    return used;
}

void GUIEventDispatcher::DispatchEvent(InputEvent& event, bool processInput)
{
    if (m_Behaviours.empty() || m_Host == nullptr)
    {
        m_MouseUsed = false;
        return;
    }
    const int type = event.type;
    int direction = 0;
    if (type == InputEvent::kKeyDown && (event.character == kTabCharacter || event.character == kBackTabCharacter))
    {
        // The sign comes from the Shift modifier, not from the character: character 25 without
        // Shift still gives 1.
        direction = (event.modifiers & InputEvent::kShift) != 0 ? -1 : 1;
        m_Host->BeginTabControlSearch();
    }
    m_KeyboardDirection = direction;

    // First pass over a snapshot: a behaviour still enabled when its turn comes is visited once, and
    // changes to the list take effect for the next event.
    const std::vector<int> snapshot = m_Behaviours;
    std::vector<int> layout;
    layout.reserve(snapshot.size());
    for (int id : snapshot)
    {
        if (std::find(m_Behaviours.begin(), m_Behaviours.end(), id) == m_Behaviours.end() ||
            !m_Host->IsBehaviourAlive(id))
            continue;
        if (m_Host->UsesGUILayout(id))
        {
            layout.push_back(id);
            continue;
        }
        m_KeyboardControl = false;
        m_Depth = 1;
        m_CurrentBehaviourID = id;
        // The result is dropped, so a behaviour without layout cannot stop the event for the
        // others.
        m_Host->RunOnGUI(id, event, false, false, false, 0);
        m_CurrentBehaviourID = 0;
    }
    if (layout.empty())
        return;

    // Layout pass.
    event.type = InputEvent::kLayout;
    m_WindowsAteLastEvent = false;
    m_Host->SendEventToWindows(event, 0, 0);
    m_DepthList.clear();
    int i = 1;
    for (int id : layout)
    {
        if (!m_Host->IsBehaviourAlive(id))
            continue;
        // Each behaviour starts at depth 1. A SetDepth call made during its OnGUI changes the
        // value stored in the list below.
        m_Depth = 1;
        m_KeyboardControl = false;
        m_CurrentBehaviourID = id;
        m_Host->RunOnGUI(id, event, true, true, i == (int)layout.size(), 0);
        m_CurrentBehaviourID = 0;
        m_DepthList.push_back(GUIDepthEntry{m_Depth, id, m_KeyboardControl});
        ++i;
    }
    // Ascending and stable: depths 1, -2, 1 become -2, 1, 1, and the two equal entries stay in
    // enabling order.
    std::stable_sort(m_DepthList.begin(), m_DepthList.end(),
                     [](const GUIDepthEntry& a, const GUIDepthEntry& b) { return a.depth < b.depth; });

    // Focus stays only while its behaviour is alive and in this pass's list; otherwise it moves to
    // the entry with the lowest depth, or to 0 when the list is empty.
    const bool keyboardStays =
        m_KeyboardBehaviourID != 0 && m_Host->IsBehaviourAlive(m_KeyboardBehaviourID) &&
        std::any_of(m_DepthList.begin(), m_DepthList.end(),
                    [this](const GUIDepthEntry& e) { return e.instanceID == m_KeyboardBehaviourID; });
    if (!keyboardStays)
        m_KeyboardBehaviourID = m_DepthList.empty() ? 0 : m_DepthList.front().instanceID;
    event.type = type;

    // The walks read a copy: an OnGUI may start another layout pass through script code.
    const std::vector<GUIDepthEntry> entries = m_DepthList;
    const int count = (int)entries.size();
    bool used = false;
    if (processInput)
    {
        bool windowsDone = false;
        for (int p = 1; p <= count && !used; ++p)
        {
            const GUIDepthEntry& entry = entries[(size_t)(p - 1)];
            bool windows = false;
            // Windows get the event once, just before the first entry with a depth above 0, or
            // before the last entry if there is none. With depths -1, 0, 1 the order is -1, 0,
            // windows, 1.
            if (!windowsDone && (p == count || entry.depth > 0))
            {
                m_WindowsAteLastEvent = false;
                if (m_Host->SendEventToWindows(event, 0, 0))
                {
                    used = true;
                    break;
                }
                windowsDone = true;
                windows = true;
            }
            used = CallEntry(entry, event, windows);
        }
    }
    else
    {
        m_RepaintPass = true;
        m_MouseUsed = false;
        m_WindowsAteLastEvent = false;
        m_Host->SendEventToWindows(event, 0, 0);
        bool windowsDone = false;
        for (int p = 1; p <= count; ++p)
        {
            const int index = count - p;
            const GUIDepthEntry& entry = entries[(size_t)index];
            bool windows = false;
            // Mirrors the input walk, so the windows flag goes to the same entry: for depths -1,
            // 0, 1 that is the entry of depth 1. The test for p == count must come first, since
            // index - 1 would be -1 there.
            if (!windowsDone && (p == count || entries[(size_t)(index - 1)].depth <= 0))
            {
                windows = true;
                windowsDone = true;
            }
            CallEntry(entry, event, windows);
        }
        m_RepaintPass = false;
        used = false;
    }

    if (processInput)
    {
        // A press that nobody used takes keyboard control away from the current control.
        if (type == InputEvent::kMouseDown && !used)
            m_Host->SetKeyboardControl(0);
        // Combined with the old value, so a used press still counts after an unused release; the
        // next repaint walk clears it.
        if (type == InputEvent::kMouseDown || type == InputEvent::kMouseUp)
            m_MouseUsed = m_MouseUsed || used;
    }
    if (direction != 0 && !used)
        m_Host->EndTabControlSearch(direction);
}

void CreateGUIEventDispatcher()
{
    if (!gDispatcher)
        gDispatcher = std::make_unique<GUIEventDispatcher>();
}

void DestroyGUIEventDispatcher() { gDispatcher.reset(); }
GUIEventDispatcher* GetGUIEventDispatcherPtr() { return gDispatcher.get(); }

GUIEventDispatcher& GetGUIEventDispatcher()
{
    // Creates the dispatcher on demand, even after a destroy. Code that must not bring it back
    // uses the pointer getter and checks for null.
    CreateGUIEventDispatcher();
    return *gDispatcher;
}
