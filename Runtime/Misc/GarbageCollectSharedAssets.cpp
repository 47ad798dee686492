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
// Collects the referenced objects that are loaded (it never loads).
class CollectLoadedReferences : public GenerateIDFunctor
{
public:
    CollectLoadedReferences(std::unordered_set<int>& marked, std::vector<Object*>& pending)
        : m_Marked(marked), m_Pending(pending)
    {
    }
    SInt32 GenerateID(SInt32 instanceID, TransferMetaFlags) override
    {
        if (instanceID != 0 && m_Marked.count(instanceID) == 0)
        {
            if (Object* object = Object::IDToPointer(instanceID))
            {
                m_Marked.insert(instanceID);
                m_Pending.push_back(object);
            }
        }
        return instanceID;
    }

private:
    std::unordered_set<int>& m_Marked;
    std::vector<Object*>& m_Pending;
};
} // namespace

int GarbageCollectSharedAssets()
{
    std::vector<Object*> all;
    Object::FindObjectsOfType(CLASS_Object, &all);
    std::unordered_set<int> marked;
    std::vector<Object*> pending;
    auto markRoot = [&](Object* object) {
        if (object != nullptr && marked.insert(object->GetInstanceID()).second)
            pending.push_back(object);
    };
    for (Object* object : all)
        if (!object->IsPersistent() || object->TestHideFlag(kDontSave))
            markRoot(object);
    for (int i = 0; i < ManagerContext::kManagerCount; i++)
        markRoot(GetManagerPtrFromContext(i));
    for (int id : GetLoadedLevelState().dontDestroyOnLoad)
        markRoot(Object::IDToPointer(id));

    CollectLoadedReferences functor(marked, pending);
    PPtrRemapTransfer transfer(&functor, false);
    while (!pending.empty())
    {
        Object* object = pending.back();
        pending.pop_back();
        object->VirtualRedirectTransfer(transfer);
    }

    PersistentManager* manager = GetPersistentManagerPtr();
    int unloaded = 0;
    std::vector<int> ids;
    for (Object* object : all)
        ids.push_back(object->GetInstanceID());
    for (int id : ids)
    {
        Object* object = Object::IDToPointer(id); // an earlier destruction may have taken it
        // Only objects read from a file (positive IDs) can be read again after unloading.
        if (object == nullptr || id <= 0 || marked.count(id) != 0 || object->IsDerivedFrom(CLASS_GameManager) || object->IsExcludedFromAssetGarbageScan())
            continue;
        if (manager != nullptr && manager->IsQueuedForIntegration(id))
            continue;
        DestroyObject(object);
        unloaded++;
    }
    return unloaded;
}
