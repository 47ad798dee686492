// The stored form of the splat database and its prototypes.
#include "Runtime/Terrain/SplatDatabase.h"

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions.h"

template <class TransferFunction> void SplatPrototype::Transfer(TransferFunction& transfer)
{
    TRANSFER(texture);
    TRANSFER(tileSize);
    TRANSFER(tileOffset);
}

template <class TransferFunction> void SplatDatabase::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Splats);
    TRANSFER(m_AlphaTextures);
    TRANSFER(m_AlphamapResolution);
    TRANSFER(m_BaseMapResolution);
}

INSTANTIATE_TEMPLATE_TRANSFER(SplatPrototype)
INSTANTIATE_TEMPLATE_TRANSFER(SplatDatabase)
