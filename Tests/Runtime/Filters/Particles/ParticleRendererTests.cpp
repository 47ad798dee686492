// The particle renderer: quads in eye space with the size limit, sprite-sheet frames, the
// back-to-front sort, the stretched modes, bounds and visibility.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Tests/Runtime/Filters/Particles/ParticleTestSupport.h"

namespace
{
class ParticleRendererTest : public ParticleTest
{
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        Talmar::GameObject& go = MakeObject("System", {"EllipsoidParticleEmitter", "ParticleRenderer"});
        emitter = &Get<EllipsoidParticleEmitter>(go);
        emitter->m_Emit = false;
        renderer = &Get<ParticleRenderer>(go);
        renderer->Reset();
    }
    std::vector<ParticleVertex> Draw()
    {
        m_Device->ClearCalls();
        renderer->Render(0, m_Channels);
        if (m_Device->CountCalls("DrawChunk") == 0)
            return {};
        return DrawnParticleVertices();
    }
    float Width(const std::vector<ParticleVertex>& v, int quad = 0) const
    {
        return v[static_cast<size_t>(quad) * 4 + 1].position.x - v[static_cast<size_t>(quad) * 4].position.x;
    }

    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleRenderer* renderer = nullptr;
};

TEST_F(ParticleRendererTest, ABillboardIsLimitedToAShareOfTheViewportWidth)
{
    // Field of view 90 at far 1000: the far plane is 2000 wide, so a quarter of it at depth 10 is 5.
    MakeCurrentCamera();
    emitter->GetParticles() = {MakeParticle(Vector3f(0, 0, 10)), MakeParticle(Vector3f(0, 0, 10))};
    emitter->GetParticles()[1].size = 12.0F;
    const std::vector<ParticleVertex> v = Draw();
    ASSERT_EQ(8u, v.size());
    EXPECT_NEAR(1.0F, Width(v, 0), 1e-4F);
    EXPECT_NEAR(5.0F, Width(v, 1), 1e-3F);
    // Eye space: in front of the camera at depth -10, corners top-left, top-right, bottom-right, bottom-left.
    EXPECT_NEAR(-10.0F, v[0].position.z, 1e-4F);
    EXPECT_NEAR(-0.5F, v[0].position.x, 1e-4F);
    EXPECT_NEAR(0.5F, v[0].position.y, 1e-4F);
    EXPECT_NEAR(-0.5F, v[2].position.y, 1e-4F);
    EXPECT_EQ(Vector3f(0, 0, 1), v[0].normal);
    // The view is identity for the draw and the camera's again afterwards.
    const Matrix4x4f& expected = GetRenderManager().GetCurrentCamera()->GetWorldToCameraMatrix();
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(expected[k], GetGfxDevice().GetViewMatrix()[k]);
}

TEST_F(ParticleRendererTest, TilesRunLeftToRightFromTheTopRowAndCyclesMultiplyTheFrames)
{
    renderer->SetUVAnimationXTile(3);
    renderer->SetUVAnimationYTile(2);
    const std::vector<Rectf>& frames = renderer->GetUVFrames();
    ASSERT_EQ(6u, frames.size());
    EXPECT_EQ(Rectf(0, 0.5F, 1.0F / 3, 0.5F), frames[0]);
    EXPECT_EQ(Rectf(0, 0, 1.0F / 3, 0.5F), frames[3]);

    MakeCurrentCamera();
    renderer->SetUVAnimationCycles(2.0F);
    // New (frame 0), an eighth of the way (frame 1), half way (frame 6 of 12: frame 0 again).
    emitter->GetParticles() = {MakeParticle(Vector3f(0, 0, 10), Vector3f::zero, 12.0F, 12.0F),
                               MakeParticle(Vector3f(0, 0, 10), Vector3f::zero, 10.5F, 12.0F),
                               MakeParticle(Vector3f(0, 0, 10), Vector3f::zero, 6.0F, 12.0F)};
    const std::vector<ParticleVertex> v = Draw();
    ASSERT_EQ(12u, v.size());
    EXPECT_FLOAT_EQ(0.0F, v[0].u);
    EXPECT_FLOAT_EQ(1.0F, v[0].v);
    EXPECT_FLOAT_EQ(1.0F / 3, v[4].u);
    EXPECT_FLOAT_EQ(0.0F, v[8].u);
    EXPECT_FLOAT_EQ(1.0F, v[8].v);

    renderer->SetUVAnimationXTile(1);
    renderer->SetUVAnimationYTile(1);
    EXPECT_TRUE(renderer->GetUVFrames().empty());
}

TEST_F(ParticleRendererTest, SortedBillboardsAreReorderedFarthestFirstAndStaySo)
{
    MakeCurrentCamera();
    renderer->m_StretchParticles = kParticleSortedBillboard;
    for (int i = 1; i <= 5; ++i)
        emitter->GetParticles().push_back(MakeParticle(Vector3f(0, 0, static_cast<float>(10 * i))));
    const std::vector<ParticleVertex> v = Draw();
    ASSERT_EQ(20u, v.size());
    const ParticleArray& sorted = emitter->GetParticles();
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(static_cast<float>(50 - 10 * i), sorted[static_cast<size_t>(i)].position.z);
    EXPECT_NEAR(-50.0F, v[0].position.z, 1e-3F);
}

TEST_F(ParticleRendererTest, StretchedParticlesReachBackAlongTheirVelocity)
{
    MakeCurrentCamera();
    renderer->m_StretchParticles = kParticleStretched;
    renderer->m_LengthScale = 2.0F;
    emitter->GetParticles() = {MakeParticle(Vector3f(0, 0, 10), Vector3f(3, 0, 0)),
                               MakeParticle(Vector3f(0, 0, 10))};
    const std::vector<ParticleVertex> v = Draw();
    ASSERT_EQ(8u, v.size());
    // Head at the particle, tail 2 x size behind it, half a size to each side.
    EXPECT_NEAR(0.0F, v[0].position.x, 1e-4F);
    EXPECT_NEAR(-2.0F, v[1].position.x, 1e-4F);
    EXPECT_NEAR(0.5F, std::abs(v[0].position.y), 1e-4F);
    // At rest: a degenerate quad of no width.
    for (int k = 4; k < 8; ++k)
        EXPECT_NEAR(0.0F, v[static_cast<size_t>(k)].position.y, 1e-6F);
}

TEST_F(ParticleRendererTest, OneRotatedParticleSendsTheLaterOnesOfTheDrawDownTheRotatedPath)
{
    MakeCurrentCamera();
    renderer->m_StretchParticles = kParticleHorizontalBillboard;
    emitter->GetParticles() = {MakeParticle(Vector3f(0, -2, 10)), MakeParticle(Vector3f(0, -2, 10)),
                               MakeParticle(Vector3f(0, -2, 10))};
    emitter->GetParticles()[1].rotation = 0.5F;
    const std::vector<ParticleVertex> v = Draw();
    ASSERT_EQ(12u, v.size());
    // The first is a square of side 1 in the x-z plane; the third (rotation 0) has its corners on the axes.
    EXPECT_NEAR(-0.5F, v[0].position.x, 1e-4F);
    EXPECT_NEAR(0.5F, v[8].position.x, 1e-4F);
    EXPECT_NEAR(0.0F, v[9].position.x, 1e-4F);
}

TEST_F(ParticleRendererTest, UnknownModesDrawNothing)
{
    MakeCurrentCamera();
    renderer->m_StretchParticles = 9;
    emitter->GetParticles() = {MakeParticle(Vector3f(0, 0, 10))};
    EXPECT_TRUE(Draw().empty());
}

TEST_F(ParticleRendererTest, BoundsComeFromTheEmitterPaddedByTheLargestSize)
{
    emitter->GetInfo().aabb = MinMaxAABB(Vector3f(0, 0, 0), Vector3f(2, 4, 6));
    emitter->GetInfo().grownMaxSize = 2.0F;
    emitter->GetParticles() = {MakeParticle(Vector3f(1, 2, 3))};
    AABB world;
    renderer->GetWorldAABB(world);
    EXPECT_EQ(Vector3f(1, 2, 3), world.GetCenter());
    EXPECT_NEAR(1.0F + 2.0F * 0.70710677F, world.GetExtent().x, 1e-5F);
    // A world-space system seen from its moved transform.
    emitter->GetTransformPtr()->SetPosition(Vector3f(1, 2, 3));
    AABB local;
    renderer->GetLocalAABB(local);
    EXPECT_EQ(Vector3f(0, 0, 0), local.GetCenter());
}

TEST_F(ParticleRendererTest, TheRendererEntersTheSceneOnlyWhileThereAreParticles)
{
    Renderer::UpdateAllRenderers();
    EXPECT_FALSE(renderer->GetSceneNode().IsInScene());
    emitter->EmitFromScript(3);
    Step(0.02F);
    Renderer::UpdateAllRenderers();
    EXPECT_TRUE(renderer->GetSceneNode().IsInScene());
    emitter->ClearParticles();
    Step(0.02F);
    Renderer::UpdateAllRenderers();
    EXPECT_FALSE(renderer->GetSceneNode().IsInScene());
}
} // namespace
