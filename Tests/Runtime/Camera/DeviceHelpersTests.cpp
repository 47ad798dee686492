// Device matrix and viewport helpers: rect rounding (negative sizes clamped), the viewport and the
// matrices reaching the device, the order of a matrix restore, and the far plane of a perspective.
#include "Runtime/Camera/DeviceHelpers.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Math/Rect.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Fixture for the tests that read results back from a device. Each test gets its own recording
// device as the global one, so matrices or viewports set by one test do not reach the next.
class DeviceHelpersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto device = std::make_unique<GfxDeviceRecording>();
        // The raw pointer is taken before the move, which empties the unique_ptr. It stays usable
        // until TearDown destroys the global device.
        m_Device = device.get();
        SetGfxDevice(std::move(device));
    }
    void TearDown() override { DestroyGfxDevice(); }

    GfxDeviceRecording* m_Device = nullptr;
};
} // namespace

TEST(DeviceHelpers, RectRounding)
{
    const struct
    {
        // Halves round up: 1.5 gives 2, -0.5 gives 0 and 0.5 gives 1. Sizes are rounded on their
        // own, not from rounded edges: in the first case the right edge 9.8 would round to 10 and
        // give a width of 11, but 10 is expected.
        Rectf in;
        int x, y, width, height;
    } cases[] = {
        {{-0.6F, 1.5F, 10.4F, 10.6F}, -1, 2, 10, 11},
        {{0.49F, -0.5F, 0.49F, 0.5F}, 0, 0, 0, 1},
        {{3, 4, -20, -0.2F}, 3, 4, 0, 0}, // negative sizes count as 0
    };
    for (const auto& c : cases)
    {
        const RectInt r = RectfToRectInt(c.in);
        EXPECT_EQ(r.x, c.x) << c.in.x;
        EXPECT_EQ(r.y, c.y) << c.in.y;
        EXPECT_EQ(r.width, c.width) << c.in.width;
        EXPECT_EQ(r.height, c.height) << c.in.height;
    }
}

TEST(DeviceHelpers, FarPlaneOfAPerspective)
{
    Matrix4x4f projection;
    projection.SetPerspective(60, 1, 1, 100);
    Plane planes[kPlaneFrustumNum];
    ExtractProjectionPlanes(projection, planes);
    // The view looks down -z, so the far plane lies at z = -100 and its normal points back at the
    // camera. Points in front of it give a positive value: z = -1 gives -1 + 100 = 99, and z =
    // -100 gives 0.
    EXPECT_NEAR(planes[kPlaneFrustumFar].normal.x, 0, 1e-5F);
    EXPECT_NEAR(planes[kPlaneFrustumFar].normal.y, 0, 1e-5F);
    EXPECT_NEAR(planes[kPlaneFrustumFar].normal.z, 1, 1e-5F);
    EXPECT_NEAR(planes[kPlaneFrustumFar].distance, 100, 1e-3F);
}

TEST_F(DeviceHelpersTest, ViewportAndMatricesReachTheDevice)
{
    SetDeviceViewport(Rectf(-0.6F, 1.5F, -4, 10.6F));
    int viewport[4];
    m_Device->GetViewport(viewport);
    EXPECT_EQ(viewport[0], -1);
    EXPECT_EQ(viewport[1], 2);
    EXPECT_EQ(viewport[2], 0);
    EXPECT_EQ(viewport[3], 11);

    // A view that is not the identity is set first; otherwise the identity check below would pass
    // even if the helper left the view alone.
    m_Device->SetViewMatrix(Matrix4x4f().SetTranslate(Vector3f(0, 0, 5)));
    LoadFullScreenOrthoMatrix(-1, 100);
    Matrix4x4f ortho;
    ortho.SetOrtho(0, 1, 0, 1, -1, 100);
    EXPECT_TRUE(CompareApproximately(m_Device->GetProjectionMatrix(), ortho));
    EXPECT_TRUE(m_Device->GetViewMatrix().IsIdentity());

    m_Device->SetViewMatrix(Matrix4x4f().SetTranslate(Vector3f(0, 0, 5)));
    LoadPixelMatrix(Rectf(10, 20, 300, 400), false);
    // The rect holds sizes, while SetOrtho takes edges: 10 + 300 = 310 and 20 + 400 = 420.
    ortho.SetOrtho(10, 310, 20, 420, -1, 100);
    EXPECT_TRUE(CompareApproximately(m_Device->GetProjectionMatrix(), ortho));
    EXPECT_FALSE(m_Device->GetViewMatrix().IsIdentity()) << "the view is left alone unless asked";
}

TEST_F(DeviceHelpersTest, RestoreLoadsTheViewBeforeTheWorld)
{
    // Setting the view resets the world matrix: restoring in any other order would lose it.
    const Matrix4x4f world = Matrix4x4f().SetTranslate(Vector3f(1, 0, 0));
    const Matrix4x4f view = Matrix4x4f().SetTranslate(Vector3f(0, 2, 0));
    // A scale is no real projection, but it differs from both translations, so a mix-up of the
    // three matrices would show.
    const Matrix4x4f projection = Matrix4x4f().SetScale(Vector3f(3, 3, 3));
    m_Device->SetViewMatrix(view);
    m_Device->SetWorldMatrix(world);
    m_Device->SetProjectionMatrix(projection);
    DeviceMatricesState saved;
    saved.Save();
    // This also resets the world matrix, so none of the three saved values is left on the device
    // before the restore.
    m_Device->SetViewMatrix(Matrix4x4f::identity);
    m_Device->SetProjectionMatrix(Matrix4x4f::identity);
    saved.Restore();
    EXPECT_TRUE(CompareApproximately(m_Device->GetWorldMatrix(), world));
    EXPECT_TRUE(CompareApproximately(m_Device->GetViewMatrix(), view));
    EXPECT_TRUE(CompareApproximately(m_Device->GetProjectionMatrix(), projection));
}
