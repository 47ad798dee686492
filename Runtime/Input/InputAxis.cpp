// InputAxis: per-frame processing of key, mouse, joystick and window axes.
#include "Runtime/Input/InputAxis.h"

#include "Runtime/Input/InputManager.h"

#include <algorithm>

// Turns one input source into an axis value per frame. Update branches on type: keys move value
// gradually towards 1 or -1 and ApplyGravity lets it fall back, while mouse, joystick and window
// axes compute it afresh from the input manager. Key axes build on the previous frame's value, so
// it must survive between calls.
InputAxis::InputAxis() : InputAxis(std::string())
{
}

InputAxis::InputAxis(const std::string& name)
    : m_Name(name), positiveButton(0), negativeButton(0), altPositiveButton(0), altNegativeButton(0), joyNum(0),
      type(kKeyOrMouseButton), value(0.0F), rawValue(0.0F), axis(0), gravity(0.0F), dead(0.001F), sensitivity(0.1F),
      snap(false), invert(false)
{
}

bool InputAxis::IsUsingKey(int button) const
{
    return positiveButton == button || negativeButton == button || altPositiveButton == button ||
           altNegativeButton == button;
}

// Pulls value towards zero and stops there instead of crossing: 0.1 with a gravity of 3 and a dt
// of 0.1 ends at 0, not -0.2.
void InputAxis::ApplyGravity(float dt)
{
    if (gravity == 0.0F)
        return;
    if (value > 0.0F)
    {
        value -= gravity * dt;
        if (value < 0.0F)
            value = 0.0F;
    }
    else if (value < 0.0F)
    {
        value += gravity * dt;
        if (value > 0.0F)
            value = 0.0F;
    }
}

void InputAxis::Update(const InputManager& input, float dt)
{
    // Accumulate in the uninverted sense.
    if (invert)
        value = -value;

    switch (type)
    {
    case kKeyOrMouseButton:
    {
        const bool pos = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
        const bool neg = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
        // Opposite keys held together freeze value where it is; gravity does not act either.
        if (pos && neg)
        {
            rawValue = 0.0F;
        }
        else if (pos)
        {
            // Snapping spends this frame on the reset to zero; the climb starts with the next one.
            if (snap && value < 0.0F)
            {
                value = 0.0F;
            }
            else
            {
                value += dt * sensitivity;
                // While value is still negative, gravity helps the key. With sensitivity and
                // gravity 3 and dt 0.1, -0.5 goes to -0.2 and then to 0.1.
                if (value < 0.0F)
                    value += dt * gravity;
                value = std::min(value, 1.0F);
            }
            rawValue = 1.0F;
        }
        else if (neg)
        {
            if (snap && value > 0.0F)
            {
                value = 0.0F;
            }
            else
            {
                value -= dt * sensitivity;
                if (value > 0.0F)
                    value -= dt * gravity;
                value = std::max(value, -1.0F);
            }
            rawValue = -1.0F;
        }
        else
        {
            rawValue = 0.0F;
            ApplyGravity(dt);
        }
        break;
    }
    case kMouseMovement:
    {
        const Vector3f& delta = input.GetMouseDelta();
        rawValue = axis == 0 ? delta.x : (axis == 1 ? delta.y : delta.z);
        value = rawValue * sensitivity;
        break;
    }
    case kJoystickAxis:
    {
        rawValue = input.GetJoystickAxis(joyNum, axis);
        const float v = rawValue * sensitivity;
        // Outside the dead zone the remaining range is stretched back to 0..1, so output starts at
        // 0 without a jump: with dead 0.2, a v of 0.6 gives 0.5.
        if (v > 1.0F)
            value = 1.0F;
        else if (v < -1.0F)
            value = -1.0F;
        else if (v > -dead && v < dead)
            value = 0.0F;
        else if (v > 0.0F)
            value = (v - dead) / (1.0F - dead);
        else
            value = -((-v - dead) / (1.0F - dead));
        break;
    }
    case kWindowMovement:
    {
        const Vector2f& movement = input.GetWindowMovement();
        rawValue = axis == 0 ? movement.x : movement.y;
        value = rawValue * sensitivity;
        break;
    }
    default:
        break;
    }

    // Back to the inverted sense, in which value is kept between frames.
    if (invert)
    {
        value = -value;
        rawValue = -rawValue;
    }
}
