// The curve binder: component lookup, attribute resolution for the three target families, the
// binding of a whole key set with renumbering, and the animated-transform marks.
#include "Runtime/Animation/AnimationBinder.h"

#include "Runtime/Animation/CurveKeySet.h"
#include "Runtime/Animation/TypeTreeCache.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Serialize/TypeTree.h"

#include <mono/metadata/object.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
const char kLocalPosition[] = "m_LocalPosition";
const char kLocalRotation[] = "m_LocalRotation";
const char kLocalScale[] = "m_LocalScale";

// A plain prefix test. BindCurveKeys uses it so that an attribute naming part of a pose channel,
// such as "m_LocalPosition.x", still counts towards that channel.
bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The material attribute [ "[" N "]." ] name [ "." suffix ] of a renderer.
bool ResolveMaterialAttribute(const char* attribute, void*& target, std::uint32_t& kind)
{
    // An attribute without a bracket prefix addresses material 0. "[2]._Color.g" gives index 2,
    // name "_Color" and component 1; "_Shininess" alone gives index 0 and a plain float property.
    long materialIndex = 0;
    const char* name = attribute;
    if (attribute[0] == '[')
    {
        const char* dot = std::strchr(attribute, '.');
        if (dot == nullptr)
            return false;
        // strtol reports overflow through errno and does not clear it, so it is reset first. Where
        // long has 32 bits, an oversized number comes back as LONG_MAX, which equals INT_MAX and
        // would pass the range test; only ERANGE catches it.
        errno = 0;
        materialIndex = std::strtol(attribute + 1, nullptr, 10);
        // Clip data comes from files and bundles: an index that is negative or beyond int range
        // would address outside the renderer's material list.
        if (errno == ERANGE || materialIndex < 0 || materialIndex > INT_MAX)
            return false;
        name = dot + 1;
    }
    const char* dot = std::strchr(name, '.');
    if (dot == nullptr)
    {
        FastPropertyName property(name);
        // The target of a material kind is the material index itself stored in the pointer, not an
        // address. Index 0 makes a null target, so a bound entry must be recognised by its kind
        // word, not by a non-null target.
        target = (void*)(std::intptr_t)materialIndex;
        kind = MakeBoundKindWord(BoundTargetKind::MaterialFloat, property.index);
        return true;
    }
    const std::string propertyName(name, (size_t)(dot - name));
    const char* suffix = dot + 1;
    // For scale and offset the axis comes from the last character of the whole attribute:
    // "_MainTex.scale.x" selects component 0 and "_MainTex.offset.y" component 3. A last character
    // other than x counts as y.
    const char last = attribute[std::strlen(attribute) - 1];
    BoundTargetKind kindValue = BoundTargetKind::MaterialColorComponent;
    int component = 0;
    switch (suffix[0])
    {
    case 'x':
        component = 0;
        break;
    case 'r':
        // A lone "r" is the red channel; a longer suffix that starts with r, such as "rotation",
        // is the texture rotation, for which the component is not used.
        if (suffix[1] != '\0')
            kindValue = BoundTargetKind::MaterialTextureRotation;
        component = 0;
        break;
    case 'y':
    case 'g':
        component = 1;
        break;
    case 'z':
    case 'b':
        component = 2;
        break;
    case 'w':
    case 'a':
        component = 3;
        break;
    case 's':
        kindValue = BoundTargetKind::MaterialTextureScaleOffset;
        component = last == 'x' ? 0 : 1;
        break;
    case 'o':
        kindValue = BoundTargetKind::MaterialTextureScaleOffset;
        component = last == 'x' ? 2 : 3;
        break;
    default:
        return false;
    }
    FastPropertyName property(propertyName.c_str());
    target = (void*)(std::intptr_t)materialIndex;
    kind = MakeBoundKindWord(kindValue, property.index, component);
    return true;
}

// The script component's managed instance, or null for any other component.
MonoObject* ScriptInstanceOf(Talmar::Component& component)
{
    if (!component.IsDerivedFrom(CLASS_MonoBehaviour))
        return nullptr;
    return static_cast<MonoBehaviour&>(component).GetInstance();
}

// Transforms are walked with an explicit stack: hierarchies come from files and may be deep.
template <class Visit> void WalkHierarchy(Transform& root, Visit visit)
{
    std::vector<Transform*> pending{&root};
    while (!pending.empty())
    {
        Transform* transform = pending.back();
        pending.pop_back();
        if (!visit(*transform))
            continue;
        // Children are pushed last to first so that the first child is popped next: with children
        // A and B the order is father, A, A's subtree, B. A visitor that returns false keeps the
        // whole subtree from being walked.
        const Transform::TransformComList& children = transform->GetChildren();
        for (size_t i = children.size(); i-- > 0;)
            if (Transform* child = children[i].Resolve())
                pending.push_back(child);
    }
}
} // namespace

Talmar::Component* FindCurveKeyComponent(const CurveKey& key, Transform& root)
{
    Transform* transform = key.path[0] == '\0' ? &root : root.FindRelativeTransformWithPath(key.path);
    if (transform == nullptr)
        return nullptr;
    Talmar::GameObject* gameObject = transform->GetGameObjectPtr();
    if (gameObject == nullptr)
        return nullptr;
    // A material is not a component, so the lookup goes to the renderer that holds it. The key
    // itself still says CLASS_Material, which later sends ResolveCurveTarget to the material
    // attribute parser.
    const int classID = key.classID == CLASS_Material ? CLASS_Renderer : key.classID;
    return gameObject->FindComponentByClassAndScript(classID, key.script);
}

BoundTargetKind AnimatableKindOfNode(const TypeTree& node)
{
    if (node.m_Type == "float")
        return BoundTargetKind::FloatField;
    if (node.m_Type == "bool")
        return BoundTargetKind::BoolField;
    // A UInt8 counts only with the checkbox flag. WriteFloat stores just 0 or 1 into a bool field,
    // so binding a numeric byte would wipe out its value.
    if (node.m_Type == "UInt8" && (node.m_MetaFlag & kEditorDisplaysCheckBoxMask) != 0)
        return BoundTargetKind::BoolField;
    return BoundTargetKind::Unbound;
}

bool IsNodeInsideObject(const TypeTree* node, bool isScript, Talmar::Component& component)
{
    if (node == nullptr)
        return false;
    if (!isScript)
        return node->m_ByteOffset != -1;
    MonoObject* instance = ScriptInstanceOf(component);
    if (instance == nullptr)
        return false;
    // The instance is held by a pinned handle, so the collector does not move it while bound.
    const std::uintptr_t size = (std::uintptr_t)ManagedClassInstanceSize(mono_object_get_class(instance));
    // The subtraction is unsigned, so one comparison covers both ends: with the instance at 0x1000
    // and size 0x40, pointer 0x1010 gives 0x10 and passes, while 0xFF0 wraps to a huge offset and
    // fails.
    const std::uintptr_t offset = (std::uintptr_t)node->m_DirectPtr - (std::uintptr_t)instance;
    return (node->m_DirectPtr != nullptr && offset < size) || node->m_ByteOffset != -1;
}

bool ResolveCurveTarget(TypeTreeCache& cache, int classID, Talmar::Component& component, const char* attribute,
                        void*& target, std::uint32_t& kind)
{
    target = nullptr;
    kind = 0;
    if (classID == CLASS_Transform)
    {
        Transform& transform = static_cast<Transform&>(component);
        BoundTargetKind transformKind = BoundTargetKind::Unbound;
        if (std::strcmp(attribute, kLocalPosition) == 0)
        {
            // Sampling writes straight to the transform's member through this address and bypasses
            // its setters, so the transform learns of the change only from a separate call made
            // after the writes.
            target = const_cast<Vector3f*>(&transform.GetLocalPosition());
            transformKind = BoundTargetKind::LocalPosition;
        }
        else if (std::strcmp(attribute, kLocalScale) == 0)
        {
            target = const_cast<Vector3f*>(&transform.GetLocalScale());
            transformKind = BoundTargetKind::LocalScale;
        }
        else if (std::strcmp(attribute, kLocalRotation) == 0)
        {
            target = const_cast<Quaternionf*>(&transform.GetLocalRotation());
            transformKind = BoundTargetKind::LocalRotation;
        }
        // A transform attribute that is not a whole pose channel falls through to the type tree
        // below, like a field of any other component.
        if (transformKind != BoundTargetKind::Unbound)
        {
            kind = MakeBoundKindWord(transformKind);
            return true;
        }
    }
    else if (classID == CLASS_Material)
        return ResolveMaterialAttribute(attribute, target, kind);

    // Any other field through the component's type tree. Trees are cached by the component's own
    // class, not the key's: a key naming a base class can meet components of different derived
    // classes, whose layouts differ.
    const bool isScript = component.IsDerivedFrom(CLASS_MonoBehaviour);
    const int treeClassID = component.GetClassID();
    std::unique_ptr<TypeTree> scriptTree;
    // Script trees stay out of the cache: their nodes can carry direct pointers into one managed
    // instance, which would be wrong for the next component. A native tree is reused for its class
    // because byte offsets count from the start of whichever component is bound.
    const TypeTree* tree = isScript ? nullptr : cache.Find(treeClassID);
    if (tree == nullptr)
    {
        auto generated = std::make_unique<TypeTree>();
        BuildTypeTreeOf(component, *generated);
        if (isScript)
        {
            scriptTree = std::move(generated);
            tree = scriptTree.get();
        }
        else
            tree = &cache.Insert(treeClassID, std::move(generated));
    }
    const TypeTree* node = FindTypeTreeNodeByPath(*tree, attribute);
    if (!IsNodeInsideObject(node, isScript, component))
        return false;
    const BoundTargetKind nodeKind = AnimatableKindOfNode(*node);
    if (nodeKind == BoundTargetKind::Unbound)
        return false;
    // Without a byte offset the node's direct pointer is used, which IsNodeInsideObject has just
    // checked against the managed instance. The address is copied out because scriptTree and its
    // nodes end with this call.
    target = node->m_ByteOffset != -1 ? (void*)((char*)&component + node->m_ByteOffset) : node->m_DirectPtr;
    kind = MakeBoundKindWord(nodeKind);
    return true;
}

void ClearAnimatedMarks(Transform& root)
{
    WalkHierarchy(root, [](Transform& transform) {
        transform.SetTemporaryFlags(0);
        return true;
    });
}

void CollectTopmostAnimated(Transform& root, std::vector<Transform*>& out)
{
    WalkHierarchy(root, [&](Transform& transform) {
        if (transform.GetTemporaryFlags() == 0)
            return true;
        out.push_back(&transform);
        return false; // its subtree moves with it
    });
}

void BindCurveKeys(TypeTreeCache& cache, CurveKeySet& keys, Transform& root, std::vector<BoundTarget>& bound,
                   std::vector<MaterialSlotTarget>& materialSlots, std::vector<Transform*>& transforms, int& channels)
{
    bound.resize(keys.size());
    transforms.clear();
    channels = 0;
    // Marks left from an earlier binding must go first, otherwise CollectTopmostAnimated would
    // report transforms that no key animates any more.
    ClearAnimatedMarks(root);

    for (CurveKey& key : keys)
    {
        if (key.boundIndex < 0)
        {
            keys.Erase(key);
            continue;
        }
        if ((size_t)key.boundIndex >= bound.size())
            bound.resize((size_t)key.boundIndex + 1);
        BoundTarget& entry = bound[(size_t)key.boundIndex];
        // The kind word stays 0 until the key has resolved; the compaction below takes 0 as the
        // sign of a dead entry.
        entry.target = nullptr;
        entry.kind = 0;

        Talmar::Component* component = FindCurveKeyComponent(key, root);
        void* target = nullptr;
        std::uint32_t kind = 0;
        if (component == nullptr || !ResolveCurveTarget(cache, key.classID, *component, key.attribute, target, kind))
        {
            keys.Erase(key);
            continue;
        }
        if (key.classID == CLASS_Transform)
        {
            // The mark is set only after the key has resolved, so a transform whose keys all fail
            // is not collected below.
            component->SetTemporaryFlags(1);
            if (StartsWith(key.attribute, kLocalRotation))
                channels |= kAnimatesRotation;
            else if (StartsWith(key.attribute, kLocalPosition))
                channels |= kAnimatesPosition;
            else if (StartsWith(key.attribute, kLocalScale))
                channels |= kAnimatesScale;
        }
        entry.target = target;
        entry.kind = kind;
        entry.targetObject = component;
        if (IsMaterialBoundKind(BoundKindOf(kind)))
        {
            // Targets on the same renderer and material index share one slot, so the pair is
            // stored once and the entry keeps its position. Slots are only appended here, so
            // positions handed out earlier stay valid.
            const MaterialSlotTarget slot{(int)(std::intptr_t)target, component};
            auto found = std::find(materialSlots.begin(), materialSlots.end(), slot);
            if (found == materialSlots.end())
            {
                materialSlots.push_back(slot);
                found = materialSlots.end() - 1;
            }
            entry.SetMaterialSlot((int)(found - materialSlots.begin()));
        }
    }

    if (keys.size() != bound.size())
    {
        if (keys.empty())
        {
            bound.clear();
            return;
        }
        // Keep the bound entries in their order and renumber the keys to match.
        std::vector<BoundTarget> kept;
        kept.reserve(keys.size());
        std::vector<int> newIndex(bound.size(), -1);
        for (size_t i = 0; i < bound.size(); ++i)
        {
            // newIndex[i] is the number of live entries before i. With entries live, dead, live it
            // becomes {0, 1, 1}, so the key at 2 moves to 1. The dead entry gets a number too, but
            // its key has already left the set.
            newIndex[i] = (int)kept.size();
            if (bound[i].kind != 0)
                kept.push_back(bound[i]);
        }
        for (CurveKey& key : keys)
            key.boundIndex = newIndex[(size_t)key.boundIndex];
        bound.swap(kept);
    }
    CollectTopmostAnimated(root, transforms);
}

bool BindSingleCurve(TypeTreeCache& cache, const CurveKey& key, Transform& root, BoundTarget& out)
{
    Talmar::Component* component = FindCurveKeyComponent(key, root);
    void* target = nullptr;
    std::uint32_t kind = 0;
    if (component == nullptr || !ResolveCurveTarget(cache, key.classID, *component, key.attribute, target, kind))
        return false;
    // The output is written only on success; after false the caller's entry is as it was.
    out.target = target;
    out.kind = kind;
    out.targetObject = component;
    return true;
}

void ObserveBoundTargetObjects(const std::vector<BoundTarget>& bound, NotificationManager::NotificationCallback* callback,
                               void* userData)
{
    std::vector<Object*> observed;
    for (const BoundTarget& entry : bound)
    {
        // Several targets can lie on one object; a second observer would only run the callback
        // twice for the same destruction.
        if (entry.targetObject == nullptr ||
            std::find(observed.begin(), observed.end(), entry.targetObject) != observed.end())
            continue;
        observed.push_back(entry.targetObject);
        GetNotificationManager().AddObserver(entry.targetObject->GetInstanceID(), kDestroyedComponent, callback,
                                             userData);
    }
}

void ForgetBoundTargetObjects(void* userData)
{
    // The manager may already be gone, and then there is nothing to remove the observers from.
    if (NotificationManager* manager = GetNotificationManagerPtr())
        manager->RemoveAllObservers(kDestroyedComponent, userData);
}
