// TextAsset: an asset holding a text.
#include "Runtime/Scripting/TextAsset.h"

#include "Runtime/Serialize/TransferFunctions.h"

IMPLEMENT_CLASS(TextAsset)
IMPLEMENT_OBJECT_SERIALIZE(TextAsset)
