// MonoScript: script kinds, the built-in message table, engine-message signatures and script errors.
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>

#include <string>

namespace
{
// Builds scripts from fixture classes and checks how each class is judged and which of its methods
// end up in the method cache. MakeScript sets the identity and the editor flag first and calls
// Rebuild last, since the kind, the cache and any signature errors come out of that call. The
// cache has two parts: the built-in entries up to ScriptMessage::kCount, then one entry for each
// message of the message handler. A null entry means that the message has no usable method. Each
// test destroys the scripts it makes.
MonoScript* MakeScript(const char* className, const char* assembly = "Assembly-CSharp.dll", bool editor = false)
{
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity(className, "Fixtures", assembly);
    script->SetEditorScript(editor);
    script->Rebuild();
    return script;
}

// The index is not checked here. Scripts whose class was not accepted have an empty cache, so this
// may be used only on one whose cache was filled.
MonoMethod* Entry(MonoScript* script, int index)
{
    return (*script->GetMethodCache())[(size_t)index];
}

// Handler messages follow the built-in entries: the message with index 3 sits at kCount + 3. An
// unknown name records a test failure and returns null, so a misspelt name cannot pass as a
// message that was left out.
MonoMethod* MessageEntry(MonoScript* script, const char* messageName)
{
    int id = GetMessageHandler().MessageNameToIndex(messageName);
    EXPECT_GE(id, 0) << messageName;
    return id < 0 ? nullptr : Entry(script, ScriptMessage::kCount + id);
}

// Text and mode must match in the same entry; two separate checks could be met by two different
// messages.
bool HasErrorWithMode(const LogCapture& capture, const std::string& text, int mode)
{
    for (const CapturedLogEntry& e : capture.Entries())
        if (e.message.find(text) != std::string::npos && e.mode == mode)
            return true;
    return false;
}
} // namespace

TEST(MonoScript, KindRecordsWhatTheClassIs)
{
    // The editor flag changes the outcome for the same class: DataObject moves to the editor kind,
    // while PlainBehaviour is no longer accepted at all.
    struct
    {
        const char* className;
        bool editor;
        MonoScriptKind kind;
    } cases[] = {
        {"PlainBehaviour", false, kScriptMonoBehaviour},
        {"DataObject", false, kScriptScriptableObject},
        {"DataObject", true, kScriptEditorScriptableObject},
        {"PlainBehaviour", true, kScriptNotDerived},
        {"NotAScript", false, kScriptNotDerived},
        {"NoSuchClass", false, kScriptClassNotFound},
        {"AbstractScript", false, kScriptClassIsAbstract},
    };
    for (const auto& c : cases)
    {
        MonoScript* script = MakeScript(c.className, "Assembly-CSharp.dll", c.editor);
        EXPECT_EQ(script->GetScriptType(), c.kind) << c.className << " editor " << c.editor;
        // For the kinds that cannot be used the cache must be empty, not filled with nulls, so
        // code that indexes it has to look at the kind or the size first.
        if (c.kind != kScriptMonoBehaviour && c.kind != kScriptScriptableObject && c.kind != kScriptEditorScriptableObject)
        {
            EXPECT_TRUE(script->GetMethodCache()->empty()) << c.className;
        }
        DestroyObject(script);
    }
}

TEST(MonoScript, BuiltInEntriesTellCoroutineFormsApart)
{
    MonoScript* script = MakeScript("PlainBehaviour");
    // The size depends on the two message tables, not on how many methods the class has. It is an
    // ASSERT because the lines below index into the cache.
    ASSERT_EQ(script->GetMethodCache()->size(), (size_t)(ScriptMessage::kCount + GetMessageHandler().GetMessageCount()));
    EXPECT_NE(Entry(script, ScriptMessage::kUpdate), nullptr);
    EXPECT_NE(Entry(script, ScriptMessage::kAwake), nullptr);
    // Start returns an enumerator: only the form used to call it is set.
    EXPECT_EQ(Entry(script, ScriptMessage::kStart), nullptr);
    EXPECT_NE(Entry(script, ScriptMessage::kCoroutineStart), nullptr);
    // An ordinary Main sets both.
    EXPECT_NE(Entry(script, ScriptMessage::kMain), nullptr);
    EXPECT_NE(Entry(script, ScriptMessage::kCoroutineMain), nullptr);
    // A message without a method still has its place in the cache, holding null.
    EXPECT_EQ(Entry(script, ScriptMessage::kLateUpdate), nullptr);
    EXPECT_EQ(script->GetFullClassName(), "Fixtures.PlainBehaviour");
    // Engine messages with accepted parameters.
    EXPECT_NE(MessageEntry(script, "OnBecameVisible"), nullptr);
    EXPECT_NE(MessageEntry(script, "OnCollisionEnter"), nullptr); // System.Object parameter
    EXPECT_NE(MessageEntry(script, "OnLevelWasLoaded"), nullptr); // int pseudo parameter
    EXPECT_NE(MessageEntry(script, "OnApplicationPause"), nullptr); // bool pseudo parameter
    DestroyObject(script);
}

TEST(MonoScript, BadSignaturesAreReportedAndLeftOut)
{
    // Must be opened before the script is made: the signature errors are logged during Rebuild,
    // inside MakeScript.
    LogCapture capture;
    MonoScript* script = MakeScript("BadSignatures");
    const int mode = 0x804;
    EXPECT_TRUE(HasErrorWithMode(capture, "Script error: Update() can not take parameters.", mode));
    EXPECT_TRUE(HasErrorWithMode(capture, "Script error: LateUpdate() can not be a coroutine.", mode));
    EXPECT_TRUE(HasErrorWithMode(capture, "Script error: OnSerializeNetworkView.\nThe function must have exactly 2 parameters.\nThe function will be ignored.", mode));
    EXPECT_TRUE(HasErrorWithMode(capture, "Script error: OnCollisionEnter\nThis message parameter has to be of type: Collision\nThe message will be ignored.", mode));
    // Nothing follows "type: " here because the expected text has no class name for this
    // parameter; the line break comes directly after the space.
    EXPECT_TRUE(HasErrorWithMode(capture, "Script error: OnLevelWasLoaded\nThis message parameter has to be of type: \nThe message will be ignored.", mode));
    EXPECT_TRUE(HasErrorWithMode(capture, "Script error: OnApplicationQuit\nThe message may not have any parameters.\nThe message will be ignored.", mode));
    EXPECT_TRUE(HasErrorWithMode(capture, "Script error: OnBecameVisible\nThe message must have 0 or 1 parameters.\nThe message will be ignored.", mode));
    // "Any managed object" is not accepted by a value-type parameter.
    EXPECT_TRUE(HasErrorWithMode(capture, "Script error: OnControllerColliderHit\nThis message parameter has to be of type: ", mode));
    // Every message captured while the script was built must carry its instance ID, so an
    // unrelated message in that span fails the test as well.
    for (const CapturedLogEntry& e : capture.Entries())
        EXPECT_EQ(e.instanceID, script->GetInstanceID()) << e.message;

    // Reporting is not enough: each refused method must also be missing from the cache, or the
    // engine would still find it there and call it with the wrong arguments.
    EXPECT_EQ(Entry(script, ScriptMessage::kUpdate), nullptr);
    EXPECT_EQ(Entry(script, ScriptMessage::kLateUpdate), nullptr);
    EXPECT_EQ(Entry(script, ScriptMessage::kSerializeNetView), nullptr);
    for (const char* name : {"OnCollisionEnter", "OnLevelWasLoaded", "OnApplicationQuit", "OnBecameVisible", "OnControllerColliderHit"})
        EXPECT_EQ(MessageEntry(script, name), nullptr) << name;
    DestroyObject(script);
}

TEST(MonoScript, MostDerivedMethodOfANameWins)
{
    LogCapture capture;
    MonoScript* script = MakeScript("DerivedScript");
    // The derived FixedUpdate takes a parameter: it hides the base one and is refused.
    EXPECT_EQ(Entry(script, ScriptMessage::kFixedUpdate), nullptr);
    EXPECT_TRUE(capture.Contains("Script error: FixedUpdate() can not take parameters."));
    // Lookup by name does not go through the signature check, so it returns the derived method
    // although the cache refused it. The base method is not used as a substitute in either place.
    MonoMethod* found = script->FindMethod("FixedUpdate");
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(mono_class_get_name(mono_method_get_class(found)), "DerivedScript");
    DestroyObject(script);
}

TEST(MonoScript, InitFromClassTakesTheAssemblyDisplayName)
{
    MonoClass* klass = GetMonoManager().FindClass("PlainBehaviour", "Fixtures");
    ASSERT_NE(klass, nullptr);
    // No Rebuild call is needed on this path: the kind and the class are checked below on the
    // script as it is returned.
    MonoScript* script = CreateMonoScriptForClass(klass);
    EXPECT_EQ(script->GetScriptClassName(), "PlainBehaviour");
    EXPECT_EQ(script->GetNamespace(), "Fixtures");
    // rfind with position 0 can match only at the very start, so this is a prefix test; the
    // display name may go on after the token.
    EXPECT_EQ(script->GetAssemblyName().rfind("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", 0), 0u)
        << script->GetAssemblyName();
    // The display name resolves through the runtime's loaded assemblies.
    EXPECT_EQ(script->GetScriptType(), kScriptMonoBehaviour);
    // The class found again through the stored names must be the same pointer that the script was
    // made from.
    EXPECT_EQ(script->GetClass(), klass);
    DestroyObject(script);
}

TEST(MonoScript, SerializedFormRoundTrips)
{
    MonoScript* script = NewObject<MonoScript>();
    script->SetName("Player");
    script->SetClassIdentity("PlainBehaviour", "Fixtures", "Assembly-CSharp.dll");
    // A negative order shows that the sign survives, and the hash on the next line has its top bit
    // set, so it must come back as a full unsigned 32-bit value.
    script->SetExecutionOrder(-7);
    script->SetPropertiesHash(0xABCD1234u);
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    script->VirtualRedirectTransfer(writer);
    // Finishes the writing before the reader takes its begin and end pointers from the vector.
    writer.Flush();

    // Reading into a second object means that the values checked below can come only from the
    // bytes, not from what was set on the first script.
    MonoScript* copy = NewObject<MonoScript>();
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    copy->VirtualRedirectTransfer(reader);
    EXPECT_STREQ(copy->GetName(), "Player");
    EXPECT_EQ(copy->GetScriptClassName(), "PlainBehaviour");
    EXPECT_EQ(copy->GetNamespace(), "Fixtures");
    EXPECT_EQ(copy->GetAssemblyName(), "Assembly-CSharp.dll");
    EXPECT_EQ(copy->GetExecutionOrder(), -7);
    EXPECT_EQ(copy->GetPropertiesHash(), 0xABCD1234u);
    EXPECT_FALSE(copy->IsEditorScript());
    DestroyObject(script);
    DestroyObject(copy);
}
