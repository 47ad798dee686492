// NamedObject registration and its transfer entries.
#include "Runtime/BaseClasses/NamedObject.h"

#include "Runtime/Serialize/TransferFunctions.h"

IMPLEMENT_CLASS(EditorExtension)
IMPLEMENT_CLASS(NamedObject)
IMPLEMENT_OBJECT_SERIALIZE(NamedObject)
