// The stored form of an animation event, and its delivery to the animated game object's scripts.
#include "Runtime/Animation/AnimationEvent.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

// Stores an animation event's fields and delivers a fired event to the scripts of the animated
// game object. Fire walks the components and looks up the named method on each script; FireInto
// then reads the method's signature, builds the matching argument, invokes it and hands a returned
// value back to the script to start a coroutine. Handlers may destroy what they run on, so objects
// are found again by instance ID after a call. A managed event passed to a handler is only lent
// and loses its record once the call returns.
template <class TransferFunction> void AnimationEvent::Transfer(TransferFunction& transfer)
{
    TRANSFER(time);
    TRANSFER(functionName);
    TRANSFER(data);
    TRANSFER(objectReferenceParameter);
    TRANSFER(floatParameter);
    TRANSFER(intParameter);
    TRANSFER(messageOptions);
}

INSTANTIATE_TEMPLATE_TRANSFER(AnimationEvent)

ManagedAnimationEventFields& GetManagedAnimationEventFields(void* managedEvent)
{
    return *reinterpret_cast<ManagedAnimationEventFields*>(static_cast<char*>(managedEvent) + sizeof(MonoObject));
}

// ---- Delivery ----

namespace
{
// What a handler's signature asks for: ArgumentKindOf picks the kind and FireInto turns it into
// the argument.
enum ArgumentKind
{
    kNoArgument,
    kIntArgument,
    kFloatArgument,
    kStringArgument,
    kEventArgument,
    kObjectArgument,
    kUnsupportedArgument,
};

// Null on either side gives false, so a class that was not found matches nothing. The last
// argument leaves interfaces out of the check.
bool IsClassOrDerived(MonoClass* klass, MonoClass* base)
{
    return klass != nullptr && base != nullptr && (klass == base || mono_class_is_subclass_of(klass, base, false));
}

// Decides by the declared parameter type, not by the event's contents. parameterClass stays null
// unless the method has exactly one parameter.
ArgumentKind ArgumentKindOf(MonoMethod* method, MonoClass*& parameterClass)
{
    MonoMethodSignature* signature = mono_method_signature(method);
    const uint32_t count = mono_signature_get_param_count(signature);
    parameterClass = nullptr;
    if (count == 0)
        return kNoArgument;
    if (count != 1)
        return kUnsupportedArgument;
    // The iterator must start as null for the first call to return the first parameter.
    void* iter = nullptr;
    MonoType* type = mono_signature_get_params(signature, &iter);
    parameterClass = mono_class_from_mono_type(type);
    const MonoCommonClasses& classes = GetMonoCommonClasses();
    switch (mono_type_get_type(type))
    {
    case MONO_TYPE_I4:
        return kIntArgument;
    case MONO_TYPE_R4:
        return kFloatArgument;
    case MONO_TYPE_STRING:
        return kStringArgument;
    case MONO_TYPE_VALUETYPE:
        // The runtime reports enums and structs alike as value types; only enums can take the
        // event's int.
        return mono_class_is_enum(parameterClass) ? kIntArgument : kUnsupportedArgument;
    case MONO_TYPE_CLASS:
        if (IsClassOrDerived(parameterClass, classes.animationEvent))
            return kEventArgument;
        if (IsClassOrDerived(parameterClass, classes.engineObject))
            return kObjectArgument;
        return kUnsupportedArgument;
    // A parameter declared as System.Object has a type code of its own and ends here too, not in
    // the class case.
    default:
        return kUnsupportedArgument;
    }
}

// The managed event lent to a handler: its record is the clip's event, its source flag 0 (not made
// by a script, so its setters refuse changes).
MonoObject* NewLentManagedEvent(MonoClass* klass, AnimationEvent* event)
{
    // mono_object_new runs no constructor, so the two fields have to be filled by hand.
    MonoObject* managed = mono_object_new(mono_domain_get(), klass);
    if (managed != nullptr)
        GetManagedAnimationEventFields(managed) = ManagedAnimationEventFields{event, 0};
    return managed;
}

// A script may keep the managed event after its handler returns, while the record it points to
// belongs to the caller; clearing the pointer keeps the object from reaching a dead record.
void ForgetLentManagedEvent(MonoObject* managed)
{
    GetManagedAnimationEventFields(managed).event = nullptr;
}

void FireInto(MonoBehaviour& behaviour, MonoObject* instance, MonoMethod* method, AnimationEvent& event,
              AnimationState& state)
{
    MonoClass* parameterClass = nullptr;
    const ArgumentKind kind = ArgumentKindOf(method, parameterClass);
    // mono_runtime_invoke takes value types by address and reference types as the object pointer
    // itself, so these locals must live until the call is over.
    int intValue = event.intParameter;
    float floatValue = event.floatParameter;
    void* arguments[1] = {nullptr};
    MonoObject* lent = nullptr;
    switch (kind)
    {
    case kNoArgument:
        break;
    case kIntArgument:
        arguments[0] = &intValue;
        break;
    case kFloatArgument:
        arguments[0] = &floatValue;
        break;
    case kStringArgument:
        arguments[0] = NewManagedString(event.data.c_str());
        break;
    case kEventArgument:
        lent = NewLentManagedEvent(parameterClass, &event);
        // Set for each handler that takes the event, because it is cleared after the call and Fire
        // passes the same record on to the next script.
        event.stateSender = &state;
        arguments[0] = lent;
        break;
    case kObjectArgument:
    {
        MonoObject* wrapper = GetManagedWrapper(event.objectReferenceParameter);
        // The clip names the object; one of another class than the handler takes arrives as null.
        if (wrapper != nullptr && !IsClassOrDerived(mono_object_get_class(wrapper), parameterClass))
            wrapper = nullptr;
        arguments[0] = wrapper;
        break;
    }
    case kUnsupportedArgument:
        // Only this script is skipped; Fire goes on to the next component.
        ReportLogEntryString(FormatString("Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 "
                                       "or 1 parameters and the parameter can only be: string, float, int, enum, "
                                       "Object and AnimationEvent.",
                                          mono_method_get_name(method), behaviour.GetScriptClassName().c_str()),
                             0, __FILE__, __LINE__, kError, behaviour.GetInstanceID());
        return;
    }

    // Taken before the call, since the handler may destroy the behaviour and leave the reference
    // dangling.
    const int behaviourID = behaviour.GetInstanceID();
    MonoObject* exception = nullptr;
    // A managed exception comes back through the last argument instead of unwinding through this
    // function. A void method gives a null result, so no coroutine is started for it.
    MonoObject* result = mono_runtime_invoke(method, instance, kind == kNoArgument ? nullptr : arguments, &exception);
    if (exception != nullptr)
        LogManagedException(exception, behaviourID);
    else if (result != nullptr)
        if (MonoBehaviour* still = dynamic_pptr_cast<MonoBehaviour>(Object::IDToPointer(behaviourID)))
            still->StartCoroutineFromReturnValue(method, result);
    // Reached after a throwing handler as well, so the loan always ends here.
    if (lent != nullptr)
    {
        event.stateSender = nullptr;
        ForgetLentManagedEvent(lent);
    }
}
} // namespace

// True means only that the scripts were searched, even if none has the method. A missing animation
// or game object gives false, like an inactive one.
bool AnimationEvent::Fire(AnimationEvent& event, AnimationState& state, Animation* animation)
{
    Talmar::GameObject* go = animation != nullptr ? animation->GetGameObjectPtr() : nullptr;
    if (go == nullptr || !go->IsActive())
        return false;
    // By index, with the count read again at every step; the game object and each behaviour are
    // looked up again after every call, since a handler may destroy or add anything.
    const int goID = go->GetInstanceID();
    for (int i = 0;; ++i)
    {
        go = dynamic_pptr_cast<Talmar::GameObject>(Object::IDToPointer(goID));
        if (go == nullptr || i >= go->GetComponentCount())
            break;
        if (go->GetComponentClassIDAtIndex(i) != CLASS_MonoBehaviour)
            continue;
        MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(go->GetComponentPtrAtIndex(i));
        MonoObject* instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
        // A behaviour without a managed instance has nothing to call the method on.
        if (instance == nullptr)
            continue;
        if (MonoMethod* method = behaviour->FindMethod(event.functionName.c_str()))
            FireInto(*behaviour, instance, method, event, state);
    }
    return true;
}
