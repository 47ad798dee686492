// One step of 16,250 billboard particles, animated (aging, colour keys, damping, force, random force,
// growth, bounds) and drawn as quads into the recording device's dynamic buffer, next to a plain loop
// that only integrates the same particles and writes the same 36-byte quad vertices; and the sorted
// billboard mode's exchange sort of a system whose particles stand in reverse depth order (its worst
// case: every pair is exchanged).
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingPlayerSteps.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Input/TimeManager.h"

#include <memory>
#include <vector>

namespace
{
// State shared by the animator benchmark and the sorted one. The three pointers lead to components
// of the game object made in GetSystem and are not owned here.
struct System
{
    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleAnimator* animator = nullptr;
    ParticleRenderer* renderer = nullptr;
    ShaderChannelBinding channels;
    // The undisturbed particle set, farthest first, which the sorted benchmark puts back when it
    // is done.
    ParticleArray start;
};

// Lays the particles on a grid 128 wide, 0.1 apart, and gives each its own z in steps of 0.01, so
// no two are equally deep and the depth order is unambiguous. With 16,250 particles and reversed
// false, particle 0 stands at z 172.5 and the last at 10.01, farthest first; with reversed true,
// particle 0 stands at z 10 and the last at 172.49, nearest first.
ParticleArray MakeParticles(bool reversed)
{
    ParticleArray particles(kMaxParticleCount);
    for (int i = 0; i < kMaxParticleCount; ++i)
    {
        Particle& p = particles[static_cast<size_t>(i)];
        const float depth = reversed ? static_cast<float>(i) : static_cast<float>(kMaxParticleCount - i);
        p.position = Vector3f(static_cast<float>(i % 128) * 0.1F, static_cast<float>(i / 128) * 0.1F, 10.0F + depth * 0.01F);
        p.velocity = Vector3f(0.1F, 0.2F, 0.0F);
        p.size = 0.2F;
        p.rotation = 0.0F;
        p.angularVelocity = 0.0F;
        p.energy = p.startEnergy = 1e6F; // nobody dies during the run
        p.color = ColorRGBA32(255, 255, 255, 255);
    }
    return particles;
}

// Builds the scene on the first call and returns the same one afterwards. The benchmark library
// may enter a benchmark function several times while it looks for an iteration count, so the
// engine, device and managers are set up behind a function-local static.
System& GetSystem()
{
    static System* system = [] {
        InitializeEngineNoGraphics();
        RegisterRenderingPlayerSteps();
        // Has to be in place before GetGfxDevice() is used below to set the view matrix.
        SetGfxDevice(std::make_unique<GfxDeviceRecording>());
        TimeManager* time = CreateObjectFromCode<TimeManager>();
        SetManagerInContext(ManagerContext::kTimeManager, time);
        RenderManager* manager = CreateObjectFromCode<RenderManager>();
        SetManagerInContext(ManagerContext::kRenderManager, manager);
        manager->SetWindowRect(Rectf(0, 0, 480, 320));
        Talmar::GameObject& eye = CreateGameObject("Eye", "Transform", "Camera", nullptr);
        Camera* camera = eye.QueryComponent<Camera>();
        manager->SetCurrentCamera(camera);
        // The benchmarks call Render directly, with no camera pass before it, so the view matrix
        // is put on the device here, once for the whole run.
        GetGfxDevice().SetViewMatrix(camera->GetWorldToCameraMatrix());

        auto made = std::make_unique<System>();
        Talmar::GameObject& go =
            CreateGameObject("Sparks", "Transform", "EllipsoidParticleEmitter", "ParticleAnimator", "ParticleRenderer", nullptr);
        made->emitter = go.QueryComponent<EllipsoidParticleEmitter>();
        made->animator = go.QueryComponent<ParticleAnimator>();
        made->renderer = go.QueryComponent<ParticleRenderer>();
        made->animator->m_Damping = 0.9F;
        made->animator->m_Force = Vector3f(0, -1, 0);
        made->animator->m_RndForce = Vector3f(0.1F, 0.1F, 0.1F);
        made->animator->m_SizeGrow = 0.01F;
        made->channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        made->start = MakeParticles(false);
        made->emitter->GetParticles() = made->start;
        // Released from its owner, so the scene lives until the process ends and no destructor of
        // it runs at exit.
        return made.release();
    }();
    return *system;
}

// Steps are not independent: each iteration goes on from the particles the one before it left, as
// in a running game. Nothing is put back between them.
void BM_AnimatorAndRendererStep(benchmark::State& state)
{
    System& s = GetSystem();
    for (auto _ : state)
    {
        // Animation comes first, so that the draw works on this step's positions and not on the
        // previous step's.
        s.animator->Update(s.emitter->GetParticles(), s.emitter->GetInfo(), 0.016F);
        s.renderer->Render(0, s.channels);
    }
    state.SetItemsProcessed(state.iterations() * kMaxParticleCount);
}

// The reference: move each particle and write its four corners, normal, colour and texture corners.
void BM_PlainIntegrateAndQuads(benchmark::State& state)
{
    // A particle set of its own, so this loop neither needs the engine nor disturbs the shared
    // system.
    ParticleArray particles = MakeParticles(false);
    std::vector<ParticleVertex> quads(particles.size() * 4);
    const float dt = 0.016F;
    for (auto _ : state)
    {
        // Back to the start of the array for each pass; four vertices a particle fill it exactly.
        ParticleVertex* out = quads.data();
        for (Particle& p : particles)
        {
            p.position += p.velocity * dt;
            // Half the edge: a particle of size 0.2 at x 1, y 1 gets corners from 0.9 to 1.1 on
            // both axes, written clockwise from the top left.
            const float h = p.size * 0.5F;
            const Vector3f& e = p.position;
            const Vector3f n(0, 0, 1);
            out[0] = ParticleVertex{Vector3f(e.x - h, e.y + h, e.z), n, p.color, 0, 1};
            out[1] = ParticleVertex{Vector3f(e.x + h, e.y + h, e.z), n, p.color, 1, 1};
            out[2] = ParticleVertex{Vector3f(e.x + h, e.y - h, e.z), n, p.color, 1, 0};
            out[3] = ParticleVertex{Vector3f(e.x - h, e.y - h, e.z), n, p.color, 0, 0};
            out += 4;
        }
        // Nothing reads the quads, so without these two calls the compiler could drop the writes
        // being timed.
        benchmark::DoNotOptimize(quads.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMaxParticleCount);
}

// The sorted mode on a system standing nearest first: the sort moves every particle to the far end.
void BM_SortedModeReversedSystem(benchmark::State& state)
{
    System& s = GetSystem();
    s.renderer->m_StretchParticles = kParticleSortedBillboard;
    const ParticleArray reversed = MakeParticles(true);
    for (auto _ : state)
    {
        // Refilled outside the timing, because a system left in sorted order by one draw would
        // give the next nothing to exchange. The timed part is the whole Render call, so writing
        // the quads counts along with the sort.
        state.PauseTiming();
        s.emitter->GetParticles() = reversed;
        state.ResumeTiming();
        s.renderer->Render(0, s.channels);
    }
    // The system is shared, so both the mode and the particles go back; otherwise a later run of
    // the animator benchmark would time the sorted mode.
    s.renderer->m_StretchParticles = kParticleBillboard;
    s.emitter->GetParticles() = s.start;
    state.SetItemsProcessed(state.iterations() * kMaxParticleCount);
}

BENCHMARK(BM_AnimatorAndRendererStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainIntegrateAndQuads)->Unit(benchmark::kMicrosecond);
// Two fixed iterations keep the run short: 16,250 particles form about 132 million pairs.
BENCHMARK(BM_SortedModeReversedSystem)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("16,250 billboard particles, animated and drawn", "BM_AnimatorAndRendererStep",
                         "BM_PlainIntegrateAndQuads", ReferenceReporter::kPerItem, "particle");
        reporter.Compare("Sorting a reversed system of 16,250", "BM_SortedModeReversedSystem",
                         "BM_PlainIntegrateAndQuads", ReferenceReporter::kPerItem, "particle");
    });
}
