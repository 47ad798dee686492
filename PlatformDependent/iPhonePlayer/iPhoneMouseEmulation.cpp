// Mouse buttons, mouse position and GUI mouse events derived from the touch slots once per frame.
#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Input/InputManager.h"

namespace
{
// Makes touches look like a mouse to the input manager and to the GUI event queue.
// UpdateMouseEmulation sets up to three button keys from the number of active touches, places the
// mouse at the average touch position, and then calls PostTouchMouseEvents. That step reads the
// state back from the input manager and queues a move or drag followed by button changes. The
// previous count, average and button states are kept between calls, because releases, deltas and
// button events come from comparing with them.
const int kMouse0 = 323;
const int kMouse1 = 324;

// Lives for the whole run; input start-up and shutdown leave it alone.
std::uint32_t gPreviousActiveCount = 0;
Vector2f gPreviousAverage(0, 0);
// The button state last posted as an event; a down or up is queued when the key differs from it.
bool gButton0State = false;
bool gButton1State = false;
void (*gQueueEvent)(const InputEvent&) = nullptr;

void QueueEvent(const InputEvent& event)
{
    // With no queue installed the event is dropped, while the button states still advance.
    if (gQueueEvent)
        gQueueEvent(event);
}

int ScreenHeight()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen ? screen->GetHeight() : 0;
}
} // namespace

void SetTouchMouseEventQueue(void (*queueEvent)(const InputEvent& event))
{
    gQueueEvent = queueEvent;
}

void ResetMouseEmulationForTests()
{
    gPreviousActiveCount = 0;
    gPreviousAverage = Vector2f(0, 0);
    gButton0State = false;
    gButton1State = false;
}

void MakeTouchMouseEvent(InputEvent& out)
{
    out.Init();
    Vector2f position(0, 0);
    if (InputManager* input = GetInputManagerPtr())
        position = input->GetMousePosition();
    // The event counts y from the opposite edge: with a height of 480, a mouse y of 100 becomes
    // 380.
    out.mousePosition = Vector2f(position.x, static_cast<float>(ScreenHeight()) - position.y);
    out.pressure = 1.0F;
    std::uint32_t clickCount = 1;
    const std::uint32_t active = GetActiveTouchCount();
    for (std::uint32_t i = 0; i < active; ++i)
    {
        Touch touch;
        // The highest tap count among the active touches wins, and 1 is the least.
        if (GetTouch(i, touch) && static_cast<std::uint32_t>(touch.tapCount) > clickCount)
            clickCount = static_cast<std::uint32_t>(touch.tapCount);
    }
    out.clickCount = static_cast<std::int32_t>(clickCount);
}

void QueueKeyDownEvent(int keyCode, int character)
{
    InputEvent event;
    // Borrowed for the mouse position; the pressure and click count it sets are cleared again
    // below.
    MakeTouchMouseEvent(event);
    event.type = InputEvent::kKeyDown;
    event.pressure = 0.0F;
    event.clickCount = 0;
    event.keyCode = static_cast<std::int16_t>(keyCode);
    event.character = static_cast<std::uint16_t>(character);
    QueueEvent(event);
}

int CharacterOfKey(int keyCode, bool shift)
{
    const int kReturn = 13, kTab = 9, kKeypadEnter = 271;
    if (keyCode == kReturn || keyCode == kKeypadEnter)
        return '\n';
    if (keyCode == kTab)
        return '\t';
    if (keyCode < ' ' || keyCode > '~')
        return 0;
    // Shift affects letters only: 'c' (99) becomes 99 - 97 + 65 = 67, 'C', while '1' stays '1'.
    if (shift && keyCode >= 'a' && keyCode <= 'z')
        return keyCode - 'a' + 'A';
    return keyCode;
}

void PostTouchMouseEvents()
{
    InputManager* input = GetInputManagerPtr();
    if (!input)
        return;
    const Vector3f& delta = input->GetMouseDelta();
    const float squared = delta.x * delta.x + delta.y * delta.y + delta.z * delta.z;
    // The threshold is on the squared length, so movements of up to about 0.001 are not posted.
    if (static_cast<double>(squared) > 1e-6)
    {
        InputEvent event;
        MakeTouchMouseEvent(event);
        event.type = InputEvent::kMouseMove;
        event.button = 0;
        if (input->GetKey(kMouse0))
            event.type = InputEvent::kMouseDrag;
        // Tested after the first button, so with both held the drag is reported for button 1.
        if (input->GetKey(kMouse1))
        {
            event.type = InputEvent::kMouseDrag;
            event.button = 1;
        }
        QueueEvent(event);
    }
    const bool button0 = input->GetKey(kMouse0);
    if (button0 != gButton0State)
    {
        InputEvent event;
        MakeTouchMouseEvent(event);
        event.button = 0;
        event.type = button0 ? InputEvent::kMouseDown : InputEvent::kMouseUp;
        QueueEvent(event);
        gButton0State = button0;
    }
    const bool button1 = input->GetKey(kMouse1);
    if (button1 != gButton1State)
    {
        InputEvent event;
        MakeTouchMouseEvent(event);
        event.button = 1;
        event.type = button1 ? InputEvent::kMouseDown : InputEvent::kMouseUp;
        QueueEvent(event);
        gButton1State = button1;
    }
}

void UpdateMouseEmulation()
{
    InputManager* input = GetInputManagerPtr();
    const std::uint32_t active = GetActiveTouchCount();
    if (input)
    {
        for (std::uint32_t n = 0; n < 3; ++n)
        {
            // With three touches before and one now, the first key is held and the other two are
            // released. A key that neither count reaches is not written, so its state is left to
            // other code.
            if (active > n)
                input->SetKeyState(kMouse0 + static_cast<int>(n), true);
            else if (gPreviousActiveCount > n)
                input->SetKeyState(kMouse0 + static_cast<int>(n), false);
        }
    }
    gPreviousActiveCount = active;

    const std::uint32_t count = GetTouchCount();
    Vector2f sum(0, 0);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        Touch touch;
        if (GetTouch(i, touch))
            sum += touch.pos;
    }
    // With no touches the position and gPreviousAverage stay where the last touch left them, and
    // this also avoids dividing by zero.
    if (count != 0)
    {
        const Vector2f average = sum * (1.0F / static_cast<float>(count));
        if (input)
        {
            input->SetMousePosition(average);
            input->SetMouseDelta(Vector3f(average.x - gPreviousAverage.x, average.y - gPreviousAverage.y, 0.0F));
        }
        gPreviousAverage = average;
    }
    PostTouchMouseEvents();
}
