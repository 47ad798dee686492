// Internal calls of MonoBehaviour (coroutines and Invoke), Coroutine, and the by-name messages of
// Component.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MonoBehaviourBindings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>

namespace
{
// The cast is not checked at run time: it relies on the wrapper belonging to a MonoBehaviour,
// which holds because these functions are bound to that class's methods. The result is null once
// the native object is gone.
MonoBehaviour* Self(MonoObject* self)
{
    return static_cast<MonoBehaviour*>(GetCachedNativePointerChecked(self));
}

// The behaviour behind the wrapper; raises a NullReferenceException (and answers null) when it is gone.
MonoBehaviour* SelfOrRaise(MonoObject* self)
{
    MonoBehaviour* behaviour = Self(self);
    if (behaviour == nullptr)
        RaiseNullReferenceException();
    // Null is returned after the raise as well, so callers test the result and stop by themselves;
    // they do not count on the raise ending the call.
    return behaviour;
}

void MonoBehaviour_Internal_CancelInvokeAll(MonoObject* self)
{
    if (MonoBehaviour* b = SelfOrRaise(self))
        b->CancelInvokeAll();
}

mono_bool MonoBehaviour_Internal_IsInvokingAll(MonoObject* self)
{
    MonoBehaviour* b = SelfOrRaise(self);
    // The 0 only fills the return value, as the exception has already been raised for a missing
    // behaviour.
    return b ? b->IsInvokingAny() : 0;
}

void MonoBehaviour_Invoke(MonoObject* self, MonoString* name, float time)
{
    MonoBehaviour* b = SelfOrRaise(self);
    if (b == nullptr)
        return;
    // The converted name is kept in a local, so the pointer from c_str() stays valid for the whole
    // call.
    std::string n = ManagedStringToStdString(name);
    // A single invocation is the repeating one with rate 0: Invoke with a time of 2 passes time 2
    // and rate 0.
    b->InvokeRepeatingRateCheck(n.c_str(), time, 0.0F);
}

void MonoBehaviour_InvokeRepeating(MonoObject* self, MonoString* name, float time, float rate)
{
    MonoBehaviour* b = SelfOrRaise(self);
    if (b == nullptr)
        return;
    std::string n = ManagedStringToStdString(name);
    // The script's rate is passed on unchanged, so a rate of 0 makes exactly the call that
    // MonoBehaviour_Invoke makes.
    b->InvokeRepeatingRateCheck(n.c_str(), time, rate);
}

void MonoBehaviour_CancelInvoke(MonoObject* self, MonoString* name)
{
    // The temporary string lives until the end of the full statement, which is long enough for the
    // call but not for a callee that keeps the pointer. The other by-name calls written this way
    // depend on the same rule.
    if (MonoBehaviour* b = SelfOrRaise(self))
        b->CancelInvoke(ManagedStringToStdString(name).c_str());
}

mono_bool MonoBehaviour_IsInvoking(MonoObject* self, MonoString* name)
{
    MonoBehaviour* b = SelfOrRaise(self);
    return b ? b->IsInvoking(ManagedStringToStdString(name).c_str()) : 0;
}

MonoObject* MonoBehaviour_StartCoroutine_Auto(MonoObject* self, MonoObject* enumerator)
{
    MonoBehaviour* b = SelfOrRaise(self);
    if (b == nullptr)
        return nullptr;
    // Tested after the behaviour, and with a message of its own, so a script can tell a missing
    // routine from a destroyed behaviour.
    if (enumerator == nullptr)
    {
        RaiseNullReferenceExceptionFormat("The routine to start is null");
        return nullptr;
    }
    return b->StartCoroutineFromEnumerator(enumerator);
}

MonoObject* MonoBehaviour_StartCoroutine(MonoObject* self, MonoString* name, MonoObject* value)
{
    MonoBehaviour* b = SelfOrRaise(self);
    // Starts the routine by method name, with value handed on untouched, null included; the _Auto
    // form above takes an enumerator that already exists.
    return b ? b->StartCoroutineManaged(ManagedStringToStdString(name).c_str(), value) : nullptr;
}

void MonoBehaviour_StopCoroutine(MonoObject* self, MonoString* name)
{
    if (MonoBehaviour* b = SelfOrRaise(self))
        b->StopCoroutine(ManagedStringToStdString(name).c_str());
}

void MonoBehaviour_StopAllCoroutines(MonoObject* self)
{
    if (MonoBehaviour* b = SelfOrRaise(self))
        b->StopAllCoroutines();
}

mono_bool MonoBehaviour_get_useGUILayout(MonoObject* self)
{
    MonoBehaviour* b = SelfOrRaise(self);
    return b ? b->GetUseGUILayout() : 0;
}

void MonoBehaviour_set_useGUILayout(MonoObject* self, mono_bool value)
{
    // Any nonzero byte or word from the managed side counts as true.
    if (MonoBehaviour* b = SelfOrRaise(self))
        b->SetUseGUILayout(value != 0);
}

// The finalizer runs on the runtime's finalizer thread: the record is only queued here and
// released by the main thread.
void Coroutine_ReleaseCoroutine(MonoObject* self)
{
    // Returns quietly where the other calls raise, since no script is waiting for the answer of a
    // finalizer.
    if (self == nullptr)
        return;
    // Starts as null, so a class without the field leads to a null record being queued, not an
    // undefined pointer.
    void* record = nullptr;
    // The field is found by its name in the managed class, so renaming m_Ptr there means changing
    // the string here; the compiler cannot link the two.
    if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(self), "m_Ptr"))
        mono_field_get_value(self, field, &record);
    // Only the pointer is passed along; the record is not read on this thread, where the main
    // thread could be using it.
    Coroutine::QueueReleaseFromManaged(static_cast<Coroutine*>(record));
}

Talmar::GameObject* GameObjectOfComponent(MonoObject* self)
{
    Talmar::Component* component = static_cast<Talmar::Component*>(GetCachedNativePointerChecked(self));
    // The two failures are kept apart: a component whose native object is gone raises a null
    // reference, while a live one without a game object gets the message below. Either way the
    // result is null and the message calls stop.
    if (component == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    Talmar::GameObject* go = component->GetGameObjectPtr();
    if (go == nullptr)
        RaiseTalmarExceptionFormat("The component is not attached to any game object!");
    return go;
}

// The options are not read: a message that finds no receiver is dropped silently.
void Component_SendMessage(MonoObject* self, MonoString* name, MonoObject* value, int)
{
    // The three message calls share this shape and differ only in the helper they end in. The
    // unnamed int has to stay in the signature, because the managed caller still passes its
    // options there.
    Talmar::GameObject* go = GameObjectOfComponent(self);
    if (go == nullptr)
        return;
    SendMessageToScripts(*go, ManagedStringToStdString(name).c_str(), value);
}

void Component_SendMessageUpwards(MonoObject* self, MonoString* name, MonoObject* value, int)
{
    Talmar::GameObject* go = GameObjectOfComponent(self);
    if (go == nullptr)
        return;
    SendMessageUpwardsToScripts(*go, ManagedStringToStdString(name).c_str(), value);
}

void Component_BroadcastMessage(MonoObject* self, MonoString* name, MonoObject* value, int)
{
    Talmar::GameObject* go = GameObjectOfComponent(self);
    if (go == nullptr)
        return;
    BroadcastMessageToScripts(*go, ManagedStringToStdString(name).c_str(), value);
}

// The names carry no parameter list, so each has to be unique within its class, and the casts hide
// the signatures from the compiler. A changed managed declaration has to be followed by hand in
// the function it names.
const InternalCallEntry kMonoBehaviourBindings[] = {
    {"TalmarEngine.MonoBehaviour::Internal_CancelInvokeAll", (const void*)&MonoBehaviour_Internal_CancelInvokeAll},
    {"TalmarEngine.MonoBehaviour::Internal_IsInvokingAll", (const void*)&MonoBehaviour_Internal_IsInvokingAll},
    {"TalmarEngine.MonoBehaviour::Invoke", (const void*)&MonoBehaviour_Invoke},
    {"TalmarEngine.MonoBehaviour::InvokeRepeating", (const void*)&MonoBehaviour_InvokeRepeating},
    {"TalmarEngine.MonoBehaviour::CancelInvoke", (const void*)&MonoBehaviour_CancelInvoke},
    {"TalmarEngine.MonoBehaviour::IsInvoking", (const void*)&MonoBehaviour_IsInvoking},
    {"TalmarEngine.MonoBehaviour::StartCoroutine_Auto", (const void*)&MonoBehaviour_StartCoroutine_Auto},
    {"TalmarEngine.MonoBehaviour::StartCoroutine", (const void*)&MonoBehaviour_StartCoroutine},
    {"TalmarEngine.MonoBehaviour::StopCoroutine", (const void*)&MonoBehaviour_StopCoroutine},
    {"TalmarEngine.MonoBehaviour::StopAllCoroutines", (const void*)&MonoBehaviour_StopAllCoroutines},
    {"TalmarEngine.MonoBehaviour::get_useGUILayout", (const void*)&MonoBehaviour_get_useGUILayout},
    {"TalmarEngine.MonoBehaviour::set_useGUILayout", (const void*)&MonoBehaviour_set_useGUILayout},
    {"TalmarEngine.Coroutine::ReleaseCoroutine", (const void*)&Coroutine_ReleaseCoroutine},
    {"TalmarEngine.Component::SendMessage", (const void*)&Component_SendMessage},
    {"TalmarEngine.Component::SendMessageUpwards", (const void*)&Component_SendMessageUpwards},
    {"TalmarEngine.Component::BroadcastMessage", (const void*)&Component_BroadcastMessage},
};
} // namespace

void RegisterMonoBehaviourInternalCalls()
{
    // Has to happen before scripts use these methods, since Mono finds an internal call through
    // its registered name.
    AddInternalCalls(kMonoBehaviourBindings);
}
