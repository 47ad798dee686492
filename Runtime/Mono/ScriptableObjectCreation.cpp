// Scriptable objects made from script code.
#include "Runtime/Mono/ScriptableObjectCreation.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptLookup.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
const char* const kExportUtilityFile = "Runtime/Mono/MonoExportUtility";

void ReportCreationError(const char* format, const std::string& className, long line)
{
    ReportLogEntryString(FormatString(format, className.c_str()), 0, kExportUtilityFile, line, kError);
}

// A new behaviour without game object running the script: bound to the given instance, or to a new
// one when there is none; then awoken (OnEnable and Awake of a scriptable object).
MonoBehaviour* CreateBehaviourForScript(MonoScript& script, MonoObject* instance)
{
    MonoBehaviour* behaviour = NewObject<MonoBehaviour>();
    if (behaviour == nullptr)
        return nullptr;
    behaviour->Reset();
    behaviour->SetScript(PPtr<MonoScript>(&script), instance);
    behaviour->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return behaviour;
}

MonoObject* CreateFromScript(MonoScript* script, const std::string& className)
{
    if (script == nullptr)
    {
        ReportCreationError("Instance of %s couldn't be created because there is no script with that name.", className,
                            507);
        return nullptr;
    }
    // A script read but not yet awoken has not looked its class up.
    if (script->GetScriptType() == kScriptNotLookedUp)
        script->Rebuild();
    // A script whose class was not found has no class (and a kind other than ScriptableObject's):
    // it is told to compile, not to derive.
    if (script->GetClass() == nullptr)
    {
        ReportCreationError("Instance of %s couldn't be created. All script needs to successfully compile first!",
                            className, 517);
        return nullptr;
    }
    if (script->GetScriptType() != kScriptScriptableObject)
    {
        ReportCreationError("Instance of %s couldn't be created. The the script class needs to derive from "
                            "ScriptableObject.",
                            className, 512);
        return nullptr;
    }
    MonoBehaviour* behaviour = CreateBehaviourForScript(*script, nullptr);
    return behaviour != nullptr ? behaviour->GetInstance() : nullptr;
}
} // namespace

MonoObject* CreateScriptableObjectByName(const std::string& className)
{
    return CreateFromScript(ScriptClassRegistry::FindByClassName(className), className);
}

MonoScript* FindScriptForScriptableObject(MonoClass* klass)
{
    if (klass == nullptr)
    {
        ReportLogEntry("Instance couldn't be created because type was null.", 0, kExportUtilityFile, 497, kError);
        return nullptr;
    }
    const std::string className = mono_class_get_name(klass);
    MonoScript* script = ScriptClassRegistry::FindByClass(klass);
    // The engine's own scriptable classes (a GUI skin made at run time, say) need no script asset
    // loaded first: their class is always there.
    if (script == nullptr && GetMonoManagerPtr() != nullptr && mono_class_get_image(klass) == GetMonoManagerPtr()->GetEngineImage())
        script = ScriptClassRegistry::FindOrCreateForClass(klass);
    if (script == nullptr)
    {
        ReportCreationError("Instance of %s couldn't be created because there is no script with that name.", className,
                            502);
        return nullptr;
    }
    const MonoScriptKind kind = script->GetScriptType();
    if (kind != kScriptScriptableObject && kind != kScriptEditorScriptableObject)
    {
        ReportCreationError("Instance of %s couldn't be created. The the script class needs to derive from "
                            "ScriptableObject.",
                            className, 512);
        return nullptr;
    }
    return script;
}

MonoObject* CreateScriptableObjectFromClass(MonoClass* klass)
{
    MonoScript* script = FindScriptForScriptableObject(klass);
    if (script == nullptr)
        return nullptr;
    MonoBehaviour* behaviour = CreateBehaviourForScript(*script, nullptr);
    return behaviour != nullptr ? behaviour->GetInstance() : nullptr;
}

void ScriptableObjectConstructorCheck(MonoObject* instance)
{
    if (instance == nullptr || GetWrapperInstanceID(instance) != 0)
        return;
    MonoClass* klass = mono_object_get_class(instance);
    const std::string nameSpace = mono_class_get_namespace(klass);
    const std::string name = mono_class_get_name(klass);
    ReportLogEntryString(FormatString("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method "
                                      "instead of new %s.",
                                      nameSpace.c_str(), nameSpace.empty() ? "" : ".", name.c_str(), name.c_str()),
                         0, kExportUtilityFile, 589, kScriptingWarning);
    // No loaded script may name the class: it gets a run-time one, as adding a component by type does.
    if (MonoScript* script = ScriptClassRegistry::FindOrCreateForClass(klass))
        CreateBehaviourForScript(*script, instance);
}
