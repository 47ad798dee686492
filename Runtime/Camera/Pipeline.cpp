// Pipeline: the empty component's registration and stored form (the component's fields alone).
#include "Runtime/Camera/Pipeline.h"

#include "Runtime/Serialize/TransferFunctions.h"

IMPLEMENT_CLASS(Pipeline)
IMPLEMENT_OBJECT_SERIALIZE(Pipeline)

template <class TransferFunction> void Pipeline::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
