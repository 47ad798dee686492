// GUIClip: the stack of nested GUI groups. It converts points and rectangles between absolute GUI
// coordinates and the innermost group's, moves the current event's mouse into the group and, during
// a repaint, sets the projection, viewport and clip texture matrix so that what is drawn lands in
// the group and is cut off at its edges. Clipping is done in the shaders: every GUI shader multiplies
// its output by the alpha of the 16 x 16 clip texture, whose coordinates come from the vertex
// position through "_GUIClipTextureMatrix".
#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

#include <vector>

struct InputEvent;
class Texture2D;

struct GUIClipRecord
{
    Rectf rect;                 // absolute GUI coordinates before the matrix, cut to the parent
    Vector2f scrollOffset;      // offset of the content inside the rect
    Vector2f accumulatedScroll; // this group's and all its parents' scroll offsets
    Vector2f renderOffset;      // origin shift of a group that renders into a target of its own
};

class GUIClipStack
{
public:
    void Begin(InputEvent& event, int type);
    void End(int type);
    void EndThroughException();
    void Push(InputEvent& event, int type, const Rectf& rect, Vector2f scrollOffset, const Vector2f& renderOffset,
              bool resetOffset);
    void Pop(InputEvent& event, int type);
    void Reapply(InputEvent& event, int type);
    void SetMatrix(InputEvent& event, int type, const Matrix4x4f& matrix);
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }

    Vector2f ClipPoint(const Vector2f& p) const;
    Vector2f UnclipPoint(const Vector2f& p) const;
    Rectf ClipRect(const Rectf& r) const;
    Rectf UnclipRect(const Rectf& r) const;
    Rectf GetTopmostRect() const;
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }

    bool GetEnabled() const { return m_MouseInside; }
    void SetEnabled(bool inside) { m_MouseInside = inside; }
    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }
    void SetAbsoluteMousePosition(const Vector2f& p) { m_AbsoluteMousePosition = p; }
    void SetAbsoluteGUIScroll(const Vector2f& scroll) { m_AbsoluteGUIScroll = scroll; }

    const std::vector<GUIClipRecord>& GetRecords() const { return m_Records; }

private:
    void Apply(InputEvent& event, int type);

    std::vector<GUIClipRecord> m_Records;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition{0.0F, 0.0F};
    Vector2f m_PreviousAbsoluteMousePosition{0.0F, 0.0F};
    Vector2f m_AbsoluteGUIScroll{0.0F, 0.0F};
    Rectf m_VisibleRect;
    bool m_MouseInside = false;
};

// The one clip stack, made at engine start before graphics and destroyed at shutdown.
void CreateGUIClipStack();
void DestroyGUIClipStack();
GUIClipStack* GetGUIClipStackPtr();
GUIClipStack& GetGUIClipStack();

// Stores the rectangle as the current GUI clip rect and points the device's GUI clip texture matrix
// at it: the rectangle maps onto texture coordinates 1/16 to 15/16, the clip texture's opaque
// centre. An empty side (0 or less) maps every point onto the transparent border instead.
void SetGUIClipRect(const Rectf& rect);
const Rectf& GetGUIClipRect();

// Makes the clip texture once (alpha 0 on the border texels, 255 inside; point filtered, clamped)
// and binds it as the global "_GUIClipTexture" with eye-linear coordinate generation through the
// built-in "_GUIClipTextureMatrix". Later calls do nothing.
void InitializeGUIClipTexture();
Texture2D* GetGUIClipTexture();
// Destroys the texture so that the next InitializeGUIClipTexture makes it again (graphics restart).
void CleanupGUIClipTexture();
