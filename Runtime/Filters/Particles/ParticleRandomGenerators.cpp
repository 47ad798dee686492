// The particle system's four global generators.
#include "Runtime/Filters/Particles/ParticleRandomGenerators.h"

// Holds four generators as function-local statics, each built with its own seed on first use.
// Callers share them by reference, so one component's draws shift the next one's numbers, and
// reseeding in place keeps those references valid.
Rand& GetEmissionRand()
{
    static Rand rand(5);
    return rand;
}

Rand& GetEllipsoidEmitterRand()
{
    static Rand rand(3);
    return rand;
}

Rand& GetMeshEmitterRand()
{
    static Rand rand(4);
    return rand;
}

Rand& GetParticleAnimatorRand()
{
    static Rand rand(2);
    return rand;
}

void ReseedParticleRandomGenerators(const int seeds[4])
{
    GetParticleAnimatorRand().SetSeed(static_cast<std::uint32_t>(seeds[0]));
    GetEllipsoidEmitterRand().SetSeed(static_cast<std::uint32_t>(seeds[1]));
    GetMeshEmitterRand().SetSeed(static_cast<std::uint32_t>(seeds[2]));
    GetEmissionRand().SetSeed(static_cast<std::uint32_t>(seeds[3]));
}
