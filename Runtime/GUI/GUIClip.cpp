/*
 * Keeps a stack of nested GUI clip rectangles and converts the mouse between screen and clip
 * coordinates. Begin records the absolute mouse and pushes a huge root clip; Push and Pop change
 * the top, and End closes the event. Each change goes through Apply, which rewrites the event's
 * mouse from the stored absolute values and, on repaint only, sets the device's projection and
 * clip rectangle. The clipping itself comes from a small alpha texture, opaque inside and
 * transparent at its border, which a global matrix stretches over the visible rectangle.
 */
#include "Runtime/GUI/GUIClip.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"
#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace
{
std::unique_ptr<GUIClipStack> gClipStack;
Rectf gGUIClipRect;
Texture2D* gClipTexture = nullptr;

constexpr int kTypeScrollWheel = 6;

// (p.x, p.y, 0) through the matrix with the perspective division, z dropped.
Vector2f TransformPoint(const Matrix4x4f& m, const Vector2f& p)
{
    Vector3f out;
    m.PerspectiveMultiplyPoint3(Vector3f(p.x, p.y, 0.0F), out);
    return Vector2f(out.x, out.y);
}

// The nearest integer, halves going upward.
float RoundHalfUp(float v) { return std::floor(v + 0.5F); }

// Half open, so neighbouring rectangles never both claim a point: x 10 with width 5 takes 10 but
// not 15. An empty rectangle contains nothing.
bool RectContains(const Rectf& r, const Vector2f& p)
{
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}
} // namespace

// Needs at least one record. It always starts from the absolute mouse, so repeated calls do not
// pile up offsets.
void GUIClipStack::Apply(InputEvent& event, int type)
{
    const GUIClipRecord& top = m_Records.back();
    event.mousePosition = ClipPoint(m_AbsoluteMousePosition);
    // The rectangles are kept in the space before the GUI matrix, so the mouse goes through the
    // inverse first.
    m_MouseInside = RectContains(top.rect, TransformPoint(m_InverseMatrix, m_AbsoluteMousePosition));
    // A scroll-wheel event's delta holds the wheel amounts.
    if (type != kTypeScrollWheel)
        event.delta = event.mousePosition - ClipPoint(m_PreviousAbsoluteMousePosition);

    // The visible part in the clip's own coordinates: with a scroll offset of -20 it begins at 20.
    m_VisibleRect = Rectf(-top.scrollOffset.x, -top.scrollOffset.y, top.rect.width, top.rect.height);
    // Other events need only the mouse and the visible rectangle; the device state is left alone.
    if (type != InputEvent::kRepaint)
        return;

    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    int screenWidth = 0, screenHeight = 0;
    if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        screenWidth = screen->GetWidth();
        screenHeight = screen->GetHeight();
    }
    // Without a usable screen size the current viewport stands in for it.
    if (screenWidth <= 0 || screenHeight <= 0)
    {
        int viewport[4];
        device->GetViewport(viewport);
        screenWidth = viewport[2];
        screenHeight = viewport[3];
    }
    // A surface of no size yet: the scale stays finite.
    screenWidth = std::max(screenWidth, 1);
    screenHeight = std::max(screenHeight, 1);

    const float w = std::max(top.rect.width, 0.0F), h = std::max(top.rect.height, 0.0F);
    const Vector3f scale(std::trunc(w + 0.5F) / (float)screenWidth, std::trunc(h + 0.5F) / (float)screenHeight, 1.0F);
    // The origin is rounded before the matrix is applied, so without a matrix the clip starts on a
    // whole pixel.
    const Vector2f origin = TransformPoint(
        m_Matrix, Vector2f(RoundHalfUp(top.rect.x - top.renderOffset.x), RoundHalfUp(top.rect.y - top.renderOffset.y)));
    Matrix4x4f placement;
    placement.SetScale(scale);
    // The offset is scaled too, because the translation column acts after the scale.
    placement.Get(0, 3) = origin.x * scale.x;
    placement.Get(1, 3) = origin.y * scale.y;

    device->SetViewport(0, 0, screenWidth, screenHeight);
    SetGUIClipRect(m_VisibleRect);

    // The clip's width cancels out between scale and projection. With a screen of 800 and a clip
    // at 100, 200 wide and unscrolled, local x 10 becomes (10 + 100) * 0.25 = 27.5, which is
    // 0.1375 of the range 0 to 200 and so pixel 110.
    Vector2f q = TransformPoint(m_Matrix, Vector2f(-top.scrollOffset.x, -top.scrollOffset.y));
    q.x *= scale.x;
    q.y *= scale.y;
    Matrix4x4f ortho;
    // Bottom is the larger y, so y grows downward on the screen.
    ortho.SetOrtho(q.x, q.x + std::floor(top.rect.width + 0.5F), q.y + std::floor(top.rect.height + 0.5F), q.y, -1.0F,
                   100.0F);
    // The OpenGL ES devices need no pixel-centre correction of the projection.
    const Matrix4x4f projection = ortho * placement * m_Matrix;
    device->SetProjectionMatrix(projection);
    // The GUI matrix sits in the projection, not here, so the view adds nothing to the eye-space
    // positions from which the clip texture coordinates are made.
    device->SetViewMatrix(Matrix4x4f::identity);
}

void GUIClipStack::Begin(InputEvent& event, int type)
{
    // Both positions must be saved before Apply overwrites the event's mouse fields.
    m_AbsoluteMousePosition = event.mousePosition;
    m_PreviousAbsoluteMousePosition = event.mousePosition - event.delta;
    m_Records.clear();
    m_Matrix = Matrix4x4f::identity;
    m_InverseMatrix = Matrix4x4f::identity;
    GUIClipRecord root;
    // The scroll offset cancels the root's corner of -10000, so with no absolute scroll, local and
    // screen coordinates agree.
    root.rect = Rectf(-10000.0F, -10000.0F, 40000.0F, 40000.0F);
    root.scrollOffset = m_AbsoluteGUIScroll + Vector2f(10000.0F, 10000.0F);
    root.accumulatedScroll = m_AbsoluteGUIScroll;
    root.renderOffset = Vector2f(0.0F, 0.0F);
    m_Records.push_back(root);
    Apply(event, type);
}

// Takes r in the coordinates of the current top clip and stores its part inside that clip. Without
// a preceding Begin it only reports an error.
void GUIClipStack::Push(InputEvent& event, int type, const Rectf& r, Vector2f s, const Vector2f& ro, bool reset)
{
    if (m_Records.empty())
    {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClipRecord top = m_Records.back();
    float ax = r.x + top.rect.x + top.scrollOffset.x;
    float ay = r.y + top.rect.y + top.scrollOffset.y;
    float right = r.x + r.width + top.rect.x + top.scrollOffset.x;
    float bottom = r.y + r.height + top.rect.y + top.scrollOffset.y;
    if (ax < top.rect.x)
    {
        // What is cut off at the left moves into the scroll, so ax + s.x, the local origin, stays
        // the same. In a parent at 100 with no scroll, r.x = -20 gives ax 80, which becomes ax 100
        // and scroll -20.
        s.x += ax - top.rect.x;
        ax = top.rect.x;
    }
    if (ay < top.rect.y)
    {
        s.y += ay - top.rect.y;
        ay = top.rect.y;
    }
    right = std::min(right, top.rect.x + top.rect.width);
    bottom = std::min(bottom, top.rect.y + top.rect.height);

    GUIClipRecord record;
    // A clip wholly outside its parent gets size 0, never a negative one.
    record.rect = Rectf(ax, ay, std::max(right, ax) - ax, std::max(bottom, ay) - ay);
    record.scrollOffset = s;
    record.accumulatedScroll = top.accumulatedScroll + s;
    // A reset makes the clip's local origin land at pixel -ro whatever its place in the parent;
    // without one, the parent's offset carries on.
    record.renderOffset = reset ? Vector2f(ax + s.x + ro.x, ay + s.y + ro.y) : top.renderOffset;
    m_Records.push_back(record);
    Apply(event, type);
}

void GUIClipStack::Pop(InputEvent& event, int type)
{
    // The root can't be popped here; End removes it.
    if (m_Records.size() < 2)
    {
        ErrorString("Invalid GUIClip stack popping");
        return;
    }
    m_Records.pop_back();
    Apply(event, type);
}

void GUIClipStack::End(int type)
{
    // Ignored and used events may leave clips open without an error. Only one record goes; the
    // next Begin clears the rest.
    if (m_Records.size() == 1 || type == InputEvent::kIgnore || type == InputEvent::kUsed)
    {
        if (!m_Records.empty())
            m_Records.pop_back();
        return;
    }
    if (m_Records.size() > 1)
    {
        ErrorString("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced (type:" +
                    std::to_string(type) + ")");
        m_Records.pop_back();
        return;
    }
    ErrorString("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced (type:" +
                std::to_string(type) + ")");
}

// Drops all clips without the balance check; until the next Begin, Push and Pop report errors and
// Reapply does nothing.
void GUIClipStack::EndThroughException() { m_Records.clear(); }

void GUIClipStack::Reapply(InputEvent& event, int type)
{
    if (!m_Records.empty())
        Apply(event, type);
}

void GUIClipStack::SetMatrix(InputEvent& event, int type, const Matrix4x4f& matrix)
{
    Matrix4x4f inverse;
    // Inverted into a local first, so a singular matrix leaves the old pair untouched and the two
    // members always match.
    if (!InvertMatrix4x4Full(matrix.GetPtr(), inverse.GetPtr()))
    {
        ErrorString("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale "
                    "by 0 on Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    Reapply(event, type);
}

Vector2f GUIClipStack::ClipPoint(const Vector2f& p) const
{
    if (m_Records.empty())
        return Vector2f(0.0F, 0.0F);
    const GUIClipRecord& top = m_Records.back();
    return TransformPoint(m_InverseMatrix, p) -
           Vector2f(top.rect.x + top.scrollOffset.x, top.rect.y + top.scrollOffset.y);
}

Vector2f GUIClipStack::UnclipPoint(const Vector2f& p) const
{
    if (m_Records.empty())
        return Vector2f(0.0F, 0.0F);
    const GUIClipRecord& top = m_Records.back();
    return TransformPoint(m_Matrix, p) + Vector2f(top.rect.x + top.scrollOffset.x, top.rect.y + top.scrollOffset.y);
}

Rectf GUIClipStack::ClipRect(const Rectf& r) const
{
    if (m_Records.empty())
        return Rectf();
    const GUIClipRecord& top = m_Records.back();
    return Rectf(r.x - top.accumulatedScroll.x - top.rect.x, r.y - top.accumulatedScroll.y - top.rect.y, r.width,
                 r.height);
}

// Moves the rectangle only: the GUI matrix is not applied and the size stays.
Rectf GUIClipStack::UnclipRect(const Rectf& r) const
{
    if (m_Records.empty())
        return Rectf();
    const GUIClipRecord& top = m_Records.back();
    return Rectf(r.x + top.scrollOffset.x + top.rect.x, r.y + top.scrollOffset.y + top.rect.y, r.width, r.height);
}

Rectf GUIClipStack::GetTopmostRect() const { return m_Records.empty() ? Rectf() : m_Records.back().rect; }

void CreateGUIClipStack()
{
    if (!gClipStack)
        gClipStack = std::make_unique<GUIClipStack>();
}

void DestroyGUIClipStack() { gClipStack.reset(); }
GUIClipStack* GetGUIClipStackPtr() { return gClipStack.get(); }

// Creates the stack on first use, while the pointer getter may return null. The reference dies
// with DestroyGUIClipStack.
GUIClipStack& GetGUIClipStack()
{
    CreateGUIClipStack();
    return *gClipStack;
}

void SetGUIClipRect(const Rectf& r)
{
    // Stored even without a device, so the getter still returns the latest rectangle.
    gGUIClipRect = r;
    GfxDevice* device = GetGfxDevicePtr();
    int index = 0;
    if (device == nullptr || !GetBuiltinMatrixParamIndex("_GUIClipTextureMatrix", &index))
        return;
    Matrix4x4f m = Matrix4x4f::identity;
    // An empty side sends every point to texture coordinate 0, a transparent border texel (a reciprocal
    // of 0 would make the offset NaN at x = 0).
    m.Get(0, 0) = r.width > 0.0F ? 0.875F / r.width : 0.0F;
    m.Get(1, 1) = r.height > 0.0F ? 0.875F / r.height : 0.0F;
    m.Get(0, 3) = r.width > 0.0F ? 0.0625F - r.x * m.Get(0, 0) : 0.0F;
    m.Get(1, 3) = r.height > 0.0F ? 0.0625F - r.y * m.Get(1, 1) : 0.0F;
    m.Get(2, 2) = 0.0F;
    m.Get(2, 3) = 1.0F;
    m.Get(3, 3) = 1.0F;
    device->GetBuiltinParamValues().SetMatrixParam(index, m);
}

const Rectf& GetGUIClipRect() { return gGUIClipRect; }

void InitializeGUIClipTexture()
{
    if (gClipTexture != nullptr)
        return;
    constexpr int kSide = 16;
    Texture2D* texture = CreateTexture2DObject();
    texture->SetHideFlags(kHideAndDontSave);
    // On failure the global stays null, so a later call tries again.
    if (!texture->InitTexture(kSide, kSide, kTexFormatAlpha8, 0, 1))
    {
        DestroyObject(texture);
        return;
    }
    uint8_t* texel = texture->GetRawImageData();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            *texel++ = (x == 0 || x == kSide - 1 || y == 0 || y == kSide - 1) ? 0 : 255;
    // Nearest filtering keeps the edge hard, and clamping extends the border outward; repeating
    // would show the opaque middle again outside the clip.
    texture->GetSettings().m_FilterMode = kTexFilterNearest;
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    texture->GetSettings().m_Aniso = 0;
    texture->ApplySettings();
    texture->ApplyKeepingMipmaps();
    gClipTexture = texture;

    Lumenform::TexEnv& env = Lumenform::GetGlobalProperties().SetTexture(FastPropertyName("_GUIClipTexture"), texture);
    // Texture coordinates come from eye-space positions through the matrix that SetGUIClipRect
    // fills.
    env.SetTexGen(kTexGenEyeLinear);
    env.matrixName = FastPropertyName("_GUIClipTextureMatrix");
}

Texture2D* GetGUIClipTexture() { return gClipTexture; }

void CleanupGUIClipTexture()
{
    if (gClipTexture == nullptr)
        return;
    // Unbound before the texture is destroyed, so the global properties keep no reference to it;
    // they are not created just for this.
    if (Lumenform::PropertySheet* globals = Lumenform::GetGlobalPropertiesIfExists())
        globals->SetTexture(FastPropertyName("_GUIClipTexture"), nullptr);
    DestroyObject(gClipTexture);
    gClipTexture = nullptr;
}
