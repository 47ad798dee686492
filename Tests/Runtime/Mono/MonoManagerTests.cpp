// MonoManager: runtime start-up, the assembly mask, loading, class tables and lookups.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptGUIDispatch.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Mono/MonoTestSupport.h"

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>

namespace
{
// Checks the script manager after start-up, mostly by reading results that already exist.
// GetMonoTestBundle() supplies the captured console text, the load log, the assembly mask and the
// folder used, and the tests compare these with what the one shared manager answers. Since the
// manager is shared, a test that changes it affects the tests that run after it: the serialization
// test puts the assembly names back by reading them in again, and the window list test ends by
// installing an empty record. Log text is checked through a LogCapture opened just before the call
// that should write it.
bool LoadLogContains(const std::string& text)
{
    for (const CapturedLogEntry& e : GetMonoTestBundle().loadLog)
        if (e.message.find(text) != std::string::npos)
            return true;
    return false;
}

// A null class becomes the text "(null)", so a failed lookup shows up as a readable mismatch
// instead of a crash inside Mono. A class with no namespace would give a leading dot, as in
// ".Name".
std::string ClassName(MonoClass* klass)
{
    return klass ? std::string(mono_class_get_namespace(klass)) + "." + mono_class_get_name(klass) : "(null)";
}
} // namespace

TEST(MonoManager, StartUpPrintsSearchPathAndRegistersAsManager)
{
    const MonoTestBundle& bundle = GetMonoTestBundle();
    // The closing quote and newline are part of the searched text, so the path must end exactly at
    // "/Managed", with no trailing slash or second folder joined to it.
    EXPECT_NE(bundle.startupConsole.find("Mono path[0] = '" + bundle.folder + "/Managed'\n"), std::string::npos)
        << bundle.startupConsole;
    // This has to be an ASSERT: the next line binds a reference through GetMonoManager(), which
    // makes sense only when a manager is registered.
    ASSERT_NE(GetMonoManagerPtr(), nullptr);
    EXPECT_EQ(&GetMonoManager(), GetMonoManagerPtr());
    EXPECT_TRUE(IsMonoRuntimeInitialized());
}

TEST(MonoManager, MaskLoadsIndexZeroNeverIndexOneAndOnlyExistingSafeFiles)
{
    const MonoTestBundle& bundle = GetMonoTestBundle();
    // engine, firstpass (index 1), Assembly-CSharp, missing, garbage, "../escape.dll"
    std::vector<bool> expected = {true, false, true, false, true, false};
    // Comparing whole vectors also pins the length: one mask entry for each of the six listed
    // names. Index 4 is true although that file cannot be loaded, because the mask is settled
    // before anything is opened.
    EXPECT_EQ(bundle.mask, expected);

    MonoManager& manager = GetMonoManager();
    EXPECT_NE(manager.GetAssemblyImage(0), nullptr);
    EXPECT_EQ(manager.GetAssemblyImage(1), nullptr);
    EXPECT_NE(manager.GetAssemblyImage(2), nullptr);
    EXPECT_EQ(manager.GetAssemblyImage(3), nullptr);
    // Index 4 passed the mask but its load failed, so it ends with a null image just like the
    // masked-out entries. Code that walks the assemblies must test the image, not the mask.
    EXPECT_EQ(manager.GetAssemblyImage(4), nullptr);
    EXPECT_EQ(manager.GetAssemblyImage(5), nullptr);
    // Image to index and file name to index must agree on 2, the position in the name list. A name
    // that is not in the list gives -1, so the result needs a check before it is used as an index.
    EXPECT_EQ(manager.GetAssemblyIndex(manager.GetAssemblyImage(2)), 2);
    EXPECT_EQ(manager.GetAssemblyIndexFromAssemblyName("Assembly-CSharp.dll"), 2);
    EXPECT_EQ(manager.GetAssemblyIndexFromAssemblyName("Nope.dll"), -1);
    EXPECT_EQ(manager.GetAssemblyPath(2), "Managed/Assembly-CSharp.dll");
}

TEST(MonoManager, GarbageAssemblyReportsConsoleLineAndError)
{
    const MonoTestBundle& bundle = GetMonoTestBundle();
    EXPECT_NE(bundle.startupConsole.find("Failed loading assembly Managed/Garbage.dll\n"), std::string::npos);
    // The flag is needed because the mode check runs only on a matching entry; without it a log
    // that lacks the message would pass.
    bool found = false;
    for (const CapturedLogEntry& e : bundle.loadLog)
        if (e.message == "Loading script assembly \"Managed/Garbage.dll\" failed!")
        {
            found = true;
            EXPECT_EQ(e.mode, 0x44);
        }
    EXPECT_TRUE(found);
    // Masked-out entries produce no error.
    EXPECT_FALSE(LoadLogContains("Missing.dll"));
    // Only a fragment of the name is searched for, so a message of any wording that mentions the
    // skipped assembly fails the test.
    EXPECT_FALSE(LoadLogContains("firstpass"));
    EXPECT_FALSE(LoadLogContains("escape"));
}

TEST(MonoManager, SecondLoadIsRefusedAndKeepsTheFirst)
{
    MonoManager& manager = GetMonoManager();
    // Taken before the second load so that the pointer can be compared afterwards. An equal
    // pointer shows that the image was kept, not replaced by another copy of the same file.
    MonoImage* engine = manager.GetEngineImage();
    LogCapture capture;
    manager.LoadAllAssemblies(manager.GetAvailableAssemblyMask());
    EXPECT_TRUE(capture.Contains("Reload Assembly may not be called multiple times in the player"));
    EXPECT_EQ(manager.GetEngineImage(), engine);
    // The table of common classes must survive the refused call too; clearing it before the
    // refusal would leave this entry null.
    EXPECT_NE(manager.GetCommonClasses().extractStringFromException, nullptr);
}

TEST(MonoManager, ClassIDsMapToTheirOwnOrNearestAncestorsManagedClass)
{
    MonoManager& manager = GetMonoManager();
    EXPECT_EQ(ClassName(manager.ClassIDToManagedClass(CLASS_TextAsset)), "TalmarEngine.TextAsset");
    EXPECT_EQ(ClassName(manager.ClassIDToManagedClass(CLASS_Object)), "TalmarEngine.Object");
    // No managed class of their own: the nearest ancestor's.
    EXPECT_EQ(ClassName(manager.ClassIDToManagedClass(CLASS_MonoScript)), "TalmarEngine.TextAsset");
    EXPECT_EQ(ClassName(manager.ClassIDToManagedClass(CLASS_MonoManager)), "TalmarEngine.Object");
    EXPECT_EQ(ClassName(manager.GetCommonClasses().monoBehaviour), "TalmarEngine.MonoBehaviour");

    MonoObject* wrapper = NewManagedObjectForClassID(CLASS_TextAsset);
    ASSERT_NE(wrapper, nullptr);
    // Same class pointer, not just the same name: the wrapper is made from the class the ID table
    // holds.
    EXPECT_EQ(mono_object_get_class(wrapper), manager.ClassIDToManagedClass(CLASS_TextAsset));
    // A class ID that is not registered has no vtable: nothing is allocated.
    EXPECT_EQ(NewManagedObjectForClassID(CLASS_Camera), nullptr);
    EXPECT_EQ(NewManagedObjectForClassID(100000), nullptr);
    // A null class is accepted and gives null, so the result of a failed class lookup can be
    // passed straight in, but the caller must then test the object it gets back.
    EXPECT_EQ(NewManagedObjectOfClass(nullptr), nullptr);
}

TEST(MonoManager, ClassLookupsLogOnlyRequiredMisses)
{
    MonoManager& manager = GetMonoManager();
    // A message is expected only when the class is missing and the caller did not mark it
    // optional. The last two rows use the same name, so the optional flag alone makes the
    // difference.
    struct Case
    {
        const char* name;
        bool optional;
        bool found;
        bool logged;
    } cases[] = {
        {"MonoBehaviour", false, true, false},
        {"NoSuchEngineClass", false, false, true},
        {"NoSuchEngineClass", true, false, false},
    };
    for (const Case& c : cases)
    {
        // A fresh capture for each row: the second row logs the very text that the third row must
        // not log, and a shared capture would still hold it.
        LogCapture capture;
        EXPECT_EQ(manager.GetEngineClass(c.name, c.optional) != nullptr, c.found) << c.name;
        EXPECT_EQ(capture.Contains(std::string("Mono Class ") + c.name +
                                   " couldn't be found! This might lead to random crashes later on!"),
                  c.logged)
            << c.name << " optional " << c.optional;
    }
    LogCapture capture;
    EXPECT_EQ(manager.GetEngineMethod("StackTraceUtility", "NoSuchMethod"), nullptr);
    EXPECT_TRUE(capture.Contains("Mono Class StackTraceUtility and method NoSuchMethod couldn't be found! This might lead to random crashes later on!"));
    // Drops the message just checked, so that the zero count at the end covers the three
    // FindEngineMethod calls alone. That lookup stays silent even on a miss, unlike
    // GetEngineMethod.
    capture.Clear();
    EXPECT_NE(manager.FindEngineMethod("SetupCoroutine", "InvokeMember"), nullptr);
    EXPECT_NE(manager.FindEngineMethod("GUIUtility", "BeginGUI"), nullptr);
    EXPECT_EQ(manager.FindEngineMethod("GUIUtility", "NoSuchMethod"), nullptr);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(MonoManager, FindScriptClassByFileNameOrDisplayName)
{
    MonoManager& manager = GetMonoManager();
    EXPECT_EQ(ClassName(manager.FindScriptClass("PlainBehaviour", "Fixtures", "Assembly-CSharp.dll")), "Fixtures.PlainBehaviour");
    // An assembly the runtime loaded by itself, by display name.
    EXPECT_EQ(ClassName(manager.FindScriptClass("String", "System", "mscorlib")), "System.String");
    EXPECT_EQ(ClassName(manager.FindScriptClass("String", "System",
                                                "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089")),
              "System.String");
    // Two different misses: the first name is in the assembly list but has no image, the second is
    // not in the list at all. Both give null.
    EXPECT_EQ(manager.FindScriptClass("PlainBehaviour", "Fixtures", "Garbage.dll"), nullptr);
    EXPECT_EQ(manager.FindScriptClass("PlainBehaviour", "Fixtures", "NotLoaded"), nullptr);
    // Without an assembly name the search still reaches the same class pointer as the search
    // limited to one file.
    EXPECT_EQ(manager.FindClass("PlainBehaviour", "Fixtures"), manager.FindScriptClass("PlainBehaviour", "Fixtures", "Assembly-CSharp.dll"));
}

TEST(MonoManager, PlatformAssemblyTestUsesTheSearchPathFolders)
{
    const std::string managed = GetMonoTestBundle().folder + "/Managed";
    // The same path with every '/' turned into '\\', so the folder comparison has to treat both
    // separators alike.
    std::string backslashed = managed + "/TalmarEngine.dll";
    for (char& c : backslashed)
        if (c == '/')
            c = '\\';
    // Capture starts before the first query and is ended by GetCapturedStdout(), which must run
    // before any other capture of stdout can begin.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(IsPlatformAssembly((managed + "/TalmarEngine.dll").c_str()));
    EXPECT_TRUE(IsPlatformAssembly(backslashed.c_str()));
    // This path lies one level above the "Managed" folder, so it shares the start of the path but
    // is not inside the search folder.
    EXPECT_FALSE(IsPlatformAssembly((GetMonoTestBundle().folder + "/escape.dll").c_str()));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Non platform assembly: " + GetMonoTestBundle().folder + "/escape.dll (this message is harmless)\n"),
              std::string::npos);
}

TEST(MonoManager, AssemblyNamesFromDataMustBePlainFileNames)
{
    // A name is refused for either separator, for being empty, and for two dots in a row anywhere:
    // "a..b.dll" fails although it holds no separator.
    struct
    {
        const char* name;
        bool safe;
    } cases[] = {{"Assembly-CSharp.dll", true}, {"../x.dll", false}, {"sub/x.dll", false},
                 {"sub\\x.dll", false},          {"", false},         {"a..b.dll", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeAssemblyFileName(c.name), c.safe) << c.name;
}

TEST(MonoManager, SerializedFormKeepsScriptsAndAssemblyNames)
{
    // Written, then read back into the same manager (a second manager would take over slot 5 and
    // the published tables).
    MonoManager& manager = GetMonoManager();
    manager.AddScript(12);
    manager.AddScript(4);
    // Copied after both additions, so the snapshot also holds any scripts that were there before
    // this test.
    std::set<int> written = manager.GetScripts();
    std::vector<std::string> names = manager.GetAssemblyNames();
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    manager.VirtualRedirectTransfer(writer);
    // The reader below takes raw pointers into the vector, so writing must be finished first and
    // the vector left alone while it is read.
    writer.Flush();

    // Both values are changed after writing, so a read that did nothing would fail. 99 must be
    // gone afterwards: a read that merged into the set would keep it.
    manager.AddScript(99);
    manager.SetAssemblyNames({"Other.dll"});
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    manager.VirtualRedirectTransfer(reader);
    EXPECT_EQ(manager.GetScripts(), written) << "reading replaces the set";
    EXPECT_EQ(manager.GetAssemblyNames(), names);
}

namespace
{
// Kept at namespace scope because the two lambdas that get and set it capture nothing. Zero means
// that there is no list.
unsigned gFakeWindowListHandle = 0;
}

// The in-game windows' list gets a managed IDList around its native record, made anew on every
// assembly load and dropped when the assemblies go.
TEST(MonoManager, TheWindowIDListIsWrappedInAManagedIDList)
{
    // Only the address of this local matters; it is compared with the pointer stored in the
    // managed object.
    int nativeList = 0;
    ScriptGUIWindowIDList list;
    list.nativeList = &nativeList;
    list.getHandle = [] { return gFakeWindowListHandle; };
    list.setHandle = [](unsigned handle) { gFakeWindowListHandle = handle; };
    SetScriptGUIWindowIDList(list);
    CreateScriptGUIWindowIDList();
    const unsigned first = gFakeWindowListHandle;
    ASSERT_NE(first, 0u);
    MonoObject* object = mono_gchandle_get_target(first);
    ASSERT_NE(object, nullptr);
    MonoClass* klass = mono_object_get_class(object);
    EXPECT_STREQ(mono_class_get_name(klass), "IDList");
    void* address = nullptr;
    // Mono copies the field's value to the given address, so the target must be as wide as the
    // field, here one pointer.
    mono_field_get_value(object, mono_class_get_field_from_name(klass, "m_Ptr"), &address);
    EXPECT_EQ(address, &nativeList);
    CreateScriptGUIWindowIDList();
    ASSERT_NE(gFakeWindowListHandle, 0u);
    EXPECT_NE(mono_gchandle_get_target(gFakeWindowListHandle), object) << "a new list for the new assemblies";
    ReleaseScriptGUIWindowIDList();
    EXPECT_EQ(gFakeWindowListHandle, 0u);
    // The installed record points at a local variable, so an empty one replaces it before the test
    // returns.
    SetScriptGUIWindowIDList(ScriptGUIWindowIDList());
}
