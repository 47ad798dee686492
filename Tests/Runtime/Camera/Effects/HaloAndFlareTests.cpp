// Halos and lens flares: the halo strip (its vertex and triangle counts, the near fade, the layer
// test), the halo keys, the flare image layouts, the flare fades and a lens flare's slot.
#include "Tests/Runtime/Camera/Effects/EffectsTestSupport.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/TimeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A camera at the origin looking down -z in camera space: the identity world-to-camera matrix.
const Matrix4x4f kIdentity;

HaloRecord Halo(const Vector3f& position, float size, UInt32 layerMask = 1)
{
    HaloRecord record;
    record.position = position;
    record.size = size;
    record.color = ColorRGBA32(200, 100, 50, 255);
    record.layerMask = layerMask;
    return record;
}

// Triangles of a strip whose three corners are all different points.
int VisibleStripTriangles(const std::vector<HaloVertex>& strip, int vertexCount)
{
    int visible = 0;
    for (int i = 0; i + 2 < vertexCount; ++i)
    {
        const Vector3f& a = strip[i].position;
        const Vector3f& b = strip[i + 1].position;
        const Vector3f& c = strip[i + 2].position;
        if (!(a == b) && !(b == c) && !(a == c))
            ++visible;
    }
    return visible;
}

TEST(HaloGeometry, ThreeHalosMake63VerticesAnd57TrianglesOf24Visible)
{
    const HaloRecord halos[3] = {Halo(Vector3f(0, 0, -20), 1), Halo(Vector3f(3, 1, -30), 2), Halo(Vector3f(-2, 0, -25), 1)};
    std::vector<HaloVertex> strip(3 * HaloManager::kVerticesPerHalo);
    const int drawn = HaloManager::BuildHaloGeometry(halos, 3, kIdentity, 0xFFFFFFFFu, strip.data());
    EXPECT_EQ(3, drawn);
    EXPECT_EQ(63, drawn * HaloManager::kVerticesPerHalo);
    EXPECT_EQ(57, drawn * HaloManager::kTrianglesPerHalo);
    EXPECT_EQ(24, VisibleStripTriangles(strip, 63));
    // The centre lifts a third of the size towards the camera; the rim stays at the halo's depth.
    EXPECT_FLOAT_EQ(-20.0F + 0.333F, strip[0].position.z);
    EXPECT_FLOAT_EQ(-20.0F, strip[2].position.z);
    EXPECT_FLOAT_EQ(-1.0F, strip[2].position.x);
}

TEST(HaloGeometry, NearHalosFadeAndTooNearOrOtherLayersAreSkipped)
{
    struct Case
    {
        float distanceInSizes;
        UInt32 layerMask;
        int drawn;
        int red;   // of 200
        int alpha; // of 255
    };
    // At exactly its size the halo is still in the strip, faded to nothing.
    const Case cases[] = {
        {3.0F, 1, 1, 200, 255}, {2.0F, 1, 1, 200, 255}, {1.5F, 1, 1, 100, 127}, {1.0F, 1, 1, 0, 0},
        {0.9F, 1, 0, 0, 0},     {0.5F, 1, 0, 0, 0},     {3.0F, 2, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const float size = 4.0F;
        const HaloRecord halo = Halo(Vector3f(0, 0, -c.distanceInSizes * size), size, c.layerMask);
        std::vector<HaloVertex> strip(HaloManager::kVerticesPerHalo);
        EXPECT_EQ(c.drawn, HaloManager::BuildHaloGeometry(&halo, 1, kIdentity, 1u, strip.data())) << c.distanceInSizes;
        if (c.drawn == 0)
            continue;
        EXPECT_NEAR(c.red, strip[0].color.r, 1) << c.distanceInSizes;
        EXPECT_NEAR(c.alpha, strip[0].color.a, 1) << "alpha fades too";
    }
}

TEST(HaloGeometry, OnlyTheFirst3120HalosAreConsidered)
{
    std::vector<HaloRecord> halos(3200, Halo(Vector3f(0, 0, -50), 1));
    std::vector<HaloVertex> strip(HaloManager::kMaxHalos * HaloManager::kVerticesPerHalo);
    EXPECT_EQ(3120, HaloManager::BuildHaloGeometry(halos.data(), 3200, kIdentity, 1u, strip.data()));
}

TEST(HaloKeys, KeysGrowFromTheLastRecordAndAreReusedOnlyAtTheEnd)
{
    EnsureCameraTestEngine();
    HaloManager* manager = NewObject<HaloManager>();
    EXPECT_EQ(1, manager->AddHalo());
    EXPECT_EQ(2, manager->AddHalo());
    EXPECT_EQ(3, manager->AddHalo());
    manager->DeleteHalo(2);
    EXPECT_EQ(4, manager->AddHalo());
    manager->DeleteHalo(4);
    EXPECT_EQ(4, manager->AddHalo());
    manager->UpdateHalo(3, Vector3f(1, 2, 3), ColorRGBA32(1, 2, 3, 4), 7, 8);
    manager->UpdateHalo(99, Vector3f(9, 9, 9), ColorRGBA32(), 1, 1);
    ASSERT_EQ(3u, manager->GetHalos().size());
    EXPECT_EQ(Vector3f(1, 2, 3), manager->GetHalos()[1].position);
    EXPECT_EQ(7.0F, manager->GetHalos()[1].size);
    DestroyObject(manager);
}

TEST(FlareLayouts, ImageRectanglesOfTheLayouts)
{
    struct Case
    {
        int layout, image;
        float rect[4]; // left, right, top, bottom with a half texel of (0.01, 0.02)
    };
    const float hx = 0.01F, hy = 0.02F;
    const Case cases[] = {
        {0, 0, {hx, 1 - hx, hy, 0.5F - hy}},
        {0, 3, {hx, 0.5F - hx, 0.75F + hy, 1 - hy}},
        {1, 2, {0, 0.5F - hx, 0.75F, 1 - hy}},
        {1, 4, {0.75F + hx, 1 - hx, 0.5F + hy, 0.625F - hy}},
        {3, 3, {0.5F + hx, 1 - hx, 0.5F + hy, 1 - hy}},
        {5, 5, {0.25F + hx, 0.5F - hx, 0.25F + hy, 0.5F - hy}},
    };
    for (const Case& c : cases)
    {
        float rect[4];
        Flare::GetImageRect(c.layout, c.image, hx, hy, rect);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(c.rect[i], rect[i]) << "layout " << c.layout << " image " << c.image << " edge " << i;
    }
}

class FlareTest : public EffectsTest
{
protected:
    void TearDown() override
    {
        SetIsWorldPlaying(false);
        EffectsTest::TearDown();
    }
    // A camera at the origin looking down +z with a flare layer.
    Camera& MakeFlareCamera()
    {
        Camera& camera = MakeCamera("Eye", Vector3f::zero);
        AddComponent<FlareLayer>(camera.GetGameObject());
        return camera;
    }
    LensFlare& MakeLensFlare(const Vector3f& position, int layer = 0)
    {
        Talmar::GameObject& go = CreateGameObject("Source", "Transform", nullptr);
        go.SetLayer(layer);
        go.QueryComponent<Transform>()->SetPosition(position);
        LensFlare* flare = AddComponent<LensFlare>(go);
        flare->SetFlare(&MakeObject<Flare>());
        return *flare;
    }
    float Fade(Camera& camera, const LensFlare& flare) const
    {
        return (*GetFlareManager().GetFades(camera))[static_cast<size_t>(flare.GetHandle())];
    }
};

TEST_F(FlareTest, AVisibleFlareFadesInAndAHiddenOneOutAtHalfTheStep)
{
    Camera& camera = MakeFlareCamera();
    LensFlare& flare = MakeLensFlare(Vector3f(0, 0, 10));
    ASSERT_NE(-1, flare.GetHandle());
    EXPECT_EQ(0.0F, Fade(camera, flare));

    // Not playing: the step is 3, so visibility takes effect at once.
    GetFlareManager().UpdateVisibility(camera);
    EXPECT_EQ(1.0F, Fade(camera, flare));
    flare.GetGameObject().QueryComponent<Transform>()->SetPosition(Vector3f(0, 0, 2000)); // beyond the far plane
    GetFlareManager().UpdateVisibility(camera);
    EXPECT_EQ(0.0F, Fade(camera, flare));

    // Playing: 3 per second in, 1.5 per second out, of the frame's delta time (3 without a time manager).
    SetIsWorldPlaying(true);
    const TimeManager* time = GetTimeManagerPtr();
    const float step = time != nullptr ? 3.0F * time->GetDeltaTime() : 3.0F;
    flare.GetGameObject().QueryComponent<Transform>()->SetPosition(Vector3f(0, 0, 10));
    GetFlareManager().UpdateVisibility(camera);
    EXPECT_FLOAT_EQ(std::min(step, 1.0F), Fade(camera, flare));
    const float before = Fade(camera, flare);
    flare.GetGameObject().QueryComponent<Transform>()->SetPosition(Vector3f(50, 0, 10)); // outside the view
    GetFlareManager().UpdateVisibility(camera);
    EXPECT_FLOAT_EQ(std::max(before - step * 0.5F, 0.0F), Fade(camera, flare));
}

TEST_F(FlareTest, AFlareWhoseLayerItIgnoresKeepsItsFadeAndAFreedSlotIsReused)
{
    Camera& camera = MakeFlareCamera();
    LensFlare& flare = MakeLensFlare(Vector3f(0, 0, 10), 1); // layer 1 is in the default ignore mask 6
    GetFlareManager().UpdateVisibility(camera);
    EXPECT_EQ(0.0F, Fade(camera, flare));

    const int slot = flare.GetHandle();
    flare.SetEnabled(false);
    EXPECT_EQ(-1, flare.GetHandle());
    EXPECT_FALSE(GetFlareManager().GetSlots()[static_cast<size_t>(slot)].used);
    LensFlare& next = MakeLensFlare(Vector3f(0, 0, 5));
    EXPECT_EQ(slot, next.GetHandle());
}

TEST_F(FlareTest, AFlareWithoutTextureUsesNoHalfTexelInset)
{
    Flare& flare = MakeObject<Flare>();
    flare.Reset();
    std::vector<FlareVertex> quad(4);
    flare.BuildQuads(Vector3f(0, 0, -10), 1.0F, ColorRGBAf(1, 1, 1, 1), quad.data());
    // Image 0 of layout 0 without inset: u from 0 to 1, v = 1 - top = 1 down to 1 - bottom = 0.5.
    EXPECT_FLOAT_EQ(1.0F, quad[0].uv[0]);
    EXPECT_FLOAT_EQ(0.0F, quad[1].uv[0]);
    EXPECT_FLOAT_EQ(1.0F, quad[0].uv[1]);
    EXPECT_FLOAT_EQ(0.5F, quad[2].uv[1]);
}
} // namespace
