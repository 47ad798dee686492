// The input manager: default axes, key edges, axes stepped over frames, axis and button queries.
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Runtime/Input/ManagerFixture.h"

#include <gtest/gtest.h>

namespace
{
// Key codes as the default axes use them: 275 and 276 are the two directions of "Horizontal", 323
// is the alternative button of "Fire1" and 32 is the button of "Jump".
const int kRight = 275, kLeft = 276, kMouse0 = 323, kSpace = 32;

// GoogleTest builds a new fixture for each test, so every test starts with its own manager and the
// default axes. Keys, deltas and axis values set through Input() carry over from frame to frame
// within one test only.
class InputManagerTest : public ::testing::Test
{
protected:
    InputManager& Input() { return *m_Input; }
    // Gives a reference into the manager's own list, with no range check. Replacing the list
    // through UseAxes ends its validity, so tests copy the axis first; UseAxes({AxisAt(0)}) works
    // because the braces copy it into a new vector before the assignment.
    InputAxis& AxisAt(size_t index) { return Input().GetAxes()[index]; }
    // Keeps only the axes given, so a test sees one axis at work.
    void UseAxes(const std::vector<InputAxis>& axes) { Input().GetAxes() = axes; }
    // One frame: the given keys held, processing with dt, then the end-of-frame step.
    void Frame(float dt) { Input().ProcessInput(dt); Input().NextFrame(); }

    ScopedManager<InputManager> m_Input;
};

// The order of the list matters as well as its content: names occur twice, and on equal magnitudes
// the earlier axis wins a query. Other tests also pick axes by index, such as 6 for "Mouse X" and
// 11 for the joystick's "Horizontal".
TEST_F(InputManagerTest, DefaultAxes)
{
    const std::vector<InputAxis>& axes = Input().GetAxes();
    ASSERT_EQ(17u, axes.size());
    struct Expected
    {
        const char* name;
        int type, positive, negative, altPositive, altNegative;
        float gravity, dead, sensitivity;
        bool snap;
        int axis;
        bool invert;
    };
    // Type 0 is driven by keys, 1 by mouse movement, 2 by a joystick axis and 3 by window
    // movement. A sensitivity of 1000 makes a key axis act as a switch: a 0.02 s frame would add
    // 20, so the value reaches its limit of 1 at once.
    static const Expected kAxes[] = {
        {"Horizontal", 0, 275, 276, 100, 97, 3, 0.001F, 3, true, 0, false},
        {"Vertical", 0, 273, 274, 119, 115, 3, 0.001F, 3, true, 0, false},
        {"Fire1", 0, 306, 0, 323, 0, 1000, 0.001F, 1000, false, 0, false},
        {"Fire2", 0, 308, 0, 324, 0, 1000, 0.001F, 1000, false, 0, false},
        {"Fire3", 0, 310, 0, 325, 0, 1000, 0.001F, 1000, false, 0, false},
        {"Jump", 0, 32, 0, 0, 0, 1000, 0.001F, 1000, false, 0, false},
        {"Mouse X", 1, 0, 0, 0, 0, 0, 0, 0.1F, false, 0, false},
        {"Mouse Y", 1, 0, 0, 0, 0, 0, 0, 0.1F, false, 1, false},
        {"Mouse ScrollWheel", 1, 0, 0, 0, 0, 0, 0, 0.1F, false, 2, false},
        {"Window Shake X", 3, 0, 0, 0, 0, 0, 0, 0.1F, false, 0, false},
        {"Window Shake Y", 3, 0, 0, 0, 0, 0, 0, 0.1F, false, 1, false},
        {"Horizontal", 2, 0, 0, 0, 0, 0, 0.19F, 1, false, 0, false},
        {"Vertical", 2, 0, 0, 0, 0, 0, 0.19F, 1, false, 1, true},
        {"Fire1", 0, 330, 0, 0, 0, 1000, 0.001F, 1000, false, 0, false},
        {"Fire2", 0, 331, 0, 0, 0, 1000, 0.001F, 1000, false, 0, false},
        {"Fire3", 0, 332, 0, 0, 0, 1000, 0.001F, 1000, false, 0, false},
        {"Jump", 0, 333, 0, 0, 0, 1000, 0.001F, 1000, false, 0, false},
    };
    for (size_t i = 0; i < 17; ++i)
    {
        const Expected& e = kAxes[i];
        const InputAxis& a = axes[i];
        // Adds the index to any failure message, since names alone do not tell the repeated axes
        // apart.
        SCOPED_TRACE(i);
        EXPECT_EQ(e.name, a.m_Name);
        EXPECT_EQ(e.type, a.type);
        EXPECT_EQ(e.positive, a.positiveButton);
        EXPECT_EQ(e.negative, a.negativeButton);
        EXPECT_EQ(e.altPositive, a.altPositiveButton);
        EXPECT_EQ(e.altNegative, a.altNegativeButton);
        EXPECT_EQ(e.gravity, a.gravity);
        EXPECT_EQ(e.dead, a.dead);
        EXPECT_EQ(e.sensitivity, a.sensitivity);
        EXPECT_EQ(e.snap, a.snap);
        EXPECT_EQ(e.axis, a.axis);
        EXPECT_EQ(e.invert, a.invert);
        EXPECT_EQ(0, a.joyNum);
    }
}

TEST_F(InputManagerTest, ASecondManagerDoesNotRebuildTheKeyNames)
{
    ScopedManager<InputManager> second;
    // The fixture has already made one manager, and earlier tests in the same process may have
    // made more. The count is still 1 because the table is built once and shared by all of them.
    EXPECT_EQ(1, GetKeyNameTableBuildCount());
    EXPECT_EQ(17u, second->GetAxes().size());
}

TEST_F(InputManagerTest, ResetRebuildsTheDefaults)
{
    Input().GetAxes().clear();
    Input().SetCompositionString("ime");
    Input().Reset();
    EXPECT_EQ(17u, Input().GetAxes().size());
    EXPECT_EQ("", Input().GetCompositionString());
}

TEST_F(InputManagerTest, KeyPressedAndReleasedWithinOneFrame)
{
    Input().SetKeyState(kSpace, true);
    Input().SetKeyState(kSpace, false);
    // The key is already up again, yet it reads as held until the frame ends, so a tap shorter
    // than a frame is not lost. Both edges are reported together for the same reason.
    EXPECT_TRUE(Input().GetKey(kSpace));
    EXPECT_TRUE(Input().GetKeyDown(kSpace));
    EXPECT_TRUE(Input().GetKeyUp(kSpace));
    EXPECT_TRUE(Input().GetAnyKey());
    EXPECT_TRUE(Input().GetAnyKeyDown());
    Input().NextFrame();
    EXPECT_FALSE(Input().GetKey(kSpace));
    EXPECT_FALSE(Input().GetKeyDown(kSpace));
    EXPECT_FALSE(Input().GetKeyUp(kSpace));
    EXPECT_FALSE(Input().GetAnyKey());
}

TEST_F(InputManagerTest, HeldKeyHasOneDownEdge)
{
    Input().SetKeyState(kMouse0, true);
    Input().SetKeyState(kMouse0, true); // repeated: still one edge
    EXPECT_TRUE(Input().GetKeyDown(kMouse0));
    Input().NextFrame();
    EXPECT_TRUE(Input().GetKey(kMouse0));
    EXPECT_FALSE(Input().GetKeyDown(kMouse0));
    EXPECT_FALSE(Input().GetAnyKeyDown());
    Input().SetKeyState(kMouse0, false);
    EXPECT_TRUE(Input().GetKeyUp(kMouse0));
    // Releasing a key that is not held gives no up edge.
    Input().SetKeyState(kSpace, false);
    EXPECT_FALSE(Input().GetKeyUp(kSpace));
}

TEST_F(InputManagerTest, KeyCodesOutsideTheTableAreIgnored)
{
    // Valid codes run from 0 to 529. Outside that range a write is dropped and each query answers
    // false, so neither side touches memory beyond the table; 529 below is the last code that
    // works.
    for (int key : {-1, 530, 531, 100000, -100000})
    {
        Input().SetKeyState(key, true);
        EXPECT_FALSE(Input().GetKey(key)) << key;
        EXPECT_FALSE(Input().GetKeyDown(key)) << key;
        EXPECT_FALSE(Input().GetKeyUp(key)) << key;
    }
    EXPECT_FALSE(Input().GetAnyKey());
    Input().SetKeyState(529, true);
    EXPECT_TRUE(Input().GetKey(529));
}

TEST_F(InputManagerTest, KeyboardAxisRisesSnapsAndFalls)
{
    // This has to be a copy, because UseAxes replaces the list it comes from.
    InputAxis horizontal = AxisAt(0); // keys right / left, gravity 3, sensitivity 3, snap
    UseAxes({horizontal});
    const float dt = 0.1F;

    Input().SetKeyState(kRight, true);
    Frame(dt);
    // One frame adds 0.1 s x sensitivity 3 = 0.3. The raw value ignores the ramp and gives the
    // direction of the held keys, so it is 1 at once.
    EXPECT_FLOAT_EQ(0.3F, Input().GetAxis("Horizontal"));
    EXPECT_EQ(1.0F, Input().GetAxisRaw("Horizontal"));
    // The value goes 0.6, 0.9 and would then be 1.2, so the last two frames are held at the limit.
    for (int i = 0; i < 4; ++i)
        Frame(dt);
    EXPECT_EQ(1.0F, Input().GetAxis("Horizontal")); // held past 1/3 s: stays at 1

    // Both directions: the value stays, the raw value is 0.
    Input().SetKeyState(kLeft, true);
    Frame(dt);
    EXPECT_EQ(1.0F, Input().GetAxis("Horizontal"));
    EXPECT_EQ(0.0F, Input().GetAxisRaw("Horizontal"));

    // Released to 0.5: gravity 3 gives 0.2 after 0.1 s and exactly 0 after 0.2 s, never below.
    Input().SetKeyState(kRight, false);
    Input().SetKeyState(kLeft, false);
    // The value is set directly, so the fall starts from a known point and not from the 1 reached
    // above.
    Input().GetAxes()[0].value = 0.5F;
    Frame(dt);
    EXPECT_FLOAT_EQ(0.2F, Input().GetAxis("Horizontal"));
    EXPECT_EQ(0.0F, Input().GetAxisRaw("Horizontal"));
    Frame(dt);
    EXPECT_EQ(0.0F, Input().GetAxis("Horizontal"));

    // Snap: pressing left at 0.5 jumps to 0 in that frame, then falls toward -1.
    Input().GetAxes()[0].value = 0.5F;
    Input().SetKeyState(kLeft, true);
    // The snap takes up the whole frame: the value ends at 0, not at -0.3, and the movement to the
    // left starts with the next frame.
    Frame(dt);
    EXPECT_EQ(0.0F, Input().GetAxis("Horizontal"));
    EXPECT_EQ(-1.0F, Input().GetAxisRaw("Horizontal"));
    Frame(dt);
    EXPECT_FLOAT_EQ(-0.3F, Input().GetAxis("Horizontal"));
    // From -0.3 the value goes to -0.6 and -0.9 and is then stopped at -1; the remaining frames
    // show that it stays there.
    for (int i = 0; i < 5; ++i)
        Frame(dt);
    EXPECT_EQ(-1.0F, Input().GetAxis("Horizontal"));
}

TEST_F(InputManagerTest, KeyAxisWithoutSnapTurnsWithGravityHelping)
{
    // Snap is left as the constructor sets it, which is off: with it on, the value would jump to 0
    // when the opposite key is pressed.
    InputAxis a("Turn");
    a.positiveButton = kRight;
    a.negativeButton = kLeft;
    a.sensitivity = 1.0F;
    a.gravity = 2.0F;
    a.value = -0.5F;
    UseAxes({a});
    Input().SetKeyState(kRight, true);
    Frame(0.1F);
    // -0.5 + 0.1 x 1 = -0.4, still below 0, so gravity adds 0.1 x 2.
    EXPECT_FLOAT_EQ(-0.2F, Input().GetAxis("Turn"));
}

TEST_F(InputManagerTest, JoystickAxisDeadZoneAndLimits)
{
    InputAxis joystick = AxisAt(11); // "Horizontal", joystick axis 0, dead 0.19, sensitivity 1
    UseAxes({joystick});
    struct Case
    {
        float reading;
        float value;
    };
    // Readings inside the dead zone, its edge included, give 0. Beyond it the rest of the range is
    // stretched to start from 0: 0.595 becomes (0.595 - 0.19) / (1 - 0.19) = 0.405 / 0.81 = 0.5.
    // Readings beyond 1 in either direction are cut to 1 or -1, and the sign is kept.
    static const Case kCases[] = {
        {0.1F, 0.0F},  {-0.1F, 0.0F}, {0.19F, 0.0F}, {0.595F, 0.5F}, {-0.595F, -0.5F},
        {1.0F, 1.0F},  {1.5F, 1.0F},  {-1.5F, -1.0F}, {0.0F, 0.0F},
    };
    for (const Case& c : kCases)
    {
        Input().SetJoystickAxis(0, 0, c.reading);
        Frame(0.02F);
        EXPECT_NEAR(c.value, Input().GetAxis("Horizontal"), 1e-6) << c.reading;
        // The raw value of a joystick axis is its processed value.
        EXPECT_EQ(Input().GetAxis("Horizontal"), Input().GetAxisRaw("Horizontal"));
    }
    // Joystick or axis indexes past the table read 0.
    EXPECT_EQ(0.0F, Input().GetJoystickAxis(10, 0));
    EXPECT_EQ(0.0F, Input().GetJoystickAxis(0, 20));
    EXPECT_EQ(0.0F, Input().GetJoystickAxis(-1, 0));
    InputAxis far = joystick;
    far.joyNum = 12;
    UseAxes({far});
    Frame(0.02F);
    EXPECT_EQ(0.0F, Input().GetAxis("Horizontal"));
}

TEST_F(InputManagerTest, MouseAndWindowAxesScaleTheirDelta)
{
    InputAxis mouseX = AxisAt(6), mouseY = AxisAt(7), wheel = AxisAt(8), windowY = AxisAt(10);
    InputAxis inverted = mouseX;
    inverted.m_Name = "Inverted";
    inverted.invert = true;
    UseAxes({mouseX, mouseY, wheel, windowY, inverted});
    Input().SetMouseDelta(Vector3f(10.0F, -4.0F, 2.0F));
    Input().SetWindowMovement(Vector2f(1.0F, 30.0F));
    Input().ProcessInput(0.02F);
    // Movement axes give delta x sensitivity: 10 x 0.1 = 1, and 30 x 0.1 = 3 for the window.
    // Unlike key and joystick axes they are not limited to 1, and the frame time of 0.02 plays no
    // part.
    EXPECT_FLOAT_EQ(1.0F, Input().GetAxis("Mouse X"));
    EXPECT_FLOAT_EQ(-0.4F, Input().GetAxis("Mouse Y"));
    EXPECT_FLOAT_EQ(0.2F, Input().GetAxis("Mouse ScrollWheel"));
    EXPECT_FLOAT_EQ(3.0F, Input().GetAxis("Window Shake Y"));
    EXPECT_FLOAT_EQ(1.0F, Input().GetAxisRaw("Mouse X")); // scaled for non-key axes
    EXPECT_FLOAT_EQ(-1.0F, Input().GetAxis("Inverted"));
    // The stored raw value is inverted but not scaled, so it is -10, whereas GetAxisRaw returns
    // the scaled value for this kind of axis.
    EXPECT_FLOAT_EQ(-10.0F, Input().GetAxes()[4].rawValue);
    // The deltas are per frame: after NextFrame the axes read 0 again.
    Input().NextFrame();
    // The axis values are worked out in ProcessInput, so the cleared deltas reach them through
    // this second call.
    Input().ProcessInput(0.02F);
    EXPECT_EQ(0.0F, Input().GetAxis("Mouse X"));
    EXPECT_EQ(0.0F, Input().GetAxis("Window Shake Y"));
}

TEST_F(InputManagerTest, SharedNamesTakeTheLargestMagnitudeEarlierOnTies)
{
    // Values are written straight into the axes and no frame is processed, so only the choice
    // between them is tested. Magnitudes are compared and the sign is kept: -0.6 beats 0.3. After
    // the change to -0.3 both have magnitude 0.3, and the first axis wins.
    InputAxis keys("Horizontal");
    InputAxis stick("Horizontal");
    stick.type = InputAxis::kJoystickAxis;
    keys.value = 0.3F;
    stick.value = -0.6F;
    UseAxes({keys, stick});
    EXPECT_FLOAT_EQ(-0.6F, Input().GetAxis("Horizontal"));
    Input().GetAxes()[1].value = -0.3F;
    EXPECT_FLOAT_EQ(0.3F, Input().GetAxis("Horizontal"));
    EXPECT_EQ(0.0F, Input().GetAxis("horizontal")); // names are case-sensitive
    EXPECT_EQ(0.0F, Input().GetAxis("Nothing"));
}

TEST_F(InputManagerTest, ButtonQueries)
{
    // "Fire1" exists twice in the defaults, once with 323 as its alternative button and once with
    // 330. Button queries read the key state directly, so no ProcessInput is needed.
    Input().SetKeyState(kMouse0, true);
    Input().SetKeyState(330, true); // joystick button 0
    EXPECT_TRUE(Input().GetButton("Fire1"));
    EXPECT_TRUE(Input().GetButtonDown("Fire1"));
    EXPECT_FALSE(Input().GetButtonUp("Fire1"));
    EXPECT_FALSE(Input().GetButton("Fire2"));
    // Mouse movement axes have no buttons; a type 1 axis counts for GetButton only with key codes.
    EXPECT_FALSE(Input().GetButtonDown("Mouse X"));
    EXPECT_FALSE(Input().GetButton("Mouse X"));
    InputAxis mouseWithKey = AxisAt(6);
    mouseWithKey.positiveButton = kMouse0;
    UseAxes({mouseWithKey});
    EXPECT_TRUE(Input().GetButton("Mouse X"));
    // GetButtonDown takes key axes only, so the same axis that satisfies GetButton gives no edge
    // here.
    EXPECT_FALSE(Input().GetButtonDown("Mouse X"));
    EXPECT_FALSE(Input().GetButton("Nothing"));
    Input().NextFrame();
    Input().SetKeyState(kMouse0, false);
    // UseAxes removed "Fire1", and Reset brings the default axes back. It leaves the key state
    // alone, so the release made just before is still seen. Key 330 is still held, which does not
    // hide the up edge of the other "Fire1" axis.
    Input().Reset();
    EXPECT_TRUE(Input().GetButtonUp("Fire1"));
}

TEST_F(InputManagerTest, ClearInputStateKeepsPositionAndText)
{
    Input().SetKeyState(kRight, true);
    // Processing one frame first gives the axis a value of 0.3 and a raw value of 1, so the zeros
    // checked below come from the clearing.
    Input().ProcessInput(0.1F);
    Input().SetJoystickAxis(3, 4, 0.7F);
    Input().SetMouseDelta(Vector3f(1.0F, 2.0F, 3.0F));
    Input().SetWindowMovement(Vector2f(4.0F, 5.0F));
    Input().SetMousePosition(Vector2f(6.0F, 7.0F));
    Input().SetInputString("abc");
    Input().CheckConsistency(); // clears the input state after loading
    EXPECT_FALSE(Input().GetKey(kRight));
    EXPECT_FALSE(Input().GetAnyKeyDown());
    EXPECT_EQ(0.0F, Input().GetAxis("Horizontal"));
    EXPECT_EQ(0.0F, Input().GetAxisRaw("Horizontal"));
    EXPECT_EQ(0.0F, Input().GetJoystickAxis(3, 4));
    EXPECT_EQ(0.0F, Input().GetMouseDelta().z);
    EXPECT_EQ(0.0F, Input().GetWindowMovement().x);
    EXPECT_EQ(7.0F, Input().GetMousePosition().y);
    EXPECT_EQ("abc", Input().GetInputString());
}

// What describes a single frame is dropped: edges, deltas and typed text. What lasts longer stays:
// a held key remains held, and the composition string is kept until it is set again or Reset
// empties it.
TEST_F(InputManagerTest, NextFrameClearsEdgesDeltasAndTypedText)
{
    Input().SetKeyState(kRight, true);
    Input().SetMouseDelta(Vector3f(1.0F, 2.0F, 3.0F));
    Input().SetWindowMovement(Vector2f(4.0F, 5.0F));
    Input().SetInputString("x");
    Input().SetCompositionString("ime");
    Input().NextFrame();
    EXPECT_TRUE(Input().GetKey(kRight));
    EXPECT_FALSE(Input().GetKeyDown(kRight));
    EXPECT_EQ(0.0F, Input().GetMouseDelta().y);
    EXPECT_EQ(0.0F, Input().GetWindowMovement().y);
    EXPECT_EQ("", Input().GetInputString());
    EXPECT_EQ("ime", Input().GetCompositionString());
}

TEST_F(InputManagerTest, ProcessInputUsesTheTimeManagersDelta)
{
    // Registered in the time manager's slot, where ProcessInput without an argument finds its
    // frame time. As a local it is gone before the fixture's input manager is destroyed.
    ScopedManager<TimeManager> time(ManagerContext::kTimeManager);
    UseAxes({AxisAt(0)});
    Input().SetKeyState(kRight, true);
    // The first call sets the starting point and the second makes the delta 0.1, so the axis moves
    // 0.1 x 3 = 0.3.
    time->SetTime(0.0);
    time->SetTime(0.1); // delta 0.1
    Input().ProcessInput();
    EXPECT_FLOAT_EQ(0.3F, Input().GetAxis("Horizontal"));
}

TEST_F(InputManagerTest, RunTimeFieldsStartAsDocumented)
{
    EXPECT_TRUE(Input().GetEatKeyPressOnTextFieldFocus());
    EXPECT_FALSE(Input().GetTextFieldInput());
    EXPECT_FALSE(Input().GetShouldQuit());
    EXPECT_EQ(0, Input().GetIMECompositionMode());
    EXPECT_EQ(0.0F, Input().GetDevicePosition().x);
    // The rotation starts with w at 0, so it is not the identity, whose w would be 1.
    EXPECT_EQ(0.0F, Input().GetDeviceRotation().w);
}
} // namespace
