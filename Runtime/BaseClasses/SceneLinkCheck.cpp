// Checks of the hierarchy links of objects just read: game objects and their components, fathers
// and children of transforms. The links are kept as pointers once resolved, and the destructors
// cut them from both ends; a link that is not mirrored, or a component listed twice, would leave a
// pointer to a freed object, and a cycle of fathers would never end a walk up or down.
#include "Runtime/BaseClasses/SceneLinkCheck.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace
{
// Judges the links between game objects, components and transforms by comparing instance IDs with
// the objects in memory, so no check loads a partner. FindBrokenSceneLinks asks FindBrokenLink
// about the objects read, then spreads a refusal between a game object and its components until
// nothing new joins. A set of transforms known to have a finite chain of fathers is shared by the
// cycle walks of one call. DropMissingSceneLinks is the pass that edits: it takes entries out of
// component and child lists when its caller's test calls them missing, and reports them.
int CountEntries(const Transform::TransformComList& list, int instanceID)
{
    int count = 0;
    for (const LazyObjectPtr<Transform>& entry : list)
        count += entry.GetInstanceID() == instanceID;
    return count;
}

// Counts by ID, so entries that are still unresolved are compared without being looked up. The
// callers read the result in two ways: more than 1 is a duplicate, and anything but 1 is a link
// that is not mirrored properly.
int CountEntries(const GameObject::Container& list, int instanceID)
{
    int count = 0;
    for (const GameObject::ComponentPair& entry : list)
        count += entry.second.GetInstanceID() == instanceID;
    return count;
}

// Walks up from the transform through the fathers in memory: true when it comes back to it.
// `reachesEnd` holds the transforms already known to end in a root (or a father not in memory).
bool IsOnFatherCycle(const Transform& start, std::unordered_set<int>& reachesEnd)
{
    // The IDs passed on this walk are kept apart from reachesEnd until the outcome is known,
    // because they may be recorded there only if the walk ends.
    std::vector<int> walked;
    std::unordered_set<int> seen;
    const int startID = start.GetInstanceID();
    int id = startID;
    bool cycle = false;
    for (;;)
    {
        Transform* t = dynamic_pptr_cast<Transform>(Object::IDToPointer(id));
        // The walk ends past a root, at a father that is not in memory, or at a transform an
        // earlier walk has cleared. With 3 under 2 under 1, a walk from 3 clears 3, 2 and 1; a
        // later walk from 4 under 2 then stops at 2.
        if (t == nullptr || reachesEnd.count(id) != 0)
            break;
        // A failed insert means the ID was met before. With fathers 1 to 2 to 3 to 1, a walk from
        // 1 meets 1 again and answers true; a walk from 5 under 1 also meets 1 again, which is not
        // its start, and answers false.
        if (!seen.insert(id).second)
        {
            cycle = id == startID;
            // A loop above the start that does not hold it: the start is not on a cycle, but
            // nothing walked ends either.
            return cycle;
        }
        walked.push_back(id);
        id = t->GetParentInstanceID();
    }
    // Reached only through the break, so the whole walked chain is known to end and later walks
    // can stop at its members.
    reachesEnd.insert(walked.begin(), walked.end());
    return false;
}

// The first broken link of one object, or false.
bool FindBrokenLink(Object& object, std::unordered_set<int>& reachesEnd, RefusedSceneObject& out)
{
    const int selfID = object.GetInstanceID();
    // The empty reason stands for "no fault so far" in the tests below. otherInstanceID is
    // overwritten before each test, so when a fault is found it names the partner at fault.
    out = {selfID, std::string(), 0};
    if (auto* go = dynamic_pptr_cast<GameObject>(&object))
    {
        for (const GameObject::ComponentPair& entry : go->GetComponentContainer())
        {
            const int id = entry.second.GetInstanceID();
            out.otherInstanceID = id;
            // Duplicates are looked for first and without needing the component in memory.
            // Counting the list again for each entry makes the cost quadratic in the number of
            // components.
            if (CountEntries(go->GetComponentContainer(), id) > 1)
                out.reason = "it lists the component %s more than once";
            // The raw object and its cast are kept apart: a null object is merely not in memory
            // and passes, while an object whose cast is null has the wrong class and is a fault.
            Object* listed = Object::IDToPointer(id);
            auto* component = dynamic_pptr_cast<Component>(listed);
            if (out.reason.empty() && listed != nullptr && component == nullptr)
                out.reason = "it lists %s, which is not a component, as a component";
            else if (out.reason.empty() && component != nullptr && component->GetGameObjectInstanceID() != selfID)
                out.reason = "it lists the component %s, which belongs to another game object";
            else if (out.reason.empty() && component != nullptr && component->GetClassID() != entry.first)
                out.reason = "it lists the component %s under another class";
            if (!out.reason.empty())
                return true;
        }
    }
    else if (auto* component = dynamic_pptr_cast<Component>(&object))
    {
        // The same link seen from the component's end. A count of 0 means the game object does not
        // know this component, and 2 or more means it lists it repeatedly; both are refused.
        const int goID = component->GetGameObjectInstanceID();
        out.otherInstanceID = goID;
        Object* named = Object::IDToPointer(goID);
        auto* go = dynamic_pptr_cast<GameObject>(named);
        if (named != nullptr && go == nullptr)
            out.reason = "its game object %s is not a game object";
        else if (go != nullptr && CountEntries(go->GetComponentContainer(), selfID) != 1)
            out.reason = "its game object %s does not list it once";
        if (!out.reason.empty())
            return true;
    }
    // Not an else branch: a transform is a component too, so it has passed the game object test
    // above and now has its father and children checked as well.
    auto* transform = dynamic_pptr_cast<Transform>(&object);
    if (transform == nullptr)
        return false;
    for (const LazyObjectPtr<Transform>& entry : transform->GetChildren())
    {
        const int id = entry.GetInstanceID();
        if (id == 0 || id == selfID)
            continue; // dropped by the consistency check
        out.otherInstanceID = id;
        Object* listed = Object::IDToPointer(id);
        auto* child = dynamic_pptr_cast<Transform>(listed);
        if (CountEntries(transform->GetChildren(), id) > 1)
            out.reason = "it lists the child %s more than once";
        else if (listed != nullptr && child == nullptr)
            out.reason = "it lists %s, which is not a transform, as a child";
        else if (child != nullptr && child->GetParentInstanceID() != selfID)
            out.reason = "it lists the child %s, whose father is another transform";
        if (!out.reason.empty())
            return true;
    }
    const int fatherID = transform->GetParentInstanceID();
    out.otherInstanceID = fatherID;
    // A transform that names itself as father is treated as having none here;
    // Transform::CheckConsistency clears that link. The costlier cycle walk comes last, once the
    // father is in memory and lists this transform exactly once.
    Object* named = fatherID != selfID ? Object::IDToPointer(fatherID) : nullptr;
    auto* father = dynamic_pptr_cast<Transform>(named);
    if (named != nullptr && father == nullptr)
        out.reason = "its father %s is not a transform";
    else if (father != nullptr && CountEntries(father->GetChildren(), selfID) != 1)
        out.reason = "its father %s does not list it once as a child";
    else if (father != nullptr && IsOnFatherCycle(*transform, reachesEnd))
        out.reason = "its fathers (through %s) form a cycle";
    return !out.reason.empty();
}
} // namespace

bool ClassHoldsSceneLinks(int classID)
{
    // Derived classes count too, which is how transforms are included through Component.
    return Object::IsClassIDDerivedFrom(classID, ClassID(GameObject)) ||
           Object::IsClassIDDerivedFrom(classID, ClassID(Component));
}

std::vector<DroppedSceneLink> DropMissingSceneLinks(const std::vector<int>& readIDs,
                                                    const std::function<bool(int instanceID)>& isMissing)
{
    std::vector<DroppedSceneLink> dropped;
    for (int id : readIDs)
    {
        Object* object = Object::IDToPointer(id);
        // The test and the report are one step: remove_if uses the returned value to decide, and
        // the entry is recorded under the ID of the object whose list is being filtered.
        auto drop = [&](int other, const char* kind) {
            const bool gone = isMissing(other);
            if (gone)
                dropped.push_back({id, kind, other});
            return gone;
        };
        if (auto* go = dynamic_pptr_cast<GameObject>(object))
        {
            // The remaining components keep their order. From 10, 11, 12 with 11 missing, the list
            // becomes 10, 12 and one drop naming 11 is reported.
            GameObject::Container& list = go->GetComponentContainerInternal();
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const GameObject::ComponentPair& entry) {
                                          return drop(entry.second.GetInstanceID(), "component");
                                      }),
                       list.end());
        }
        else if (auto* transform = dynamic_pptr_cast<Transform>(object))
        {
            // Only the list of children is filtered; the father link of the transform is left as
            // it is.
            Transform::TransformComList& list = transform->GetChildrenInternal();
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const LazyObjectPtr<Transform>& entry) {
                                          return drop(entry.GetInstanceID(), "child");
                                      }),
                       list.end());
        }
    }
    return dropped;
}

std::vector<RefusedSceneObject> FindBrokenSceneLinks(const std::vector<int>& readIDs)
{
    std::vector<RefusedSceneObject> refused;
    // Keeps an object from being refused twice, whether its ID is repeated in readIDs or it is
    // reached through several partners.
    std::unordered_set<int> isRefused;
    // Can be shared by all the checks of this call because no link is changed while they run.
    std::unordered_set<int> reachesEnd;
    // Every object is checked against the links as they were read, before anything is refused.
    for (int id : readIDs)
    {
        Object* object = Object::IDToPointer(id);
        RefusedSceneObject broken;
        if (object != nullptr && isRefused.count(id) == 0 && FindBrokenLink(*object, reachesEnd, broken))
        {
            refused.push_back(broken);
            isRefused.insert(id);
        }
    }
    if (refused.empty())
        return refused;
    // A game object and its components go together.
    const std::unordered_set<int> isRead(readIDs.begin(), readIDs.end());
    // The insert stands last in the condition, so an ID is marked only when it really is refused
    // here. Since an ID can be inserted once, the loop below must come to an end.
    auto refuseWith = [&](int id, const char* reason, int other) {
        if (isRead.count(id) != 0 && Object::IDToPointer(id) != nullptr && isRefused.insert(id).second)
            refused.push_back({id, reason, other});
    };
    // The list grows while it is walked, so it is indexed and its size read again each time;
    // push_back could invalidate an iterator. A refused component can thus add its game object,
    // whose turn later adds the other components.
    for (size_t i = 0; i < refused.size(); ++i)
    {
        const int id = refused[i].instanceID;
        Object* object = Object::IDToPointer(id);
        if (auto* go = dynamic_pptr_cast<GameObject>(object))
        {
            for (const GameObject::ComponentPair& entry : go->GetComponentContainer())
            {
                // A component that names another game object is not dragged along by this one,
                // even though it is listed here.
                auto* component = dynamic_pptr_cast<Component>(Object::IDToPointer(entry.second.GetInstanceID()));
                if (component != nullptr && component->GetGameObjectInstanceID() == id)
                    refuseWith(component->GetInstanceID(), "its game object %s is not loaded", id);
            }
        }
        else if (auto* component = dynamic_pptr_cast<Component>(object))
        {
            const int goID = component->GetGameObjectInstanceID();
            auto* go = dynamic_pptr_cast<GameObject>(Object::IDToPointer(goID));
            // One listing is enough to pass the refusal on, whereas FindBrokenLink demands exactly
            // one for a sound link.
            if (go != nullptr && CountEntries(go->GetComponentContainer(), id) != 0)
                refuseWith(goID, "its component %s is not loaded", id);
        }
    }
    return refused;
}
