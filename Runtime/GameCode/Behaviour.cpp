// Behaviour's manager membership and the behaviour managers' passes.
#include "Runtime/GameCode/Behaviour.h"

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/Prefetch.h"

#include <algorithm>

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
    if (m_Index < m_Array->firstGap)
        m_Array->firstGap = m_Index;
    if (m_Mirror != nullptr)
        m_Mirror->Clear(m_Index);
    m_Array = nullptr;
    m_Mirror = nullptr;
}

void BehaviourListNode::ForgetMirroredCall()
{
    if (m_Mirror != nullptr)
        m_Mirror->Clear(m_Index);
}

BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& entry : m_Lists)
        for (Array* array : {&entry.second->members, &entry.second->pending})
            for (BehaviourListNode::Entry& e : *array)
                if (e.node != nullptr)
                {
                    e.node->m_Array = nullptr;
                    e.node->m_Mirror = nullptr;
                }
}

void BaseBehaviourManager::Append(Array& array, BehaviourListNode& node, BehaviourCallMirror* mirror)
{
    node.m_Array = &array;
    node.m_Index = array.size();
    node.m_Mirror = mirror;
    array.push_back(BehaviourListNode::Entry{node.m_Behaviour, &node});
}

void BaseBehaviourManager::SetCallMirrorFactory(BehaviourCallMirrorFactory factory, int pass)
{
    m_MirrorFactory = factory;
    m_MirrorPass = pass;
    m_MirrorFactoryChanged = true;
    // A running pass is walking the mirrors: they change once it is over.
    if (!m_InUpdate)
        ApplyCallMirrorFactory();
}

void BaseBehaviourManager::ApplyCallMirrorFactory()
{
    m_MirrorFactoryChanged = false;
    for (auto& entry : m_Lists)
    {
        Lists& lists = *entry.second;
        // Every slot of a new mirror starts empty: each member's next call comes from the engine.
        for (BehaviourListNode::Entry& e : lists.members)
            if (e.node != nullptr)
                e.node->m_Mirror = nullptr;
        lists.mirror.reset();
        if (m_MirrorFactory == nullptr)
            continue;
        lists.mirror = m_MirrorFactory(m_MirrorPass);
        if (lists.mirror == nullptr)
            continue;
        lists.mirror->Resize(lists.members.size());
        for (BehaviourListNode::Entry& e : lists.members)
            if (e.node != nullptr)
                e.node->m_Mirror = lists.mirror.get();
    }
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder)
{
    std::unique_ptr<Lists>& lists = m_Lists[executionOrder];
    if (!lists)
    {
        lists = std::make_unique<Lists>();
        if (m_MirrorFactory != nullptr && !m_MirrorFactoryChanged)
            lists->mirror = m_MirrorFactory(m_MirrorPass);
    }
    node.RemoveFromList();
    Append(lists->pending, node, nullptr);
}

void BaseBehaviourManager::IntegrateLists()
{
    // Closes the gaps that removed members left (keeping the order), then appends the queue.
    for (auto& entry : m_Lists)
    {
        Array& members = entry.second->members;
        Array& pending = entry.second->pending;
        BehaviourCallMirror* mirror = entry.second->mirror.get();
        // Only the members after the first gap move (and learn their new index).
        size_t kept = std::min(members.firstGap, members.size());
        members.firstGap = (size_t)-1;
        for (size_t i = kept; i < members.size(); ++i)
        {
            if (members[i].node == nullptr)
                continue;
            members[kept] = members[i];
            members[kept].node->m_Index = kept;
            if (mirror != nullptr)
                mirror->Move(i, kept);
            ++kept;
        }
        const bool changed = kept != members.size() || !pending.empty();
        members.resize(kept);
        for (const BehaviourListNode::Entry& e : pending)
            if (e.node != nullptr)
                Append(members, *e.node, mirror);
        pending.clear();
        pending.firstGap = (size_t)-1;
        if (mirror != nullptr && changed)
        {
            // The tail past the survivors goes; the newcomers' slots start empty.
            mirror->Resize(kept);
            mirror->Resize(members.size());
        }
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
    if (m_MirrorFactoryChanged)
        ApplyCallMirrorFactory();
}

template <void (Behaviour::*Hook)()> void BaseBehaviourManager::CallMirroredMembers(Lists& lists)
{
    // The mirror calls every filled slot in one go and stops at an empty one: that member is called
    // here (the array neither moves nor grows during the pass), then offered to the mirror again,
    // unless the call removed it.
    BehaviourCallMirror& mirror = *lists.mirror;
    const Array& members = lists.members;
    const size_t count = members.size();
    size_t i = 0;
    while (i < count)
    {
        i = mirror.Run(i, count);
        if (i >= count)
            break;
        if (Behaviour* behaviour = members[i].behaviour)
        {
            (behaviour->*Hook)();
            if (Behaviour* still = members[i].behaviour)
                mirror.Assign(i, *still);
        }
        ++i;
    }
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
        if (entry.second->mirror != nullptr)
        {
            CallMirroredMembers<Hook>(*entry.second);
            continue;
        }
        const Array& members = entry.second->members;
        for (size_t i = 0; i < members.size(); ++i)
        {
            if (i + kAhead < members.size())
                if (const Behaviour* ahead = members[i + kAhead].behaviour)
                    PrefetchBytes(ahead, 128);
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
