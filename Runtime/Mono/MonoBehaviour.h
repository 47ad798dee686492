// MonoBehaviour: the component carrying one script instance, and its lifecycle (Awake, OnEnable,
// Start/Main, Update, FixedUpdate, LateUpdate, OnDisable, OnDestroy, OnValidate).
#pragma once

#include "Runtime/Utilities/LinkedList.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoTypes.h"

#include <memory>
#include <string>
#include <vector>

class MonoBehaviour : public Behaviour
{
    REGISTER_DERIVED_CLASS(MonoBehaviour, Behaviour)
    DECLARE_OBJECT_SERIALIZE(MonoBehaviour)
public:
    MonoBehaviour(BaseAllocator* allocator, ObjectCreationMode mode);
    ~MonoBehaviour() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void ResetFromContext() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool IsScriptInstance() const override { return true; }
    int GetSupportedMessages() override;
    void WillDestroyComponent() override;
    void Deactivate(DeactivateOperation operation) override;
    void Update() override { CallUpdateMethod(ScriptMessage::kUpdate); }
    void FixedUpdate() override { CallUpdateMethod(ScriptMessage::kFixedUpdate); }
    void LateUpdate() override { CallUpdateMethod(ScriptMessage::kLateUpdate); }
    void AttachToManager() override;
    void DetachFromManager() override;

    void SetScript(const PPtr<MonoScript>& script, MonoObject* instance = nullptr);
    PPtr<MonoScript> GetScript() const { return m_Script; }
    void RebuildInstance(MonoObject* instance = nullptr);
    void ReleaseManagedInstance();
    MonoObject* GetInstance() const { return (MonoObject*)GetCachedScriptingObject(); }
    MonoClass* GetClass() const { return m_Class; }
    MonoScriptKind GetScriptType() const { return m_ScriptKind; }
    std::string GetScriptClassName() const;
    std::string GetScriptFullClassName() const;

    void CallMethod(MonoMethod* method);
    void CallMethodIfActive(int index);
    bool CallMethodByName(const char* name);
    void CallAwake();
    void CallStart();
    // Runs the Awake calls that loading queued for the next frame, and nothing else: the player
    // wakes its first level so before it loads the level a run starts at.
    static void AwakeLoadedBehaviours();
    void CallUpdateMethod(int index);
    // The delegate through which the managed pass loop calls this behaviour's Update, FixedUpdate or
    // LateUpdate (the message index), made once; null while the engine must make the call itself
    // (not started, not active, no instance, direct calls off, a method of another shape).
    MonoObject* GetMirroredCall(int index);
    bool CanHandleMessage(int messageID) const;
    // The method of a message-table entry; null outside the table or without a script.
    MonoMethod* GetMethod(int index) const
    {
        if (m_Methods == nullptr || index < 0 || (size_t)index >= m_Methods->size())
            return nullptr;
        return (*m_Methods)[(size_t)index];
    }

    // ---- Messages by name and coroutines ----
    // The method of that name from the script's method map; null without an instance.
    MonoMethod* FindMethod(const char* name) const;
    // Calls the method with no argument or one argument (numbers convert between int, float and
    // double); a returned enumerator starts a coroutine, which is answered when it keeps running.
    Coroutine* CallMethodWithParameter(MonoMethod* method, DirectEntry entry, MonoObject* argument);
    Coroutine* StartCoroutineFromReturnValue(MonoMethod* method, MonoObject* returned);
    Coroutine* StartCoroutineByName(const char* name, MonoObject* argument);
    MonoObject* StartCoroutineManaged(const char* name, MonoObject* argument);
    MonoObject* StartCoroutineFromEnumerator(MonoObject* enumerator);
    void StopCoroutine(const char* name);
    void StopAllCoroutines();
    size_t GetCoroutineCount() const { return m_ActiveCoroutines.size(); }

    // ---- Invoke ----
    // Schedules the parameterless method by name after time seconds, then every rate seconds (0: once).
    // A rate that is neither 0 nor above 0.00001 raises a managed exception in the caller.
    void InvokeRepeatingRateCheck(const char* name, float time, float repeatRate);
    bool IsInvoking(const char* name) const;
    bool IsInvokingAny() const;
    void CancelInvoke(const char* name);
    void CancelInvokeAll();
    static void InvokeByNameCallback(Object* object, void* userData);

    // The message callback of class 114: an engine message reaching this behaviour's script. An
    // engine object argument arrives as its wrapper (made on first use), a collision record as the
    // managed Collision, an int, bool or float by value, or boxed for an object parameter.
    static void CheckMessageParameter(void* receiver, int messageID, struct MessageData& data);

    // ---- Image filter of a camera ----
    // OnRenderImage with the wrappers of the two textures, after Start; nothing without instance.
    void RenderImageFilter(Object* source, Object* destination);
    // The behaviour's position in its game object's component list (-1 when absent): the order of
    // a camera's image filters.
    int GetComponentIndex() const;

    // ---- OnGUI ----
    // One GUI event for this behaviour's OnGUI (flags as the GUI manager passes them); true when the
    // event was used.
    bool DoGUI(const struct InputEvent& event, bool useLayout, bool layoutPass, bool lastBehaviour, int skinMode);
    bool CallOnGUI(MonoMethod* method, const struct InputEvent& event, int skinMode, void** arguments, bool useLayout,
                   bool layoutPass, bool lastBehaviour);
    // The managed ID list of this behaviour's GUI state, created on first use and recreated (with an
    // error) when it went stale.
    MonoObject* GetGUIIDList();

    bool GetUseGUILayout() const { return m_UseGUILayout; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }
    bool IsAwake() const { return m_DidAwake; }
    bool DidStart() const { return m_DidStart; }

private:
    // After a call into script code: whether the behaviour of this instance ID still exists and still
    // has its script instance. By ID, because the call may have destroyed the behaviour, and `this`
    // must then not be read; every step of the lifecycle checks it before going on.
    static bool IsStillThere(int instanceID);
    static void DelayedAwakeCall(Object* object, void* userData);
    static void DelayedStartCall(Object* object, void* userData);

    PPtr<MonoScript> m_Script;
    std::string m_Name;
    MonoClass* m_Class = nullptr;
    const MonoScript::MethodCache* m_Methods = nullptr;
    const MonoScript::DirectEntryCache* m_DirectEntries = nullptr;
    const MonoScript::MessageCallCache* m_MessageCalls = nullptr;
    const MonoScript::MethodMap* m_MethodMap = nullptr;
    mutable CoroutineList m_ActiveCoroutines;
    // The GUI ID list, created on first OnGUI: the native list (made and freed through the GUI) and
    // the collector handle of its managed wrapper.
    struct GUIState
    {
        void* nativeList = nullptr;
        void (*deleteNativeList)(void*) = nullptr;
        unsigned idListHandle = 0;
    };
    std::unique_ptr<GUIState> m_GUIState;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_LateUpdateNode;
    // Per pass (the message index of Update, LateUpdate, FixedUpdate): the handle of the managed
    // call, and whether none can be made.
    uint32_t m_MirroredCalls[3] = {};
    uint8_t m_MirroredCallRefused = 0;
    ListNode<Behaviour> m_RenderObjectNode{this}; // in the render manager's "OnRenderObject" list
    MonoScriptKind m_ScriptKind = kScriptNotLookedUp;
    bool m_DidAwake = false;
    bool m_DidStart = false;
    bool m_UseGUILayout = true;
    bool m_IsDestroying = false;
};

// Where a script with an "OnRenderObject" method enters its node while attached (the render
// manager's list); the player's scripting steps set it. Null leaves such scripts out.
typedef void (*RenderObjectListFunction)(ListNode<Behaviour>& node);
void SetRenderObjectListFunction(RenderObjectListFunction enter);
// Behaviours with "OnRenderImage" become image filters of the camera on their game object while they
// are attached: the camera side installs how a filter is added and removed.
typedef void (*ImageFilterListFunction)(Object& behaviour, void (*render)(Object*, Object*, Object*),
                                        int (*order)(Object*));
void SetImageFilterListFunctions(ImageFilterListFunction add, ImageFilterListFunction remove);
// "OnRenderObject" of a listed script (a MonoBehaviour), when it has a live instance.
void InvokeRenderObjectScript(Behaviour& script);

// Turns a native collision record into the managed Collision that scripts receive; installed by the
// physics bindings. Until one is installed, collision messages reach scripts with null.
typedef MonoObject* (*CollisionToManagedFunction)(void* collisionRecord);
void SetCollisionToManagedFunction(CollisionToManagedFunction convert);

// Sends the named method, with an optional argument, to every script behaviour of the game object
// (in component order, enabled or not); false when the game object is inactive or none had it. A
// receiver may destroy what the send walks: the rest of the walk then skips what is gone.
bool SendMessageToScripts(Talmar::GameObject& go, const char* name, MonoObject* argument);
// The game object, then each ancestor up to the root.
bool SendMessageUpwardsToScripts(Talmar::GameObject& go, const char* name, MonoObject* argument);
// The game object, then its children depth first in child order.
bool BroadcastMessageToScripts(Talmar::GameObject& go, const char* name, MonoObject* argument);
