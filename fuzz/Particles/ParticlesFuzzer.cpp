// Fuzz entry of the stored particle, line and trail components: the first byte chooses the class,
// the rest is its stored form. The component is read onto a game object that carries the whole
// particle set (an emitter, animator, renderer and collider of their defaults), awakened as the
// loader does, stepped for a few frames (with a script burst and records from scripts), put through
// the renderers' update and drawn from the current camera; its bounds are asked for. The input is
// copied into a block of exactly its size, so AddressSanitizer reports any read past it.
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "fuzz/Particles/ParticlesFuzzSeeds.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
// The component set a stored component joins: an emitter kind, the animator, renderer and collider,
// or a line or trail on its own.
Talmar::GameObject& MakeHost(int classID)
{
    Talmar::GameObject& go = CreateGameObject("Host", "Transform", nullptr);
    go.QueryComponent<Transform>()->SetLocalScale(Vector3f(1, 2, 1));
    std::string error;
    if (classID == CLASS_LineRenderer || classID == CLASS_TrailRenderer)
    {
        AddComponentToGameObject(go, classID, nullptr, &error);
        return go;
    }
    const int emitter = classID == CLASS_MeshParticleEmitter ? CLASS_MeshParticleEmitter : CLASS_EllipsoidParticleEmitter;
    const int components[] = {CLASS_MeshFilter, emitter, CLASS_ParticleAnimator, CLASS_ParticleRenderer,
                              CLASS_WorldParticleCollider};
    for (int id : components)
        AddComponentToGameObject(go, id, nullptr, &error);
    return go;
}

void Use(Talmar::GameObject& go)
{
    const int id = go.GetInstanceID();
    ShaderChannelBinding channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    for (int frame = 0; frame < 4; ++frame)
    {
        if (Transform* transform = go.QueryComponent<Transform>())
            transform->SetPosition(Vector3f(static_cast<float>(frame), 0, 5));
        if (ParticleEmitter* emitter = go.QueryComponent<ParticleEmitter>())
        {
            emitter->UpdateParticleSystem(0.1F);
            if (frame == 1)
                emitter->EmitFromScript(7);
            if (frame == 2)
            {
                ScriptParticle records[2] = {};
                records[0].energy = 1.0F;
                records[1].energy = NAN;
                records[1].rotation = 1e30F;
                emitter->SetParticles(records, 2);
            }
        }
        Renderer::UpdateAllRenderers();
        if (Object::IDToPointer(id) != &go)
            return;
        if (Renderer* renderer = go.QueryComponent<Renderer>())
        {
            renderer->Render(0, channels);
            AABB box;
            renderer->GetWorldAABB(box);
            renderer->GetLocalAABB(box);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    PrepareParticlesFuzzEngine();
    if (size == 0)
        return 0;
    std::unique_ptr<std::uint8_t[]> exact = std::make_unique<std::uint8_t[]>(size);
    std::memcpy(exact.get(), data, size);
    const std::vector<int>& classes = ParticlesFuzzClasses();
    const int classID = classes[exact[0] % classes.size()];
    Talmar::GameObject& go = MakeHost(classID);
    Object* component = go.QueryComponentOfClass(classID);
    if (component == nullptr)
        std::abort();
    BinaryReadTransfer reader(exact.get() + 1, exact.get() + size);
    component->VirtualRedirectTransfer(reader);
    // The stored game object reference means nothing here: the component stays on this host.
    static_cast<Talmar::Component*>(component)->SetGameObjectInternal(&go);
    if (!reader.HasError())
    {
        component->CheckConsistency();
        component->AwakeAfterLoad(kDidLoadFromDisk);
        Use(go);
    }
    DestroyObjectImmediate(&go);
    Renderer::UpdateAllRenderers();
    ForgetParticlesFuzzDeviceCalls();
    return 0;
}
