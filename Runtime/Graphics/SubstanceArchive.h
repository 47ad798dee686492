// SubstanceArchive: the package of generator data procedural materials were made from (class 184).
// The player carries no generator; the bytes are kept as read, borrowed from the file's resource
// image when the file stores them there.
#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Utilities/dynamic_array.h"

class SubstanceArchive : public NamedObject
{
    REGISTER_DERIVED_CLASS(SubstanceArchive, NamedObject)
    DECLARE_OBJECT_SERIALIZE(SubstanceArchive)
public:
    SubstanceArchive(BaseAllocator* allocator, ObjectCreationMode mode) : NamedObject(allocator, mode) {}

    const dynamic_array<UInt8>& GetPackageData() const { return m_PackageData; }
    dynamic_array<UInt8>& GetPackageData() { return m_PackageData; }

private:
    dynamic_array<UInt8> m_PackageData;
};
