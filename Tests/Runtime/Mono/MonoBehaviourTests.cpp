// MonoBehaviour lifecycle on game objects: Awake, OnEnable, Start, the update passes, disabling,
// script exceptions and destruction, followed through the scripts' shared call log.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>
#include <functional>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>
#include <string>
#include <vector>

namespace
{
// Looks up the script class whose static "log" string the fixture scripts append to. The class
// name comes first and the namespace second.
MonoClass* CallsClass()
{
    return GetMonoManager().FindClass("Calls", "Fixtures");
}

// Returns the log and empties it, so each call shows just what happened since the one before. The
// tests also call it without using the result, to drop entries they do not care about.
std::string TakeLog()
{
    MonoClass* klass = CallsClass();
    MonoVTable* vtable = mono_class_vtable(mono_domain_get(), klass);
    MonoClassField* field = mono_class_get_field_from_name(klass, "log");
    MonoString* value = nullptr;
    // Read before the field is overwritten on the next line, since the old string is the result.
    mono_field_static_get_value(vtable, field, &value);
    mono_field_static_set_value(vtable, field, NewManagedString(""));
    return ManagedStringToStdString(value);
}

// Calls a static one-argument method of the log class. An exception counts as false, and the
// result is unboxed only when there was none, because there is no boxed value after a throw.
bool CallPredicate(const char* name, MonoObject* wrapper)
{
    MonoMethod* method = mono_class_get_method_from_name(CallsClass(), name, 1);
    void* args[1] = {wrapper};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, args, &exception);
    return exception == nullptr && *(mono_bool*)mono_object_unbox(result);
}

// Makes a script asset for a class in the Fixtures namespace. Rebuild resolves the class, so a
// behaviour that gets this script can create its instance straight away.
MonoScript* Script(const char* className)
{
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity(className, "Fixtures", "Assembly-CSharp.dll");
    script->Rebuild();
    return script;
}

// Adds the script as the engine would add a component, so Awake and OnEnable have already run when
// this returns. On failure the check reports the engine's message and null is returned.
MonoBehaviour* AddScript(Talmar::GameObject& go, MonoScript* script)
{
    std::string error;
    Talmar::Component* c = AddComponentToGameObject(go, CLASS_MonoBehaviour, script, &error);
    EXPECT_NE(c, nullptr) << error;
    return static_cast<MonoBehaviour*>(c);
}

// One frame's script passes, in the player loop's order.
void RunFrame()
{
    // Start waits as a delayed call, so this pass has to come first: a new behaviour then gets
    // Start before its first FixedUpdate.
    GetDelayedCallManager().Update(DelayedCallManager::kRunStartupFrame);
    GetFixedBehaviourManager().Update();
    GetBehaviourManager().Update();
    GetDelayedCallManager().Update(DelayedCallManager::kRunDynamicFrameRate);
    GetLateBehaviourManager().Update();
}

class MonoBehaviourLifecycle : public testing::Test
{
protected:
    void SetUp() override
    {
        // Drops entries left by earlier code, so the first comparison of a test starts from an
        // empty log.
        TakeLog();
        SetIsWorldPlaying(true);
    }
    void TearDown() override
    {
        // The objects go while the world still counts as playing. What their scripts log on the
        // way out is thrown away by the last TakeLog.
        DestroyAllNonPersistentGameObjects();
        SetIsWorldPlaying(false);
        TakeLog();
    }
};
} // namespace

TEST_F(MonoBehaviourLifecycle, AwakeOnEnableStartUpdateRunInOrder)
{
    Talmar::GameObject& go = CreateGameObject("probe", "Transform", nullptr);
    MonoBehaviour* behaviour = AddScript(go, Script("LifecycleProbe"));
    ASSERT_NE(behaviour->GetInstance(), nullptr);
    // No frame has run yet: adding the component is enough for these two calls, while Start is
    // left for the first frame.
    EXPECT_EQ(TakeLog(), "Awake;OnEnable;");
    RunFrame();
    EXPECT_EQ(TakeLog(), "Start;FixedUpdate;Update;LateUpdate;");
    RunFrame();
    EXPECT_EQ(TakeLog(), "FixedUpdate;Update;LateUpdate;");
    behaviour->SetEnabled(false);
    EXPECT_EQ(TakeLog(), "OnDisable;");
    RunFrame();
    // A disabled behaviour takes part in none of the passes.
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(MonoBehaviourLifecycle, AwakeWithoutOnEnableComesFromTheLoadAndMainPrecedesStart)
{
    Talmar::GameObject& go = CreateGameObject("probe", "Transform", nullptr);
    AddScript(go, Script("AwakeOnly"));
    EXPECT_EQ(TakeLog(), "AwakeOnly.Awake;");
    AddScript(go, Script("MainAndStart"));
    RunFrame();
    // In spite of its name the AwakeOnly class also has a Start. It runs first because its
    // behaviour was added first, and Main comes before Start within the second one.
    EXPECT_EQ(TakeLog(), "AwakeOnly.Start;Main;Start;Update;");
}

TEST_F(MonoBehaviourLifecycle, DisabledBehaviourStartsOnceWhenEnabled)
{
    Talmar::GameObject& go = CreateGameObject("probe", "Transform", nullptr);
    MonoBehaviour* behaviour = AddScript(go, Script("LifecycleProbe"));
    behaviour->SetEnabled(false); // before its delayed Start ran
    EXPECT_EQ(TakeLog(), "Awake;OnEnable;OnDisable;");
    RunFrame();
    // The Start that was pending when the behaviour was disabled must not run.
    EXPECT_EQ(TakeLog(), "");
    behaviour->SetEnabled(true);
    RunFrame();
    // OnEnable comes from SetEnabled itself and the rest from the frame. Start was only put off,
    // so it runs in the first frame after enabling.
    EXPECT_EQ(TakeLog(), "OnEnable;Start;FixedUpdate;Update;LateUpdate;");
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    RunFrame();
    // Switching off and on again brings no second Awake or Start.
    EXPECT_EQ(TakeLog(), "OnDisable;OnEnable;FixedUpdate;Update;LateUpdate;");
}

TEST_F(MonoBehaviourLifecycle, UpdateWithParameterIsRefusedAndNeverCalled)
{
    // The capture begins before the script is made, since the message comes while the script's
    // methods are looked up and not when a behaviour is added.
    LogCapture capture;
    MonoScript* script = Script("UpdateWithParameter");
    EXPECT_TRUE(capture.Contains("Script error: Update() can not take parameters."));
    Talmar::GameObject& go = CreateGameObject("probe", "Transform", nullptr);
    AddScript(go, script);
    RunFrame();
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(MonoBehaviourLifecycle, ExceptionInUpdateIsLoggedAndTheFrameGoesOn)
{
    Talmar::GameObject& go = CreateGameObject("probe", "Transform", nullptr);
    MonoBehaviour* thrower = AddScript(go, Script("ThrowingUpdate"));
    Talmar::GameObject& other = CreateGameObject("other", "Transform", nullptr);
    AddScript(other, Script("LifecycleProbe"));
    // Removes the Awake and OnEnable entries, so the log below is that of one frame.
    TakeLog();
    LogCapture capture;
    RunFrame();
    // The thrower was added first, so its "Throw" comes ahead of the other behaviour's Update.
    // That this Update and the LateUpdate follow shows that the exception stopped neither the pass
    // nor the frame.
    EXPECT_EQ(TakeLog(), "Start;FixedUpdate;Throw;Update;LateUpdate;");
    std::vector<CapturedLogEntry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mode, 0x20104);
    EXPECT_EQ(entries[0].instanceID, thrower->GetInstanceID());
    EXPECT_EQ(entries[0].message, "InvalidOperationException: update failed");
    EXPECT_NE(entries[0].stackTrace.find("Fixtures.ThrowingUpdate.Update ()"), std::string::npos) << entries[0].stackTrace;
    EXPECT_NE(entries[0].file.find("LifecycleScripts.cs"), std::string::npos) << entries[0].file;
    // Tied to the layout of LifecycleScripts.cs: adding or removing lines above the throw changes
    // this number.
    EXPECT_EQ(entries[0].line, 44); // the throw statement
}

TEST_F(MonoBehaviourLifecycle, DestroyedBehaviourGetsOnDisableOnDestroyAndItsWrapperEqualsNull)
{
    Talmar::GameObject& go = CreateGameObject("probe", "Transform", nullptr);
    MonoBehaviour* behaviour = AddScript(go, Script("LifecycleProbe"));
    MonoObject* wrapper = behaviour->GetInstance();
    // The pinned handle keeps the managed wrapper alive and in place after its native object is
    // destroyed, so the raw pointer can still be passed to the predicates below.
    uint32_t keep = mono_gchandle_new(wrapper, 1);
    EXPECT_TRUE(CallPredicate("IsTrue", wrapper));
    EXPECT_FALSE(CallPredicate("IsNull", wrapper));
    TakeLog();
    DestroyObjectImmediate(behaviour);
    EXPECT_EQ(TakeLog(), "OnDisable;OnDestroy;");
    // The managed object still exists, but the script's comparison with null has to see that its
    // native side is gone.
    EXPECT_TRUE(CallPredicate("IsNull", wrapper));
    EXPECT_FALSE(CallPredicate("IsTrue", wrapper));
    // A further frame shows that no pass still holds the destroyed behaviour.
    RunFrame();
    EXPECT_EQ(TakeLog(), "");
    mono_gchandle_free(keep);
}

TEST_F(MonoBehaviourLifecycle, ScriptableObjectGetsOnEnableBeforeAwake)
{
    // This behaviour has no game object and is started by hand: the script is set first, then
    // AwakeAfterLoad makes the calls. OnEnable precedes Awake here, the reverse of the order for a
    // component.
    MonoBehaviour* data = NewObject<MonoBehaviour>();
    data->SetScript(PPtr<MonoScript>(Script("DataAsset")));
    data->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_EQ(TakeLog(), "Data.OnEnable;Data.Awake;");
    DestroyObject(data);
}

TEST_F(MonoBehaviourLifecycle, MissingScriptWarnsWhilePlaying)
{
    MonoBehaviour* behaviour = NewObject<MonoBehaviour>();
    LogCapture capture;
    // An empty reference gives the warning for a missing script. The class that cannot be found,
    // further down, gives a different one.
    behaviour->SetScript(PPtr<MonoScript>());
    EXPECT_TRUE(capture.Contains("The referenced script on this Behaviour is missing!"));
    // Cleared so that the second check cannot be met by messages from the first.
    capture.Clear();
    behaviour->SetScript(PPtr<MonoScript>(Script("NoSuchClass")));
    EXPECT_TRUE(capture.Contains("does not match the file name!"));
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    DestroyObject(behaviour);
}

TEST_F(MonoBehaviourLifecycle, DestroyingTheScriptReleasesItsBehaviours)
{
    Talmar::GameObject& go = CreateGameObject("probe", "Transform", nullptr);
    MonoScript* script = Script("LifecycleProbe");
    MonoBehaviour* behaviour = AddScript(go, script);
    RunFrame();
    RunFrame(); // a steady frame: the pass loop holds the behaviour's calls
    TakeLog();
    // The script goes while its behaviour is still alive, which is the case under test: the
    // behaviour remains but loses its instance.
    DestroyObject(script);
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    // Neither the pending Start nor Update reaches the released instance or the freed tables.
    RunFrame();
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(MonoBehaviourLifecycle, BehaviourReadFromDataBindsItsScript)
{
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity("LifecycleProbe", "Fixtures", "Assembly-CSharp.dll"); // not yet resolved
    MonoBehaviour* source = NewObject<MonoBehaviour>();
    source->SetScript(PPtr<MonoScript>(script)); // kind -1 until the script resolves: no instance
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    source->VirtualRedirectTransfer(writer);
    // The writer is still in scope when the bytes are read, so they have to be flushed by hand.
    writer.Flush();

    MonoBehaviour* loaded = NewObject<MonoBehaviour>();
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    loaded->VirtualRedirectTransfer(reader);
    // The data carries a reference to the script and not a copy, so the script object must stay
    // alive until the load is checked.
    EXPECT_EQ(loaded->GetScript().GetInstanceID(), script->GetInstanceID());
    // Reading the behaviour has to resolve the script by itself, as nothing in this test calls
    // Rebuild.
    ASSERT_NE(loaded->GetInstance(), nullptr);
    EXPECT_EQ(loaded->GetScriptType(), kScriptMonoBehaviour);
    EXPECT_EQ(loaded->GetScriptClassName(), "LifecycleProbe");
    DestroyObject(loaded);
    DestroyObject(source);
    DestroyObject(script);
}

TEST_F(MonoBehaviourLifecycle, ImageFilterRunsStartFirstAndIsOrderedByComponentIndex)
{
    Talmar::GameObject& go = CreateGameObject("camera", "Transform", nullptr);
    MonoBehaviour* first = AddScript(go, Script("MainAndStart"));
    MonoBehaviour* second = AddScript(go, Script("AwakeOnly"));
    // The Transform has index 0, so the scripts follow at 1 and 2.
    EXPECT_EQ(first->GetComponentIndex(), 1);
    EXPECT_EQ(second->GetComponentIndex(), 2);
    TakeLog();
    // Main and Start come before the first image filter call, and only once.
    first->RenderImageFilter(nullptr, nullptr);
    first->RenderImageFilter(nullptr, nullptr);
    EXPECT_EQ(TakeLog(), "Main;Start;");
    MonoBehaviour* loose = NewObject<MonoBehaviour>();
    EXPECT_EQ(loose->GetComponentIndex(), -1) << "no game object";
    // With neither a script nor a game object the call has nothing to run and must simply return.
    loose->RenderImageFilter(nullptr, nullptr);
    DestroyObject(loose);
}

// The steady frames after a behaviour's first: its calls come from the pass loop in script code,
// which must keep the order, the membership and the error reports of the engine's own calls.
namespace
{
// Native code that a probe runs in the middle of its managed Update, so a test can change the pass
// while it is being walked.
std::function<void()> gPassProbeAction;
void PassProbeAct()
{
    if (gPassProbeAction)
        gPassProbeAction();
}

// Chooses which probe acts and what it does; the tests use 1 to run gPassProbeAction and 2 to
// throw. The reference is passed to Mono as the object pointer itself, whereas the integer is
// passed by its address. A null actor selects no probe.
void SetPassProbeActor(MonoBehaviour* actor, int action)
{
    MonoClass* klass = GetMonoManager().FindClass("PassProbe", "Fixtures");
    MonoVTable* vtable = mono_class_vtable(mono_domain_get(), klass);
    mono_field_static_set_value(vtable, mono_class_get_field_from_name(klass, "actor"), actor ? actor->GetInstance() : nullptr);
    mono_field_static_set_value(vtable, mono_class_get_field_from_name(klass, "action"), &action);
}

class MonoBehaviourPassLoop : public MonoBehaviourLifecycle
{
protected:
    void SetUp() override
    {
        MonoBehaviourLifecycle::SetUp();
        // As in the player: the script's methods get direct entries, which the pass loop needs.
        m_DirectCalls = AreDirectCallsEnabled();
        SetDirectCallsEnabled(true);
        m_Script = Script("PassProbe");
        // The internal call is registered with the runtime for the whole process, so once is
        // enough for all tests of this fixture.
        static bool registered = false;
        if (!registered)
            mono_add_internal_call("Fixtures.PassProbe::Act", (const void*)&PassProbeAct);
        registered = true;
    }
    void TearDown() override
    {
        // The script class's static field must not go on naming an instance from a finished test,
        // and the action may hold pointers to its behaviours.
        SetPassProbeActor(nullptr, 0);
        gPassProbeAction = nullptr;
        // The behaviours are destroyed here, before their script goes on the next line.
        MonoBehaviourLifecycle::TearDown();
        DestroyObject(m_Script);
        SetDirectCallsEnabled(m_DirectCalls);
    }
    // Puts each probe on its own game object. Probes are called in the order of their creation,
    // which the expected logs rely on.
    MonoBehaviour* Probe(const char* label, MonoScript* script)
    {
        Talmar::GameObject& go = CreateGameObject(label, "Transform", nullptr);
        MonoBehaviour* probe = AddScript(go, script);
        MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(probe->GetInstance()), "label");
        // The label is set after Awake and OnEnable have run, so only later calls can log it.
        mono_field_set_value(probe->GetInstance(), field, NewManagedString(label));
        return probe;
    }
    MonoBehaviour* Probe(const char* label) { return Probe(label, m_Script); }
    MonoScript* m_Script = nullptr;
    bool m_DirectCalls = false;
};
} // namespace

TEST_F(MonoBehaviourPassLoop, SteadyFramesKeepTheOrderAndFollowTheMembership)
{
    MonoBehaviour* a = Probe("a");
    MonoBehaviour* b = Probe("b");
    Probe("c");
    RunFrame();
    EXPECT_EQ(TakeLog(), "a;b;c;a.late;b.late;c.late;");
    RunFrame();
    // The same text as for the first frame: the change to the pass loop must not show in the log.
    EXPECT_EQ(TakeLog(), "a;b;c;a.late;b.late;c.late;");
    b->SetEnabled(false);
    RunFrame();
    EXPECT_EQ(TakeLog(), "a;c;a.late;c.late;");
    b->SetEnabled(true); // joins at the end
    RunFrame();
    RunFrame();
    // Two frames are compared, the one in which b comes back and a steady one after it. In both
    // passes b now stands behind c.
    EXPECT_EQ(TakeLog(), "a;c;b;a.late;c.late;b.late;a;c;b;a.late;c.late;b.late;");
    DestroyObjectImmediate(a);
    Probe("d");
    RunFrame();
    RunFrame();
    // With a gone the others close up without changing their order, and d joins at the end like
    // any new member.
    EXPECT_EQ(TakeLog(), "c;b;d;c.late;b.late;d.late;c;b;d;c.late;b.late;d.late;");
}

TEST_F(MonoBehaviourPassLoop, AMemberRemovedByAnEarlierUpdateIsNotCalled)
{
    // The victim comes after the caller in the pass; it is disabled, then destroyed.
    for (bool destroy : {false, true})
    {
        MonoBehaviour* first = Probe("first");
        MonoBehaviour* victim = Probe("victim");
        Probe("last");
        RunFrame();
        RunFrame();
        TakeLog();
        // The first probe acts in its own Update, when the victim is still ahead in the same pass.
        SetPassProbeActor(first, 1);
        gPassProbeAction = [victim, destroy] {
            if (destroy)
                DestroyObjectImmediate(victim);
            else
                victim->SetEnabled(false);
        };
        RunFrame();
        // The victim is missing from the very frame in which it was removed, in the update pass
        // and in the late pass.
        EXPECT_EQ(TakeLog(), "first;last;first.late;last.late;") << "destroy " << destroy;
        RunFrame();
        EXPECT_EQ(TakeLog(), "first;last;first.late;last.late;") << "destroy " << destroy;
        // The caller destroys itself: the rest of the pass goes on.
        SetPassProbeActor(first, 1);
        gPassProbeAction = [first] { DestroyObjectImmediate(first); };
        RunFrame();
        // The first probe logs before it destroys itself, so its Update entry is there but its
        // late entry is not.
        EXPECT_EQ(TakeLog(), "first;last;last.late;") << "destroy " << destroy;
        // The second round makes probes with the same labels again, so those of this round have to
        // go.
        DestroyAllNonPersistentGameObjects();
        TakeLog();
    }
}

TEST_F(MonoBehaviourPassLoop, AnExceptionInASteadyFrameIsLoggedForItsBehaviourAndThePassGoesOn)
{
    MonoBehaviour* a = Probe("a");
    Probe("b");
    RunFrame();
    RunFrame();
    TakeLog();
    // A second frame with a throw shows that the first one left the loop in working order.
    for (int frame = 0; frame < 2; frame++)
    {
        SetPassProbeActor(a, 2);
        // A new capture for each round, so the count below covers a single frame.
        LogCapture capture;
        RunFrame();
        // The label is logged before the throw, so the log equals that of a frame without one, and
        // the late pass still reaches the thrower.
        EXPECT_EQ(TakeLog(), "a;b;a.late;b.late;");
        std::vector<CapturedLogEntry> entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].instanceID, a->GetInstanceID());
        EXPECT_EQ(entries[0].message, "InvalidOperationException: a failed");
        EXPECT_NE(entries[0].stackTrace.find("Fixtures.PassProbe.Update ()"), std::string::npos) << entries[0].stackTrace;
    }
}

TEST_F(MonoBehaviourPassLoop, AThrowAnywhereInARunIsLoggedForItsBehaviourAfterCollectionsToo)
{
    // One class's run of twenty members (more than the loop's first array holds): the thrower is at
    // the run's start, inside it or at its end, and the members after it are still called. With a
    // collection, the first member's Update collects the nursery and the whole heap before it
    // names the thrower, so the rest of the run is walked after the collector ran.
    std::vector<MonoBehaviour*> probes;
    std::string steady;
    for (int i = 0; i < 20; i++)
    {
        const std::string label = "p" + std::to_string(i);
        probes.push_back(Probe(label.c_str()));
        // Builds the expected text: "p0;p1;" up to "p19;", followed by the same labels with
        // ".late".
        steady += label + ";";
    }
    for (int i = 0; i < 20; i++)
        steady += "p" + std::to_string(i) + ".late;";
    RunFrame();
    RunFrame();
    TakeLog();
    const struct
    {
        int thrower;
        // The cases without a collection take the first, an inner and the last member. Those with
        // one start at 1, because member 0 is already inside its Update when it names the thrower.
        bool collect;
    } cases[] = {{0, false}, {7, false}, {19, false}, {1, true}, {12, true}, {19, true}};
    for (const auto& c : cases)
    {
        MonoBehaviour* thrower = probes[(size_t)c.thrower];
        if (c.collect)
        {
            SetPassProbeActor(probes[0], 1);
            gPassProbeAction = [thrower] {
                // Generation 0 is the nursery; the next call collects up to the oldest generation.
                mono_gc_collect(0);
                mono_gc_collect(mono_gc_max_generation());
                // Armed from within the pass, so the throw comes later in the same frame, after
                // both collections.
                SetPassProbeActor(thrower, 2);
            };
        }
        else
            SetPassProbeActor(thrower, 2);
        LogCapture capture;
        RunFrame();
        const std::string label = "thrower p" + std::to_string(c.thrower) + (c.collect ? " after collections" : "");
        EXPECT_EQ(TakeLog(), steady) << label;
        std::vector<CapturedLogEntry> entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1u) << label;
        EXPECT_EQ(entries[0].instanceID, thrower->GetInstanceID()) << label;
        EXPECT_EQ(entries[0].message, "InvalidOperationException: p" + std::to_string(c.thrower) + " failed") << label;
        // Without this the next frame could collect and arm the thrower again.
        gPassProbeAction = nullptr;
        RunFrame();
        // The frame after the throw must be an ordinary one.
        EXPECT_EQ(TakeLog(), steady) << label << ", the next frame";
    }
}

TEST_F(MonoBehaviourPassLoop, MixedClassesKeepTheOrderAndAThrowInOneClassesRunLetsTheNextClassGoOn)
{
    // Runs of one class and single members of another alternate; the override's own Update is the
    // one called, and the base class's throw is reported for its behaviour while the pass goes on.
    MonoScript* base = Script("PassProbeBase");
    MonoScript* over = Script("PassProbeOverride");
    // The runs are a and b of the probe class, c and d of the base class, then e and f alone, so
    // the loop has to change class three times in one pass.
    Probe("a");
    Probe("b");
    MonoBehaviour* c = Probe("c", base);
    Probe("d", base);
    Probe("e", over);
    Probe("f");
    RunFrame();
    TakeLog();
    // Only the PassProbe members log a late entry, so c, d and e are missing from the second half.
    const std::string steady = "a;b;c.base;d.base;e.override;f;a.late;b.late;f.late;";
    RunFrame();
    EXPECT_EQ(TakeLog(), steady);
    MonoClass* klass = GetMonoManager().FindClass("PassProbeBase", "Fixtures");
    MonoVTable* vtable = mono_class_vtable(mono_domain_get(), klass);
    // The base class names its thrower in a static field of its own, so SetPassProbeActor does not
    // serve here.
    mono_field_static_set_value(vtable, mono_class_get_field_from_name(klass, "thrower"), c->GetInstance());
    LogCapture capture;
    RunFrame();
    // The thrower c is followed by d in its own run and then by two other classes, and all of them
    // are still called.
    EXPECT_EQ(TakeLog(), steady);
    std::vector<CapturedLogEntry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].instanceID, c->GetInstanceID());
    EXPECT_EQ(entries[0].message, "InvalidOperationException: c failed");
    RunFrame();
    EXPECT_EQ(TakeLog(), steady);
    // The behaviours go before their scripts. The script shared by the fixture is left to
    // TearDown.
    DestroyAllNonPersistentGameObjects();
    DestroyObject(base);
    DestroyObject(over);
}
