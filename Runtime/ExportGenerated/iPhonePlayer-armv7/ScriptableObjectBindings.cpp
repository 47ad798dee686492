// Internal calls of TalmarEngine.ScriptableObject: creation by script name or type, and SetDirty. (The
// constructor's check is the scripting host's own call, registered with the runtime.)
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ScriptableObjectBindings.h"

#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptableObjectCreation.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
MonoObject* ScriptableObject_CreateInstance(MonoString* className)
{
    return CreateScriptableObjectByName(ManagedStringToStdString(className));
}

MonoObject* ScriptableObject_CreateInstanceFromType(MonoObject* type)
{
    return CreateScriptableObjectFromClass(ManagedClassOfType(type));
}

// Nothing is saved at run time: the call only insists that the object exists.
void ScriptableObject_INTERNAL_CALL_SetDirty(MonoObject* self)
{
    if (ManagedObjectToNative<MonoBehaviour>(self) == nullptr)
        RaiseNullReferenceException();
}

const InternalCallEntry kScriptableObjectBindings[] = {
    {"TalmarEngine.ScriptableObject::CreateInstance", (const void*)&ScriptableObject_CreateInstance},
    {"TalmarEngine.ScriptableObject::CreateInstanceFromType", (const void*)&ScriptableObject_CreateInstanceFromType},
    {"TalmarEngine.ScriptableObject::INTERNAL_CALL_SetDirty", (const void*)&ScriptableObject_INTERNAL_CALL_SetDirty},
};
} // namespace

void RegisterScriptableObjectInternalCalls()
{
    AddInternalCalls(kScriptableObjectBindings);
}
