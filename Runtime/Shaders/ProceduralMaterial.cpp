// ProceduralMaterial: the stored package reference, inputs, outputs and flags.
#include "Runtime/Shaders/ProceduralMaterial.h"

#include "Runtime/Serialize/TransferFunctions.h"

// Stores a procedural material's package, inputs, output textures and flags after the base
// material's own fields, adjusting the flags on reading.
IMPLEMENT_CLASS(ProceduralMaterial)

template <class TransferFunction> void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_MaximumSize, "m_MaximumSize");
    transfer.Transfer(m_Textures, "m_Textures");
    transfer.Transfer(m_Inputs, "m_Inputs");
    transfer.Transfer(m_Flags, "m_Flags");
    transfer.Transfer(m_CacheSize, "m_CacheSize");
    // Runs after m_Flags has been transferred: stored flags of 4 become 5 on reading, while
    // writing leaves them alone.
    if (transfer.IsReading() && (m_Flags & kFlagRebuild) != 0)
        m_Flags |= kFlagKeep;
}

IMPLEMENT_OBJECT_SERIALIZE(ProceduralMaterial)
