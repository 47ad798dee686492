// The particle fuzz seeds: every particle, line and trail component with settings that reach its
// less common paths (stretched and sorted quads, frame tables, local space, gradients).
#include "Runtime/Filters/Misc/LineRenderer.h"
#include "Runtime/Filters/Misc/TrailRenderer.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "fuzz/Particles/ParticlesFuzzSeeds.h"

#include <algorithm>

namespace
{
// Makes each seed by creating a component with its defaults, changing a few settings and storing
// it behind its class's selector byte. Made hands out a live component and Stored consumes it: it
// writes the component, puts the selector in front and destroys the object, so settings must be
// made before that call and the reference is dead after it. The selector comes from
// ParticlesFuzzClasses, the list the fuzz entry reads it with.
std::vector<std::uint8_t> Stored(Object& object)
{
    std::vector<std::uint8_t> bytes;
    BinaryWriteTransfer writer(bytes);
    object.VirtualRedirectTransfer(writer);
    // Flushed before the vector is changed by hand, since the writer was built on that vector.
    writer.Flush();
    const std::vector<int>& classes = ParticlesFuzzClasses();
    const auto at = std::find(classes.begin(), classes.end(), object.GetClassID());
    // The class must be in the list: one not found would give 7, which the fuzz entry's remainder
    // by seven classes would turn into 0, the ellipsoid emitter.
    bytes.insert(bytes.begin(), static_cast<std::uint8_t>(at - classes.begin()));
    DestroyObject(&object);
    return bytes;
}

template <class T> T& Made()
{
    T* object = CreateObjectFromCode<T>();
    // Reset comes before the caller's own settings, so it cannot overwrite them.
    object->Reset();
    return *object;
}
} // namespace

FuzzSeeds MakeParticlesSeeds()
{
    // The engine has to run before the first component is created; a repeated call does nothing.
    PrepareParticlesFuzzEngine();
    FuzzSeeds seeds;
    EllipsoidParticleEmitter& ellipsoid = Made<EllipsoidParticleEmitter>();
    ellipsoid.rndVelocity = Vector3f(1, 2, 3);
    ellipsoid.tangentVelocity = Vector3f(1, 0, 1);
    ellipsoid.m_MinEmitterRange = 0.5F;
    seeds.push_back({"ellipsoid-emitter", Stored(ellipsoid)});
    EllipsoidParticleEmitter& local = Made<EllipsoidParticleEmitter>();
    local.m_UseWorldSpace = false;
    local.m_OneShot = true;
    local.rndRotation = true;
    seeds.push_back({"ellipsoid-local-oneshot", Stored(local)});
    MeshParticleEmitter& mesh = Made<MeshParticleEmitter>();
    mesh.m_InterpolateTriangles = true;
    seeds.push_back({"mesh-emitter", Stored(mesh)});
    ParticleAnimator& animator = Made<ParticleAnimator>();
    animator.m_SizeGrow = 0.5F;
    animator.m_RndForce = Vector3f(1, 1, 1);
    animator.m_WorldRotationAxis = Vector3f(0, 1, 0);
    animator.SetAutodestruct(true);
    seeds.push_back({"animator", Stored(animator)});
    // One seed for each stretch mode from 0 to 5, with the X tiles growing alongside, so mode 5
    // stores a 6 by 2 frame table.
    for (int mode = 0; mode <= 5; ++mode)
    {
        ParticleRenderer& renderer = Made<ParticleRenderer>();
        renderer.m_StretchParticles = mode;
        renderer.m_VelocityScale = 0.5F;
        renderer.SetUVAnimationXTile(mode + 1);
        renderer.SetUVAnimationYTile(2);
        seeds.push_back({"renderer-mode-" + std::to_string(mode), Stored(renderer)});
    }
    WorldParticleCollider& collider = Made<WorldParticleCollider>();
    collider.m_SendCollisionMessage = true;
    collider.m_MinKillVelocity = 1.0F;
    seeds.push_back({"world-collider", Stored(collider)});
    LineRenderer& line = Made<LineRenderer>();
    line.SetVertexCount(4);
    // Index 3 is the last of the four vertices, so the count has to be set first.
    line.SetPosition(3, Vector3f(1, 2, 3));
    seeds.push_back({"line-renderer", Stored(line)});
    seeds.push_back({"trail-renderer", Stored(Made<TrailRenderer>())});
    return seeds;
}
