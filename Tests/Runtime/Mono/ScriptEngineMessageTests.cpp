// Engine messages reaching script behaviours through the class-114 message callback: raw int and
// bool parameters, and the messages that skip disabled behaviours.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>

namespace
{
// Reads the calls logged by the fixture and resets the field, so each check sees only what arrived
// since the previous one. The reset stores null, which is why a null field is returned as an empty
// string.
std::string TakeMessageCalls()
{
    MonoClass* klass = GetMonoManager().FindClass("MessageCalls", "Fixtures");
    MonoVTable* vtable = mono_class_vtable(mono_domain_get(), klass);
    MonoClassField* field = mono_class_get_field_from_name(klass, "log");
    MonoString* value = nullptr;
    mono_field_static_get_value(vtable, field, &value);
    mono_field_static_set_value(vtable, field, nullptr);
    return value ? ManagedStringToStdString(value) : std::string();
}

TEST(ScriptEngineMessages, ParametersArriveAndDisabledBehavioursSkipMarkedMessages)
{
    SetIsWorldPlaying(true);
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity("MessageProbe", "Fixtures", "Assembly-CSharp.dll");
    // The script gets its class identity and is rebuilt before the component is added, because the
    // component is created from this script.
    script->Rebuild();
    Talmar::GameObject& go = CreateGameObject("MessageProbe", "Transform", nullptr);
    std::string error;
    MonoBehaviour* b = static_cast<MonoBehaviour*>(AddComponentToGameObject(go, CLASS_MonoBehaviour, script, &error));
    ASSERT_NE(b, nullptr) << error;
    // Discards whatever was logged while the component was being created.
    TakeMessageCalls();

    MessageData level = MessageData::Int(3);
    go.SendMessageAny(kLevelWasLoaded, level);
    MessageData paused = MessageData::Bool(true);
    go.SendMessageAny(kApplicationPause, paused);
    MessageData none;
    go.SendMessageAny(kPreRender, none);
    // The raw values reach the script typed: the int 3 is printed as "3" and the bool as "True".
    EXPECT_EQ(TakeMessageCalls(), "OnLevelWasLoaded 3;OnApplicationPause True;OnPreRender;");

    // From here three messages are sent and two arrive: kPreRender is dropped, while the other two
    // keep their order and parameter.
    b->SetEnabled(false);
    go.SendMessageAny(kPreRender, none);      // not sent to disabled behaviours
    go.SendMessageAny(kBecameVisible, none);  // sent regardless
    go.SendMessageAny(kLevelWasLoaded, level);
    EXPECT_EQ(TakeMessageCalls(), "OnBecameVisible;OnLevelWasLoaded 3;");
    DestroyObjectImmediate(&go);
}
} // namespace
