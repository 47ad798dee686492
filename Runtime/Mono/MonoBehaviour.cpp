// MonoBehaviour: binding the script instance and calling the lifecycle messages in their order.
#include "Runtime/Mono/MonoBehaviour.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>
#include <mono/metadata/threads.h>

IMPLEMENT_CLASS_HAS_INIT(MonoBehaviour)
IMPLEMENT_OBJECT_SERIALIZE(MonoBehaviour)

namespace
{
// Delayed-call passes that run Awake and Start: start of frame, fixed steps and per frame.
const int kLifecycleCallMask = DelayedCallManager::kRunFixedFrameRate | DelayedCallManager::kRunDynamicFrameRate |
                               DelayedCallManager::kRunStartupFrame;

void WarnWhilePlaying(const std::string& message, const Object* behaviour)
{
    if (IsWorldPlaying())
        ReportLogEntryString(message, 0, __FILE__, __LINE__, kScriptingWarning, behaviour->GetInstanceID());
}

void HookSetScript(Talmar::Component& component, Object* script)
{
    if (MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(&component))
        behaviour->SetScript(PPtr<MonoScript>(dynamic_pptr_cast<MonoScript>(script)));
}

std::string HookScriptClassName(const Object& object)
{
    const MonoBehaviour* behaviour = dynamic_cast<const MonoBehaviour*>(&object);
    return behaviour ? behaviour->GetScriptClassName() : std::string();
}

bool HookCanAddScript(Object* script, std::string& error)
{
    MonoScript* s = dynamic_pptr_cast<MonoScript>(script);
    if (s == nullptr)
    {
        error = "The script is not a script asset";
        return false;
    }
    if (s->GetScriptType() != kScriptMonoBehaviour)
    {
        error = FormatString("The class %s is not derived from MonoBehaviour", s->GetScriptClassName().c_str());
        return false;
    }
    return true;
}
} // namespace

MonoObject* CreateManagedWrapper(MonoObject* managed, Object* native)
{
    LockObjectCreation();
    MonoObject* result = (MonoObject*)native->GetCachedScriptingObject();
    if (result == nullptr)
    {
        SetWrapperFields(managed, native->GetInstanceID(), native);
        native->SetCachedScriptingObject(managed);
        result = managed;
    }
    UnlockObjectCreation();
    return result;
}

void MonoBehaviour::InitializeClass()
{
    ScriptComponentHooks hooks;
    hooks.canAddScript = &HookCanAddScript;
    hooks.setScript = &HookSetScript;
    hooks.scriptClassName = &HookScriptClassName;
    SetScriptComponentHooks(hooks);
}

MonoBehaviour::MonoBehaviour(BaseAllocator* allocator, ObjectCreationMode mode)
    : Behaviour(allocator, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this)
{
}

MonoBehaviour::~MonoBehaviour()
{
    LockObjectCreation();
    ReleaseManagedInstance();
    UnlockObjectCreation();
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
}

template <class TransferFunction> void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    PPtr<MonoScript> script = m_Script;
    transfer.Transfer(script, "m_Script");
    transfer.Transfer(m_Name, "m_Name");
    transfer.Align();
    // A behaviour read from data binds its script instance at once (possibly on the loading thread).
    if (transfer.IsReading())
        SetScript(script);
    else if (transfer.IsRemapPPtrTransfer())
        m_Script = script;
}

const char* MonoBehaviour::GetName() const
{
    if (Talmar::GameObject* go = GetGameObjectPtr())
        return go->GetName();
    return m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    if (Talmar::GameObject* go = GetGameObjectPtr())
        go->SetName(name);
    else
        m_Name = name ? name : "";
}

std::string MonoBehaviour::GetScriptClassName() const
{
    MonoScript* script = dynamic_pptr_cast<MonoScript>(Object::IDToPointer(m_Script.GetInstanceID()));
    return script ? script->GetScriptClassName() : std::string();
}

std::string MonoBehaviour::GetScriptFullClassName() const
{
    MonoScript* script = dynamic_pptr_cast<MonoScript>(Object::IDToPointer(m_Script.GetInstanceID()));
    return script ? script->GetFullClassName() : std::string();
}

MonoMethod* MonoBehaviour::GetMethod(int index) const
{
    if (m_Methods == nullptr || index < 0 || (size_t)index >= m_Methods->size())
        return nullptr;
    return (*m_Methods)[(size_t)index];
}

bool MonoBehaviour::CanHandleMessage(int messageID) const
{
    return GetInstance() != nullptr && GetMethod(ScriptMessage::kCount + messageID) != nullptr;
}

int MonoBehaviour::GetSupportedMessages()
{
    if (GetInstance() == nullptr)
        return 0;
    MessageHandler& handler = GetMessageHandler();
    auto has = [this, &handler](const char* name) {
        int id = handler.MessageNameToIndex(name);
        return id >= 0 && GetMethod(ScriptMessage::kCount + id) != nullptr;
    };
    int mask = 0;
    if (has("OnCollisionEnter") || has("OnCollisionExit"))
        mask |= 2;
    if (has("OnCollisionStay"))
        mask |= 1;
    if (has("OnWillRenderObject"))
        mask |= 16;
    return mask;
}

void MonoBehaviour::SetScript(const PPtr<MonoScript>& script, MonoObject* instance)
{
    if (script == m_Script)
    {
        if (script.GetInstanceID() == 0)
            WarnWhilePlaying("The referenced script on this Behaviour is missing!", this);
        return;
    }
    m_Script = script;
    bool added = IsAddedToManager();
    if (added)
        DetachFromManager();
    RebuildInstance(instance);
    if (added)
        AttachToManager();
}

void MonoBehaviour::RebuildInstance(MonoObject* instance)
{
    ReleaseManagedInstance();
    // The loading thread may bind behaviours: it must be known to the runtime first.
    if (mono_get_root_domain() != nullptr)
        mono_thread_attach(mono_get_root_domain());
    MonoScript* script = dynamic_pptr_cast<MonoScript>(FindOrLoadObjectAnyThread(m_Script.GetInstanceID()));
    MonoScriptKind kind = kScriptNotLookedUp;
    // A script read but not yet awoken has not resolved its class: resolve it now rather than leave
    // the behaviour without instance.
    if (script != nullptr && script->GetScriptType() == kScriptNotLookedUp && GetMonoManagerPtr() != nullptr)
        script->Rebuild();
    if (script != nullptr)
    {
        m_Class = script->GetClass();
        kind = script->GetScriptType();
    }
    if (script == nullptr)
        WarnWhilePlaying("The referenced script on this Behaviour is missing!", this);
    else if (kind == kScriptClassNotFound)
        WarnWhilePlaying(FormatString("The class defined in script file named '%s' does not match the file name!", script->GetName()), this);
    else if (kind == kScriptNotDerived)
        WarnWhilePlaying("The class defined in the script is not derived from MonoBehaviour or ScriptableObject!", this);
    else if (kind == kScriptClassIsAbstract)
        WarnWhilePlaying(FormatString("The class in script file named '%s' is abstract. Change script to be not abstract!",
                                      script->GetScriptClassName().c_str()),
                         this);
    else if (kind == kScriptNotLookedUp)
        WarnWhilePlaying(FormatString("The class in script file named '%s' is not yet initialized!", script->GetScriptClassName().c_str()), this);

    m_ScriptKind = kind;
    if (kind != kScriptMonoBehaviour && kind != kScriptScriptableObject && kind != kScriptEditorScriptableObject)
    {
        m_Class = nullptr;
        return;
    }
    if (instance != nullptr)
        CreateManagedWrapper(instance, this);
    else
    {
        MonoObject* created = mono_object_new(mono_domain_get(), m_Class);
        CreateManagedWrapper(created, this);
        RunDefaultConstructor(created);
    }
    m_Methods = script->GetMethodCache();
    m_DirectEntries = script->GetDirectEntryCache();
    m_MethodMap = script->GetMethodMap();
}

void MonoBehaviour::ReleaseManagedInstance()
{
    if (MonoObject* instance = GetInstance())
    {
        SetWrapperFields(instance, 0, nullptr);
        SetCachedScriptingObject(nullptr);
    }
    m_Class = nullptr;
    m_Methods = nullptr;
    m_DirectEntries = nullptr;
    m_MethodMap = nullptr;
    m_ScriptKind = kScriptNotLookedUp;
}

void MonoBehaviour::CallMethod(MonoMethod* method)
{
    MonoObject* instance = GetInstance();
    if (method == nullptr || instance == nullptr)
        return;
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, instance, nullptr, &exception);
    if (exception != nullptr)
        LogManagedException(exception, GetInstanceID());
}

void MonoBehaviour::CallMethodIfActive(int index)
{
    MonoMethod* method = GetMethod(index);
    if (method == nullptr || !IsActive())
        return;
    MonoObject* exception = nullptr;
    DirectEntry entry = m_DirectEntries ? (*m_DirectEntries)[(size_t)index] : nullptr;
    InvokeWithDirectEntry(method, entry, GetInstance(), &exception);
    if (exception != nullptr)
        LogManagedException(exception, GetInstanceID());
}

bool MonoBehaviour::CallMethodByName(const char* name)
{
    MonoMethod* method = m_Class ? FindParameterlessMethod(m_Class, name) : nullptr;
    if (method == nullptr)
        return false;
    CallMethod(method);
    return true;
}

void MonoBehaviour::CallAwake()
{
    if (m_DidAwake || GetInstance() == nullptr || !IsActive())
        return;
    m_DidAwake = true;
    CallMethodIfActive(ScriptMessage::kAwake);
}

void MonoBehaviour::DelayedAwakeCall(Object* object, void*)
{
    if (MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(object))
        behaviour->CallAwake();
}

void MonoBehaviour::DelayedStartCall(Object* object, void*)
{
    if (MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(object))
        behaviour->CallStart();
}

void MonoBehaviour::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (Talmar::GameObject* go = GetGameObjectPtr())
        go->RefreshSupportedMessages();
    Super::AwakeAfterLoad(mode);

    MonoObject* instance = GetInstance();
    Talmar::GameObject* go = GetGameObjectPtr();
    if (IsScriptInstanceAlive(instance) && !m_DidAwake && go != nullptr && go->IsActive())
    {
        if ((mode & (kInstantiateOrCreateFromCodeAwakeFromLoad | kActivateAwakeFromLoad)) != 0)
            CallAwake();
        else if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
            calls->CallDelayed(&DelayedAwakeCall, GetInstanceID(), -1000.0F, nullptr, 0.0F, nullptr, kLifecycleCallMask);
        else
            CallAwake();
    }
    else if (!m_DidAwake && IsScriptInstanceAlive(instance) &&
             (m_ScriptKind == kScriptScriptableObject || m_ScriptKind == kScriptEditorScriptableObject))
    {
        m_DidAwake = true;
        CallMethod(GetMethod(ScriptMessage::kOnEnable));
        if (IsScriptInstanceAlive(GetInstance()))
            CallMethod(GetMethod(ScriptMessage::kAwake));
    }

    if ((mode & kDidLoadFromDisk) == 0 && IsScriptInstanceAlive(GetInstance()) && GetMethod(ScriptMessage::kValidateProperties) &&
        !(m_ScriptKind == kScriptMonoBehaviour && GetGameObjectPtr() == nullptr))
        CallMethod(GetMethod(ScriptMessage::kValidateProperties));
}

void MonoBehaviour::AttachToManager()
{
    if (GetInstance() == nullptr)
        return;
    MonoScript* script = dynamic_pptr_cast<MonoScript>(Object::IDToPointer(m_Script.GetInstanceID()));
    int order = script ? script->GetExecutionOrder() : 0;
    if (GetMethod(ScriptMessage::kCoroutineStart) || GetMethod(ScriptMessage::kCoroutineMain))
        if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
            calls->CallDelayed(&DelayedStartCall, GetInstanceID(), -10.0F, nullptr, 0.0F, nullptr, kLifecycleCallMask);
    if (!IsScriptInstanceAlive(GetInstance()))
        return;
    if (GetMethod(ScriptMessage::kUpdate))
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (GetMethod(ScriptMessage::kFixedUpdate))
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (GetMethod(ScriptMessage::kLateUpdate))
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    if (GetMethod(ScriptMessage::kOnEnable))
    {
        CallAwake();
        if (IsScriptInstanceAlive(GetInstance()) && m_Enabled)
            CallMethodIfActive(ScriptMessage::kOnEnable);
    }
}

void MonoBehaviour::DetachFromManager()
{
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    if (GetInstance() == nullptr)
        return;
    if (IsScriptInstanceAlive(GetInstance()) && m_DidAwake)
    {
        CallMethod(GetMethod(ScriptMessage::kOnDisable));
        if (IsScriptInstanceAlive(GetInstance()))
            CallMethod(GetMethod(ScriptMessage::kOnDisableINTERNAL));
    }
    if (IsScriptInstanceAlive(GetInstance()) && (GetMethod(ScriptMessage::kCoroutineStart) || GetMethod(ScriptMessage::kCoroutineMain)))
        if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
            calls->CancelCallDelayed(GetInstanceID(), &DelayedStartCall, nullptr, nullptr);
}

void MonoBehaviour::CallStart()
{
    if (m_DidStart)
        return;
    m_DidStart = true;
    // Main, then Start. Coroutine forms are started by the coroutine support once it exists; until
    // then the methods are called and their enumerators dropped.
    if (MonoMethod* main = GetMethod(ScriptMessage::kCoroutineMain))
        if (IsScriptInstanceAlive(GetInstance()))
            CallMethod(main);
    if (MonoMethod* start = GetMethod(ScriptMessage::kCoroutineStart))
        if (IsScriptInstanceAlive(GetInstance()))
            CallMethod(start);
}

void MonoBehaviour::CallUpdateMethod(int index)
{
    if (GetInstance() == nullptr)
        return;
    CallStart();
    if (IsScriptInstanceAlive(GetInstance()))
        CallMethodIfActive(index);
}

void MonoBehaviour::WillDestroyComponent()
{
    if (m_IsDestroying)
    {
        ErrorString("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour");
        return;
    }
    m_IsDestroying = true;
    if (GetInstance() != nullptr && m_DidAwake)
    {
        if (m_ScriptKind == kScriptScriptableObject || m_ScriptKind == kScriptEditorScriptableObject)
        {
            CallMethod(GetMethod(ScriptMessage::kOnDisable));
            if (IsScriptInstanceAlive(GetInstance()))
                CallMethod(GetMethod(ScriptMessage::kOnDisableINTERNAL));
        }
        if (IsScriptInstanceAlive(GetInstance()))
            CallMethod(GetMethod(ScriptMessage::kOnDestroy));
    }
}

void MonoBehaviour::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
}

void MonoBehaviour::ResetFromContext()
{
    if (GetInstance() != nullptr && !IsWorldPlaying())
        CallMethodByName("Reset");
}
