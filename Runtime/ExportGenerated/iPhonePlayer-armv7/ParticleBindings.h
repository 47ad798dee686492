// Registration of the particle group: the internal calls of ParticleEmitter, ParticleAnimator,
// ParticleRenderer, LineRenderer and TrailRenderer, and the records that cross with them.
#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

#include <cstddef>

struct InternalCallEntry;

// The argument record of ParticleEmitter.Emit3 as the managed struct lays it out (56 bytes): angles
// in degrees, the colour as four floats. The particle record itself is ScriptParticle (60 bytes).
struct ManagedEmitParticleArguments
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float energy;
    ColorRGBAf color;
    float rotation;
    float angularVelocity;
};
static_assert(sizeof(ManagedEmitParticleArguments) == 56, "the emit arguments are 56 bytes");

// The group's tables in declaration order (39, 18, 24, 6 and 8 calls).
const InternalCallEntry* GetParticleEmitterInternalCalls(size_t& count);
const InternalCallEntry* GetParticleAnimatorInternalCalls(size_t& count);
const InternalCallEntry* GetParticleRendererInternalCalls(size_t& count);
const InternalCallEntry* GetLineRendererInternalCalls(size_t& count);
const InternalCallEntry* GetTrailRendererInternalCalls(size_t& count);

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterParticleInternalCalls();
