// Classes, seed writer and the per-input read of the serialized-file fuzzer.
#include "fuzz/SerializedFile/SerializedFileFuzzClasses.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cstring>

IMPLEMENT_CLASS(FuzzAsset)
IMPLEMENT_OBJECT_SERIALIZE(FuzzAsset)
IMPLEMENT_CLASS(FuzzHolder)
IMPLEMENT_OBJECT_SERIALIZE(FuzzHolder)

template <class TransferFunction> void FuzzAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Name);
    TRANSFER(m_Value);
    TRANSFER(m_Flag);
    transfer.Align();
    TRANSFER(m_Table);
    transfer.EnableResourceImage(kActiveResourceImage);
    TRANSFER(m_Samples);
}

template <class TransferFunction> void FuzzHolder::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Asset);
    TRANSFER(m_Refs);
    TRANSFER(m_Labels);
}

// Follows the references as a scene would when it wakes up.
void FuzzHolder::AwakeAfterLoad(AwakeFromLoadMode)
{
    if (FuzzAsset* asset = m_Asset)
        (void)asset->m_Samples.size();
    for (PPtr<Object>& ref : m_Refs)
        (void)static_cast<Object*>(ref);
}

void RegisterFuzzClasses()
{
    static bool done = [] {
        Object::RegisterClass();
        // The scene classes, whose links the loader checks before anything awakes.
        EditorExtension::RegisterClass();
        Talmar::Component::RegisterClass();
        Talmar::GameObject::RegisterClass();
        Transform::RegisterClass();
        FuzzAsset::RegisterClass();
        FuzzHolder::RegisterClass();
        RegisterAllClasses();
        return true;
    }();
    (void)done;
}

static void DestroyFuzzObjects()
{
    std::vector<int> ids;
    Object::FindAllDerivedObjects(CLASS_Object, &ids);
    for (int id : ids)
        DestroyObject(Object::IDToPointer(id));
}

namespace
{
// A game object with its transform, stored in the file at path IDs firstPathID and firstPathID + 1.
Transform& PersistSceneObject(PersistentManager& manager, const std::string& file, SInt32 firstPathID)
{
    Talmar::GameObject* go = NewObject<Talmar::GameObject>();
    Transform* transform = NewObject<Transform>();
    go->AddComponentInternal(transform);
    manager.MakeObjectPersistent(go->GetInstanceID(), file, firstPathID);
    manager.MakeObjectPersistent(transform->GetInstanceID(), file, firstPathID + 1);
    return *transform;
}

void Link(Transform& child, Transform& father)
{
    child.SetParentInternal(&father);
    father.GetChildrenInternal().push_back(LazyObjectPtr<Transform>(&child));
}

// A child entry by instance ID: unmirrored links must not hold pointers that outlive their object.
void ListChild(Transform& father, Transform& child)
{
    LazyObjectPtr<Transform> entry;
    entry.SetInstanceID(child.GetInstanceID());
    father.GetChildrenInternal().push_back(entry);
}

// Seeds the loader refuses in part: a scene with a cycle of fathers, children that name no father,
// a component listed twice, and references into files outside the data folder ("/etc/..." and
// "../../..."). Each also holds objects that load.
bool WriteHostileSeeds(const std::string& folder)
{
    bool ok = true;
    {
        PathNamePersistentManager manager(0, 2);
        manager.SetPathRemap("scene", AppendPathName(folder, "seed-hostile-scene"));
        Transform& root = PersistSceneObject(manager, "scene", 1);
        Transform& a = PersistSceneObject(manager, "scene", 3);
        Transform& b = PersistSceneObject(manager, "scene", 5);
        Transform& c = PersistSceneObject(manager, "scene", 7);
        Link(a, b);
        Link(b, c);
        Link(c, a);
        Transform& d = PersistSceneObject(manager, "scene", 9);
        Transform& e = PersistSceneObject(manager, "scene", 11);
        ListChild(d, e);
        ListChild(e, d);
        Transform& twice = PersistSceneObject(manager, "scene", 13);
        Talmar::GameObject* twiceGO = twice.GetGameObjectPtr();
        twiceGO->AddComponentInternal(&twice);
        (void)root;
        ok = manager.WriteFile("scene");
        DestroyObject(twiceGO); // before its transform, which it lists twice
        DestroyFuzzObjects();
    }
    for (const std::string& outside : {std::string("/etc/talmar-outside"), std::string("../../talmar-outside")})
    {
        PathNamePersistentManager manager(0, 2);
        const std::string seed = outside[0] == '/' ? "seed-absolute-external" : "seed-climbing-external";
        manager.SetPathRemap("scene", AppendPathName(folder, seed));
        FuzzAsset* far = NewObject<FuzzAsset>();
        far->m_Name = "far";
        FuzzAsset* near = NewObject<FuzzAsset>();
        near->m_Name = "near";
        FuzzHolder* h = NewObject<FuzzHolder>();
        h->m_Asset = far;
        h->m_Refs = {PPtr<Object>(near), PPtr<Object>(far)};
        manager.MakeObjectPersistent(far->GetInstanceID(), outside, 1);
        manager.MakeObjectPersistent(near->GetInstanceID(), "scene", 1);
        manager.MakeObjectPersistent(h->GetInstanceID(), "scene", 2);
        std::vector<UInt8> bytes;
        ok = ok && manager.WriteFileToMemory("scene", bytes) &&
             WriteBytesToFile(bytes.data(), bytes.size(), AppendPathName(folder, seed));
        DestroyFuzzObjects();
    }
    return ok;
}
} // namespace

bool WriteSerializedFileSeeds(const std::string& folder)
{
    RegisterFuzzClasses();
    CreateDirectoryRecursive(folder);
    bool ok = false;
    {
        PathNamePersistentManager manager(0, 2);
        manager.SetPathRemap("assets", AppendPathName(folder, "seed-assets"));
        manager.SetPathRemap("scene", AppendPathName(folder, "seed-scene"));
        FuzzAsset* a = NewObject<FuzzAsset>();
        a->m_Name = "pebble";
        a->m_Value = 3;
        a->m_Flag = true;
        a->m_Table = {{"weights", {0.5F, 1.5F}}, {"empty", {}}};
        for (UInt16 i = 0; i < 9; i++)
            a->m_Samples.push_back(i);
        FuzzAsset* b = NewObject<FuzzAsset>();
        b->m_Name = "x";
        FuzzHolder* h = NewObject<FuzzHolder>();
        h->m_Asset = a;
        h->m_Refs = {PPtr<Object>(a), PPtr<Object>(b), PPtr<Object>(), PPtr<Object>(h)};
        h->m_Labels = {"one", "", "three!"};
        manager.MakeObjectPersistent(a->GetInstanceID(), "assets");
        manager.MakeObjectPersistent(b->GetInstanceID(), "assets");
        manager.MakeObjectPersistent(h->GetInstanceID(), "scene");
        ok = manager.WriteFile("assets") && manager.WriteFile("scene");
        DestroyFuzzObjects();
    }
    return ok && WriteHostileSeeds(folder);
}

void ReadSerializedFileInput(const UInt8* data, size_t size)
{
    RegisterFuzzClasses();
    // Errors are expected for most inputs; keep them off the console.
    static int handler = AddLogEntryHandler([](const LogEntry&) { return false; });
    (void)handler;
    PathNamePersistentManager manager(0, 2);
    // The input is the scene; its external "assets" is the same bytes again, so that cross-file
    // references lead back into the input.
    std::vector<UInt8> bytes(data, data + size);
    // Most mutations break the checksum; for inputs whose last byte is odd it is recomputed, so
    // that the checks behind it (counts, offsets, type trees, object streams) are reached too.
    if (size > kSerializedFileHeaderSize && (data[size - 1] & 1) != 0)
    {
        UInt32 crc = SerializedFileChecksum(bytes.data() + kSerializedFileHeaderSize, size - kSerializedFileHeaderSize);
        std::memcpy(bytes.data() + 60, &crc, 4);
    }
    manager.LoadExternalStream("assets", std::vector<UInt8>(bytes));
    manager.LoadExternalStream("scene", std::move(bytes));
    std::vector<SInt32> ids;
    manager.LoadFileCompletely("scene", &ids);
    DestroyFuzzObjects();
}
