// Internal calls of TalmarEngine.ProceduralMaterial. This player never rebuilds procedural materials
// in the background, so stopping the rebuilds has nothing to stop.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ProceduralMaterialBindings.h"

#include "Runtime/Mono/MonoInternalCalls.h"

namespace
{
void ProceduralMaterial_StopRebuilds() {}

const InternalCallEntry kProceduralMaterialBindings[] = {
    {"TalmarEngine.ProceduralMaterial::StopRebuilds", (const void*)&ProceduralMaterial_StopRebuilds},
};
} // namespace

void RegisterProceduralMaterialInternalCalls()
{
    AddInternalCalls(kProceduralMaterialBindings);
}
