// The player's skinning step.
#include "Runtime/Filters/Deformation/SkinningPlayerSteps.h"

#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Misc/PlayerServices.h"

// Installs the skinning pass by storing its function pointer in the player services' mesh slot.
void RegisterSkinningPlayerSteps()
{
    GetPlayerServices().meshes.updateAllSkinnedMeshes = &SkinnedMeshRenderer::UpdateAllSkinnedMeshes;
}
