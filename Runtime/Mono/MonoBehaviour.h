// MonoBehaviour: the component carrying one script instance, and its lifecycle (Awake, OnEnable,
// Start/Main, Update, FixedUpdate, LateUpdate, OnDisable, OnDestroy, OnValidate).
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoTypes.h"

#include <string>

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
    void CallUpdateMethod(int index);
    bool CanHandleMessage(int messageID) const;
    MonoMethod* GetMethod(int index) const;

    bool GetUseGUILayout() const { return m_UseGUILayout; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }
    bool IsAwake() const { return m_DidAwake; }
    bool DidStart() const { return m_DidStart; }

private:
    static void DelayedAwakeCall(Object* object, void* userData);
    static void DelayedStartCall(Object* object, void* userData);

    PPtr<MonoScript> m_Script;
    std::string m_Name;
    MonoClass* m_Class = nullptr;
    const MonoScript::MethodCache* m_Methods = nullptr;
    const MonoScript::DirectEntryCache* m_DirectEntries = nullptr;
    const MonoScript::MethodMap* m_MethodMap = nullptr;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_LateUpdateNode;
    MonoScriptKind m_ScriptKind = kScriptNotLookedUp;
    bool m_DidAwake = false;
    bool m_DidStart = false;
    bool m_UseGUILayout = true;
    bool m_IsDestroying = false;
};

// Binds a managed object to a native object as its wrapper (under the object-creation lock); the
// native object's existing wrapper when it already has one.
MonoObject* CreateManagedWrapper(MonoObject* managed, Object* native);
