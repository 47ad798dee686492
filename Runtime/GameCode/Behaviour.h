// Behaviour: a component that can be enabled and disabled, kept in its managers exactly while it is
// enabled and its game object active; and the behaviour managers that run the per-frame passes.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"

#include <map>
#include <memory>
#include <vector>

class Behaviour : public Talmar::Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Behaviour, Component)
    DECLARE_OBJECT_SERIALIZE(Behaviour)
public:
    Behaviour(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}

    bool GetEnabled() const { return m_Enabled != 0; }
    // Stores a changed value and joins or leaves the managers accordingly.
    virtual void SetEnabled(bool enabled);
    bool IsAddedToManager() const { return m_IsAdded != 0; }

    // The per-frame hooks the behaviour managers call; they do nothing here.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    // Called when the behaviour becomes enabled on an active game object, and when it stops being so.
    virtual void AttachToManager() {}
    virtual void DetachFromManager() {}

    // Wanted in the managers = active && enabled; on a change, AttachToManager or DetachFromManager.
    void SyncManagerMembership(bool active);

    // The component awake, then the membership update.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Leaves the managers.
    void Deactivate(DeactivateOperation operation) override;

protected:
    uint8_t m_Enabled = 1;
    uint8_t m_IsAdded = 0;
};

template <class TransferFunction> void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", static_cast<TransferMetaFlags>(kHideInEditorMask | kEditorDisplaysCheckBoxMask));
    transfer.Align();
}

class BaseBehaviourManager;

// A second, faster way through one member array of a pass, installed by the scripting runtime: a
// slot per member that, once filled, lets a whole run of members be called from one loop in script
// code instead of one call from the engine each. An empty slot means the engine calls that member
// itself (its first call, which may run Start; a member the loop cannot call), after which the pass
// offers the member to the mirror again. The pass keeps the slots in step with the array.
class BehaviourCallMirror
{
public:
    virtual ~BehaviourCallMirror() = default;
    // The member at the index was just called by the engine and is still there: fill its slot when
    // the loop can call it from now on.
    virtual void Assign(size_t index, Behaviour& behaviour) = 0;
    virtual void Clear(size_t index) = 0;
    // The member moved down from one index to another (a gap closed).
    virtual void Move(size_t from, size_t to) = 0;
    // Slots at and past the size are dropped; new slots are empty.
    virtual void Resize(size_t size) = 0;
    // Calls the filled slots from start on, in order, until the first empty one; answers its index
    // (the count when none is left). A member may leave or be added during the calls.
    virtual size_t Run(size_t start, size_t count) = 0;
};
// Makes the mirror of one member array of a pass; the pass is the factory's argument.
typedef std::unique_ptr<BehaviourCallMirror> (*BehaviourCallMirrorFactory)(int pass);

// A behaviour's membership in one behaviour manager: which array of the manager holds its entry,
// and where. A node leaves its manager when destroyed.
class BehaviourListNode
{
public:
    explicit BehaviourListNode(Behaviour* behaviour) : m_Behaviour(behaviour) {}
    ~BehaviourListNode() { RemoveFromList(); }
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;

    Behaviour* GetData() const { return m_Behaviour; }
    // A member, or queued to become one at the next pass.
    bool IsInList() const { return m_Array != nullptr; }
    // Leaves the manager (its entry is cleared, so a running pass skips it); nothing when not in one.
    void RemoveFromList();
    // Stays a member, but the engine calls it itself again at the next pass (see
    // BehaviourCallMirror): for a member whose script instance is going away.
    void ForgetMirroredCall();

private:
    friend class BaseBehaviourManager;
    struct Entry;
    struct Array;
    Behaviour* m_Behaviour;
    Array* m_Array = nullptr; // the members or the pending additions holding the entry
    size_t m_Index = 0;
    BehaviourCallMirror* m_Mirror = nullptr; // the members' mirror, when a member of a mirrored array
};

// One member of a pass: the behaviour next to its node, so that the pass reads one array. A removed
// member leaves a null entry until the next pass closes the gap.
struct BehaviourListNode::Entry
{
    Behaviour* behaviour;
    BehaviourListNode* node;
};
// The entries, and the lowest index a member left since the gaps were last closed (none: the
// size_t maximum), so that a pass with no gaps walks no entry to find them.
struct BehaviourListNode::Array : std::vector<BehaviourListNode::Entry>
{
    size_t firstGap = (size_t)-1;
};

// Runs one hook of every member per pass, in ascending execution order. Additions are queued and
// join at the start of the next pass; a member removed during a pass (disabled, destroyed) is
// simply not called any more.
class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    virtual ~BaseBehaviourManager();
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;

    // Queues the node (its data is the behaviour) for the next pass; a member or a queued node is
    // moved to the end of the queue.
    void AddBehaviour(BehaviourListNode& node, int executionOrder);
    void RemoveBehaviour(BehaviourListNode& node) { node.RemoveFromList(); }
    // One pass: pending additions are integrated first, then every member is called.
    void Update();
    bool IsInUpdate() const { return m_InUpdate; }
    // Members and pending additions.
    size_t GetMemberCount();
    // Gives every member array a mirror made by the factory (null: none), for the given pass. Taken
    // into effect after a running pass.
    void SetCallMirrorFactory(BehaviourCallMirrorFactory factory, int pass);

protected:
    // Calls the manager's hook on every member: one virtual call per pass, none per member.
    virtual void CallMembers() = 0;
    template <void (Behaviour::*Hook)()> void CallEveryMember();

private:
    typedef BehaviourListNode::Array Array;
    struct Lists
    {
        Array members;
        Array pending;
        std::unique_ptr<BehaviourCallMirror> mirror; // of the members
    };
    static void Append(Array& array, BehaviourListNode& node, BehaviourCallMirror* mirror);
    void IntegrateLists();
    void ApplyCallMirrorFactory();
    template <void (Behaviour::*Hook)()> static void CallMirroredMembers(Lists& lists);
    std::map<int, std::unique_ptr<Lists>> m_Lists;
    bool m_InUpdate = false;
    BehaviourCallMirrorFactory m_MirrorFactory = nullptr;
    int m_MirrorPass = 0;
    bool m_MirrorFactoryChanged = false;
};

class BehaviourManager : public BaseBehaviourManager
{
protected:
    void CallMembers() override { CallEveryMember<&Behaviour::Update>(); }
};
class FixedBehaviourManager : public BaseBehaviourManager
{
protected:
    void CallMembers() override { CallEveryMember<&Behaviour::FixedUpdate>(); }
};
class LateBehaviourManager : public BaseBehaviourManager
{
protected:
    void CallMembers() override { CallEveryMember<&Behaviour::LateUpdate>(); }
};
// The native per-frame updates (Behaviour::Update of native components that asked for it).
class UpdateManager : public BaseBehaviourManager
{
protected:
    void CallMembers() override { CallEveryMember<&Behaviour::Update>(); }
};

BaseBehaviourManager& GetBehaviourManager();      // Update
BaseBehaviourManager& GetFixedBehaviourManager(); // FixedUpdate
BaseBehaviourManager& GetLateBehaviourManager();  // LateUpdate
BaseBehaviourManager& GetUpdateManager();         // native per-frame updates
