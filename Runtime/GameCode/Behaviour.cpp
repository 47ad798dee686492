// Behaviour's manager membership and the behaviour managers' passes.
#include "Runtime/GameCode/Behaviour.h"

#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Serialize/TransferFunctions.h"

IMPLEMENT_CLASS(Behaviour)
IMPLEMENT_OBJECT_SERIALIZE(Behaviour)

void Behaviour::SetEnabled(bool enabled)
{
    if ((m_Enabled != 0) == enabled)
        return;
    m_Enabled = enabled ? 1 : 0;
    SyncManagerMembership(IsActive());
}

void Behaviour::SyncManagerMembership(bool active)
{
    bool wanted = active && m_Enabled != 0;
    if (wanted == (m_IsAdded != 0))
        return;
    m_IsAdded = wanted ? 1 : 0;
    if (wanted)
        AttachToManager();
    else
        DetachFromManager();
}

void Behaviour::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    SyncManagerMembership(IsActive());
}

void Behaviour::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    SyncManagerMembership(false);
}

// ---------------------------------------------------------------------------------------------
BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& entry : m_Lists)
    {
        entry.second->members.clear();
        entry.second->pending.clear();
    }
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder)
{
    std::unique_ptr<Lists>& lists = m_Lists[executionOrder];
    if (!lists)
        lists = std::make_unique<Lists>();
    lists->pending.push_back(node);
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& entry : m_Lists)
    {
        List<Behaviour>& pending = entry.second->pending;
        while (!pending.empty())
            entry.second->members.push_back(*pending.head().GetNext());
    }
}

void BaseBehaviourManager::Update()
{
    if (m_InUpdate)
        return;
    m_InUpdate = true;
    IntegrateLists();
    // Each member is moved to a done list before it is called, so whatever the call unlinks (itself or
    // any other member) never leaves the walk holding a stale node. Additions go to the pending lists.
    for (auto& entry : m_Lists)
    {
        List<Behaviour>& members = entry.second->members;
        List<Behaviour> done;
        while (!members.empty())
        {
            BehaviourListNode& node = *members.head().GetNext();
            done.push_back(node);
            UpdateBehaviour(*node.GetData());
        }
        members.swap(done);
    }
    m_InUpdate = false;
}

size_t BaseBehaviourManager::GetMemberCount()
{
    size_t count = 0;
    for (auto& entry : m_Lists)
        count += entry.second->members.size() + entry.second->pending.size();
    return count;
}

BaseBehaviourManager& GetBehaviourManager()
{
    static BehaviourManager manager;
    return manager;
}
BaseBehaviourManager& GetFixedBehaviourManager()
{
    static FixedBehaviourManager manager;
    return manager;
}
BaseBehaviourManager& GetLateBehaviourManager()
{
    static LateBehaviourManager manager;
    return manager;
}
BaseBehaviourManager& GetUpdateManager()
{
    static UpdateManager manager;
    return manager;
}

Behaviour* FindMainCamera()
{
    for (auto& node : GetTaggedActiveGameObjects())
    {
        GameObject& go = *node.GetData();
        if (go.GetTag() != kMainCameraTag)
            continue;
        Behaviour* camera = dynamic_pptr_cast<Behaviour>(go.QueryComponentOfClass(CLASS_Camera));
        if (camera != nullptr && camera->GetEnabled())
            return camera;
    }
    return nullptr;
}
