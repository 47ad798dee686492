// Small engine classes used by the serialization tests.
#include "SerializeTestClasses.h"

#include "Runtime/Serialize/PerObjectLayout.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/MainThread.h"

// The vector is built on the first call and lives for the whole process, so records from earlier
// tests stay until a caller clears it through the returned reference. TestVariant has no
// AwakeAfterLoad override, so its awakes leave no record.
std::vector<AwakeRecord>& TestAwakeLog()
{
    static std::vector<AwakeRecord> log;
    return log;
}
std::vector<int>& TestPreparedOffMainThread()
{
    static std::vector<int> ids;
    return ids;
}
std::function<void(Object&)>& TestAssetAwakeHook()
{
    static std::function<void(Object&)> hook;
    return hook;
}

template <class TransferFunction> void TestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Name);
    TRANSFER(m_Value);
    TRANSFER(m_Scale);
    TRANSFER(m_Enabled);
    // m_Enabled is one byte wide; padding here puts the map's count back on a four-byte boundary.
    transfer.Align();
    TRANSFER(m_Table);
    // With an image attached, the stream keeps just a count and an offset for m_Samples, and the
    // floats live in the image.
    transfer.EnableResourceImage(kActiveResourceImage);
    TRANSFER(m_Samples);
}

void TestAsset::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // Recorded before the hook runs, so a hook that reads the log finds this call already there.
    TestAwakeLog().push_back({GetInstanceID(), (int)mode, CurrentThreadIsMainThread()});
    if (TestAssetAwakeHook())
        TestAssetAwakeHook()(*this);
}
void TestAsset::PrepareOnLoadingThread()
{
    if (!CurrentThreadIsMainThread())
        TestPreparedOffMainThread().push_back(GetInstanceID());
}
void TestAsset::CheckConsistency()
{
    if (m_Scale < 0)
        m_Scale = 0;
}

template <class TransferFunction> void TestHolder::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Asset);
    TRANSFER(m_Refs);
    TRANSFER(m_Label);
}

void TestHolder::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    TestAwakeLog().push_back({GetInstanceID(), (int)mode, CurrentThreadIsMainThread()});
}

bool gTestVariantKindOneHasExtra = false;

template <class TransferFunction> void TestVariant::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Must come first: on a read, the layout check and the branches below use the kind just
    // loaded. If the check returns false, the remaining fields keep the values they had.
    TRANSFER(m_Kind);
    if (!MatchesStoredLayout(*this, transfer))
        return;
    if (m_Kind == 1)
    {
        TRANSFER(m_Number);
        if (gTestVariantKindOneHasExtra)
            TRANSFER(m_Extra);
    }
    else if (m_Kind == 2)
    {
        TRANSFER(m_Text);
        transfer.Align();
    }
}

namespace
{
std::string VariantLayout(Object& object)
{
    int kind = static_cast<TestVariant&>(object).m_Kind;
    return kind == 0 ? std::string() : "kind " + std::to_string(kind);
}
} // namespace

void TestVariant::InitializeClass() { RegisterPerObjectLayoutClass(CLASS_TestVariant, &VariantLayout); }

IMPLEMENT_CLASS(TestAsset)
IMPLEMENT_OBJECT_SERIALIZE(TestAsset)
IMPLEMENT_CLASS(TestHolder)
IMPLEMENT_OBJECT_SERIALIZE(TestHolder)
IMPLEMENT_CLASS(TestVariant)
IMPLEMENT_OBJECT_SERIALIZE(TestVariant)

void RegisterSerializeTestClasses()
{
    static bool done = false;
    // Only the first call registers; Object goes in before the classes derived from it.
    if (done)
        return;
    done = true;
    Object::RegisterClass();
    TestAsset::RegisterClass();
    TestHolder::RegisterClass();
    TestVariant::RegisterClass();
    RegisterAllClasses();
    TestVariant::InitializeClass();
}
