// Internal calls of TalmarEngine.LayerMask: layer names and numbers from the tag manager's tables.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/LayerMaskBindings.h"

#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"

namespace
{
// Layers outside 0-31 log "Layer index out of bounds" and give the empty string.
MonoString* LayerMask_LayerToName(int layer)
{
    return StdStringToManagedString(LayerToString(layer));
}

// -1 for a name no layer has (null reads as the empty name).
int LayerMask_NameToLayer(MonoString* name)
{
    return StringToLayer(ManagedStringToStdString(name));
}

const InternalCallEntry kLayerMaskBindings[] = {
    {"TalmarEngine.LayerMask::LayerToName", (const void*)&LayerMask_LayerToName},
    {"TalmarEngine.LayerMask::NameToLayer", (const void*)&LayerMask_NameToLayer},
};
} // namespace

void RegisterLayerMaskInternalCalls()
{
    AddInternalCalls(kLayerMaskBindings);
}
