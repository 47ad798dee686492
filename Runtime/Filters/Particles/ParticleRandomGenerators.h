// The particle system's four global generators, seeded at program start: emission rates 5, ellipsoid
// emitters 3, mesh emitters 4, animators 2. Every component of a class shares its generator.
#pragma once

#include "Runtime/Math/Random.h"

Rand& GetEmissionRand();
Rand& GetEllipsoidEmitterRand();
Rand& GetMeshEmitterRand();
Rand& GetParticleAnimatorRand();

// Reseeds the animator, ellipsoid, mesh and emission generators, in that order, with seeds[0..3]
// (a level load passes 2, 3, 4, 5: the start-up seeds).
void ReseedParticleRandomGenerators(const int seeds[4]);
