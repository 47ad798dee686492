// Internal calls of TalmarEngine.AssetBundle and of its requests: the main asset, lookups by name
// and type (each after the asset's preload range is loaded), background loads, unloading, and
// bundles made from bytes in memory.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/AssetBundleBindings.h"

#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ResourcesBindings.h"

#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Serves scripts' AssetBundle calls by finding the native bundle behind the managed object,
// running the lookup or load on it and wrapping the result. Bad objects or types raise a managed
// null reference exception. Background work returns a request object whose first field points to
// the native operation, which is how the finished bundle is found again later. The table at the
// end ties the script names to these functions.
typedef unsigned char ScriptBool; // the runtime's one-byte boolean

// Raises the managed exception when no native bundle stands behind the object. Callers still test
// the result, so should the raise return, they give a default answer instead of using null.
AssetBundle* Self(MonoObject* self)
{
    AssetBundle* bundle = ManagedObjectToNative<AssetBundle>(self);
    if (bundle == nullptr)
        RaiseNullReferenceException();
    return bundle;
}

MonoObject* AssetBundle_get_mainAsset(MonoObject* self)
{
    AssetBundle* bundle = Self(self);
    return bundle != nullptr ? ManagedObjectOf(bundle->GetMainAsset()) : nullptr;
}

ScriptBool AssetBundle_Contains(MonoObject* self, MonoString* name)
{
    AssetBundle* bundle = Self(self);
    // The && binds tighter than the ?:, so a null bundle gives 0 and the name is not converted at
    // all.
    return bundle != nullptr && bundle->Contains(ManagedStringToStdString(name)) ? 1 : 0;
}

// A null type is refused before the bundle is even looked at.
MonoObject* AssetBundle_Load(MonoObject* self, MonoString* name, MonoObject* type)
{
    MonoClass* klass = ManagedClassOfType(type);
    if (klass == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    AssetBundle* bundle = Self(self);
    if (bundle == nullptr)
        return nullptr;
    // The managed class is turned into a matcher first, so the bundle's lookup filters by type as
    // well as by name.
    Object* found = bundle->LoadByNameAndType(ManagedStringToStdString(name), MatcherForManagedClass(klass));
    return ManagedObjectOf(found);
}

MonoArray* AssetBundle_LoadAll(MonoObject* self, MonoObject* type)
{
    MonoClass* klass = ManagedClassOfType(type);
    if (klass == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    AssetBundle* bundle = Self(self);
    if (bundle == nullptr)
        return nullptr;
    std::vector<Object*> found;
    bundle->LoadAllOfType(MatcherForManagedClass(klass), &found);
    // The array's element class is the common engine object class, not the requested type; the
    // matcher alone narrows what is in it.
    return ObjectVectorToManagedArray(found, GetMonoCommonClasses().engineObject);
}

// Sets a reference field by passing the object pointer itself, as Mono expects; a value-type field
// would need the address of the value. A field that is not found is skipped without an error.
void SetObjectField(MonoObject* object, const char* fieldName, void* value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), fieldName))
        mono_field_set_value(object, field, value);
}

// The request keeps the bundle, the name and the type, so its asset is looked up again by them.
MonoObject* AssetBundle_LoadAsync(MonoObject* self, MonoString* name, MonoObject* type)
{
    AssetBundle* bundle = Self(self);
    if (bundle == nullptr)
        return nullptr;
    // The background load is given only the name. The type plays no part here and is just stored
    // on the request below.
    AssetBundleLoadAssetOperation* operation = LoadAssetBundleAssetAsync(*bundle, ManagedStringToStdString(name));
    MonoObject* request = WrapOperationInManagedClass(operation, GetMonoCommonClasses().assetBundleRequest);
    if (request == nullptr)
        return nullptr;
    // These fields are found by their text names, so renaming one in the managed class would leave
    // it unset without a build error.
    SetObjectField(request, "m_AssetBundle", self);
    SetObjectField(request, "m_Path", name);
    SetObjectField(request, "m_Type", type);
    return request;
}

void AssetBundle_Unload(MonoObject* self, ScriptBool unloadAllLoadedObjects)
{
    if (AssetBundle* bundle = Self(self))
        UnloadAssetBundle(bundle, unloadAllLoadedObjects != 0);
}

MonoObject* AssetBundle_CreateFromMemory(MonoArray* data)
{
    // A null array gives a null request and raises nothing, unlike a null bundle object elsewhere
    // in this group.
    if (data == nullptr)
        return nullptr;
    // Element size 1 and index 0 give the address of the array's first byte.
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(mono_array_addr_with_size(data, 1, 0));
    AssetBundleCreateRequest* request = AssetBundleCreateRequest::Create(bytes, (int)mono_array_length(data));
    return WrapOperationInManagedClass(request, GetMonoCommonClasses().assetBundleCreateRequest);
}

MonoObject* AssetBundleCreateRequest_get_assetBundle(MonoObject* self)
{
    if (self == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    // The handle's first field is the operation it was made with (a bundle creation).
    AsyncOperation* operation = *reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(self) + sizeof(MonoObject));
    // The cast gives null both for an empty pointer field and for an operation of another kind, so
    // either case returns null to the script instead of misreading the object.
    AssetBundleCreateRequest* request = dynamic_cast<AssetBundleCreateRequest*>(operation);
    if (request == nullptr)
        return nullptr;
    return ManagedObjectOf(request->GetAssetBundle());
}

// The names must match the managed declarations, and so must the signatures, which the casts keep
// the compiler from checking. The last entry belongs to the request class, not to AssetBundle.
const InternalCallEntry kAssetBundleBindings[] = {
    {"TalmarEngine.AssetBundle::get_mainAsset", (const void*)&AssetBundle_get_mainAsset},
    {"TalmarEngine.AssetBundle::Contains", (const void*)&AssetBundle_Contains},
    {"TalmarEngine.AssetBundle::Load", (const void*)&AssetBundle_Load},
    {"TalmarEngine.AssetBundle::LoadAll", (const void*)&AssetBundle_LoadAll},
    {"TalmarEngine.AssetBundle::LoadAsync", (const void*)&AssetBundle_LoadAsync},
    {"TalmarEngine.AssetBundle::Unload", (const void*)&AssetBundle_Unload},
    {"TalmarEngine.AssetBundle::CreateFromMemory", (const void*)&AssetBundle_CreateFromMemory},
    {"TalmarEngine.AssetBundleCreateRequest::get_assetBundle", (const void*)&AssetBundleCreateRequest_get_assetBundle},
};
} // namespace

void RegisterAssetBundleInternalCalls()
{
    AddInternalCalls(kAssetBundleBindings);
}
