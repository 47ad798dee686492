// MonoBehaviour: binding the script instance and calling the lifecycle messages in their order.
#include "Runtime/Mono/MonoBehaviour.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Mono/ManagedBehaviourPass.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Serialize/PerObjectLayout.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/MonoBehaviourSerialization.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/ScriptGUIDispatch.h"
#include "Runtime/Mono/ScriptLookup.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/object.h>
#include <mono/metadata/threads.h>

#include <cstdlib>
#include <cstring>

// Binds a native component to the managed object of its script class and runs that object's
// methods as engine events arrive. SetScript leads to RebuildInstance, which takes the class and
// its method tables from the MonoScript and makes the instance; the methods then look up entries
// in those tables by index. Joining the managers brings Awake, OnEnable and the per-frame calls,
// with Start run once before the first of them, while messages, named calls, coroutines, invokes
// and OnGUI enter by their own methods. Script code may destroy the behaviour during a call, so
// the instance ID is taken beforehand and IsStillThere is asked before members are used again.
IMPLEMENT_CLASS_HAS_INIT(MonoBehaviour)
IMPLEMENT_OBJECT_SERIALIZE(MonoBehaviour)

namespace
{
// Delayed-call passes that run Awake and Start: start of frame, fixed steps and per frame.
const int kLifecycleCallMask = DelayedCallManager::kRunFixedFrameRate | DelayedCallManager::kRunDynamicFrameRate |
                               DelayedCallManager::kRunStartupFrame;

// Outside play mode the message is dropped, so binding a behaviour with a missing or broken script
// stays quiet there. The behaviour's instance ID goes with the entry.
void WarnWhilePlaying(const std::string& message, const Object* behaviour)
{
    if (IsWorldPlaying())
        ReportLogEntryString(message, 0, __FILE__, __LINE__, kScriptingWarning, behaviour->GetInstanceID());
}

void HookSetScript(Talmar::Component& component, Object* script)
{
    // A component of another class is ignored. A script object that is not a MonoScript becomes a
    // null reference, which SetScript treats as a missing script.
    if (MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(&component))
        behaviour->SetScript(PPtr<MonoScript>(dynamic_pptr_cast<MonoScript>(script)));
}

// The script of a class name for AddComponent(string): a registered script, else the class of
// that name (global namespace) in the script assemblies, loaded in order from index 2 on.
Object* HookFindScriptByClassName(const std::string& className)
{
    if (MonoScript* script = ScriptClassRegistry::FindByClassName(className))
        return script;
    const std::vector<std::string>& names = GetMonoManager().GetAssemblyNames();
    // The first assembly that has the class wins. With four names only indices 2 and 3 are
    // searched, and an index whose image is not loaded is passed over.
    for (size_t i = 2; i < names.size(); ++i)
        if (MonoImage* image = GetMonoManager().GetAssemblyImage(static_cast<int>(i)))
            if (MonoClass* klass = mono_class_from_name(image, "", className.c_str()))
                return ScriptClassRegistry::FindOrCreateForClass(klass);
    return nullptr;
}

// An empty string answers both for a component that is no MonoBehaviour and for one whose script
// object cannot be found.
std::string HookScriptClassName(const Object& object)
{
    const MonoBehaviour* behaviour = dynamic_cast<const MonoBehaviour*>(&object);
    return behaviour ? behaviour->GetScriptClassName() : std::string();
}

// The error text is written only on refusal; on success the caller's string is left as it was.
bool HookCanAddScript(Object* script, std::string& error)
{
    MonoScript* s = dynamic_pptr_cast<MonoScript>(script);
    if (s == nullptr)
    {
        error = "The script is not a script asset";
        return false;
    }
    // This also refuses scripts whose class is missing, abstract or a ScriptableObject, since each
    // of those has a kind of its own. The message is the same for all of them.
    if (s->GetScriptType() != kScriptMonoBehaviour)
    {
        error = FormatString("The class %s is not derived from MonoBehaviour", s->GetScriptClassName().c_str());
        return false;
    }
    return true;
}

// A behaviour's stored fields are its script's: files keep one layout per script class.
std::string ScriptLayoutIdentity(Object& object)
{
    MonoBehaviour* behaviour = dynamic_cast<MonoBehaviour*>(&object);
    // Without a bound class and instance there are no script fields to lay out, so the object gets
    // the empty identity.
    if (behaviour == nullptr || behaviour->GetClass() == nullptr || behaviour->GetInstance() == nullptr)
        return std::string();
    // The script may have been unloaded since the behaviour bound it: it is read again, so that the
    // script fields are never filed under the layout of behaviours without script.
    MonoScript* script = dynamic_pptr_cast<MonoScript>(FindOrLoadObjectAnyThread(behaviour->GetScript().GetInstanceID()));
    if (script == nullptr)
        return std::string();
    // The assembly is part of the identity, so classes with the same full name in two assemblies
    // keep separate layouts. A class Game.Door in an assembly named Main gives "Game.Door, Main".
    return script->GetFullClassName() + ", " + script->GetAssemblyName();
}

// The receiver arrives untyped and is cast without a check. This holds because InitializeClass
// registers the hook for CLASS_MonoBehaviour alone.
bool HookCanHandleMessage(void* receiver, int messageID)
{
    return static_cast<MonoBehaviour*>(receiver)->CanHandleMessage(messageID);
}

// The first behaviour of the game object, in component order, whose script instance is of the
// script's class or of a class derived from it (interfaces count); none without a script or when
// the script's class did not load.
Talmar::Component* HookFindScriptComponent(const Talmar::GameObject& gameObject, Object* script)
{
    MonoScript* monoScript = dynamic_pptr_cast<MonoScript>(script);
    MonoClass* scriptClass = monoScript != nullptr ? monoScript->GetClass() : nullptr;
    if (scriptClass == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        // The class ID is tested before the component pointer is fetched, which is what makes the
        // static cast below valid.
        if (!Object::IsClassIDDerivedFrom(gameObject.GetComponentClassIDAtIndex(i), CLASS_MonoBehaviour))
            continue;
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentPtrAtIndex(i));
        MonoObject* instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
        // The test uses the class of the live instance, not the script reference. A search for a
        // base class therefore finds a derived behaviour, and a behaviour whose instance was never
        // made is passed over.
        if (instance != nullptr && mono_class_is_assignable_from(scriptClass, mono_object_get_class(instance)))
            return behaviour;
    }
    return nullptr;
}
// These pointers let other engine parts supply the render lists. While one is null,
// AttachToManager or DetachFromManager skips that list.
RenderObjectListFunction gEnterRenderObjectList = nullptr;
ImageFilterListFunction gAddImageFilter = nullptr;
ImageFilterListFunction gRemoveImageFilter = nullptr;

// Together with ImageFilterOrderOf this identifies the filter: the same pair of functions is
// passed when adding and when removing, so both calls must go on naming the same two.
void RenderImageFilterOf(Object* behaviour, Object* source, Object* destination)
{
    static_cast<MonoBehaviour*>(behaviour)->RenderImageFilter(source, destination);
}

// A filter's order is its component's position on the game object, read when asked, so it follows
// later changes to the component list.
int ImageFilterOrderOf(Object* behaviour) { return static_cast<MonoBehaviour*>(behaviour)->GetComponentIndex(); }
} // namespace

// Behaviours attached before this is set are not entered afterwards; AttachToManager looks at the
// pointer only at the moment of attaching.
void SetRenderObjectListFunction(RenderObjectListFunction enter) { gEnterRenderObjectList = enter; }

void SetImageFilterListFunctions(ImageFilterListFunction add, ImageFilterListFunction remove)
{
    gAddImageFilter = add;
    gRemoveImageFilter = remove;
}

// The caller must pass a MonoBehaviour, because the cast is unchecked. A behaviour without a live
// instance is skipped.
void InvokeRenderObjectScript(Behaviour& behaviour)
{
    MonoBehaviour& script = static_cast<MonoBehaviour&>(behaviour);
    if (IsScriptInstanceAlive(script.GetInstance()))
        script.CallMethod(script.GetMethod(ScriptMessage::kRenderObject));
}

// Connects the generic component, message and serialization code to scripts through function
// pointers, so those parts can ask about scripts through hooks alone. It must run before script
// components are added by name or messages are sent to them.
void MonoBehaviour::InitializeClass()
{
    ScriptComponentHooks hooks;
    hooks.canAddScript = &HookCanAddScript;
    hooks.setScript = &HookSetScript;
    hooks.scriptClassName = &HookScriptClassName;
    hooks.findScriptByClassName = &HookFindScriptByClassName;
    SetScriptComponentHooks(hooks);
    SetFindScriptComponentHook(&HookFindScriptComponent);
    RegisterClassMessageCallbacks(CLASS_MonoBehaviour, &MonoBehaviour::CheckMessageParameter, &HookCanHandleMessage);
    RegisterPerObjectLayoutClass(CLASS_MonoBehaviour, &ScriptLayoutIdentity);
}

// Each update node is given this behaviour as its data. No list is joined and no script is bound
// yet; that waits for SetScript and AttachToManager.
MonoBehaviour::MonoBehaviour(BaseAllocator* allocator, ObjectCreationMode mode)
    : Behaviour(allocator, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this)
{
}

MonoBehaviour::~MonoBehaviour()
{
    LockObjectCreation();
    // This comes before the GUI state is freed: it unbinds the managed ID list from the native
    // one. In the reverse order script code could still hold a list that reaches freed memory.
    ReleaseManagedInstance();
    StopAllCoroutines();
    // The native list is freed through the function stored beside it, since this class does not
    // know the list's type. Without that function nothing is called.
    if (m_GUIState && m_GUIState->deleteNativeList != nullptr)
        m_GUIState->deleteNativeList(m_GUIState->nativeList);
    m_GUIState.reset();
    UnlockObjectCreation();
    // The nodes are members of this object, so a node still linked after destruction would leave a
    // manager's list pointing into freed memory.
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
}

template <class TransferFunction> void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The reference is read into a copy because SetScript compares it with m_Script. Reading
    // straight into the member would make the two equal, and SetScript would return without
    // building an instance.
    PPtr<MonoScript> script = m_Script;
    transfer.Transfer(script, "m_Script", (TransferMetaFlags)0x22);
    transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
    transfer.Align();
    // A behaviour read from data binds its script instance at once (possibly on the loading thread);
    // a remap rebinds only when it writes references back.
    if (transfer.IsReading() || (transfer.IsRemapPPtrTransfer() && transfer.IsReadingPPtr()))
        SetScript(script);
    // Then the script instance's fields, laid out by its class. Read from a file, they are read only
    // when the file stored them for the script's current fields (and a behaviour whose script is
    // gone skips what was stored for it); otherwise they keep their defaults.
    if (!MatchesStoredLayout(*this, transfer))
        return;
    // This runs after SetScript, so when reading, the fields land in the instance just created and
    // overwrite the values its constructor gave them.
    if (m_Class != nullptr && GetInstance() != nullptr)
    {
        // The loading thread may read behaviours: it must be known to the runtime.
        if (mono_get_root_domain() != nullptr)
            mono_thread_attach(mono_get_root_domain());
        ScriptFieldTransferContext context;
        context.instance = GetInstance();
        context.klass = m_Class;
        context.serializePrivate = ScriptFieldSerialization::HasSerializePrivateVariables(m_Class);
        // The context carries the instance, its class and whether private fields take part; the
        // same call serves reading, writing and remapping, according to the transfer.
        ScriptFieldSerialization::TransferScriptFields(context, transfer);
    }
}

const char* MonoBehaviour::GetName() const
{
    // On a game object the name is the object's own, shared by its components. m_Name counts only
    // for instances without one, such as scriptable objects, and SetName follows the same split.
    if (Talmar::GameObject* go = GetGameObjectPtr())
        return go->GetName();
    return m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    // A null name is stored as an empty string only in the branch without a game object; otherwise
    // it is passed on as it is.
    if (Talmar::GameObject* go = GetGameObjectPtr())
        go->SetName(name);
    else
        m_Name = name ? name : "";
}

std::string MonoBehaviour::GetScriptClassName() const
{
    // The script is looked up by ID at each call and no pointer to it is kept, so a script that
    // has gone gives an empty name instead of a stale pointer.
    MonoScript* script = dynamic_pptr_cast<MonoScript>(Object::IDToPointer(m_Script.GetInstanceID()));
    return script ? script->GetScriptClassName() : std::string();
}

std::string MonoBehaviour::GetScriptFullClassName() const
{
    MonoScript* script = dynamic_pptr_cast<MonoScript>(Object::IDToPointer(m_Script.GetInstanceID()));
    return script ? script->GetFullClassName() : std::string();
}

bool MonoBehaviour::CanHandleMessage(int messageID) const
{
    // Engine messages share the method table with the lifecycle methods and follow them: message 3
    // is found at index kCount + 3.
    return GetInstance() != nullptr && GetMethod(ScriptMessage::kCount + messageID) != nullptr;
}

int MonoBehaviour::GetSupportedMessages()
{
    // Without an instance there are no methods to call, so the behaviour asks for no messages.
    if (GetInstance() == nullptr)
        return 0;
    MessageHandler& handler = GetMessageHandler();
    // Goes from name to message ID to method. A name the handler does not know gives a negative ID
    // and counts as not supported, instead of indexing the lifecycle part of the table.
    auto has = [this, &handler](const char* name) {
        int id = handler.MessageNameToIndex(name);
        return id >= 0 && GetMethod(ScriptMessage::kCount + id) != nullptr;
    };
    // Enter and exit share one bit. A script with OnCollisionEnter, OnCollisionExit and
    // OnWillRenderObject gives 2 | 16 = 18, and one with only OnCollisionStay gives 1.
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
    // Setting the same script again keeps the instance and its field values, and an instance
    // passed in is then not used. A null script set on a behaviour that has none ends here too,
    // with the warning.
    if (script == m_Script)
    {
        if (script.GetInstanceID() == 0)
            WarnWhilePlaying("The referenced script on this Behaviour is missing!", this);
        return;
    }
    m_Script = script;
    // Taken now because DetachFromManager runs OnDisable, after which the members may no longer be
    // readable.
    const int selfID = GetInstanceID();
    bool added = IsAddedToManager();
    if (added)
        DetachFromManager();
    // OnDisable may have destroyed the behaviour; the old instance is dropped either way.
    if (Object::IDToPointer(selfID) == nullptr)
        return;
    // The old instance has left the managers by now, so its OnDisable ran while its class and
    // tables were still in place. The new one joins below only if the behaviour was in the
    // managers before.
    RebuildInstance(instance);
    // The constructor run by RebuildInstance is script code and may have destroyed the behaviour,
    // and a script that gave no instance has nothing to attach.
    if (added && IsStillThere(selfID))
        AttachToManager();
}

// Drops the old binding, resolves the script to a usable class and then makes or adopts an
// instance. On failure the behaviour stays alive with no instance and no tables, and the other
// methods treat that as nothing to call. An instance passed in is only wrapped; its constructor is
// not run here.
void MonoBehaviour::RebuildInstance(MonoObject* instance)
{
    ReleaseManagedInstance();
    // The loading thread may bind behaviours: it must be known to the runtime first.
    if (mono_get_root_domain() != nullptr)
        mono_thread_attach(mono_get_root_domain());
    // The script is loaded if need be, since a behaviour may be read from a file before the script
    // it refers to.
    MonoScript* script = dynamic_pptr_cast<MonoScript>(FindOrLoadObjectAnyThread(m_Script.GetInstanceID()));
    // This value stays when the script is null, so the kind test below returns before the script
    // pointer is used.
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
    // Three kinds can be instantiated. For any other the class may still have been set above, so
    // it is cleared to keep class and instance both absent.
    if (kind != kScriptMonoBehaviour && kind != kScriptScriptableObject && kind != kScriptEditorScriptableObject)
    {
        m_Class = nullptr;
        return;
    }
    // The tables first: the constructor is script code, after which nothing here is touched.
    m_Methods = script->GetMethodCache();
    m_DirectEntries = script->GetDirectEntryCache();
    m_MessageCalls = script->GetMessageCallCache();
    m_MethodMap = script->GetMethodMap();
    // What the object's components take was worked out with the methods this behaviour had.
    if (Talmar::GameObject* go = GetGameObjectPtr())
        go->SetSupportedMessagesDirty();
    if (instance != nullptr)
        CreateManagedWrapper(instance, this);
    else
    {
        MonoObject* created = mono_object_new(mono_domain_get(), m_Class);
        // The wrapper is linked before the constructor runs, so script code in the constructor or
        // in field initializers already finds the native object behind its instance.
        CreateManagedWrapper(created, this);
        RunDefaultConstructor(created);
    }
}

// Undoes what RebuildInstance and the later calls set up, and can be repeated: handles are zeroed
// and pointers nulled as they are released. Both RebuildInstance and the destructor rely on that
// when nothing was bound.
void MonoBehaviour::ReleaseManagedInstance()
{
    // The managed pass loop must not call the old instance: the engine calls the members again.
    m_UpdateNode.ForgetMirroredCall();
    m_FixedUpdateNode.ForgetMirroredCall();
    m_LateUpdateNode.ForgetMirroredCall();
    for (uint32_t& handle : m_MirroredCalls)
    {
        // A handle is freed only while the runtime is up. After shutdown it is merely forgotten,
        // because the runtime that owned it is gone.
        if (handle != 0 && IsMonoRuntimeInitialized())
            mono_gchandle_free(handle);
        handle = 0;
    }
    // A refusal belonged to the old class's method, so the next instance may try again for all
    // three passes.
    m_MirroredCallRefused = 0;
    // The managed ID list may outlive the behaviour in script code: it stops reaching the native list.
    if (m_GUIState && m_GUIState->idListHandle != 0)
    {
        if (IsMonoRuntimeInitialized())
        {
            MonoObject* idList = mono_gchandle_get_target(m_GUIState->idListHandle);
            // Unbinding needs the handle's target and must come before the handle is freed, since
            // the handle is how the list is found.
            if (idList != nullptr && GetScriptGUIDispatch() != nullptr)
                GetScriptGUIDispatch()->UnbindIDList(idList);
            mono_gchandle_free(m_GUIState->idListHandle);
        }
        m_GUIState->idListHandle = 0;
    }
    if (MonoObject* instance = GetInstance())
    {
        // Script code may still hold the managed object. With its native fields cleared it no
        // longer leads to this behaviour.
        SetWrapperFields(instance, 0, nullptr);
        SetCachedScriptingObject(nullptr);
    }
    m_Class = nullptr;
    m_Methods = nullptr;
    m_DirectEntries = nullptr;
    m_MessageCalls = nullptr;
    m_MethodMap = nullptr;
    m_ScriptKind = kScriptNotLookedUp;
}

// Starts from the ID, not from a pointer, so it can be asked after the behaviour was deleted. It
// also answers false when the behaviour exists but has lost its live instance.
bool MonoBehaviour::IsStillThere(int instanceID)
{
    MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(Object::IDToPointer(instanceID));
    return behaviour != nullptr && IsScriptInstanceAlive(behaviour->GetInstance());
}

// Calls without asking whether the behaviour is active, which OnDisable and OnDestroy need. The
// method must take no parameters, as none are passed. A null method is a plain no-op, so callers
// hand over GetMethod's result directly.
void MonoBehaviour::CallMethod(MonoMethod* method)
{
    MonoObject* instance = GetInstance();
    if (method == nullptr || instance == nullptr)
        return;
    // The ID is read before the call because the script may destroy this object; the exception is
    // then logged without touching a member.
    const int selfID = GetInstanceID();
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, instance, nullptr, &exception);
    if (exception != nullptr)
        LogManagedException(exception, selfID);
}

// The path for lifecycle calls that need an active behaviour. It differs from CallMethod in that
// test and in using the direct entry at the same index, when there is one.
void MonoBehaviour::CallMethodIfActive(int index)
{
    MonoMethod* method = GetMethod(index);
    if (method == nullptr || !IsActive())
        return;
    const int selfID = GetInstanceID();
    MonoObject* exception = nullptr;
    DirectEntry entry = m_DirectEntries ? (*m_DirectEntries)[(size_t)index] : nullptr;
    InvokeWithDirectEntry(method, entry, GetInstance(), &exception);
    if (exception != nullptr)
        LogManagedException(exception, selfID);
}

bool MonoBehaviour::CallMethodByName(const char* name)
{
    // Looks the method up in the class at each call and accepts only parameterless ones. The
    // result tells whether a method was found, not whether it ran without an exception.
    MonoMethod* method = m_Class ? FindParameterlessMethod(m_Class, name) : nullptr;
    if (method == nullptr)
        return false;
    CallMethod(method);
    return true;
}

void MonoBehaviour::CallAwake()
{
    // An inactive behaviour leaves m_DidAwake false, so Awake can still run on a later activation.
    if (m_DidAwake || GetInstance() == nullptr || !IsActive())
        return;
    // Set before the call, so that script code which leads back here from inside Awake does not
    // run it a second time.
    m_DidAwake = true;
    CallMethodIfActive(ScriptMessage::kAwake);
}

// The object is checked again when the call comes due. Awake may have run in the meantime, and
// CallAwake then does nothing.
void MonoBehaviour::DelayedAwakeCall(Object* object, void*)
{
    if (MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(object))
        behaviour->CallAwake();
}

void MonoBehaviour::AwakeLoadedBehaviours()
{
    // Runs the queued Awake calls now instead of waiting for the next delayed-call pass; the
    // callback's address selects them.
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->RunDueCallsOf(&DelayedAwakeCall);
}

void MonoBehaviour::DelayedStartCall(Object* object, void*)
{
    if (MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(object))
        behaviour->CallStart();
}

void MonoBehaviour::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    const int selfID = GetInstanceID();
    // The methods are known by now, so the messages the game object's components accept are worked
    // out before OnEnable can run scripts.
    if (Talmar::GameObject* go = GetGameObjectPtr())
        go->RefreshSupportedMessages();
    // Joining the managers runs OnEnable.
    Super::AwakeAfterLoad(mode);
    if (Object::IDToPointer(selfID) == nullptr)
        return;

    // Read only after the existence check, because OnEnable may have destroyed the behaviour or
    // replaced its script.
    MonoObject* instance = GetInstance();
    Talmar::GameObject* go = GetGameObjectPtr();
    // A prefab's behaviours never get Awake here, and neither do those on inactive objects; for
    // the latter, activation comes back with kActivateAwakeFromLoad.
    if (IsScriptInstanceAlive(instance) && !m_DidAwake && go != nullptr && go->IsActive() && !go->IsPrefab())
    {
        // Objects made or activated from code get Awake before control returns to that code.
        // Loaded objects are queued, so that the rest of the load can finish first. The queued
        // time of -1000 lies before the -10 that AttachToManager gives Start.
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
        // Scriptable objects join no manager, so OnEnable is called directly, here before Awake. A
        // script that destroys the object in OnEnable gets no Awake.
        m_DidAwake = true;
        CallMethod(GetMethod(ScriptMessage::kOnEnable));
        if (IsStillThere(selfID))
            CallMethod(GetMethod(ScriptMessage::kAwake));
    }

    // Validation is skipped for data coming straight from disk, and for a MonoBehaviour kind that
    // has no game object. It runs last, after Awake where that was called at once.
    if ((mode & kDidLoadFromDisk) == 0 && IsStillThere(selfID) && GetMethod(ScriptMessage::kValidateProperties) &&
        !(m_ScriptKind == kScriptMonoBehaviour && GetGameObjectPtr() == nullptr))
        CallMethod(GetMethod(ScriptMessage::kValidateProperties));
}

// Enters the behaviour in a list only when its script has the matching method, so frames cost
// nothing for methods it lacks. OnEnable comes last, when the lists are already joined.
void MonoBehaviour::AttachToManager()
{
    if (GetInstance() == nullptr)
        return;
    const int selfID = GetInstanceID();
    MonoScript* script = dynamic_pptr_cast<MonoScript>(Object::IDToPointer(m_Script.GetInstanceID()));
    // Scripts with a smaller or larger execution order are placed by this value; 0 stands in when
    // the script object cannot be found.
    int order = script ? script->GetExecutionOrder() : 0;
    // Start is queued even for a script without update methods, which would otherwise never reach
    // it. When an update, OnGUI or the image filter comes first, that call runs Start and
    // m_DidStart turns the queued one into a no-op.
    if (GetMethod(ScriptMessage::kCoroutineStart) || GetMethod(ScriptMessage::kCoroutineMain))
        if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
            calls->CallDelayed(&DelayedStartCall, selfID, -10.0F, nullptr, 0.0F, nullptr, kLifecycleCallMask);
    if (!IsScriptInstanceAlive(GetInstance()))
        return;
    if (GetMethod(ScriptMessage::kUpdate))
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (GetMethod(ScriptMessage::kFixedUpdate))
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (GetMethod(ScriptMessage::kLateUpdate))
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    if (GetMethod(ScriptMessage::kRenderObject) && gEnterRenderObjectList != nullptr)
        gEnterRenderObjectList(m_RenderObjectNode);
    if (GetMethod(ScriptMessage::kRenderImageFilter) && gAddImageFilter != nullptr)
        gAddImageFilter(*this, &RenderImageFilterOf, &ImageFilterOrderOf);
    if (GetMethod(ScriptMessage::kGUI) && GetScriptGUIDispatch() != nullptr)
        GetScriptGUIDispatch()->AddGUIBehaviour(selfID);
    if (GetMethod(ScriptMessage::kOnEnable))
    {
        // OnEnable must not come before Awake. If Awake already ran this does nothing; if it runs
        // now, it may destroy or disable the behaviour, hence the two tests that follow.
        CallAwake();
        if (IsStillThere(selfID) && m_Enabled)
            CallMethodIfActive(ScriptMessage::kOnEnable);
    }
}

// The mirror of AttachToManager. The lists are left before OnDisable runs, so a script that
// destroys the behaviour there leaves no list entry behind.
void MonoBehaviour::DetachFromManager()
{
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_RenderObjectNode.RemoveFromList();
    // Removing is harmless for a behaviour that never was a filter.
    if (gRemoveImageFilter != nullptr)
        gRemoveImageFilter(*this, &RenderImageFilterOf, &ImageFilterOrderOf);
    if (GetScriptGUIDispatch() != nullptr)
        GetScriptGUIDispatch()->RemoveGUIBehaviour(GetInstanceID());
    if (GetInstance() == nullptr)
        return;
    const int selfID = GetInstanceID();
    // OnDisable is the partner of OnEnable, and a behaviour that never got Awake was never enabled
    // from the script's view. CallMethod is used since the behaviour may no longer count as active
    // here.
    if (IsScriptInstanceAlive(GetInstance()) && m_DidAwake)
    {
        CallMethod(GetMethod(ScriptMessage::kOnDisable));
        if (IsStillThere(selfID))
            CallMethod(GetMethod(ScriptMessage::kOnDisableINTERNAL));
    }
    // A Start still waiting is withdrawn, so it does not run on a detached behaviour; the next
    // AttachToManager queues it again.
    if (IsStillThere(selfID) && (GetMethod(ScriptMessage::kCoroutineStart) || GetMethod(ScriptMessage::kCoroutineMain)))
        if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
            calls->CancelCallDelayed(selfID, &DelayedStartCall, nullptr, nullptr);
}

void MonoBehaviour::CallStart()
{
    if (m_DidStart)
        return;
    // Set first, for the same reason as in CallAwake: Main or Start may lead back here, for
    // instance through a nested update or GUI call.
    m_DidStart = true;
    const int selfID = GetInstanceID();
    // Main, then Start; either may return an enumerator and so start a coroutine.
    if (MonoMethod* main = GetMethod(ScriptMessage::kCoroutineMain))
        if (IsScriptInstanceAlive(GetInstance()))
            CallMethodWithParameter(main, m_DirectEntries ? (*m_DirectEntries)[ScriptMessage::kCoroutineMain] : nullptr, nullptr);
    // Main may have destroyed the behaviour, in which case Start and the tables must not be
    // touched.
    if (!IsStillThere(selfID))
        return;
    if (MonoMethod* start = GetMethod(ScriptMessage::kCoroutineStart))
        CallMethodWithParameter(start, m_DirectEntries ? (*m_DirectEntries)[ScriptMessage::kCoroutineStart] : nullptr, nullptr);
}

// The managers' way into Update, FixedUpdate and LateUpdate, with the method's table index. Start
// is caught up first, so no update method runs on a behaviour that has not started.
void MonoBehaviour::CallUpdateMethod(int index)
{
    if (GetInstance() == nullptr)
        return;
    // Start runs scripts only the first time: only then may the behaviour be gone afterwards, so
    // later frames pay no look-up.
    if (!m_DidStart)
    {
        const int selfID = GetInstanceID();
        CallStart();
        if (!IsStillThere(selfID))
            return;
    }
    CallMethodIfActive(index);
}

// Gives the managed pass loop a delegate for one pass, or null when the engine must make the call
// itself. The delegate is made on first use and kept until ReleaseManagedInstance. Requiring
// m_DidStart leaves the first call to CallUpdateMethod, which runs Start.
MonoObject* MonoBehaviour::GetMirroredCall(int index)
{
    static_assert(ScriptMessage::kUpdate < 3 && ScriptMessage::kLateUpdate < 3 && ScriptMessage::kFixedUpdate < 3,
                  "the pass messages index the mirrored calls");
    // One bit for each pass records a refusal: for index 2 the mask is 1 << 2 = 4. A method once
    // refused is not tried again every frame.
    if (index < 0 || index >= 3 || (m_MirroredCallRefused & (1 << index)) != 0)
        return nullptr;
    MonoObject* instance = GetInstance();
    MonoMethod* method = GetMethod(index);
    // The same conditions as CallUpdateMethod's own call, which the loop then skips.
    if (instance == nullptr || method == nullptr || !m_DidStart || m_DirectEntries == nullptr ||
        (*m_DirectEntries)[(size_t)index] == nullptr || !IsActive())
        return nullptr;
    uint32_t& handle = m_MirroredCalls[index];
    if (handle == 0)
    {
        MonoObject* call = CreateManagedPassCall(instance, method);
        if (call == nullptr)
        {
            m_MirroredCallRefused |= (uint8_t)(1 << index);
            return nullptr;
        }
        // The handle keeps the delegate from being collected, as native memory is not a place the
        // collector looks for references. It is not pinned, so the target is fetched through the
        // handle each time.
        handle = mono_gchandle_new(call, 0);
    }
    return mono_gchandle_get_target(handle);
}

void MonoBehaviour::WillDestroyComponent()
{
    // Script code run from OnDisable or OnDestroy may ask to destroy the same object again. The
    // flag stops that second round, so OnDestroy is not repeated.
    if (m_IsDestroying)
    {
        ErrorString("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour");
        return;
    }
    m_IsDestroying = true;
    const int selfID = GetInstanceID();
    if (GetInstance() != nullptr && m_DidAwake)
    {
        // Scriptable objects are in no manager, so DetachFromManager does not deliver their
        // OnDisable; it is sent here, before OnDestroy.
        if (m_ScriptKind == kScriptScriptableObject || m_ScriptKind == kScriptEditorScriptableObject)
        {
            CallMethod(GetMethod(ScriptMessage::kOnDisable));
            if (IsStillThere(selfID))
                CallMethod(GetMethod(ScriptMessage::kOnDisableINTERNAL));
        }
        if (IsStillThere(selfID))
            CallMethod(GetMethod(ScriptMessage::kOnDestroy));
    }
}

void MonoBehaviour::Deactivate(DeactivateOperation operation)
{
    // A level being replaced leaves its coroutines until destruction; any other deactivation stops them.
    if (operation != kDeprecatedDeactivateToggleForLevelLoad)
        StopAllCoroutines();
    Super::Deactivate(operation);
}

void MonoBehaviour::ResetFromContext()
{
    // Reset is an editing aid and is not called while the world plays. A script without such a
    // method is left alone.
    if (GetInstance() != nullptr && !IsWorldPlaying())
        CallMethodByName("Reset");
}

// ---- Calls by name ----

MonoMethod* MonoBehaviour::FindMethod(const char* name) const
{
    // Searches the script's prepared map, so a miss costs one look-up. Null names are turned away
    // before the map would make a key of them.
    if (GetInstance() == nullptr || m_MethodMap == nullptr || name == nullptr)
        return nullptr;
    auto found = m_MethodMap->find(name);
    return found != m_MethodMap->end() ? found->second : nullptr;
}

namespace
{
// Binds one argument to a one-parameter method as the invocation helpers do, with the numeric
// conversions between int, float and double; null slot when the argument cannot be bound here.
// `scratch` holds a converted boxed value.
void* BindArgument(MonoType* paramType, MonoObject* argument)
{
    int typeCode = mono_type_get_type(paramType);
    MonoClass* paramClass = mono_class_from_mono_type(paramType);
    MonoClass* argClass = mono_object_get_class(argument);
    int argCode = mono_type_get_type(mono_class_get_type(argClass));
    // From BOOLEAN to R8 the type codes are the primitive value types. For these Mono expects a
    // pointer to the raw value, hence the unboxing; reference types below are passed as the object
    // itself.
    if (typeCode >= MONO_TYPE_BOOLEAN && typeCode <= MONO_TYPE_R8)
    {
        if (argCode == typeCode)
            return mono_object_unbox(argument);
        MonoCommonClasses& cache = GetMonoCommonClasses();
        double value = 0.0;
        bool numeric = true;
        if (argCode == MONO_TYPE_I4)
            value = *(int32_t*)mono_object_unbox(argument);
        else if (argCode == MONO_TYPE_R4)
            value = *(float*)mono_object_unbox(argument);
        else if (argCode == MONO_TYPE_R8)
            value = *(double*)mono_object_unbox(argument);
        else
            numeric = false;
        // Other primitive pairs, such as a bool for an int, are not converted here. Null sends the
        // caller to the runtime's own member invocation.
        if (!numeric)
            return nullptr;
        if (typeCode == MONO_TYPE_I4 && (argCode == MONO_TYPE_R4 || argCode == MONO_TYPE_R8) && cache.systemInt32)
        {
            // Toward zero, clamped to the int range so the conversion stays defined.
            double clamped = value < -2147483648.0 ? -2147483648.0 : (value > 2147483647.0 ? 2147483647.0 : value);
            // NaN is unequal to itself and becomes 0. Otherwise 2.9 gives 2, -2.9 gives -2 and
            // 3000000000.0 gives 2147483647.
            int32_t v = value != value ? 0 : (int32_t)clamped;
            // The converted value is boxed again so that the returned pointer refers to managed
            // memory; a pointer to the local would be dead once this function returns.
            return mono_object_unbox(mono_value_box(mono_domain_get(), cache.systemInt32, &v));
        }
        if (typeCode == MONO_TYPE_R4 && (argCode == MONO_TYPE_I4 || argCode == MONO_TYPE_R8) && cache.systemSingle)
        {
            float v = (float)value;
            return mono_object_unbox(mono_value_box(mono_domain_get(), cache.systemSingle, &v));
        }
        if (typeCode == MONO_TYPE_R8 && (argCode == MONO_TYPE_I4 || argCode == MONO_TYPE_R4) && cache.systemDouble)
            return mono_object_unbox(mono_value_box(mono_domain_get(), cache.systemDouble, &value));
        return nullptr;
    }
    // Structs and enums must match exactly, as their bytes are passed unchanged.
    if (typeCode == MONO_TYPE_VALUETYPE)
        return argClass == paramClass ? mono_object_unbox(argument) : nullptr;
    // Only base classes count here, not interfaces. An argument for an interface parameter goes
    // the slower way through the caller's fallback.
    if (typeCode == MONO_TYPE_CLASS)
        return mono_class_is_subclass_of(argClass, paramClass, 0) ? argument : nullptr;
    if (typeCode == MONO_TYPE_STRING)
        return argClass == mono_get_string_class() ? argument : nullptr;
    if (typeCode == MONO_TYPE_OBJECT)
        return argument;
    return nullptr;
}

bool NameEquals(void* callUserData, void* name)
{
    // Null on either side is no match, so asking for a null name neither finds nor cancels an
    // invoke.
    return callUserData != nullptr && name != nullptr &&
           std::strcmp(static_cast<const char*>(callUserData), static_cast<const char*>(name)) == 0;
}

void FreeName(void* name)
{
    // Releases the copy made by InvokeRepeatingRateCheck. Both sides must keep to malloc and free.
    std::free(name);
}
} // namespace

// Calls a method with at most one parameter and starts a coroutine when it returns an enumerator.
// A null result does not mean failure: it also covers plain methods and coroutines that nobody
// holds after their first run.
Coroutine* MonoBehaviour::CallMethodWithParameter(MonoMethod* method, DirectEntry entry, MonoObject* argument)
{
    MonoObject* instance = GetInstance();
    if (method == nullptr || instance == nullptr)
        return nullptr;
    const int selfID = GetInstanceID();
    MonoMethodSignature* sig = mono_method_signature(method);
    uint32_t paramCount = mono_signature_get_param_count(sig);
    MonoObject* exception = nullptr;
    MonoObject* result = nullptr;
    // A parameterless method is called even when an argument was given, and the argument is
    // dropped. Sending "Hit" with 5 thus reaches a method Hit().
    if (paramCount == 0)
        result = InvokeWithDirectEntry(method, entry, instance, &exception);
    else if (paramCount != 1 || argument == nullptr)
    {
        const char* name = mono_method_get_name(method);
        MonoScript* script = dynamic_pptr_cast<MonoScript>(Object::IDToPointer(m_Script.GetInstanceID()));
        std::string message = FormatString("Failed to call function %s of class %s\n", name,
                                           script ? script->GetScriptClassName().c_str() : "");
        if (argument != nullptr)
            message += FormatString("Calling function %s with 1 parameter but the function requires %d.", name, (int)paramCount);
        else
            message += FormatString("Calling function %s with no parameters but the function requires %d.", name, (int)paramCount);
        ReportLogEntryString(message, 0, __FILE__, __LINE__, kError, GetInstanceID());
        return nullptr;
    }
    else
    {
        void* iter = nullptr;
        MonoType* paramType = mono_signature_get_params(sig, &iter);
        void* bound = BindArgument(paramType, argument);
        // When the argument does not bind directly, the class library's helper is given the
        // instance, the method's name and the argument, and can apply conversions not made here.
        if (bound == nullptr)
        {
            MonoCommonClasses& cache = GetMonoCommonClasses();
            if (cache.invokeMember == nullptr)
                return nullptr;
            void* args[3] = {instance, NewManagedString(mono_method_get_name(method)), argument};
            result = mono_runtime_invoke(cache.invokeMember, nullptr, args, &exception);
        }
        else
        {
            void* args[1] = {bound};
            result = mono_runtime_invoke(method, instance, args, &exception);
        }
    }
    if (exception != nullptr)
    {
        LogManagedException(exception, selfID);
        return nullptr;
    }
    // A script that destroyed its own behaviour during the call must not start a coroutine on it.
    if (result == nullptr || !IsStillThere(selfID))
        return nullptr;
    return StartCoroutineFromReturnValue(method, result);
}

// ---- Coroutines ----

namespace
{
Coroutine* NewCoroutineRecord(MonoBehaviour& behaviour, MonoObject* enumerator, MonoMethod* method, MonoMethod* moveNext,
                              MonoMethod* current)
{
    Coroutine* coroutine = Coroutine::Create();
    coroutine->m_CoroutineEnumerator = enumerator;
    // Pinned, because the record also keeps the bare pointer to the enumerator, which stays valid
    // only while the object is alive and does not move.
    coroutine->m_CoroutineEnumeratorGCHandle = mono_gchandle_new(enumerator, 1);
    coroutine->m_CoroutineMethod = method;
    coroutine->m_MoveNext = moveNext;
    coroutine->m_Current = current;
    // The method is null for a coroutine started from an enumerator object, which then has no
    // method entry. The two enumerator methods must be given.
    coroutine->m_MethodEntry = method ? GetDirectEntry(method) : nullptr;
    coroutine->m_MoveNextEntry = GetDirectEntry(moveNext);
    coroutine->m_CurrentEntry = GetDirectEntry(current);
    coroutine->m_Behaviour = &behaviour;
    return coroutine;
}

MonoObject* NewManagedCoroutine(Coroutine* coroutine)
{
    MonoClass* klass = GetMonoCommonClasses().coroutine;
    if (klass == nullptr)
        return nullptr;
    MonoObject* managed = mono_object_new(mono_domain_get(), klass);
    // The managed object refers to the record through this field. The address of the pointer is
    // passed since mono_field_set_value copies a value type from the address it is given.
    if (MonoClassField* field = mono_class_get_field_from_name(klass, "m_Ptr"))
        mono_field_set_value(managed, field, &coroutine);
    // Records that the managed side now refers to this coroutine, so it must be set wherever m_Ptr
    // is.
    coroutine->m_IsReferencedByMono = 1;
    return managed;
}
} // namespace

Coroutine* MonoBehaviour::StartCoroutineFromReturnValue(MonoMethod* method, MonoObject* returned)
{
    MonoCommonClasses& cache = GetMonoCommonClasses();
    MonoType* returnType = method ? mono_signature_get_return_type(mono_method_signature(method)) : nullptr;
    // It is the declared return type that decides, and it must be IEnumerator itself. A method
    // declared to return object starts no coroutine, even if it hands back an enumerator.
    if (returned == nullptr || returnType == nullptr || cache.iEnumerator == nullptr ||
        mono_class_from_mono_type(returnType) != cache.iEnumerator)
        return nullptr;
    MonoClass* klass = mono_object_get_class(returned);
    MonoMethod* moveNext = FindMethodByName(klass, "MoveNext", false);
    // Matched by suffix because an explicit interface implementation carries the interface in its
    // name, as in System.Collections.IEnumerator.get_Current.
    MonoMethod* current = FindMethodByNameSuffix(klass, "get_Current");
    if (moveNext == nullptr || current == nullptr)
    {
        ReportLogEntryString(FormatString("Coroutine '%s' couldn't be started!", mono_method_get_name(method)), 0, __FILE__,
                             __LINE__, kLog, GetInstanceID());
        return nullptr;
    }
    Coroutine* coroutine = NewCoroutineRecord(*this, returned, method, moveNext, current);
    // The record joins the list before it first runs, so StopAllCoroutines called from inside the
    // coroutine already finds it.
    m_ActiveCoroutines.push_back(coroutine->m_CoroutineListNode);
    Coroutine::Run(coroutine);
    // Creation left one reference with this function. A count of 2 after the first run means
    // someone else, such as a waiting call, holds the record, so it outlives the release and may
    // be returned. A count of 1 means the release ends it.
    if (coroutine->m_RefCount > 1)
    {
        Coroutine::Release(coroutine);
        return coroutine;
    }
    Coroutine::Release(coroutine);
    return nullptr;
}

Coroutine* MonoBehaviour::StartCoroutineByName(const char* name, MonoObject* argument)
{
    // An inactive behaviour starts nothing, since deactivation would already have stopped its
    // coroutines.
    if (!IsActive())
    {
        ReportLogEntryString(FormatString("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!",
                                          name, GetName()),
                             0, __FILE__, __LINE__, kError, GetInstanceID());
        return nullptr;
    }
    MonoMethod* method = FindMethod(name);
    if (method == nullptr)
    {
        ReportLogEntryString(FormatString("Coroutine '%s' couldn't be started!", name), 0, __FILE__, __LINE__, kError,
                             GetInstanceID());
        return nullptr;
    }
    // The named method runs at once; whether it becomes a coroutine is decided from what it
    // returns.
    return CallMethodWithParameter(method, GetDirectEntry(method), argument);
}

MonoObject* MonoBehaviour::StartCoroutineManaged(const char* name, MonoObject* argument)
{
    Coroutine* coroutine = StartCoroutineByName(name, argument);
    // The managed object is made only for a coroutine that is still held after its first run;
    // otherwise the script receives null.
    return coroutine ? NewManagedCoroutine(coroutine) : nullptr;
}

// Does for an enumerator that script code already made what StartCoroutineFromReturnValue does for
// a method's result. There is no method to record, so the new record has none.
MonoObject* MonoBehaviour::StartCoroutineFromEnumerator(MonoObject* enumerator)
{
    if (!IsActive())
    {
        ReportLogEntryString(FormatString("Coroutine couldn't be started because the the game object '%s' is inactive!", GetName()),
                             0, __FILE__, __LINE__, kError, GetInstanceID());
        return nullptr;
    }
    MonoClass* klass = enumerator ? mono_object_get_class(enumerator) : nullptr;
    MonoMethod* moveNext = klass ? FindMethodByName(klass, "MoveNext", false) : nullptr;
    MonoMethod* current = klass ? FindMethodByNameSuffix(klass, "get_Current") : nullptr;
    if (moveNext == nullptr || current == nullptr)
    {
        ReportLogEntryString("Coroutine couldn't be started!", 0, __FILE__, __LINE__, kLog, GetInstanceID());
        return nullptr;
    }
    Coroutine* coroutine = NewCoroutineRecord(*this, enumerator, nullptr, moveNext, current);
    m_ActiveCoroutines.push_back(coroutine->m_CoroutineListNode);
    Coroutine::Run(coroutine);
    // The count is read before the release, because afterwards the record may be gone. Only a
    // record with another holder gets a managed object.
    if (coroutine->m_RefCount <= 1)
    {
        Coroutine::Release(coroutine);
        return nullptr;
    }
    Coroutine::Release(coroutine);
    return NewManagedCoroutine(coroutine);
}

void MonoBehaviour::StopCoroutine(const char* name)
{
    // Works on the continuations waiting in the delayed-call manager, narrowed to this behaviour
    // and to those the comparison matches with the name.
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->CancelCallDelayed(GetInstanceID(), &Coroutine::ContinueCoroutine, &CoroutineMethodNameEquals,
                                 const_cast<char*>(name));
}

void MonoBehaviour::StopAllCoroutines()
{
    if (m_ActiveCoroutines.empty())
        return;
    // The queued continuations and the polls of web requests go first, so none of them can resume
    // a coroutine after it is detached below.
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->CancelCallsWithCallbacks(GetInstanceID(), &Coroutine::ContinueCoroutine, GetWWWWaitPollCallback());
    // Detach what is left; records waiting on another coroutine or an operation are released here,
    // the others stay with their remaining holders.
    while (!m_ActiveCoroutines.empty())
    {
        Coroutine* coroutine = m_ActiveCoroutines.begin()->GetData();
        // Taking the node out is what moves the loop on, and it is done before any release that
        // could end the record.
        coroutine->m_CoroutineListNode.RemoveFromList();
        coroutine->m_Behaviour = nullptr;
        if (Coroutine* waitedFor = coroutine->m_WaitingFor)
        {
            // The link is cut on both sides. Otherwise the awaited coroutine, when it finishes,
            // would continue a record that may no longer exist.
            waitedFor->m_ContinueWhenFinished = nullptr;
            coroutine->m_WaitingFor = nullptr;
            Coroutine::Release(coroutine);
        }
        else if (coroutine->m_AsyncOperation != nullptr)
            Coroutine::Release(coroutine);
    }
}

// ---- Invoke ----

void MonoBehaviour::InvokeRepeatingRateCheck(const char* name, float time, float repeatRate)
{
    // Rates of -1 or 0.000005 are turned away, while exactly 0 is let through.
    if (repeatRate <= 0.00001F && repeatRate != 0.0F)
    {
        RaiseTalmarExceptionFormat("Invoke repeat rate has to be larger than 0.00001F)");
        return;
    }
    DelayedCallManager* calls = GetDelayedCallManagerPtr();
    if (calls == nullptr || name == nullptr)
        return;
    size_t length = std::strlen(name);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy == nullptr)
        return;
    // The manager keeps the name beyond this call, so it gets a copy of its own; length + 1 takes
    // the terminating zero along.
    std::memcpy(copy, name, length + 1);
    // The copy is handed over together with FreeName as its cleanup. Unlike Awake and Start,
    // invokes are not run in the start-of-frame pass.
    calls->CallDelayed(&InvokeByNameCallback, GetInstanceID(), time, copy, repeatRate, &FreeName,
                       DelayedCallManager::kRunFixedFrameRate | DelayedCallManager::kRunDynamicFrameRate);
}

void MonoBehaviour::InvokeByNameCallback(Object* object, void* userData)
{
    MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(object);
    // The method is looked up by name each time the call comes due, so it is found in whatever
    // script the behaviour has by then. A name without a method is passed over silently.
    if (behaviour != nullptr && behaviour->GetInstance() != nullptr)
        behaviour->CallMethodByName(static_cast<const char*>(userData));
}

bool MonoBehaviour::IsInvoking(const char* name) const
{
    DelayedCallManager* calls = GetDelayedCallManagerPtr();
    // Invokes are told from other delayed calls by the callback's address and from each other by
    // the text of the name, not its pointer. NameEquals only reads the name, which is why the
    // const may be cast away.
    return calls && calls->HasDelayedCall(GetInstanceID(), &InvokeByNameCallback, &NameEquals, const_cast<char*>(name));
}

bool MonoBehaviour::IsInvokingAny() const
{
    DelayedCallManager* calls = GetDelayedCallManagerPtr();
    // With no comparison function the name plays no part: one waiting invoke of this behaviour is
    // enough. CancelInvokeAll uses the same form.
    return calls && calls->HasDelayedCall(GetInstanceID(), &InvokeByNameCallback, nullptr, nullptr);
}

void MonoBehaviour::CancelInvoke(const char* name)
{
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->CancelCallDelayed(GetInstanceID(), &InvokeByNameCallback, &NameEquals, const_cast<char*>(name));
}

void MonoBehaviour::CancelInvokeAll()
{
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->CancelCallDelayed(GetInstanceID(), &InvokeByNameCallback, nullptr, nullptr);
}

// ---- Engine messages ----

namespace
{
CollisionToManagedFunction gCollisionToManaged = nullptr;

// A by-value message argument (int, bool or float) for a parameter of reference type: boxed, so
// the method receives an object and never the bits of the raw value.
MonoObject* BoxMessageValue(MessageData& data)
{
    if (data.type == ClassID_int)
    {
        int32_t value = data.GetInt();
        return mono_value_box(mono_domain_get(), mono_get_int32_class(), &value);
    }
    if (data.type == ClassID_bool)
    {
        mono_bool value = data.GetBool() ? 1 : 0;
        return mono_value_box(mono_domain_get(), mono_get_boolean_class(), &value);
    }
    // What is left is taken as a float, so callers must have limited the type to int, bool or
    // float, as CheckMessageParameter does.
    float value = data.GetFloat();
    return mono_value_box(mono_domain_get(), mono_get_single_class(), &value);
}
} // namespace

void SetCollisionToManagedFunction(CollisionToManagedFunction convert)
{
    gCollisionToManaged = convert;
}

// Delivers one engine message to the script: finds the method, shapes the message data into the
// argument its parameter needs, calls it and starts a coroutine if it returns an enumerator.
// Registered in InitializeClass for behaviours alone, so the receiver's cast holds.
void MonoBehaviour::CheckMessageParameter(void* receiver, int messageID, MessageData& data)
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(receiver);
    MonoObject* instance = behaviour->GetInstance();
    const size_t index = (size_t)(ScriptMessage::kCount + messageID);
    MonoMethod* method = behaviour->GetMethod((int)index);
    if (instance == nullptr || method == nullptr)
        return;
    const MessageIdentifier* message = GetMessageHandler().GetMessageIdentifier(messageID);
    // Disabled behaviours still get messages in general; only those marked with this option are
    // held back.
    if (!behaviour->m_Enabled && message && (message->options & MessageIdentifier::kDontSendToDisabled))
        return;
    // The tables are the script's, built with the method: they hold for as long as it does.
    const MonoScript::MessageCall& call = (*behaviour->m_MessageCalls)[index];
    const DirectEntry entry = (*behaviour->m_DirectEntries)[index];
    const int selfID = behaviour->GetInstanceID();
    MonoObject* exception = nullptr;
    MonoObject* result = nullptr;
    if (!call.hasParameter)
        result = InvokeWithDirectEntry(method, entry, instance, &exception);
    else
    {
        void* args[1] = {nullptr};
        const int typeCode = call.typeCode;
        const bool referenceParameter = call.referenceParameter;
        const bool byValue = data.type == ClassID_int || data.type == ClassID_bool || data.type == ClassID_float;
        if (data.type == ClassID_MonoObject)
        {
            // A managed object goes only to reference-type parameters of a matching class.
            MonoObject* object = data.GetPointer<MonoObject>();
            MonoClass* paramClass = call.parameterClass;
            // A raw object pointer given to a value-type parameter would be read as that value's
            // bytes, so the call is refused. Null has no class to compare and is accepted by
            // reference parameters.
            if (!referenceParameter ||
                (object != nullptr && !mono_class_is_subclass_of(mono_object_get_class(object), paramClass, 0)))
            {
                ReportLogEntryString(FormatString("%s couldn't be called because the expected parameter %s doesn't match %s.",
                                                  mono_method_get_name(method),
                                                  object ? mono_class_get_name(mono_object_get_class(object)) : "null",
                                                  mono_class_get_name(paramClass)),
                                     0, __FILE__, __LINE__, kError, selfID);
                return;
            }
            args[0] = object;
        }
        else if (data.type == ClassID_Collision)
        {
            // The native collision record becomes the managed Collision of the physics bindings;
            // it is never read as anything else.
            args[0] = gCollisionToManaged != nullptr ? gCollisionToManaged(data.GetPointer<void>()) : nullptr;
        }
        else if (byValue && referenceParameter)
            args[0] = BoxMessageValue(data);
        else if ((typeCode >= MONO_TYPE_BOOLEAN && typeCode <= MONO_TYPE_R8) || byValue)
            args[0] = data.GetDataAddress();
        else
        {
            // An engine object: its wrapper, made now when no script has touched it yet.
            args[0] = GetManagedWrapper(data.GetPointer<Object>());
        }
        // A reference parameter's argument is the object itself, as the entry takes it.
        if (call.argumentEntry != nullptr)
            result = call.argumentEntry(instance, static_cast<MonoObject*>(args[0]), &exception);
        else
            result = mono_runtime_invoke(method, instance, args, &exception);
    }
    if (exception != nullptr)
    {
        LogManagedException(exception, selfID);
        return;
    }
    // A direct entry's result is the method's own, read only when that is an enumerator.
    if (call.returnsEnumerator && result != nullptr && IsStillThere(selfID))
        behaviour->StartCoroutineFromReturnValue(method, result);
}

// ---- SendMessage ----

bool SendMessageToScripts(Talmar::GameObject& go, const char* name, MonoObject* argument)
{
    // Inactive objects are skipped as a whole and count as not reached.
    if (!go.IsActive())
        return false;
    bool sent = false;
    // Visits the components by class ID, which is what makes the cast in the callback valid. Every
    // behaviour with the method is called, not just the first.
    ForEachComponentByID(
        go, [](int classID) { return classID == CLASS_MonoBehaviour; },
        [name, argument, &sent](Talmar::Component& component) {
            MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(component);
            if (MonoMethod* method = behaviour.FindMethod(name))
            {
                behaviour.CallMethodWithParameter(method, GetDirectEntry(method), argument);
                // Means that a receiver was found. It is set even when the call failed over its
                // argument or threw.
                sent = true;
            }
        });
    return sent;
}

namespace
{
// Game objects by instance ID: a receiver may destroy or move what the send reaches next.
Talmar::GameObject* GameObjectByID(int instanceID)
{
    return dynamic_pptr_cast<Talmar::GameObject>(Object::IDToPointer(instanceID));
}
} // namespace

bool SendMessageUpwardsToScripts(Talmar::GameObject& go, const char* name, MonoObject* argument)
{
    // The chain of ancestors as it stands before the first call.
    std::vector<int> chain{go.GetInstanceID()};
    // For a leaf under an arm under a root, the chain holds leaf, arm, root, and the calls follow
    // in that order. A receiver that reparents objects does not change who is reached.
    Transform* transform = go.GetTransformPtr();
    for (Transform* parent = transform ? transform->GetParent() : nullptr; parent != nullptr; parent = parent->GetParent())
        if (Talmar::GameObject* parentGO = parent->GetGameObjectPtr())
            chain.push_back(parentGO->GetInstanceID());
    bool sent = false;
    for (int id : chain)
        if (Talmar::GameObject* target = GameObjectByID(id))
            sent |= SendMessageToScripts(*target, name, argument);
    return sent;
}

// Depth first: the object itself, then each child with its whole subtree. Objects are carried by
// ID between calls, as in the upward send.
bool BroadcastMessageToScripts(Talmar::GameObject& go, const char* name, MonoObject* argument)
{
    const int goID = go.GetInstanceID();
    bool sent = SendMessageToScripts(go, name, argument);
    // The object's own receivers may have destroyed it, so the reference passed in is not used
    // again after the first send.
    Talmar::GameObject* self = GameObjectByID(goID);
    Transform* transform = self ? self->GetTransformPtr() : nullptr;
    if (transform == nullptr)
        return sent;
    // The children as they stand after this game object's receivers ran.
    std::vector<int> children;
    for (int i = 0; i < transform->GetChildrenCount(); i++)
        if (Talmar::GameObject* child = transform->GetChild(i).GetGameObjectPtr())
            children.push_back(child->GetInstanceID());
    for (int id : children)
        if (Talmar::GameObject* child = GameObjectByID(id))
            sent |= BroadcastMessageToScripts(*child, name, argument);
    return sent;
}

// ---- OnGUI ----

namespace
{
ScriptGUIDispatch* gScriptGUIDispatch = nullptr;
}

// The pointer is only stored, and null takes the GUI away again. Callers here therefore test it
// before use, and the dispatch must live as long as it is set.
void SetScriptGUIDispatch(ScriptGUIDispatch* dispatch)
{
    gScriptGUIDispatch = dispatch;
}

ScriptGUIDispatch* GetScriptGUIDispatch()
{
    return gScriptGUIDispatch;
}

// Runs the script's OnGUI for one event and tells whether the event was used. OnGUI may come
// before the first update, so Start is caught up here as well.
bool MonoBehaviour::DoGUI(const InputEvent& event, bool useLayout, bool layoutPass, bool lastBehaviour, int skinMode)
{
    MonoMethod* method = GetMethod(ScriptMessage::kGUI);
    if (GetInstance() == nullptr || method == nullptr)
        return false;
    if (!m_DidStart)
    {
        const int selfID = GetInstanceID();
        CallStart();
        if (!IsStillThere(selfID))
            return false;
    }
    return CallOnGUI(method, event, skinMode, nullptr, useLayout, layoutPass, lastBehaviour);
}

// Brackets the script call between BeginGUI and one of the two end calls, so GUI state is closed
// whether or not the script throws.
bool MonoBehaviour::CallOnGUI(MonoMethod* method, const InputEvent& event, int skinMode, void** arguments, bool useLayout,
                              bool layoutPass, bool lastBehaviour)
{
    if (method == nullptr)
        return false;
    // With no arguments a method that expects some would read past nothing, so it is refused
    // before BeginGUI has opened any state.
    if (arguments == nullptr && mono_signature_get_param_count(mono_method_signature(method)) != 0)
    {
        ReportLogEntryString("Trying to call input method with no parameters but method requires parameters", 0, __FILE__,
                             __LINE__, kError, GetInstanceID());
        return false;
    }
    MonoObject* instance = GetInstance();
    ScriptGUIDispatch* gui = gScriptGUIDispatch;
    if (instance == nullptr || gui == nullptr)
        return false;
    const int selfID = GetInstanceID();
    MonoObject* idList = GetGUIIDList();
    MonoObject* managedEvent = gui->NewManagedEvent(event);
    // Both stay reachable through this frame's locals; the runtime scans native stacks conservatively.
    gui->BeginGUI(managedEvent, skinMode, selfID, useLayout, idList);
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, instance, arguments, &exception);
    if (exception != nullptr)
    {
        // The dispatch decides whether an exception is its own way of leaving the GUI early. If so
        // the event is still examined below; otherwise it is logged as a script error.
        if (!gui->EndGUIFromException(exception))
        {
            LogManagedException(exception, selfID);
            return false;
        }
    }
    else
        gui->EndGUI(layoutPass, lastBehaviour, idList);
    return managedEvent != nullptr && gui->IsEventUsed(managedEvent);
}

// Returns the managed ID list, making it on first use. The managed list is a face of the native
// one, which stays in the GUI state, so a recreated managed list is given the same native list.
MonoObject* MonoBehaviour::GetGUIIDList()
{
    if (!m_GUIState)
        m_GUIState = std::make_unique<GUIState>();
    ScriptGUIDispatch* gui = gScriptGUIDispatch;
    if (m_GUIState->idListHandle != 0)
    {
        MonoObject* existing = mono_gchandle_get_target(m_GUIState->idListHandle);
        // The kept list serves only while the current dispatch still reports it as bound.
        // Otherwise its handle is freed and a new list is made below.
        if (existing != nullptr && gui != nullptr && gui->IsIDListBound(existing))
            return existing;
        mono_gchandle_free(m_GUIState->idListHandle);
        m_GUIState->idListHandle = 0;
        if (Object::IDToPointer(GetInstanceID()) != this)
            ErrorString("dynamic_instanceID_cast<MonoBehaviour*> (GetInstanceID()) != this");
        ErrorString(FormatString("GUI ID List is invalid. Recreating GUI ID List: %s class: %s", GetName(),
                                 GetScriptClassName().c_str()));
    }
    if (gui != nullptr && m_GUIState->nativeList == nullptr)
        m_GUIState->nativeList = gui->NewNativeIDList(m_GUIState->deleteNativeList);
    MonoObject* created = gui ? gui->NewIDList(m_GUIState->nativeList) : nullptr;
    // The handle keeps the list alive between events. Without a dispatch nothing is created, the
    // handle stays 0 and the caller gets null.
    if (created != nullptr)
        m_GUIState->idListHandle = mono_gchandle_new(created, 0);
    return created;
}

// ---- Image filter ----

void MonoBehaviour::RenderImageFilter(Object* source, Object* destination)
{
    if (GetInstance() == nullptr)
        return;
    const int selfID = GetInstanceID();
    // Rendering can reach a behaviour before its first update, so Start runs here first; the
    // method is then looked up afterwards, since Start may have changed the script.
    if (!m_DidStart)
    {
        CallStart();
        if (!IsStillThere(selfID))
            return;
    }
    MonoMethod* method = GetMethod(ScriptMessage::kRenderImageFilter);
    if (method == nullptr)
        return;
    // Source and destination pass as managed wrappers, in that order. The method is called with
    // exactly these two.
    void* args[2] = {GetManagedWrapper(source), GetManagedWrapper(destination)};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, GetInstance(), args, &exception);
    if (exception != nullptr)
        LogManagedException(exception, selfID);
}

int MonoBehaviour::GetComponentIndex() const
{
    // Without a game object there is no position, and -1 sorts before the first component's index
    // 0.
    Talmar::GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->GetComponentIndex(this) : -1;
}
