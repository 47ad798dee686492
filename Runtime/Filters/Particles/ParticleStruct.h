// Particle and ParticleSystemInfo: the native particle record, and the per-step record an emitter
// hands to its animator, collider and renderer.
#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

#include <vector>

// Live particles per emitter: 16,250 quads are 65,000 vertices.
const int kMaxParticleCount = 16250;

struct Particle
{
    Vector3f position; // world space, or the emitter's space (translation and rotation) in local space
    Vector3f velocity; // units per second, same space
    float size;
    float rotation;        // radians
    float angularVelocity; // radians per second
    float energy;          // remaining life in seconds
    float startEnergy;
    ColorRGBA32 color;
};

typedef std::vector<Particle> ParticleArray;

struct ParticleSystemInfo
{
    MinMaxAABB aabb;             // bounds of the live particles in simulation space
    float emitterMaxSize = 0.0F; // the emitter's maxSize at the last step
    float grownMaxSize = 0.0F;   // upper bound of any particle's size
    float maxEnergy = 0.0F;      // maxEnergy clamped to 0..1e20
    bool useWorldSpace = true;
    bool hadEverEmitted = false;
    bool isEmitting = false;
};

// The script-side particle record: angles in degrees, colour as four floats.
struct ScriptParticle
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;
    float angularVelocity;
    float energy;
    float startEnergy;
    ColorRGBAf color;
};
static_assert(sizeof(ScriptParticle) == 60, "the script-side particle is 60 bytes");
