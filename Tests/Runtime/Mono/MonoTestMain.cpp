// Test process set-up for the scripting host: one runtime, the engine classes registered, and a
// bundle folder whose Managed/ holds the engine assembly, a script assembly and broken entries.
#include "Tests/Runtime/Mono/MonoTestSupport.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <unistd.h>


namespace
{
MonoTestBundle gBundle;

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}
} // namespace

const MonoTestBundle& GetMonoTestBundle()
{
    return gBundle;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    namespace fs = std::filesystem;
    std::string binary = Env("TALMAR_BINARY_DIR");
    if (binary.empty())
        binary = TALMAR_TEST_BINARY_DIR;
    fs::path bundle = fs::temp_directory_path() / ("talmar-mono-tests-" + std::to_string(getpid()));
    fs::create_directories(bundle / "Managed");
    fs::copy_file(binary + "/Data/Managed/TalmarEngine.dll", bundle / "Managed/TalmarEngine.dll");
    fs::copy_file(binary + "/Data/Managed/TalmarEngine.dll.mdb", bundle / "Managed/TalmarEngine.dll.mdb");
    fs::copy_file(TALMAR_MONO_FIXTURE_ASSEMBLY, bundle / "Managed/Assembly-CSharp.dll");
    fs::copy_file(TALMAR_MONO_FIXTURE_ASSEMBLY ".mdb", bundle / "Managed/Assembly-CSharp.dll.mdb");
    // Present but never loaded: index 1 is always masked out.
    fs::copy_file(TALMAR_MONO_FIXTURE_ASSEMBLY, bundle / "Managed/Assembly-TalmarScript-firstpass.dll");
    const char garbage[] = "this is not an assembly";
    WriteBytesToFile(garbage, sizeof(garbage), (bundle / "Managed/Garbage.dll").string());
    fs::copy_file(TALMAR_MONO_FIXTURE_ASSEMBLY, bundle / "escape.dll");
    gBundle.folder = bundle.string();
    SetApplicationBaseFolder(gBundle.folder);

    InitializeEngineNoGraphics();
    SetManagerInContext(ManagerContext::kDelayedCallManager, NewObject<DelayedCallManager>());

    testing::internal::CaptureStdout();
    bool started = InitializeMonoRuntime({gBundle.folder + "/Managed"}, gBundle.folder + "/Managed");
    {
        LogCapture capture;
        MonoManager* manager = NewObject<MonoManager>();
        manager->SetAssemblyNames({"TalmarEngine.dll", "Assembly-TalmarScript-firstpass.dll", "Assembly-CSharp.dll",
                                   "Missing.dll", "Garbage.dll", "../escape.dll"});
        gBundle.mask = manager->GetAvailableAssemblyMask();
        manager->AwakeAfterLoad(kDidLoadFromDisk);
        gBundle.loadLog = capture.Entries();
    }
    gBundle.startupConsole = testing::internal::GetCapturedStdout();
    int result = started ? RUN_ALL_TESTS() : 1;
    std::error_code ignored;
    fs::remove_all(bundle, ignored);
    // The runtime cannot be shut down and started again, and its threads outlive main: leave
    // without running static destructors under them.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(result);
}
