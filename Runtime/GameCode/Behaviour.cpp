// Behaviour's manager membership and the behaviour managers' passes.
#include "Runtime/GameCode/Behaviour.h"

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
    // A prefab's behaviours are templates: they never run.
    bool wanted = active && m_Enabled != 0 && !IsPrefab();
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
void BehaviourListNode::RemoveFromList()
{
    if (m_Array == nullptr)
        return;
    (*m_Array)[m_Index] = Entry{nullptr, nullptr};
    m_Array = nullptr;
}

BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& entry : m_Lists)
        for (Array* array : {&entry.second->members, &entry.second->pending})
            for (BehaviourListNode::Entry& e : *array)
                if (e.node != nullptr)
                    e.node->m_Array = nullptr;
}

void BaseBehaviourManager::Append(Array& array, BehaviourListNode& node)
{
    node.m_Array = &array;
    node.m_Index = array.size();
    array.push_back(BehaviourListNode::Entry{node.m_Behaviour, &node});
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder)
{
    std::unique_ptr<Lists>& lists = m_Lists[executionOrder];
    if (!lists)
        lists = std::make_unique<Lists>();
    node.RemoveFromList();
    Append(lists->pending, node);
}

void BaseBehaviourManager::IntegrateLists()
{
    // Closes the gaps that removed members left (keeping the order), then appends the queue.
    for (auto& entry : m_Lists)
    {
        Array& members = entry.second->members;
        Array& pending = entry.second->pending;
        // Only the members after the first gap move (and learn their new index).
        size_t kept = 0;
        while (kept < members.size() && members[kept].node != nullptr)
            ++kept;
        for (size_t i = kept; i < members.size(); ++i)
        {
            if (members[i].node == nullptr)
                continue;
            members[kept] = members[i];
            members[kept].node->m_Index = kept;
            ++kept;
        }
        members.resize(kept);
        for (const BehaviourListNode::Entry& e : pending)
            if (e.node != nullptr)
                Append(members, *e.node);
        pending.clear();
    }
}

void BaseBehaviourManager::Update()
{
    if (m_InUpdate)
        return;
    m_InUpdate = true;
    IntegrateLists();
    CallMembers();
    m_InUpdate = false;
}

template <void (Behaviour::*Hook)()> void BaseBehaviourManager::CallEveryMember()
{
    // Members are called by index: whatever a call removes (itself or any other member) leaves a null
    // entry, and additions go to the queue, so the array neither moves nor grows during the pass.
    // The members live all over the heap: the walk asks for the memory of the members a few places
    // ahead (the behaviour, then its script instance) while it calls the current one.
    const size_t kAhead = 8;
    for (auto& entry : m_Lists)
    {
        const Array& members = entry.second->members;
        for (size_t i = 0; i < members.size(); ++i)
        {
            if (i + kAhead < members.size())
                if (const Behaviour* ahead = members[i + kAhead].behaviour)
                {
                    __builtin_prefetch(ahead);
                    __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
                }
            if (i + kAhead / 2 < members.size())
                if (const Behaviour* near = members[i + kAhead / 2].behaviour)
                    __builtin_prefetch(near->GetCachedScriptingObject());
            if (Behaviour* behaviour = members[i].behaviour)
                (behaviour->*Hook)();
        }
    }
}
template void BaseBehaviourManager::CallEveryMember<&Behaviour::Update>();
template void BaseBehaviourManager::CallEveryMember<&Behaviour::FixedUpdate>();
template void BaseBehaviourManager::CallEveryMember<&Behaviour::LateUpdate>();

size_t BaseBehaviourManager::GetMemberCount()
{
    size_t count = 0;
    for (auto& entry : m_Lists)
        for (Array* array : {&entry.second->members, &entry.second->pending})
            for (const BehaviourListNode::Entry& e : *array)
                count += e.node != nullptr ? 1 : 0;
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
