// The immediate-mode GUI's clip stack, clip texture and control-ID lists, on a recording device.
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIState.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertyLookup.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Drives the GUI clip stack through begin, push, pop and end on a recording device and compares
// records, converted points, event fields, logged errors and device matrices with values worked
// out by hand. Each fixture test gets a fresh device and stack; TearDown frees the clip texture
// while the device is still installed, then removes the device. The stack calls take the event by
// reference, since opening a group moves the mouse position into the group's space and closing it
// moves it back. The later tests cover the control-ID hint lists and the shared GUI colours.
class GUIClipTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InitializeEngineNoGraphics(); }
    void SetUp() override
    {
        auto device = std::make_unique<GfxDeviceRecording>();
        // The raw pointer is taken before ownership moves away; it must not be used once TearDown
        // has removed the device.
        m_Device = device.get();
        SetGfxDevice(std::move(device));
        // The pixel checks in the repaint test divide by this 480 by 320 size, so the two must
        // change together.
        m_Device->SetViewport(0, 0, 480, 320);
        m_Clip = std::make_unique<GUIClipStack>();
    }
    void TearDown() override
    {
        CleanupGUIClipTexture();
        SetGfxDevice(nullptr);
    }

    InputEvent MouseEvent(int type, Vector2f position, Vector2f delta = Vector2f(0.0F, 0.0F))
    {
        InputEvent e;
        e.type = type;
        e.mousePosition = position;
        e.delta = delta;
        return e;
    }
    const Matrix4x4f& ClipMatrix() const
    {
        // EXPECT_TRUE records a failed lookup and carries on, so the index starts at 0 rather than
        // uninitialised.
        int index = 0;
        EXPECT_TRUE(GetBuiltinMatrixParamIndex("_GUIClipTextureMatrix", &index));
        return m_Device->GetBuiltinParamValues().GetMatrixParam(index);
    }
    std::vector<std::string> Errors(const LogCapture& log) const
    {
        std::vector<std::string> out;
        // Takes entries of every mode in log order, so comparing the whole list also catches extra
        // or misplaced messages.
        for (const CapturedLogEntry& e : log.Entries())
            out.push_back(e.message);
        return out;
    }

    GfxDeviceRecording* m_Device = nullptr;
    // Destroyed with the fixture, which is after TearDown has already removed the device.
    std::unique_ptr<GUIClipStack> m_Clip;
};

bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    // An exact comparison with no tolerance, meant for matrices that should be untouched or set to
    // identity.
    for (int i = 0; i < 16; ++i)
        if (a.GetPtr()[i] != b.GetPtr()[i])
            return false;
    return true;
}

void ExpectVector(const Vector2f& v, float x, float y)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
}

void ExpectRect(const Rectf& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(GUIClipTest, RootAndGroupConvertPointsAndMoveTheEventMouse)
{
    InputEvent e = MouseEvent(InputEvent::kMouseDown, Vector2f(15.0F, 25.0F));
    m_Clip->Begin(e, e.type);
    // The root adds no offset, so both conversions return the point as given.
    ExpectVector(m_Clip->ClipPoint(Vector2f(100.0F, 50.0F)), 100.0F, 50.0F);
    ExpectVector(m_Clip->UnclipPoint(Vector2f(100.0F, 50.0F)), 100.0F, 50.0F);
    ExpectVector(e.mousePosition, 15.0F, 25.0F);

    m_Clip->Push(e, e.type, Rectf(10.0F, 20.0F, 100.0F, 50.0F), Vector2f(0.0F, 0.0F), Vector2f(0.0F, 0.0F), false);
    // Clipping subtracts the group's corner: (15 - 10, 25 - 20) = (5, 5). The event's mouse gets
    // the same shift.
    ExpectVector(m_Clip->ClipPoint(Vector2f(15.0F, 25.0F)), 5.0F, 5.0F);
    ExpectVector(m_Clip->UnclipPoint(Vector2f(5.0F, 5.0F)), 15.0F, 25.0F);
    ExpectVector(e.mousePosition, 5.0F, 5.0F);
    EXPECT_TRUE(m_Clip->GetEnabled());
    // The visible rect is in the group's own coordinates, so it starts at 0 and not at (10, 20).
    ExpectRect(m_Clip->GetVisibleRect(), 0.0F, 0.0F, 100.0F, 50.0F);

    m_Clip->Pop(e, e.type);
    ExpectVector(e.mousePosition, 15.0F, 25.0F);
    m_Clip->End(e.type);
    EXPECT_TRUE(m_Clip->GetRecords().empty());
    // With no record left, a point converts to zero instead of coming back unchanged.
    ExpectVector(m_Clip->ClipPoint(Vector2f(3.0F, 4.0F)), 0.0F, 0.0F);
    ExpectRect(m_Clip->GetTopmostRect(), 0.0F, 0.0F, 0.0F, 0.0F);
}

TEST_F(GUIClipTest, PushCutsTheRectToItsParentKeepingWhereTheContentStarts)
{
    InputEvent e = MouseEvent(InputEvent::kLayout, Vector2f(0.0F, 0.0F));
    m_Clip->Begin(e, e.type);
    m_Clip->Push(e, e.type, Rectf(0.0F, 0.0F, 200.0F, 100.0F), Vector2f(0.0F, 0.0F), Vector2f(0.0F, 0.0F), false);

    // Each row is cut to the 200 by 100 parent. In the first, the left edge moves from -30 to 0,
    // the width becomes 100 - 30 = 70, and the lost 30 goes into the scroll: 5 - 30 = -25. The
    // second does the same in y. The third loses width on the right, 200 - 150 = 50, which leaves
    // the scroll alone. The fourth lies wholly outside: its width stops at 0 instead of going
    // negative, and x stays 300.
    struct Case
    {
        Rectf pushed;
        Vector2f scroll;
        Rectf stored;
        Vector2f storedScroll;
    } cases[] = {
        {{-30.0F, 10.0F, 100.0F, 20.0F}, {5.0F, 0.0F}, {0.0F, 10.0F, 70.0F, 20.0F}, {-25.0F, 0.0F}},
        {{10.0F, -4.0F, 20.0F, 20.0F}, {0.0F, 0.0F}, {10.0F, 0.0F, 20.0F, 16.0F}, {0.0F, -4.0F}},
        {{150.0F, 0.0F, 100.0F, 20.0F}, {0.0F, 0.0F}, {150.0F, 0.0F, 50.0F, 20.0F}, {0.0F, 0.0F}},
        {{300.0F, 0.0F, 10.0F, 20.0F}, {0.0F, 0.0F}, {300.0F, 0.0F, 0.0F, 20.0F}, {0.0F, 0.0F}},
    };
    for (const Case& c : cases)
    {
        // A local copy, so the check after the push can show that the caller's scroll is not
        // written to.
        Vector2f scroll = c.scroll;
        m_Clip->Push(e, e.type, c.pushed, scroll, Vector2f(0.0F, 0.0F), false);
        // Refers into the record list, so it must not be used after the Pop at the end of the
        // loop.
        const GUIClipRecord& top = m_Clip->GetRecords().back();
        ExpectRect(top.rect, c.stored.x, c.stored.y, c.stored.width, c.stored.height);
        ExpectVector(top.scrollOffset, c.storedScroll.x, c.storedScroll.y);
        ExpectVector(top.accumulatedScroll, c.storedScroll.x, c.storedScroll.y);
        // The content starts where the caller asked.
        EXPECT_FLOAT_EQ(top.rect.x + top.scrollOffset.x, c.pushed.x + c.scroll.x);
        ExpectVector(scroll, c.scroll.x, c.scroll.y);
        // Popping brings the same parent back to the top for the next row.
        m_Clip->Pop(e, e.type);
    }
}

TEST_F(GUIClipTest, MouseInsideAndDeltas)
{
    InputEvent e = MouseEvent(InputEvent::kMouseDrag, Vector2f(10.0F, 30.0F), Vector2f(2.0F, 3.0F));
    m_Clip->Begin(e, e.type);
    m_Clip->Push(e, e.type, Rectf(10.0F, 20.0F, 100.0F, 50.0F), Vector2f(0.0F, 0.0F), Vector2f(0.0F, 0.0F), false);
    EXPECT_TRUE(m_Clip->GetEnabled()); // on the left edge
    // The group only shifts the origin, and a shift does not change a difference between two
    // positions.
    ExpectVector(e.delta, 2.0F, 3.0F);
    m_Clip->Push(e, e.type, Rectf(20.0F, 0.0F, 10.0F, 10.0F), Vector2f(0.0F, 0.0F), Vector2f(0.0F, 0.0F), false);
    // In the outer group the mouse is at (0, 10), left of the inner rect, which starts at x = 20.
    EXPECT_FALSE(m_Clip->GetEnabled());

    InputEvent right = MouseEvent(InputEvent::kMouseMove, Vector2f(110.0F, 30.0F));
    // The groups above are still open; Begin drops them and starts again from the root alone.
    m_Clip->Begin(right, right.type);
    // The right edge is 10 + 100 = 110 and does not belong to the rect, while the left edge does.
    m_Clip->Push(right, right.type, Rectf(10.0F, 20.0F, 100.0F, 50.0F), Vector2f(0.0F, 0.0F), Vector2f(0.0F, 0.0F),
                 false);
    EXPECT_FALSE(m_Clip->GetEnabled()); // on the right edge

    // The wheel's amounts stay, whatever the group.
    InputEvent wheel = MouseEvent(6, Vector2f(50.0F, 50.0F), Vector2f(0.0F, -3.0F));
    m_Clip->Begin(wheel, wheel.type);
    m_Clip->Push(wheel, wheel.type, Rectf(10.0F, 20.0F, 100.0F, 50.0F), Vector2f(0.0F, 0.0F), Vector2f(0.0F, 0.0F),
                 false);
    m_Clip->Pop(wheel, wheel.type);
    ExpectVector(wheel.delta, 0.0F, -3.0F);

    // With a matrix scaling by 2 the drag's delta halves.
    InputEvent drag = MouseEvent(InputEvent::kMouseDrag, Vector2f(40.0F, 40.0F), Vector2f(4.0F, 8.0F));
    m_Clip->Begin(drag, drag.type);
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2.0F, 2.0F, 1.0F));
    m_Clip->SetMatrix(drag, drag.type, scale);
    // The matrix maps GUI units to twice as many pixels, so pixel 40 is GUI position 20 and a move
    // of 4 pixels is 2 units.
    ExpectVector(drag.mousePosition, 20.0F, 20.0F);
    ExpectVector(drag.delta, 2.0F, 4.0F);
}

TEST_F(GUIClipTest, UnbalancedStacksAndSingularMatricesAreErrors)
{
    InputEvent e = MouseEvent(InputEvent::kRepaint, Vector2f(0.0F, 0.0F));
    {
        LogCapture log;
        // Refused because Begin has not run. Nothing is stored, so the End that follows finds an
        // empty stack and logs the second error.
        m_Clip->Push(e, e.type, Rectf(0.0F, 0.0F, 10.0F, 10.0F), Vector2f(0.0F, 0.0F), Vector2f(0.0F, 0.0F), false);
        m_Clip->End(7);
        EXPECT_TRUE(m_Clip->GetRecords().empty());
        m_Clip->Begin(e, e.type);
        m_Clip->Pop(e, e.type);
        // Pop refuses to remove the root; End is the call that does.
        EXPECT_EQ(m_Clip->GetRecords().size(), 1u);
        m_Clip->Push(e, e.type, Rectf(0.0F, 0.0F, 10.0F, 10.0F), Vector2f(0.0F, 0.0F), Vector2f(0.0F, 0.0F), false);
        m_Clip->End(7);
        // End logs the open group but still removes one record, which leaves the root for the next
        // End.
        EXPECT_EQ(m_Clip->GetRecords().size(), 1u);
        m_Clip->End(7); // the root alone goes silently
        EXPECT_TRUE(m_Clip->GetRecords().empty());

        Matrix4x4f flat;
        // A zero scale on z makes the determinant zero, so the matrix has no inverse to take the
        // mouse back through.
        flat.SetScale(Vector3f(2.0F, 2.0F, 0.0F));
        m_Clip->Begin(e, e.type);
        // Held by value, so the later check compares with the old projection and not with the
        // device's live one.
        const Matrix4x4f projection = m_Device->GetProjectionMatrix();
        m_Clip->SetMatrix(e, e.type, flat);
        EXPECT_TRUE(SameMatrix(m_Clip->GetMatrix(), Matrix4x4f::identity));
        EXPECT_TRUE(SameMatrix(m_Device->GetProjectionMatrix(), projection));

        // In the order of the calls above: push on an empty stack, End on an empty stack, Pop of
        // the root, End with a group open, and the flat matrix. The 7 is the type passed to End.
        const std::vector<std::string> expected = {
            "GUIClip pushing empty stack not allowed.",
            "GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced (type:7)",
            "Invalid GUIClip stack popping",
            "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced (type:7)",
            "Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale by 0 "
            "on Z-axis?",
        };
        EXPECT_EQ(Errors(log), expected);
        for (const CapturedLogEntry& entry : log.Entries())
            EXPECT_EQ(entry.mode, kError) << entry.message;
    }
    {
        // A used or ignored event ends silently with any depth.
        LogCapture log;
        m_Clip->Begin(e, e.type);
        m_Clip->Push(e, e.type, Rectf(0.0F, 0.0F, 10.0F, 10.0F), Vector2f(0.0F, 0.0F), Vector2f(0.0F, 0.0F), false);
        m_Clip->Push(e, e.type, Rectf(0.0F, 0.0F, 10.0F, 10.0F), Vector2f(0.0F, 0.0F), Vector2f(0.0F, 0.0F), false);
        m_Clip->End(InputEvent::kUsed);
        // Begin and two pushes make three records, and End takes one away. EndThroughException
        // then clears the rest without logging.
        EXPECT_EQ(m_Clip->GetRecords().size(), 2u);
        m_Clip->EndThroughException();
        EXPECT_TRUE(m_Clip->GetRecords().empty());
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(GUIClipTest, ClipAndUnclipRectUseAccumulatedAndOwnScroll)
{
    InputEvent e = MouseEvent(InputEvent::kLayout, Vector2f(0.0F, 0.0F));
    m_Clip->Begin(e, e.type);
    m_Clip->Push(e, e.type, Rectf(10.0F, 10.0F, 300.0F, 300.0F), Vector2f(0.0F, -20.0F), Vector2f(0.0F, 0.0F), false);
    m_Clip->Push(e, e.type, Rectf(5.0F, 40.0F, 100.0F, 100.0F), Vector2f(0.0F, -7.0F), Vector2f(0.0F, 0.0F), false);
    const GUIClipRecord& top = m_Clip->GetRecords().back();
    // A child is placed from the parent's corner plus the parent's scroll: x = 10 + 5 = 15 and y =
    // 10 - 20 + 40 = 30. It fits inside the parent, so nothing is cut.
    ExpectRect(top.rect, 15.0F, 30.0F, 100.0F, 100.0F);
    // The sum of both groups' scrolls: -20 - 7 = -27.
    ExpectVector(top.accumulatedScroll, 0.0F, -27.0F);
    // Subtracts the corner and the accumulated scroll: y = 50 - 30 + 27 = 47.
    ExpectRect(m_Clip->ClipRect(Rectf(50.0F, 50.0F, 4.0F, 4.0F)), 35.0F, 47.0F, 4.0F, 4.0F);
    // Adds the corner and this group's own scroll alone: y = 1 + 30 - 7 = 24. With unequal scrolls
    // the two calls are therefore not inverses.
    ExpectRect(m_Clip->UnclipRect(Rectf(1.0F, 1.0F, 4.0F, 4.0F)), 16.0F, 24.0F, 4.0F, 4.0F);
}

TEST_F(GUIClipTest, RepaintSetsViewportProjectionAndClipMatrix)
{
    InputEvent e = MouseEvent(InputEvent::kRepaint, Vector2f(0.0F, 0.0F));
    m_Clip->Begin(e, e.type);
    m_Clip->Push(e, e.type, Rectf(10.0F, 20.0F, 100.0F, 50.0F), Vector2f(3.0F, 4.0F), Vector2f(0.0F, 0.0F), false);
    int viewport[4];
    m_Device->GetViewport(viewport);
    // A push leaves the device viewport at full size; the group's offset goes into the projection
    // instead.
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[2], 480);
    EXPECT_EQ(viewport[3], 320);
    // In content coordinates the visible area begins at minus the scroll, hence (-3, -4).
    ExpectRect(GetGUIClipRect(), -3.0F, -4.0F, 100.0F, 50.0F);

    // A point of the group lands on pixel (rect + scroll + p), y down from the top.
    const Matrix4x4f& projection = m_Device->GetProjectionMatrix();
    Vector3f clip;
    projection.PerspectiveMultiplyPoint3(Vector3f(7.0F, 6.0F, 0.0F), clip);
    EXPECT_NEAR((clip.x + 1.0F) * 0.5F * 480.0F, 10.0F + 3.0F + 7.0F, 1e-3F);
    // Clip space has y pointing up, so it is flipped before scaling to pixels: 20 + 4 + 6 = 30.
    EXPECT_NEAR((1.0F - clip.y) * 0.5F * 320.0F, 20.0F + 4.0F + 6.0F, 1e-3F);
    EXPECT_TRUE(SameMatrix(m_Device->GetViewMatrix(), Matrix4x4f::identity));

    // The visible rect maps onto 1/16 .. 15/16.
    const Matrix4x4f& m = ClipMatrix();
    EXPECT_FLOAT_EQ(m.Get(0, 0), 0.875F / 100.0F);
    // The offset is 1/16 minus the rect's x times the scale; x is -3 here, so the term is added.
    EXPECT_FLOAT_EQ(m.Get(0, 3), 0.0625F + 3.0F * 0.875F / 100.0F);
    EXPECT_FLOAT_EQ(m.Get(1, 1), 0.875F / 50.0F);
    EXPECT_FLOAT_EQ(m.Get(1, 3), 0.0625F + 4.0F * 0.875F / 50.0F);
    EXPECT_FLOAT_EQ(m.Get(2, 2), 0.0F);
    // With the zero above, the third row gives 1 whatever the input z.
    EXPECT_FLOAT_EQ(m.Get(2, 3), 1.0F);
}

TEST_F(GUIClipTest, ClipRectFormulasAndEmptySides)
{
    SetGUIClipRect(Rectf(8.0F, 16.0F, 70.0F, 35.0F));
    const Matrix4x4f& m = ClipMatrix();
    EXPECT_FLOAT_EQ(m.Get(0, 0), 0.875F / 70.0F);
    // Chosen so that the rect's left edge, x = 8, lands on 1/16.
    EXPECT_FLOAT_EQ(m.Get(0, 3), 0.0625F - 8.0F * (0.875F / 70.0F));
    EXPECT_FLOAT_EQ(m.Get(1, 1), 0.875F / 35.0F);
    EXPECT_FLOAT_EQ(m.Get(1, 3), 0.0625F - 16.0F * (0.875F / 35.0F));
    // The far corner lands on 15/16.
    EXPECT_FLOAT_EQ(m.MultiplyPoint3(Vector3f(78.0F, 51.0F, 0.0F)).x, 0.9375F);

    // An empty side sends every point onto the transparent border texel, with no NaN.
    for (const Rectf& empty : {Rectf(0.0F, 0.0F, 0.0F, 10.0F), Rectf(5.0F, 0.0F, -4.0F, 10.0F)})
    {
        SetGUIClipRect(empty);
        // A zero or negative width gives scale and offset 0 instead of a division by the width.
        EXPECT_EQ(ClipMatrix().Get(0, 0), 0.0F);
        EXPECT_EQ(ClipMatrix().Get(0, 3), 0.0F);
        // The other side is handled on its own: 0.875 / 10 = 0.0875.
        EXPECT_FLOAT_EQ(ClipMatrix().Get(1, 1), 0.0875F);
    }
    SetGUIClipRect(Rectf(0.0F, 0.0F, 10.0F, 0.0F));
    EXPECT_EQ(ClipMatrix().Get(1, 1), 0.0F);
    EXPECT_EQ(ClipMatrix().Get(1, 3), 0.0F);
    EXPECT_FALSE(std::isnan(ClipMatrix().MultiplyPoint3(Vector3f(3.0F, 3.0F, 0.0F)).y));
}

TEST_F(GUIClipTest, ClipTextureIsMadeOnceAndBoundWithEyeLinearCoordinates)
{
    InitializeGUIClipTexture();
    Texture2D* texture = GetGUIClipTexture();
    ASSERT_NE(texture, nullptr);
    InitializeGUIClipTexture();
    // A second call keeps the existing texture, so a pointer already handed out stays good.
    EXPECT_EQ(GetGUIClipTexture(), texture);
    EXPECT_EQ(texture->GetDataWidth(), 16);
    EXPECT_EQ(texture->GetDataHeight(), 16);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(texture->GetSettings().m_FilterMode, 0);
    // Clamping repeats the outermost texels, which are 0, so coordinates outside the texture also
    // read as transparent.
    EXPECT_EQ(texture->GetSettings().m_WrapMode, (int)kTexWrapClamp);
    const uint8_t* texels = texture->GetRawImageData();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // The one-texel border leaves texels 1 to 14 opaque, exactly the 1/16 to 15/16 range
            // that the clip matrix maps the visible rect onto.
            const bool border = x == 0 || x == 15 || y == 0 || y == 15;
            ASSERT_EQ(texels[y * 16 + x], border ? 0 : 255) << x << ", " << y;
        }

    const FastPropertyName name("_GUIClipTexture");
    Lumenform::TexEnv* env = Lumenform::GetGlobalProperties().GetTexEnv(name);
    // An assertion that stops the test, since the pointer is dereferenced below.
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->textureID, texture->GetTextureID());
    EXPECT_EQ(env->texGen, (int)kTexGenEyeLinear);
    // Ties the texture to the matrix that SetGUIClipRect writes; under another name the
    // coordinates would not follow the clip rect.
    EXPECT_EQ(env->matrixName.index, FastPropertyName("_GUIClipTextureMatrix").index);
}

TEST(GUIIDListTest, HintsGiveStableIDs)
{
    IDList list;
    // This reads the counter without using up an ID, as the first control gets the same value.
    // Checking relative to it keeps the test independent of IDs handed out earlier.
    const int first = GetNextGUIControlID();
    const int a = list.CalculateNextFromHintList(5);
    // The same hint again is a second control, because the scan has already moved past the first
    // entry.
    const int b = list.CalculateNextFromHintList(5);
    const int c = list.CalculateNextFromHintList(7);
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, first + 1);
    EXPECT_EQ(c, first + 2);
    // Starts a new pass: the same hints in the same order find the old entries, so the counter
    // stays at first + 3.
    list.ResetIndex();
    EXPECT_EQ(list.CalculateNextFromHintList(5), a);
    EXPECT_EQ(list.CalculateNextFromHintList(5), b);
    EXPECT_EQ(list.CalculateNextFromHintList(7), c);
    EXPECT_EQ(GetNextGUIControlID(), first + 3);

    // A control added in between gets a fresh ID; the ones after it keep theirs.
    list.ResetIndex();
    EXPECT_EQ(list.CalculateNextFromHintList(5), a);
    EXPECT_EQ(list.CalculateNextFromHintList(9), first + 3);
    // No entry has hint 9, so a fourth is appended and the index ends just past it.
    EXPECT_EQ(list.index, 4);

    list.ResetIndex();
    list.SkipToControlID(c);
    // The index rests on the found entry, the third, and not after it.
    EXPECT_EQ(list.index, 2);
    list.SkipToControlID(12345);
    // An unknown ID leaves the scan where it was.
    EXPECT_EQ(list.index, 2);
    list.SkipToControlID(a); // behind the scan position
    EXPECT_EQ(list.index, 2);

    // An entry whose ID is 0 stops the scan: a fresh ID is appended.
    IDList zero;
    zero.entries.emplace_back(3, 0);
    const int fresh = zero.CalculateNextFromHintList(3);
    EXPECT_NE(fresh, 0);
    EXPECT_EQ(zero.entries.size(), 2u);
    EXPECT_EQ(zero.index, 2);
}

TEST(GUIContextStateTest, ColorsChangeTogether)
{
    SetGUIColors(ColorRGBA(1, 0, 0, 1), ColorRGBA(0, 1, 0, 1), ColorRGBA(0, 0, 1, 0.5F));
    SetGUIEnabled(false);
    const GUIContextState& state = GetGUIContextState();
    EXPECT_EQ(state.backgroundColor, ColorRGBA(0, 1, 0, 1));
    // The arguments are overall, background and content colour; the alpha of 0.5 was given in the
    // third alone.
    EXPECT_EQ(state.contentColor.a, 0.5F);
    EXPECT_FALSE(state.enabled);
    // The state is global and outlives the test, so white and enabled are set for whatever runs
    // next.
    SetGUIColors(ColorRGBA(1, 1, 1, 1), ColorRGBA(1, 1, 1, 1), ColorRGBA(1, 1, 1, 1));
    SetGUIEnabled(true);
}
} // namespace
