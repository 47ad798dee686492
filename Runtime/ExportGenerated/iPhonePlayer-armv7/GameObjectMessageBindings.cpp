// Internal calls of TalmarEngine.GameObject that send a script message by name to the game object,
// its ancestors or its children.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GameObjectMessageBindings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"

namespace
{
Talmar::GameObject* GameObjectOrRaise(MonoObject* self)
{
    Talmar::GameObject* go = ManagedObjectToNative<Talmar::GameObject>(self);
    if (go == nullptr)
        RaiseNullReferenceException();
    return go;
}

// The option value is accepted and not read: a message without receiver is dropped silently.
void GameObject_SendMessage(MonoObject* self, MonoString* name, MonoObject* value, int)
{
    if (Talmar::GameObject* go = GameObjectOrRaise(self))
        SendMessageToScripts(*go, ManagedStringToStdString(name).c_str(), value);
}

void GameObject_SendMessageUpwards(MonoObject* self, MonoString* name, MonoObject* value, int)
{
    if (Talmar::GameObject* go = GameObjectOrRaise(self))
        SendMessageUpwardsToScripts(*go, ManagedStringToStdString(name).c_str(), value);
}

void GameObject_BroadcastMessage(MonoObject* self, MonoString* name, MonoObject* value, int)
{
    if (Talmar::GameObject* go = GameObjectOrRaise(self))
        BroadcastMessageToScripts(*go, ManagedStringToStdString(name).c_str(), value);
}

const InternalCallEntry kGameObjectMessageBindings[] = {
    {"TalmarEngine.GameObject::SendMessageUpwards", (const void*)&GameObject_SendMessageUpwards},
    {"TalmarEngine.GameObject::SendMessage", (const void*)&GameObject_SendMessage},
    {"TalmarEngine.GameObject::BroadcastMessage", (const void*)&GameObject_BroadcastMessage},
};
} // namespace

void RegisterGameObjectMessageInternalCalls()
{
    AddInternalCalls(kGameObjectMessageBindings);
}
