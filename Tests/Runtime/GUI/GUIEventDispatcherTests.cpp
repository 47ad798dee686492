// The GUI event dispatcher over fake behaviours: pass order, window placement, use, keyboard focus,
// tab search and the mouse-used flag.
#include "Runtime/GUI/GUIEventDispatcher.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Runs the GUI event dispatcher against a fake host with scripted behaviours that logs the calls
// it gets, so a test can compare a whole pass with a list of strings. Behaviours that use layout
// are first called with a layout event, where the fake reports its depth through SetDepth, and
// then with the real event, where it logs that depth. The fixture connects the host before adding
// behaviours, and its Input and Repaint helpers clear the logs, dispatch one event and return the
// calls.
struct FakeBehaviour
{
    int depth = 1;
    bool layout = true;
    std::set<int> usesTypes; // event types it uses
    int destroysOnCall = 0;  // instance ID destroyed during its OnGUI
};

class FakeHost : public GUIDispatchHost
{
public:
    explicit FakeHost(GUIEventDispatcher& dispatcher) : m_Dispatcher(dispatcher) {}

    bool IsBehaviourAlive(int id) override { return behaviours.count(id) != 0; }
    // The map's operator[] creates a missing entry, which would then count as alive, so this
    // relies on being asked about live IDs.
    bool UsesGUILayout(int id) override { return behaviours[id].layout; }
    bool RunOnGUI(int id, const InputEvent& event, bool useLayout, bool layoutPass, bool windows, int) override
    {
        FakeBehaviour& b = behaviours[id];
        if (event.type == InputEvent::kLayout)
        {
            m_Dispatcher.SetDepth(b.depth);
            // Layout calls have their own log, so the main one holds just the real event's walk.
            layoutCalls.push_back(std::to_string(id) + (windows ? "w" : ""));
            return false;
        }
        (void)useLayout;
        (void)layoutPass;
        calls.push_back(std::to_string(b.depth) + (windows ? " (windows)" : ""));
        if (event.type == InputEvent::kRepaint && id == mouseUsedSetter)
            m_Dispatcher.SetMouseUsed(true);
        // Erasing from a std::map leaves references to other elements valid, so b can still be
        // read below provided a behaviour does not name its own ID.
        if (b.destroysOnCall != 0)
            behaviours.erase(b.destroysOnCall);
        return b.usesTypes.count(event.type) != 0;
    }
    bool SendEventToWindows(const InputEvent& event, int, int) override
    {
        if (event.type != InputEvent::kLayout)
            calls.push_back("windows");
        return windowsUse;
    }
    void BeginTabControlSearch() override { statics.push_back("BeginTabControlSearch"); }
    void EndTabControlSearch(int direction) override
    {
        statics.push_back("EndTabControlSearch(" + std::to_string(direction) + ")");
    }
    void SetKeyboardControl(int id) override { statics.push_back("Internal_SetKeyboardControl(" + std::to_string(id) + ")"); }
    // A clock set by the test, which makes the recorded input time exact.
    float GetRealTimeSinceStartup() override { return now; }

    std::map<int, FakeBehaviour> behaviours;
    std::vector<std::string> calls;
    std::vector<std::string> layoutCalls;
    std::vector<std::string> statics;
    bool windowsUse = false;
    int mouseUsedSetter = 0;
    float now = 0.0F;

private:
    GUIEventDispatcher& m_Dispatcher;
};

class GUIEventDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Dispatcher.SetHost(&m_Host); }
    void Add(int id, int depth, bool layout = true)
    {
        // The host knows the behaviour before the dispatcher does, so it is already alive when its
        // ID is added.
        m_Host.behaviours[id].depth = depth;
        m_Host.behaviours[id].layout = layout;
        m_Dispatcher.AddBehaviour(id);
    }
    static InputEvent Event(int type, uint16_t character = 0, int modifiers = 0)
    {
        InputEvent e;
        e.type = type;
        e.character = character;
        e.modifiers = modifiers;
        return e;
    }
    std::vector<std::string> Input(int type = InputEvent::kMouseDown, uint16_t character = 0, int modifiers = 0)
    {
        m_Host.calls.clear();
        m_Host.statics.clear();
        // Dispatching takes the event by reference, so each call builds its own.
        InputEvent e = Event(type, character, modifiers);
        m_Dispatcher.DispatchEvent(e, true);
        return m_Host.calls;
    }
    std::vector<std::string> Repaint()
    {
        m_Host.calls.clear();
        m_Host.statics.clear();
        m_Dispatcher.DispatchRepaint();
        return m_Host.calls;
    }

    GUIEventDispatcher m_Dispatcher;
    // Declared after the dispatcher because members are built in order and the host binds a
    // reference to it.
    FakeHost m_Host{m_Dispatcher};
};

using Calls = std::vector<std::string>;

TEST_F(GUIEventDispatcherTest, WindowsStandAmongTheBehavioursByDepth)
{
    // Enabled out of depth order: the depth list sorts them.
    Add(1, 2);
    Add(2, -1);
    Add(3, 3);
    Add(4, 0);
    // Input runs from the lowest depth up. The windows come after the last depth at or below 0,
    // and the next behaviour, depth 2, carries the windows flag.
    EXPECT_EQ(Input(), (Calls{"-1", "0", "windows", "2 (windows)", "3"}));
    // Layout runs in the order of adding, not by depth. The helpers do not clear this log, so it
    // is checked before Repaint adds to it.
    EXPECT_EQ(m_Host.layoutCalls, (Calls{"1", "2", "3", "4w"})) << "the last layout behaviour gets the windows flag";
    // Repaint draws the windows first and then goes from the highest depth down, the reverse of
    // input for the behaviours.
    EXPECT_EQ(Repaint(), (Calls{"windows", "3", "2 (windows)", "0", "-1"}));
}

TEST_F(GUIEventDispatcherTest, AllAtOrBelowZeroPutTheWindowsInFrontOfTheDeepest)
{
    Add(1, -2);
    Add(2, -1);
    Add(3, 0);
    // No depth is above 0, so the last behaviour in the list takes the windows flag and the
    // windows go just before it.
    EXPECT_EQ(Input(), (Calls{"-2", "-1", "windows", "0 (windows)"}));
    EXPECT_EQ(Repaint(), (Calls{"windows", "0 (windows)", "-1", "-2"}));

    // One behaviour of depth 5.
    GUIEventDispatcher single;
    FakeHost host(single);
    single.SetHost(&host);
    host.behaviours[9].depth = 5;
    single.AddBehaviour(9);
    InputEvent down = Event(InputEvent::kMouseDown);
    single.DispatchEvent(down, true);
    EXPECT_EQ(host.calls, (Calls{"windows", "5 (windows)"}));
}

TEST_F(GUIEventDispatcherTest, UseStopsTheInputWalkAndSetsMouseUsed)
{
    Add(1, -1);
    Add(2, 2);
    Add(3, 0, false); // without layout: every event once, first
    m_Host.behaviours[3].usesTypes = {InputEvent::kMouseDown};
    m_Host.behaviours[1].usesTypes = {InputEvent::kMouseDown};
    // Behaviour 3 is called first although -1 is the lower depth. Its use does not keep -1 from
    // being called, but the use by -1 ends the walk before the windows and depth 2.
    EXPECT_EQ(Input(), (Calls{"0", "-1"}));
    EXPECT_TRUE(m_Dispatcher.GetMouseUsed());
    // The click was used, so keyboard focus is left alone.
    EXPECT_EQ(m_Host.statics, Calls{});
    for (const GUIDepthEntry& e : m_Dispatcher.GetDepthList())
        EXPECT_NE(e.instanceID, 3) << "non-layout behaviours are not placed";

    // Nobody uses it: the click removes keyboard focus; a mouse-up does not.
    m_Host.behaviours[1].usesTypes.clear();
    m_Host.behaviours[3].usesTypes.clear();
    Input();
    EXPECT_EQ(m_Host.statics, Calls{"Internal_SetKeyboardControl(0)"});
    Input(InputEvent::kMouseUp);
    EXPECT_EQ(m_Host.statics, Calls{});

    // The windows using it hide it from the behaviours above them.
    m_Host.windowsUse = true;
    EXPECT_EQ(Input(), (Calls{"0", "-1", "windows"}));
}

TEST_F(GUIEventDispatcherTest, MouseUsedIsSettableOnlyInTheRepaintPass)
{
    Add(1, 0);
    // No repaint is running, so the request is ignored.
    m_Dispatcher.SetMouseUsed(true);
    EXPECT_FALSE(m_Dispatcher.GetMouseUsed());
    m_Host.mouseUsedSetter = 1;
    Repaint();
    EXPECT_TRUE(m_Dispatcher.GetMouseUsed());
    // The next repaint starts from false again.
    m_Host.mouseUsedSetter = 0;
    Repaint();
    EXPECT_FALSE(m_Dispatcher.GetMouseUsed());
}

TEST_F(GUIEventDispatcherTest, TabSearchDirection)
{
    Add(1, 0);
    Input(InputEvent::kKeyDown, 9, InputEvent::kShift);
    // Shift turns the search backwards, giving -1.
    EXPECT_EQ(m_Host.statics, (Calls{"BeginTabControlSearch", "EndTabControlSearch(-1)"}));
    EXPECT_EQ(m_Dispatcher.GetKeyboardDirection(), -1);
    // Character 25 also starts a search. Without shift it goes forward, so the direction follows
    // the modifier and not the character.
    Input(InputEvent::kKeyDown, 25);
    EXPECT_EQ(m_Host.statics, (Calls{"BeginTabControlSearch", "EndTabControlSearch(1)"}));
    m_Host.behaviours[1].usesTypes = {InputEvent::kKeyDown};
    Input(InputEvent::kKeyDown, 9);
    EXPECT_EQ(m_Host.statics, (Calls{"BeginTabControlSearch"})) << "used: no end of the search";
    Input(InputEvent::kKeyDown, 'a');
    EXPECT_EQ(m_Host.statics, Calls{});
}

TEST_F(GUIEventDispatcherTest, KeyboardFocusPassesToTheLowestDepth)
{
    Add(1, 3);
    Add(2, -4);
    m_Dispatcher.SetKeyboardBehaviourID(1);
    Input(InputEvent::kKeyDown, 'x');
    // The focused behaviour is alive, so it keeps the focus although behaviour 2 has a lower
    // depth.
    EXPECT_EQ(m_Dispatcher.GetKeyboardBehaviourID(), 1);
    // No behaviour has ID 77, so the next key event must pick a new holder: ID 2, at depth -4.
    m_Dispatcher.SetKeyboardBehaviourID(77);
    Input(InputEvent::kKeyDown, 'x');
    EXPECT_EQ(m_Dispatcher.GetKeyboardBehaviourID(), 2);
}

TEST_F(GUIEventDispatcherTest, ABehaviourDestroyedByAnotherOnGUIIsSkipped)
{
    Add(1, 0);
    Add(2, 1);
    m_Host.behaviours[1].destroysOnCall = 2;
    // Behaviour 2 disappears from the host during the walk without the dispatcher being told, so
    // liveness has to be checked just before each call.
    EXPECT_EQ(Input(InputEvent::kKeyDown), (Calls{"0", "windows"}));
    // Removal still works for an ID that the host no longer knows.
    m_Dispatcher.RemoveBehaviour(2);
    EXPECT_EQ(m_Dispatcher.GetBehaviours(), std::vector<int>{1});
}

TEST_F(GUIEventDispatcherTest, QueueAndRepaintEvent)
{
    Add(1, 0);
    InputEvent move = Event(InputEvent::kMouseMove);
    move.mousePosition = Vector2f(3.0F, 4.0F);
    m_Dispatcher.EnqueueInput(move);
    move.mousePosition = Vector2f(30.0F, 40.0F);
    m_Dispatcher.EnqueueInput(move);
    m_Dispatcher.EnqueueInput(Event(InputEvent::kIgnore));
    EXPECT_EQ(m_Dispatcher.GetQueuedCount(), 0u) << "moves and ignored events are not queued";
    // An event kept out of the queue still updates the last event, so the mouse position stays
    // current.
    EXPECT_EQ(m_Dispatcher.GetLastEvent().mousePosition, Vector2f(30.0F, 40.0F));

    m_Host.now = 2.5F;
    m_Dispatcher.EnqueueInput(Event(InputEvent::kMouseDown));
    m_Dispatcher.EnqueueInput(Event(InputEvent::kMouseUp));
    EXPECT_EQ(m_Dispatcher.GetQueuedCount(), 2u);
    EXPECT_FLOAT_EQ(m_Dispatcher.GetLastInputTime(), 2.5F);
    m_Host.calls.clear();
    m_Dispatcher.DispatchQueuedInput();
    EXPECT_EQ(m_Dispatcher.GetQueuedCount(), 0u);
    // Each queued event gets a full pass of its own, in the order queued.
    EXPECT_EQ(m_Host.calls, (Calls{"windows", "0 (windows)", "windows", "0 (windows)"}));

    // No behaviours: dropped, the mouse-used flag cleared.
    GUIEventDispatcher empty;
    // The shared host still holds behaviour 1, but this dispatcher was never given it, so nothing
    // is called.
    empty.SetHost(&m_Host);
    m_Host.calls.clear();
    InputEvent down = Event(InputEvent::kMouseDown);
    empty.DispatchEvent(down, true);
    EXPECT_TRUE(m_Host.calls.empty());
}
} // namespace
