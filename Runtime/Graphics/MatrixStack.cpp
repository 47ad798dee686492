// The matrix stacks of the GL calls.
#include "Runtime/Graphics/MatrixStack.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

// Saves and restores the device's world, view and projection matrices on three static stacks that
// are pushed and popped together. A push stores its matrix in the slot that was the top and moves
// the top one up, so the matching pop makes that matrix the top again, ready to be set on the
// device.
MatrixStack::MatrixStack()
{
    for (Matrix4x4f& matrix : m_Matrices)
        matrix.SetIdentity();
    Reset();
}

void MatrixStack::Reset()
{
    m_Depth = 1;
    m_Matrices[0].SetIdentity();
}

void MatrixStack::Push(const Matrix4x4f& matrix)
{
    if (m_Depth >= kMaxDepth)
    {
        ErrorString("Matrix stack full depth reached");
        return;
    }
    m_Depth++;
    // From depth 1 the depth becomes 2 and the matrix lands in slot 0. Slot 1, now the top, is not
    // written, so GetMatrix returns whatever it held before.
    m_Matrices[m_Depth - 2] = matrix;
}

void MatrixStack::Pop()
{
    if (m_Depth <= 1)
    {
        ErrorString("Matrix stack empty");
        return;
    }
    m_Depth--;
}

MatrixStack& GetWorldMatrixStack()
{
    static MatrixStack stack;
    return stack;
}

MatrixStack& GetViewMatrixStack()
{
    static MatrixStack stack;
    return stack;
}

MatrixStack& GetProjectionMatrixStack()
{
    static MatrixStack stack;
    return stack;
}

void PushGfxDeviceMatrices()
{
    GfxDevice& device = GetGfxDevice();
    GetWorldMatrixStack().Push(device.GetWorldMatrix());
    GetViewMatrixStack().Push(device.GetViewMatrix());
    GetProjectionMatrixStack().Push(device.GetProjectionMatrix());
}

void PopGfxDeviceMatrices()
{
    GetWorldMatrixStack().Pop();
    GetViewMatrixStack().Pop();
    GetProjectionMatrixStack().Pop();
    GfxDevice& device = GetGfxDevice();
    // The view first: setting it resets the world matrix.
    device.SetViewMatrix(GetViewMatrixStack().GetMatrix());
    device.SetWorldMatrix(GetWorldMatrixStack().GetMatrix());
    device.SetProjectionMatrix(GetProjectionMatrixStack().GetMatrix());
}
