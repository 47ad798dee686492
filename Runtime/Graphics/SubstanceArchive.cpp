// SubstanceArchive: the stored form of the generator package.
#include "Runtime/Graphics/SubstanceArchive.h"

#include "Runtime/Serialize/TransferFunctions.h"

IMPLEMENT_CLASS(SubstanceArchive)
IMPLEMENT_OBJECT_SERIALIZE(SubstanceArchive)

template <class TransferFunction> void SubstanceArchive::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Read from the resource image without a copy when the file keeps the package there.
    transfer.EnableResourceImage(kActiveResourceImage);
    TRANSFER(m_PackageData);
    transfer.Align();
}
