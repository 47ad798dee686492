// The GL calls' matrix stacks: their limits and messages, and the push and pop of the device's matrices.
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/MatrixStack.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetIdentity();
    m.SetPosition(Vector3f(x, y, z));
    return m;
}

// Counts exact matches only, so other messages in the capture do not disturb the totals.
int CountMessages(const LogCapture& log, const std::string& message)
{
    int count = 0;
    for (const CapturedLogEntry& e : log.Entries())
        count += e.message == message;
    return count;
}
} // namespace

// A new stack already has depth 1, so only 15 pushes fit before the limit of 16.
TEST(MatrixStack, TheSixteenthPushAndAPopAfterResetAreRefusedWithTheirMessages)
{
    LogCapture log;
    MatrixStack stack;
    EXPECT_EQ(stack.GetDepth(), 1);
    // Each push carries its own number as x, which tells later which matrix a pop has brought
    // back.
    for (int push = 1; push <= 15; push++)
        stack.Push(Translation(static_cast<float>(push), 0, 0));
    EXPECT_EQ(stack.GetDepth(), 16);
    EXPECT_EQ(CountMessages(log, "Matrix stack full depth reached"), 0);
    stack.Push(Translation(99, 0, 0));
    EXPECT_EQ(stack.GetDepth(), 16);
    EXPECT_EQ(CountMessages(log, "Matrix stack full depth reached"), 1);
    // Pops find the pushed matrices in reverse order.
    stack.Pop();
    // The last accepted push comes back first. The refused matrix with x = 99 must have left no
    // trace.
    EXPECT_EQ(stack.GetMatrix().Get(0, 3), 15.0F);
    stack.Pop();
    EXPECT_EQ(stack.GetMatrix().Get(0, 3), 14.0F);

    stack.Reset();
    EXPECT_EQ(stack.GetDepth(), 1);
    EXPECT_TRUE(stack.GetMatrix().IsIdentity());
    // The last entry can't be popped: the depth stays at 1 and the call only logs.
    stack.Pop();
    EXPECT_EQ(stack.GetDepth(), 1);
    EXPECT_EQ(CountMessages(log, "Matrix stack empty"), 1);
}

TEST(MatrixStack, APushAndAPopRestoreTheDevicesThreeMatrices)
{
    SetGfxDevice(std::make_unique<GfxDeviceRecording>());
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f view = Translation(0, 0, -5);
    Matrix4x4f world;
    // A rotation with a translation, a plain translation and a perspective: three distinct
    // matrices, so a mix-up between them would show.
    QuaternionToMatrix(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.5F), world);
    world.SetPosition(Vector3f(1, 2, 3));
    Matrix4x4f projection;
    projection.SetPerspective(60.0F, 1.5F, 0.3F, 1000.0F);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(projection);

    PushGfxDeviceMatrices();
    // All three are overwritten, so the values compared below can only come from the pop.
    device.SetViewMatrix(Translation(7, 7, 7));
    device.SetWorldMatrix(Translation(8, 8, 8));
    device.SetProjectionMatrix(Translation(9, 9, 9));
    PopGfxDeviceMatrices();
    for (int i = 0; i < 16; i++)
    {
        // Exact comparison holds because the matrices are restored as they were, not computed
        // again.
        EXPECT_EQ(device.GetViewMatrix()[i], view[i]) << i;
        EXPECT_EQ(device.GetWorldMatrix()[i], world[i]) << i;
        EXPECT_EQ(device.GetProjectionMatrix()[i], projection[i]) << i;
    }
    EXPECT_EQ(GetWorldMatrixStack().GetDepth(), 1);
    // The device was installed globally and must not outlive this test.
    DestroyGfxDevice();
}
