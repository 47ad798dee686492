// Small engine classes used by the serialization tests: an asset with a string, numbers, a map and
// a resource-image array; a holder of references; an object whose fields depend on its kind (the
// way a script behaviour's depend on its script); and an awake counter.
#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

enum
{
    CLASS_TestAsset = 197,
    CLASS_TestHolder = 198,
    CLASS_TestVariant = 196,
};

struct AwakeRecord
{
    int instanceID;
    int mode;
    bool onMainThread;
};
// Every AwakeAfterLoad of the test classes, in order.
std::vector<AwakeRecord>& TestAwakeLog();
// Instance IDs whose PrepareOnLoadingThread ran off the main thread.
std::vector<int>& TestPreparedOffMainThread();
// Run by TestAsset::AwakeAfterLoad (after its record) when set.
std::function<void(Object&)>& TestAssetAwakeHook();

class TestAsset : public Object
{
    REGISTER_DERIVED_CLASS(TestAsset, Object)
    DECLARE_OBJECT_SERIALIZE(TestAsset)
public:
    TestAsset(BaseAllocator* allocator, ObjectCreationMode mode) : Object(allocator, mode) {}
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void PrepareOnLoadingThread() override;
    void CheckConsistency() override;
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override { m_Name = name; }

    std::string m_Name;
    SInt32 m_Value = 0;
    float m_Scale = 1.0F;
    bool m_Enabled = false;
    std::map<std::string, SInt32> m_Table;
    dynamic_array<float> m_Samples; // in the resource image
};

class TestHolder : public Object
{
    REGISTER_DERIVED_CLASS(TestHolder, Object)
    DECLARE_OBJECT_SERIALIZE(TestHolder)
public:
    TestHolder(BaseAllocator* allocator, ObjectCreationMode mode) : Object(allocator, mode) {}
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    PPtr<TestAsset> m_Asset;
    std::vector<PPtr<Object>> m_Refs;
    std::string m_Label;
};

// Its fields after m_Kind depend on the kind: 1 adds m_Number (and m_Extra while
// gTestVariantKindOneHasExtra is set), 2 adds m_Text; 0 nothing. Files keep one layout per kind
// ("kind 1", "kind 2"; none for 0).
extern bool gTestVariantKindOneHasExtra;
class TestVariant : public Object
{
    REGISTER_DERIVED_CLASS(TestVariant, Object)
    DECLARE_OBJECT_SERIALIZE(TestVariant)
public:
    TestVariant(BaseAllocator* allocator, ObjectCreationMode mode) : Object(allocator, mode) {}
    static void InitializeClass();
    static void CleanupClass() {}

    SInt32 m_Kind = 0;
    SInt32 m_Number = -1;
    SInt32 m_Extra = -1;
    std::string m_Text = "default";
};

void RegisterSerializeTestClasses();
