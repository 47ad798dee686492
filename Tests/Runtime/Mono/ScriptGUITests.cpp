// OnGUI dispatch through an installed GUI: the order of BeginGUI, OnGUI and EndGUI, the exception
// path, used events and the ID list that is recreated when it went stale.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptGUIDispatch.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Runs MonoBehaviour::DoGUI and the enabling, disabling and destroying of behaviours against a
// fake GUI, then checks what the fake was asked to do. The fake and the managed fixture scripts
// append to one static managed string, so a single comparison proves the order of native and
// script calls. A test adds a behaviour, sends it an event, and then takes the log. That string
// and the probe's fail flag are managed statics that outlive a test, so the fixture resets them
// around each one.
MonoClass* FixtureClass(const char* name)
{
    return GetMonoManager().FindClass(name, "Fixtures");
}

// Reading also empties the log, so each expectation covers just the calls made since the previous
// take.
std::string TakeCalls()
{
    MonoClass* klass = FixtureClass("GUICalls");
    MonoVTable* vtable = mono_class_vtable(mono_domain_get(), klass);
    MonoClassField* field = mono_class_get_field_from_name(klass, "log");
    MonoString* value = nullptr;
    mono_field_static_get_value(vtable, field, &value);
    mono_field_static_set_value(vtable, field, NewManagedString(""));
    return ManagedStringToStdString(value);
}

void SetProbeFails(bool fail)
{
    MonoClass* klass = FixtureClass("GUIProbe");
    MonoVTable* vtable = mono_class_vtable(mono_domain_get(), klass);
    mono_bool value = fail;
    // Mono takes the address of a value-type field's new value but the reference itself for a
    // string, hence the `&` here and none in TakeCalls.
    mono_field_static_set_value(vtable, mono_class_get_field_from_name(klass, "fail"), &value);
}

// Records the calls the dispatch makes into Calls.log, next to the script's own entries.
class FakeGUI : public ScriptGUIDispatch
{
public:
    // Answer given for the ID list a behaviour already holds; false makes the next DoGUI treat
    // that list as stale.
    bool bound = true;
    bool handlesExceptions = false;
    bool used = false;
    int idListsMade = 0;

    MonoObject* NewManagedEvent(const InputEvent& event) override
    {
        Note(FormatString("event %d", (int)event.type));
        // A plain managed string stands in for the event object, which is enough because the fake
        // never looks inside the events it is handed back.
        return (MonoObject*)NewManagedString("event");
    }
    MonoObject* NewIDList(void*) override
    {
        idListsMade++;
        return (MonoObject*)NewManagedString("ids");
    }
    bool IsIDListBound(MonoObject*) override { return bound; }
    void BeginGUI(MonoObject*, int skinMode, int, bool useLayout, MonoObject* idList) override
    {
        // The list is logged as "ids" or "none", so a BeginGUI without an ID list would show up as
        // a mismatch in the expected string.
        Note(FormatString("Begin %d %d %s", skinMode, (int)useLayout, idList ? "ids" : "none"));
    }
    void EndGUI(bool layoutPass, bool last, MonoObject*) override { Note(FormatString("End %d %d", (int)layoutPass, (int)last)); }
    bool EndGUIFromException(MonoObject*) override
    {
        Note("FromException");
        return handlesExceptions;
    }
    bool IsEventUsed(MonoObject*) override { return used; }
    void* NewNativeIDList(void (*&deleter)(void*)) override
    {
        // The caller gets its deleter through this reference. The returned pointer is a slot of a
        // member array, so the deleter must not free it and merely counts.
        deleter = &CountDeletedList;
        // Slots are reused after four requests: the fifth gets slot 0 again, while nativeListsMade
        // goes on counting.
        return &nativeLists[nativeListsMade++ % 4];
    }
    void UnbindIDList(MonoObject*) override { unbound++; }
    void AddGUIBehaviour(int instanceID) override { lastAdded = instanceID; }
    void RemoveGUIBehaviour(int instanceID) override { removed.push_back(instanceID); }

    int nativeLists[4] = {};
    int nativeListsMade = 0;
    int unbound = 0;
    int lastAdded = 0;
    std::vector<int> removed;
    // Static because the deleter is a plain function pointer with no access to the fake. The count
    // carries over from test to test, so compare it with a value read beforehand.
    static int deletedLists;
    static void CountDeletedList(void*) { deletedLists++; }

private:
    // Appends by reading the managed string, adding the text and a ";" and storing a new string,
    // since managed strings can't be changed in place.
    static void Note(const std::string& text)
    {
        MonoClass* klass = FixtureClass("GUICalls");
        MonoVTable* vtable = mono_class_vtable(mono_domain_get(), klass);
        MonoClassField* field = mono_class_get_field_from_name(klass, "log");
        MonoString* value = nullptr;
        mono_field_static_get_value(vtable, field, &value);
        std::string log = ManagedStringToStdString(value) + text + ";";
        mono_field_static_set_value(vtable, field, NewManagedString(log.c_str()));
    }
};

int FakeGUI::deletedLists = 0;

class ScriptGUIDispatchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetIsWorldPlaying(true);
        SetScriptGUIDispatch(&gui);
        SetProbeFails(false);
        event.type = InputEvent::kRepaint;
    }
    void TearDown() override
    {
        // The fake is a member of the fixture and dies with it, so it must be uninstalled first.
        SetScriptGUIDispatch(nullptr);
        SetProbeFails(false);
        TakeCalls();
    }
    // The class name also names the game object, which is why the stale-list message reads
    // "GUIProbe class: GUIProbe".
    MonoBehaviour* Add(const char* className)
    {
        MonoScript* script = NewObject<MonoScript>();
        script->SetClassIdentity(className, "Fixtures", "Assembly-CSharp.dll");
        script->Rebuild();
        Talmar::GameObject& go = CreateGameObject(className, "Transform", nullptr);
        std::string error;
        MonoBehaviour* b = static_cast<MonoBehaviour*>(AddComponentToGameObject(go, CLASS_MonoBehaviour, script, &error));
        EXPECT_NE(b, nullptr) << error;
        // Drops whatever was logged while the behaviour was being added, so tests start from an
        // empty log.
        TakeCalls();
        return b;
    }
    FakeGUI gui;
    InputEvent event;
};

TEST_F(ScriptGUIDispatchTest, OnGUIRunsBetweenBeginAndEndAndAnswersWhetherTheEventWasUsed)
{
    MonoBehaviour* b = Add("GUIProbe");
    EXPECT_FALSE(b->DoGUI(event, true, true, true, 0));
    // The 7 is the numeric value of kRepaint, set in SetUp. The first flag given to DoGUI comes
    // out as the second number of Begin: 1 here, 0 in the next call.
    EXPECT_EQ(TakeCalls(), "event 7;Begin 0 1 ids;OnGUI;End 1 1;");
    gui.used = true;
    EXPECT_TRUE(b->DoGUI(event, false, false, false, 0));
    EXPECT_EQ(TakeCalls(), "event 7;Begin 0 0 ids;OnGUI;End 0 0;");
    EXPECT_EQ(gui.idListsMade, 1) << "the ID list is kept between events";
    DestroyObjectImmediate(b->GetGameObjectPtr());
}

TEST_F(ScriptGUIDispatchTest, ExceptionsAreLoggedUnlessTheGUIHandlesThem)
{
    MonoBehaviour* b = Add("GUIProbe");
    // The probe still logs "OnGUI" before it throws, so the expected string holds that entry
    // followed by FromException.
    SetProbeFails(true);
    struct Case
    {
        bool handled;
        bool logged;
    } cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases)
    {
        gui.handlesExceptions = c.handled;
        // Set in both cases to show that an unhandled exception yields false even when the event
        // counts as used.
        gui.used = true;
        LogCapture log;
        bool result = b->DoGUI(event, true, false, false, 0);
        EXPECT_EQ(TakeCalls(), "event 7;Begin 0 1 ids;OnGUI;FromException;") << "EndGUI is skipped";
        EXPECT_EQ(result, c.handled);
        EXPECT_EQ(log.Contains("gui exit"), c.logged);
    }
    DestroyObjectImmediate(b->GetGameObjectPtr());
}

TEST_F(ScriptGUIDispatchTest, StaleIDListIsRecreatedWithAnError)
{
    MonoBehaviour* b = Add("GUIProbe");
    b->DoGUI(event, true, false, false, 0);
    // The first DoGUI made list one; with the fake now denying that it is bound, the second call
    // must make list two.
    gui.bound = false;
    LogCapture log;
    b->DoGUI(event, true, false, false, 0);
    EXPECT_TRUE(log.Contains("GUI ID List is invalid. Recreating GUI ID List: GUIProbe class: GUIProbe"));
    EXPECT_EQ(gui.idListsMade, 2);
    DestroyObjectImmediate(b->GetGameObjectPtr());
}

// An enabled behaviour joins the GUI's list only when its script has OnGUI, and leaves it when it is
// disabled or destroyed.
TEST_F(ScriptGUIDispatchTest, BehavioursWithOnGUIJoinTheGUIListWhileEnabled)
{
    SetScriptGUIDispatch(&gui);
    MonoBehaviour* probe = Add("GUIProbe");
    const int probeID = probe->GetInstanceID();
    EXPECT_EQ(gui.lastAdded, probeID);
    // Zero serves as a marker: if the next Add joined the GUI list, its instance ID would
    // overwrite it.
    gui.lastAdded = 0;
    MonoBehaviour* plain = Add("GUIWithParameter");
    EXPECT_EQ(gui.lastAdded, 0) << "an OnGUI with parameters is no OnGUI";
    probe->SetEnabled(false);
    // Must stop the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(gui.removed.empty());
    EXPECT_EQ(gui.removed.back(), probeID);
    probe->SetEnabled(true);
    EXPECT_EQ(gui.lastAdded, probeID);
    // Disabling already put probeID in the vector, so without clearing it the check after
    // destruction would pass on the old entry.
    gui.removed.clear();
    DestroyObjectImmediate(probe->GetGameObjectPtr());
    EXPECT_NE(std::find(gui.removed.begin(), gui.removed.end(), probeID), gui.removed.end());
    DestroyObjectImmediate(plain->GetGameObjectPtr());
}

// The managed ID list stops reaching the native list when the script instance goes, and the native
// list goes with the behaviour.
TEST_F(ScriptGUIDispatchTest, ReleasingTheInstanceUnbindsTheIDListAndDestroyingFreesTheNativeList)
{
    MonoBehaviour* b = Add("GUIProbe");
    // One event is needed first so that the ID lists exist; the next line confirms that a native
    // list was requested.
    b->DoGUI(event, true, false, false, 0);
    EXPECT_EQ(gui.nativeListsMade, 1);
    const int deletedBefore = FakeGUI::deletedLists;
    DestroyObjectImmediate(b->GetGameObjectPtr());
    EXPECT_EQ(gui.unbound, 1);
    EXPECT_EQ(FakeGUI::deletedLists, deletedBefore + 1);
}

TEST_F(ScriptGUIDispatchTest, NothingIsCalledWithoutAUsableOnGUI)
{
    MonoBehaviour* withParameter = Add("GUIWithParameter");
    EXPECT_FALSE(withParameter->DoGUI(event, true, false, false, 0));
    EXPECT_EQ(TakeCalls(), "") << "an OnGUI with parameters is not in the method table";
    MonoBehaviour* probe = Add("GUIProbe");
    // Removed only after the probe was added, so the missing GUI is the one thing that keeps its
    // valid OnGUI from running.
    SetScriptGUIDispatch(nullptr);
    EXPECT_FALSE(probe->DoGUI(event, true, false, false, 0));
    EXPECT_EQ(TakeCalls(), "") << "no GUI installed";
    DestroyObjectImmediate(withParameter->GetGameObjectPtr());
    DestroyObjectImmediate(probe->GetGameObjectPtr());
}
} // namespace
