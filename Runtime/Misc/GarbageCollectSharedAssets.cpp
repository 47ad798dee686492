// Unloading of assets that nothing references any more.
#include "Runtime/Misc/GarbageCollectSharedAssets.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/PlayerLevel.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <unordered_set>
#include <vector>

namespace
{
// The marks of the walk, counting the candidates for unloading not marked yet.
struct Marks
{
    const std::unordered_set<int>& candidates;
    std::unordered_set<int> marked;
    std::vector<Object*> pending;
    size_t unmarkedCandidates;

    void Mark(Object* object)
    {
        if (object == nullptr || !marked.insert(object->GetInstanceID()).second)
            return;
        pending.push_back(object);
        if (candidates.count(object->GetInstanceID()) != 0)
            unmarkedCandidates--;
    }
};

// Marks the referenced objects that are loaded (it never loads).
class CollectLoadedReferences : public GenerateIDFunctor
{
public:
    explicit CollectLoadedReferences(Marks& marks) : m_Marks(marks) {}
    SInt32 GenerateID(SInt32 instanceID, TransferMetaFlags) override
    {
        if (instanceID != 0 && m_Marks.marked.count(instanceID) == 0)
            m_Marks.Mark(Object::IDToPointer(instanceID));
        return instanceID;
    }

private:
    Marks& m_Marks;
};
} // namespace

int GarbageCollectSharedAssets()
{
    std::vector<Object*> all;
    Object::FindObjectsOfType(CLASS_Object, &all);
    PersistentManager* manager = GetPersistentManagerPtr();

    // What the collection may unload: objects read from a file (positive IDs, which can be read
    // again), stored, neither managers nor excluded, nor waiting to be integrated. Only these need
    // the walk; with none, nothing is marked at all.
    std::unordered_set<int> candidates;
    for (Object* object : all)
    {
        const int id = object->GetInstanceID();
        if (id <= 0 || !object->IsPersistent() || object->TestHideFlag(kDontSave) ||
            object->IsDerivedFrom(CLASS_GameManager) || object->IsExcludedFromAssetGarbageScan())
            continue;
        if (manager != nullptr && manager->IsQueuedForIntegration(id))
            continue;
        candidates.insert(id);
    }
    if (candidates.empty())
        return 0;

    Marks marks{candidates, {}, {}, candidates.size()};
    for (Object* object : all)
        if (!object->IsPersistent() || object->TestHideFlag(kDontSave))
            marks.Mark(object);
    for (int i = 0; i < ManagerContext::kManagerCount; i++)
        marks.Mark(GetManagerPtrFromContext(i));
    for (int id : GetLoadedLevelState().dontDestroyOnLoad)
        marks.Mark(Object::IDToPointer(id));

    // The walk ends as soon as every candidate is known to be referenced: the rest of the objects
    // could only mark more of what stays anyway.
    CollectLoadedReferences functor(marks);
    PPtrRemapTransfer transfer(&functor, false);
    while (!marks.pending.empty() && marks.unmarkedCandidates != 0)
    {
        Object* object = marks.pending.back();
        marks.pending.pop_back();
        object->VirtualRedirectTransfer(transfer);
    }
    if (marks.unmarkedCandidates == 0)
        return 0;

    int unloaded = 0;
    std::vector<int> ids;
    for (Object* object : all)
        ids.push_back(object->GetInstanceID());
    for (int id : ids)
    {
        if (candidates.count(id) == 0 || marks.marked.count(id) != 0)
            continue;
        Object* object = Object::IDToPointer(id); // an earlier destruction may have taken it
        if (object == nullptr)
            continue;
        DestroyObject(object);
        unloaded++;
    }
    return unloaded;
}
