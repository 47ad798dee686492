// MatrixStack: the fixed-depth stack of 4x4 matrices behind the script calls GL.PushMatrix and
// GL.PopMatrix, and the three stacks (world, view, projection) those calls push the device's matrices on.
#pragma once

#include "Runtime/Math/Matrix4x4.h"

class MatrixStack
{
public:
    enum
    {
        kMaxDepth = 16
    };

    // Starts reset.
    MatrixStack();

    // Depth 1, slot 0 the identity.
    void Reset();
    // At full depth logs "Matrix stack full depth reached" and changes nothing; otherwise the depth
    // grows by one and the matrix goes into the slot below the new top, where the pop after it finds it.
    void Push(const Matrix4x4f& matrix);
    // At depth 1 logs "Matrix stack empty"; otherwise the depth shrinks by one.
    void Pop();
    // The slot at depth - 1.
    const Matrix4x4f& GetMatrix() const { return m_Matrices[m_Depth - 1]; }
    int GetDepth() const { return m_Depth; }

private:
    Matrix4x4f m_Matrices[kMaxDepth];
    int m_Depth;
};

// The process's three stacks of the GL calls.
MatrixStack& GetWorldMatrixStack();
MatrixStack& GetViewMatrixStack();
MatrixStack& GetProjectionMatrixStack();
// GL.PushMatrix: the global device's world, view and projection matrices onto their stacks.
void PushGfxDeviceMatrices();
// GL.PopMatrix: pops all three stacks, then sets the device's view, world and projection matrices from
// their tops, so a push followed by a pop restores exactly what was pushed.
void PopGfxDeviceMatrices();
