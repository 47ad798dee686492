// Internal calls of TalmarEngine.Object: names and hide flags, cloning, destruction, survival across
// level loads and the search of loaded objects by managed type (equality is the scripting host's).
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/TalmarEngineObjectBindings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/PlayerLevel.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptLookup.h"

#include <mono/metadata/object.h>

namespace
{
// Carries script calls on engine objects to their native counterparts and brings results back as
// wrappers, strings or arrays. A call starts at Resolve, which looks up the native object behind a
// script wrapper and may give null. Cloning and the name and hide-flag calls turn that null into a
// null reference exception; destroying, keeping and ToString pass it on or ignore it. The search
// calls take a script type instead and differ in the scope they ask for. The table at the end ties
// script method names to these functions, and registration hands that table to the scripting host.
Object* Resolve(MonoObject* wrapper)
{
    return ManagedObjectToNativeOfClass(wrapper, CLASS_Object);
}

// Serves both Destroy and DestroyObject of the script class. No exception is raised here: a null
// from Resolve goes on with the delay as it is.
void Object_Destroy(MonoObject* object, float delay)
{
    DestroyObjectFromScripting(Resolve(object), delay);
}

// The asset flag is read and not used: assets are never destroyed from scripts.
void Object_DestroyImmediate(MonoObject* object, mono_bool)
{
    DestroyObjectImmediate(Resolve(object), false);
}

// An object that does not resolve is skipped silently, and what is kept is the instance ID, not
// the pointer.
void Object_DontDestroyOnLoad(MonoObject* object)
{
    // The set the level switch keeps (Application.DontDestroyOnLoad adds to the same one).
    if (Object* o = Resolve(object))
        DontDestroyOnLoad(o->GetInstanceID());
}

MonoObject* Object_Internal_CloneSingle(MonoObject* source)
{
    Object* o = Resolve(source);
    // InstantiateObject takes a reference, so a null has to stop here.
    if (o == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    return GetManagedWrapper(InstantiateObject(*o));
}

// Position and rotation arrive as pointers to the script's structs and are read without a null
// test.
MonoObject* Object_Internal_InstantiateSingle(MonoObject* source, const Vector3f* position, const Quaternionf* rotation)
{
    Object* o = Resolve(source);
    if (o == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    return GetManagedWrapper(InstantiateObjectAt(*o, *position, *rotation));
}

MonoString* Object_get_name(MonoObject* self)
{
    Object* o = Resolve(self);
    if (o == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    return NewManagedString(o->GetName());
}

// The converted string is a temporary that lives until the end of the SetName statement, so its
// characters must not be used after that.
void Object_set_name(MonoObject* self, MonoString* name)
{
    Object* o = Resolve(self);
    if (o == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    o->SetName(ManagedStringToStdString(name).c_str());
}

int Object_get_hideFlags(MonoObject* self)
{
    Object* o = Resolve(self);
    if (o == nullptr)
    {
        RaiseNullReferenceException();
        // Zero only completes the signature after the raise.
        return 0;
    }
    return o->GetHideFlags();
}

void Object_set_hideFlags(MonoObject* self, int flags)
{
    Object* o = Resolve(self);
    if (o == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    o->SetHideFlags(flags);
}

MonoString* Object_ToString(MonoObject* self)
{
    // Null is not an error here, unlike in get_name: ObjectToString receives it and supplies the
    // text.
    return NewManagedString(ObjectToString(Resolve(self)).c_str());
}

// ---- search by managed type ----

MonoArray* Object_FindObjectsOfType(MonoObject* type)
{
    return FindAllObjectsOfType(ManagedClassOfType(type), kFindSceneObjects);
}

// Differs from FindObjectsOfType only in the scope constant, which takes in assets as well as
// scene objects.
MonoArray* Object_FindObjectsOfTypeIncludingAssets(MonoObject* type)
{
    return FindAllObjectsOfType(ManagedClassOfType(type), kFindAssetsAndScene);
}

// The casts to const void* drop the parameter types, so the compiler cannot notice a function that
// disagrees with its script declaration; change both together. Two names may share one function,
// as FindObjectsOfType and FindSceneObjectsOfType do.
const InternalCallEntry kObjectBindings[] = {
    {"TalmarEngine.Object::Destroy", (const void*)&Object_Destroy},
    {"TalmarEngine.Object::DestroyObject", (const void*)&Object_Destroy},
    {"TalmarEngine.Object::DestroyImmediate", (const void*)&Object_DestroyImmediate},
    {"TalmarEngine.Object::DontDestroyOnLoad", (const void*)&Object_DontDestroyOnLoad},
    {"TalmarEngine.Object::Internal_CloneSingle", (const void*)&Object_Internal_CloneSingle},
    {"TalmarEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle", (const void*)&Object_Internal_InstantiateSingle},
    {"TalmarEngine.Object::get_name", (const void*)&Object_get_name},
    {"TalmarEngine.Object::set_name", (const void*)&Object_set_name},
    {"TalmarEngine.Object::get_hideFlags", (const void*)&Object_get_hideFlags},
    {"TalmarEngine.Object::set_hideFlags", (const void*)&Object_set_hideFlags},
    {"TalmarEngine.Object::ToString", (const void*)&Object_ToString},
    {"TalmarEngine.Object::FindObjectsOfType", (const void*)&Object_FindObjectsOfType},
    {"TalmarEngine.Object::FindSceneObjectsOfType", (const void*)&Object_FindObjectsOfType},
    {"TalmarEngine.Object::FindObjectsOfTypeIncludingAssets", (const void*)&Object_FindObjectsOfTypeIncludingAssets},
};
} // namespace

void RegisterTalmarEngineObjectInternalCalls()
{
    AddInternalCalls(kObjectBindings);
}
