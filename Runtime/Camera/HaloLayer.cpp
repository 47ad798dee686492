// HaloLayer: registration and stored form (the behaviour's fields alone).
#include "Runtime/Camera/HaloLayer.h"

#include "Runtime/Serialize/TransferFunctions.h"

IMPLEMENT_CLASS(HaloLayer)
IMPLEMENT_OBJECT_SERIALIZE(HaloLayer)

template <class TransferFunction> void HaloLayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
