// InputManager: key state bits, axis queries, default axes and the per-frame steps.
#include "Runtime/Input/InputManager.h"

#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <cmath>
#include <cstring>

namespace
{
// One row of the built-in axis table. The four button fields hold key names, which MakeDefaultAxes
// turns into key codes; the other fields are copied into the axis unchanged.
struct DefaultAxis
{
    const char* name;
    // In the table below, the rows of type 0 are the ones that name keys; the rows of types 1, 2
    // and 3 leave all four names empty.
    int type;
    const char* positive;
    const char* negative;
    const char* altPositive;
    const char* altNegative;
    float gravity;
    float dead;
    float sensitivity;
    bool snap;
    int axis;
    bool invert;
};

// Several names occur twice, such as "Horizontal" with type 0 and again with type 2. The queries
// by name merge such rows: GetAxis takes the strongest value and GetButton accepts a held key from
// either.
const DefaultAxis kDefaultAxes[] = {
    {"Horizontal", 0, "right", "left", "d", "a", 3, 0.001F, 3, true, 0, false},
    {"Vertical", 0, "up", "down", "w", "s", 3, 0.001F, 3, true, 0, false},
    {"Fire1", 0, "left ctrl", "", "mouse 0", "", 1000, 0.001F, 1000, false, 0, false},
    {"Fire2", 0, "left alt", "", "mouse 1", "", 1000, 0.001F, 1000, false, 0, false},
    {"Fire3", 0, "left cmd", "", "mouse 2", "", 1000, 0.001F, 1000, false, 0, false},
    {"Jump", 0, "space", "", "", "", 1000, 0.001F, 1000, false, 0, false},
    {"Mouse X", 1, "", "", "", "", 0, 0, 0.1F, false, 0, false},
    {"Mouse Y", 1, "", "", "", "", 0, 0, 0.1F, false, 1, false},
    {"Mouse ScrollWheel", 1, "", "", "", "", 0, 0, 0.1F, false, 2, false},
    {"Window Shake X", 3, "", "", "", "", 0, 0, 0.1F, false, 0, false},
    {"Window Shake Y", 3, "", "", "", "", 0, 0, 0.1F, false, 1, false},
    {"Horizontal", 2, "", "", "", "", 0, 0.19F, 1, false, 0, false},
    {"Vertical", 2, "", "", "", "", 0, 0.19F, 1, false, 1, true},
    {"Fire1", 0, "joystick button 0", "", "", "", 1000, 0.001F, 1000, false, 0, false},
    {"Fire2", 0, "joystick button 1", "", "", "", 1000, 0.001F, 1000, false, 0, false},
    {"Fire3", 0, "joystick button 2", "", "", "", 1000, 0.001F, 1000, false, 0, false},
    {"Jump", 0, "joystick button 3", "", "", "", 1000, 0.001F, 1000, false, 0, false},
};
} // namespace

// The raw arrays have no constructors of their own, so they are zeroed by hand before anything can
// read them. StringToKeyCode also builds the key names on demand, so the default axes would
// resolve even without the explicit InitKeyNames call.
InputManager::InputManager(BaseAllocator* allocator, ObjectCreationMode mode) : Super(allocator, mode)
{
    std::memset(m_CurrentKeyState, 0, sizeof(m_CurrentKeyState));
    std::memset(m_KeyDownThisFrame, 0, sizeof(m_KeyDownThisFrame));
    std::memset(m_KeyUpThisFrame, 0, sizeof(m_KeyUpThisFrame));
    std::memset(m_JoystickAxes, 0, sizeof(m_JoystickAxes));
    m_MouseDelta = Vector3f(0.0F, 0.0F, 0.0F);
    m_MousePosition = Vector2f(0.0F, 0.0F);
    m_WindowMovement = Vector2f(0.0F, 0.0F);
    m_CompositionCursorPos = Vector2f(0.0F, 0.0F);
    m_TextFieldInput = false;
    m_EatKeyPressOnTextFieldFocus = true;
    m_IMECompositionMode = 0;
    m_ShouldQuit = false;
    InitKeyNames();
    MakeDefaultAxes();
}

// Appends the 17 table rows to m_Axes in table order and does not empty the list first, so a
// caller that wants only the defaults must clear it beforehand.
void InputManager::MakeDefaultAxes()
{
    for (const DefaultAxis& d : kDefaultAxes)
    {
        InputAxis a(d.name);
        a.type = d.type;
        // A name is matched exactly: "left ctrl" gives 306 and "mouse 0" gives 323. A misspelt
        // name raises no error and yields code 0.
        a.positiveButton = StringToKeyCode(d.positive);
        a.negativeButton = StringToKeyCode(d.negative);
        a.altPositiveButton = StringToKeyCode(d.altPositive);
        a.altNegativeButton = StringToKeyCode(d.altNegative);
        a.gravity = d.gravity;
        a.dead = d.dead;
        a.sensitivity = d.sensitivity;
        a.snap = d.snap;
        a.axis = d.axis;
        a.invert = d.invert;
        m_Axes.push_back(a);
    }
}

// Loaded or edited axes are discarded here. Key bits, mouse values and joystick values stay as
// they are; ClearInputState is the method that wipes those.
void InputManager::Reset()
{
    Super::Reset();
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefaultAxes();
}

// A key physically held at this point reads as up until the next SetKeyState(key, true), which
// then counts as a fresh press.
void InputManager::CheckConsistency()
{
    Super::CheckConsistency();
    ClearInputState();
}

// Key codes are packed 32 to a word: code 323 is word 10 (323 >> 5), bit 3 (323 & 31). A code
// outside 0..529 reads as not pressed instead of indexing past the array.
bool InputManager::TestBit(const KeyBits& bits, int key)
{
    if (key < 0 || key >= kKeyCodeCount)
        return false;
    return (bits[key >> 5] & (1u << (key & 31))) != 0;
}

// Out-of-range codes are dropped. The 17 words have room for bits 530 to 543, but the range check
// keeps those spare bits zero, which AnyBit relies on because it compares whole words.
void InputManager::AssignBit(KeyBits& bits, int key, bool value)
{
    if (key < 0 || key >= kKeyCodeCount)
        return;
    if (value)
        bits[key >> 5] |= 1u << (key & 31);
    else
        bits[key >> 5] &= ~(1u << (key & 31));
}

bool InputManager::AnyBit(const KeyBits& bits)
{
    for (int i = 0; i < kKeyStateWords; ++i)
        if (bits[i] != 0)
            return true;
    return false;
}

// Uses the delta of the active time line, so a call made during a fixed step would advance the
// axes by the fixed step. Without a time manager the axes are updated with a delta of 0.
void InputManager::ProcessInput()
{
    TimeManager* time = GetTimeManagerPtr();
    ProcessInput(time != nullptr ? time->GetDeltaTime() : 0.0F);
}

void InputManager::ProcessInput(float deltaTime)
{
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

// Must run after the last reader of the frame, since the edge bits stay set until this call. Held
// keys, mouse position, joystick values and the composition text carry over to the next frame.
void InputManager::NextFrame()
{
    std::memset(m_KeyDownThisFrame, 0, sizeof(m_KeyDownThisFrame));
    std::memset(m_KeyUpThisFrame, 0, sizeof(m_KeyUpThisFrame));
    m_MouseDelta = Vector3f(0.0F, 0.0F, 0.0F);
    m_WindowMovement = Vector2f(0.0F, 0.0F);
    m_InputString.clear();
}

void InputManager::SetKeyState(int key, bool down)
{
    // Read before the held bit is overwritten, because an edge is the difference between old and
    // new state. A repeated "down" for a held key therefore sets no second edge.
    const bool held = TestBit(m_CurrentKeyState, key);
    if (down && !held)
        AssignBit(m_KeyDownThisFrame, key, true);
    if (!down && held)
        AssignBit(m_KeyUpThisFrame, key, true);
    AssignBit(m_CurrentKeyState, key, down);
}

bool InputManager::GetKey(int key) const
{
    // A key pressed and released within one frame still reads as held in that frame.
    return TestBit(m_CurrentKeyState, key) || TestBit(m_KeyDownThisFrame, key);
}

// Reading does not consume the edge: each caller in the frame gets the same answer, even if the
// key has been released again meanwhile.
bool InputManager::GetKeyDown(int key) const
{
    return TestBit(m_KeyDownThisFrame, key);
}

bool InputManager::GetKeyUp(int key) const
{
    return TestBit(m_KeyUpThisFrame, key);
}

// Mouse buttons (323 to 329) and joystick buttons (330 to 529) share the key bit arrays, so they
// count as keys here too.
bool InputManager::GetAnyKey() const
{
    return AnyBit(m_CurrentKeyState) || AnyBit(m_KeyDownThisFrame);
}

bool InputManager::GetAnyKeyDown() const
{
    return AnyBit(m_KeyDownThisFrame);
}

// Among axes with the same name the value of largest magnitude wins, sign kept: 0.4 and -0.9 give
// -0.9. The comparison is strict, so on a tie such as 1 and -1 the axis earlier in the list wins.
// An unknown name gives 0.
float InputManager::GetAxis(const std::string& name) const
{
    float result = 0.0F;
    for (const InputAxis& axis : m_Axes)
        if (axis.m_Name == name && std::fabs(axis.GetValue()) > std::fabs(result))
            result = axis.GetValue();
    return result;
}

float InputManager::GetAxisRaw(const std::string& name) const
{
    float result = 0.0F;
    for (const InputAxis& axis : m_Axes)
        if (axis.m_Name == name && std::fabs(axis.GetRawValue()) > std::fabs(result))
            result = axis.GetRawValue();
    return result;
}

// True while a key of any axis with this name is held; the axis type is not looked at. A slot
// whose key name was not found holds code 0, which is tested like any other code.
bool InputManager::GetButton(const std::string& name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.m_Name != name)
            continue;
        if (GetKey(axis.positiveButton) || GetKey(axis.negativeButton) || GetKey(axis.altPositiveButton) ||
            GetKey(axis.altNegativeButton))
            return true;
    }
    return false;
}

// Works on single key edges, not on the button as a whole: pressing "d" while "right" is already
// held reports "Horizontal" as pressed again.
bool InputManager::GetButtonDown(const std::string& name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.m_Name != name || axis.type != InputAxis::kKeyOrMouseButton)
            continue;
        if (GetKeyDown(axis.positiveButton) || GetKeyDown(axis.negativeButton) ||
            GetKeyDown(axis.altPositiveButton) || GetKeyDown(axis.altNegativeButton))
            return true;
    }
    return false;
}

// Letting go of one of two held keys already returns true, although GetButton still reports the
// button as held.
bool InputManager::GetButtonUp(const std::string& name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.m_Name != name || axis.type != InputAxis::kKeyOrMouseButton)
            continue;
        if (GetKeyUp(axis.positiveButton) || GetKeyUp(axis.negativeButton) || GetKeyUp(axis.altPositiveButton) ||
            GetKeyUp(axis.altNegativeButton))
            return true;
    }
    return false;
}

// Held keys are dropped without a release edge, so GetKeyUp does not report them. Mouse position,
// typed text and composition text are kept.
void InputManager::ClearInputState()
{
    for (InputAxis& axis : m_Axes)
        axis.Clear();
    std::memset(m_CurrentKeyState, 0, sizeof(m_CurrentKeyState));
    std::memset(m_KeyDownThisFrame, 0, sizeof(m_KeyDownThisFrame));
    std::memset(m_KeyUpThisFrame, 0, sizeof(m_KeyUpThisFrame));
    std::memset(m_JoystickAxes, 0, sizeof(m_JoystickAxes));
    m_MouseDelta = Vector3f(0.0F, 0.0F, 0.0F);
    m_WindowMovement = Vector2f(0.0F, 0.0F);
}

float InputManager::GetJoystickAxis(int joyNum, int axis) const
{
    if (joyNum < 0 || joyNum >= kMaxJoysticks || axis < 0 || axis >= kMaxJoystickAxes)
        return 0.0F;
    return m_JoystickAxes[joyNum][axis];
}

// NextFrame does not reset these values, so a stick that returns to rest must be written as 0 by
// the caller.
void InputManager::SetJoystickAxis(int joyNum, int axis, float value)
{
    if (joyNum < 0 || joyNum >= kMaxJoysticks || axis < 0 || axis >= kMaxJoystickAxes)
        return;
    m_JoystickAxes[joyNum][axis] = value;
}

// Only the axis list is serialized; key, mouse, joystick and text state exist at run time alone.
template <class TransferFunction> void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Axes, "m_Axes", static_cast<TransferMetaFlags>(0x800));
}

InputManager& GetInputManager()
{
    return *static_cast<InputManager*>(GetManagerFromContext(ManagerContext::kInputManager));
}

// For callers that can run without the manager and test for null; GetInputManager dereferences the
// pointer at once and needs the manager to exist.
InputManager* GetInputManagerPtr()
{
    return static_cast<InputManager*>(GetManagerPtrFromContext(ManagerContext::kInputManager));
}

IMPLEMENT_CLASS(InputManager)
IMPLEMENT_OBJECT_SERIALIZE(InputManager)
