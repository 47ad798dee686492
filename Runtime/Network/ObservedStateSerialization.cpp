// The state body of a network view's observed component, per component class.
#include "Runtime/Network/ObservedStateSerialization.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/StateLayouts.h"
#include "Runtime/Network/SyncedAnimation.h"
#include "Runtime/Network/SyncedRigidbody.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
// What the physics and animation modules installed.
SyncedRigidbodyAccess gRigidbodyAccess = nullptr;
// Stays null until a module installs its function; until then SerializeObservedState answers false
// for that component class.
SyncedAnimationAccess gAnimationAccess = nullptr;

// The native-handle field of the managed BitStream, looked up once per class (a reloaded engine
// assembly brings a new class).
MonoClassField* BitStreamHandleField(MonoClass* bitStreamClass)
{
    static MonoClass* cachedClass = nullptr;
    static MonoClassField* cachedField = nullptr;
    if (bitStreamClass != cachedClass)
    {
        // The class is remembered even when the field is not found, so a failed lookup is not
        // repeated on every call. A null class gives a null field.
        cachedClass = bitStreamClass;
        cachedField = bitStreamClass ? mono_class_get_field_from_name(bitStreamClass, "m_Ptr") : nullptr;
    }
    return cachedField;
}
} // namespace

void SetSyncedRigidbodyAccess(SyncedRigidbodyAccess access)
{
    gRigidbodyAccess = access;
}

SyncedRigidbodyAccess GetSyncedRigidbodyAccess()
{
    return gRigidbodyAccess;
}

void SetSyncedAnimationAccess(SyncedAnimationAccess access)
{
    gAnimationAccess = access;
}

SyncedAnimationAccess GetSyncedAnimationAccess()
{
    return gAnimationAccess;
}

// Serves both directions: the current pose goes into locals, the layout runs over them, and only a
// reading packer without errors writes them back to the transform.
void SerializeTransformState(BitstreamPacker& packer, Transform& transform)
{
    Vector3f position = transform.GetLocalPosition();
    Quaternionf rotation = transform.GetLocalRotation();
    Vector3f scale = transform.GetLocalScale();
    SerializeTransformLayout(packer, position, rotation, scale);
    // A body that ran short or broke is dropped whole: half a pose is no state the sender had.
    if (packer.IsReading() && packer.HasNoErrors())
        transform.SetLocalTRS(position, rotation, scale);
}

// Lets the script write or read the state itself, through a managed stream object that wraps the
// packer for the length of one call. An inactive behaviour, a missing instance or a missing method
// leaves the packer untouched.
void SerializeScriptState(BitstreamPacker& packer, MonoBehaviour& behaviour, const NetworkMessageInfo& info)
{
    MonoObject* instance = behaviour.GetInstance();
    MonoMethod* method = behaviour.GetMethod(ScriptMessage::kSerializeNetView);
    if (!behaviour.IsActive() || instance == nullptr || method == nullptr)
        return;
    MonoClass* bitStreamClass = GetMonoCommonClasses().bitStream;
    MonoClassField* handle = BitStreamHandleField(bitStreamClass);
    if (handle == nullptr)
        return;
    MonoObject* stream = mono_object_new(mono_domain_get(), bitStreamClass);
    if (stream == nullptr)
        return;
    void* packerHandle = &packer;
    // Mono takes the address of the value for a field that is no object reference, hence the
    // pointer to the local that holds the packer's address.
    mono_field_set_value(stream, handle, &packerHandle);
    // The info goes by value; a one-parameter message only takes the stream.
    NetworkMessageInfo infoCopy = info;
    // A reference argument is passed as the object itself, a value type as a pointer to its data.
    // The copy also keeps the caller's const info out of the script's reach.
    void* arguments[2] = {stream, &infoCopy};
    // Taken before the call, because the script may destroy its own behaviour; the log below then
    // needs only the number.
    const int behaviourID = behaviour.GetInstanceID();
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, instance, arguments, &exception);
    void* cleared = nullptr;
    // The script may have kept the stream object, while the packer belongs to the caller and can
    // be gone soon after. Clearing the handle comes before the exception check, so it happens on
    // both outcomes.
    mono_field_set_value(stream, handle, &cleared);
    if (exception != nullptr)
        LogManagedException(exception, behaviourID);
}

// True means that the component has a state layout, not that any bits were packed or that reading
// succeeded; the packer's error state tells the latter. Each false return happens before the
// packer is touched.
bool SerializeObservedState(BitstreamPacker& packer, Object& observed, const NetworkMessageInfo& info)
{
    if (observed.IsDerivedFrom(CLASS_Rigidbody))
    {
        // Null either because no access function is installed or because the function has no body
        // for this object; both count as no layout.
        SyncedRigidbody* body = gRigidbodyAccess ? gRigidbodyAccess(observed) : nullptr;
        if (body == nullptr)
            return false;
        SerializeRigidbodyLayout(packer, *body);
        return true;
    }
    if (observed.IsDerivedFrom(CLASS_Transform))
    {
        SerializeTransformState(packer, static_cast<Transform&>(observed));
        return true;
    }
    if (observed.IsDerivedFrom(CLASS_Animation))
    {
        SyncedAnimation* animation = gAnimationAccess ? gAnimationAccess(observed) : nullptr;
        if (animation == nullptr)
            return false;
        SerializeAnimationLayout(packer, *animation);
        return true;
    }
    if (observed.IsDerivedFrom(CLASS_MonoBehaviour))
    {
        // Only scripts get the message info; the native layouts work from the packer and the
        // component alone. The class test above is what permits the cast.
        SerializeScriptState(packer, static_cast<MonoBehaviour&>(observed), info);
        return true;
    }
    return false;
}
