// Small engine classes used by the serialization tests: an asset with a string, numbers, a map and
// a resource-image array; a holder of references; and an awake counter.
#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <map>
#include <string>
#include <vector>

enum
{
    CLASS_TestAsset = 197,
    CLASS_TestHolder = 198,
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

void RegisterSerializeTestClasses();
