// Classes, seed writer and the per-input read of the serialized-file fuzzer.
#include "SerializedFileFuzzClasses.h"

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

bool WriteSerializedFileSeeds(const std::string& folder)
{
    RegisterFuzzClasses();
    CreateDirectoryRecursive(folder);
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
    bool ok = manager.WriteFile("assets") && manager.WriteFile("scene");
    DestroyFuzzObjects();
    return ok;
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
