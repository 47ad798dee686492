// The particle system's player steps.
#include "Runtime/Filters/Particles/ParticlePlayerSteps.h"

#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleRandomGenerators.h"
#include "Runtime/Misc/PlayerServices.h"

// Hands the player loop its two particle entry points as plain function pointers; calling it again
// stores the same pointers and changes nothing else.
void RegisterParticlePlayerSteps()
{
    PlayerMeshSteps& s = GetPlayerServices().meshes;
    s.updateAllParticleSystems = &ParticleEmitter::UpdateAllParticleSystems;
    s.reseedParticleRandomGenerators = &ReseedParticleRandomGenerators;
}
