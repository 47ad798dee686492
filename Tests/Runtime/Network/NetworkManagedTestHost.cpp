// The networking tests that run inside the scripting runtime: C# tests (Managed/) compiled with
// the host's script classes into one assembly, each method marked [TalmarTests.Test] its own
// GoogleTest test, with the internal calls of TalmarTests.NetworkNative.
#include "Tests/Managed/ManagedTestRuntime.h"

#include "Platform/Net/BitStream.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/ObservedStateSerialization.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>
#include <mono/metadata/class.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
// Ties a field, under the names the C# side uses, to its native byte offset. The names need not
// match the C++ ones: m_TimeStamp stands for timestamp.
struct FieldOffset
{
    const char* record;
    const char* field;
    int offset;
};
// The managed structs are laid out by hand to match the native ones, so a member moved in C++ has
// to show up here through offsetof. The two zeroes belong to records whose first field has no
// native member to measure.
const FieldOffset kOffsets[] = {
    {"NetworkPlayer", "index", 0},
    {"NetworkViewID", "m_LevelPrefix", (int)offsetof(NetworkViewID, m_LevelPrefix)},
    {"NetworkViewID", "m_ID", (int)offsetof(NetworkViewID, m_ID)},
    {"NetworkViewID", "m_Type", (int)offsetof(NetworkViewID, m_Type)},
    {"NetworkMessageInfo", "m_TimeStamp", (int)offsetof(NetworkMessageInfo, timestamp)},
    {"NetworkMessageInfo", "m_Sender", (int)offsetof(NetworkMessageInfo, sender)},
    {"NetworkMessageInfo", "m_ViewID", (int)offsetof(NetworkMessageInfo, viewID)},
    {"BitStream", "m_Ptr", 0},
};

int Native_SizeOf(MonoString* recordName)
{
    const std::string record = ManagedStringToStdString(recordName);
    if (record == "NetworkPlayer")
        return (int)sizeof(int); // a player travels as its 32-bit ID
    if (record == "NetworkViewID")
        return (int)sizeof(NetworkViewID);
    if (record == "NetworkMessageInfo")
        return (int)sizeof(NetworkMessageInfo);
    // The managed BitStream holds just a pointer to the packer, so its size is that of the pointer
    // and not of BitstreamPacker.
    if (record == "BitStream")
        return (int)sizeof(BitstreamPacker*);
    // No record can have a negative size, so an unknown name cannot pass for a match.
    // Native_OffsetOf answers the same way, where 0 would be a valid offset.
    return -1;
}

int Native_OffsetOf(MonoString* recordName, MonoString* fieldName)
{
    const std::string record = ManagedStringToStdString(recordName), field = ManagedStringToStdString(fieldName);
    for (const FieldOffset& entry : kOffsets)
        if (record == entry.record && field == entry.field)
            return entry.offset;
    return -1;
}

MonoObject* Native_AddScript(MonoString* className)
{
    MonoScript* script = NewObject<MonoScript>();
    const std::vector<std::string>& assemblies = GetMonoManager().GetAssemblyNames();
    // The test assembly is taken by its position, the third in the list. With fewer than three
    // assemblies the name stays empty instead of reading past the end.
    script->SetClassIdentity(ManagedStringToStdString(className), "TalmarTests", assemblies.size() > 2 ? assemblies[2] : "");
    script->Rebuild();
    Talmar::GameObject& go = CreateGameObject(ManagedStringToStdString(className), "Transform", nullptr);
    std::string error;
    auto* behaviour = static_cast<MonoBehaviour*>(AddComponentToGameObject(go, CLASS_MonoBehaviour, script, &error));
    // A component that could not be added comes back to the C# test as null.
    return behaviour ? behaviour->GetInstance() : nullptr;
}

void Native_SetGameObjectActive(MonoObject* wrapper, mono_bool active)
{
    auto* behaviour = static_cast<MonoBehaviour*>(GetCachedNativePointerChecked(wrapper));
    // A missing behaviour and a behaviour without a game object both end in the same quiet return
    // below.
    Talmar::GameObject* go = behaviour ? behaviour->GetGameObjectPtr() : nullptr;
    if (go == nullptr)
        return;
    if (active)
        go->Activate();
    else
        go->Deactivate();
}

std::int64_t Native_SerializeState(MonoObject* wrapper)
{
    auto* behaviour = static_cast<MonoBehaviour*>(GetCachedNativePointerChecked(wrapper));
    if (behaviour == nullptr)
        return 0;
    BitStream stream;
    BitstreamPacker packer(stream, false);
    NetworkMessageInfo info;
    info.viewID = NetworkViewID::AllocatedID(5);
    SerializeObservedState(packer, *behaviour, info);
    return (std::int64_t)(intptr_t)&packer;
}

// Holds the running capture between StartLogCapture and TakeLog, and is null outside that span.
std::unique_ptr<LogCapture> gLogCapture;
void Native_StartLogCapture()
{
    gLogCapture = std::make_unique<LogCapture>();
}
MonoString* Native_TakeLog()
{
    // The messages are copied out, one per line, before the reset destroys the capture that owns
    // them. Without a running capture the result is an empty string.
    std::string text;
    if (gLogCapture != nullptr)
        for (const std::string& m : gLogCapture->Messages())
            text += m + "\n";
    gLogCapture.reset();
    return NewManagedString(text.c_str());
}
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The keys must spell namespace, class and method exactly as the C# declarations do, because
    // the runtime finds an internal call by this name.
    AddInternalCall("TalmarTests.NetworkNative::SizeOf", (const void*)&Native_SizeOf);
    AddInternalCall("TalmarTests.NetworkNative::OffsetOf", (const void*)&Native_OffsetOf);
    AddInternalCall("TalmarTests.NetworkNative::AddScript", (const void*)&Native_AddScript);
    AddInternalCall("TalmarTests.NetworkNative::SetGameObjectActive", (const void*)&Native_SetGameObjectActive);
    AddInternalCall("TalmarTests.NetworkNative::SerializeState", (const void*)&Native_SerializeState);
    AddInternalCall("TalmarTests.NetworkNative::StartLogCapture", (const void*)&Native_StartLogCapture);
    AddInternalCall("TalmarTests.NetworkNative::TakeLog", (const void*)&Native_TakeLog);
    // The exit code starts as a failure, so a runtime that does not start or an assembly that is
    // not found cannot pass for a successful run.
    int result = 1;
    if (!StartManagedTestRuntime(TALMAR_NETWORK_TEST_ASSEMBLY))
        std::fprintf(stderr, "The scripting runtime or the engine assembly could not be started\n");
    else if (MonoImage* tests = GetTestAssemblyImage())
    {
        MonoClass* testAttribute = mono_class_from_name(tests, "TalmarTests", "TestAttribute");
        // The managed methods become GoogleTest tests here, which has to happen before
        // RUN_ALL_TESTS collects what to run.
        RegisterManagedTests(tests, testAttribute, "NetworkManaged");
        result = RUN_ALL_TESTS();
    }
    RemoveTestBundleFolder();
    // The runtime's threads outlive main: leave without running static destructors under them.
    std::fflush(stdout);
    // _exit does not flush the standard streams, so buffered test results would be lost without
    // these two calls.
    std::fflush(stderr);
    _exit(result);
}
