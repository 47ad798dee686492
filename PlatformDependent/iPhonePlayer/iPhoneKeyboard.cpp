// The on-screen keyboard delegate, its controls and the platform keyboard they stand on.
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"

#include "Platform/Device/GLContext.h"
#include "Platform/Device/Settings/ScreenManager.h"
#include "Platform/Device/ShellGL.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"

#include <memory>

namespace
{
// Hide-input is allowed for every type except the number pad, phone pad and name phone pad.
const bool kHideInputAllowed[8] = {true, true, true, true, false, false, false, true};
const int kAutocorrectionType[2] = {1, 0}; // no, default
const int kKeyboardAppearance[2] = {0, 1}; // default, alert
const int kReturnKeyDefault = 0;
const int kReturnKeyDone = 9;

struct View
{
    Rectf frame;
    bool hidden = false;
    bool inSuperview = false;
};

struct TextControl : View
{
    std::string text;
    std::string placeholder;
    int keyboardType = 0;
    int autocorrectionType = 0;
    int keyboardAppearance = 0;
    int returnKeyType = 0;
    bool secure = false;
    bool firstResponder = false;
    float fontSize = 0.0F;
};

struct KeyboardDelegate
{
    std::string text;
    TextControl textView;
    TextControl textField;
    TextControl* inputView = nullptr;
    View viewToolbar;
    View fieldToolbar;
    View* toolbar = nullptr;
    bool multiline = false;
    bool active = false;
    bool done = false;
    bool visible = false;
};

std::unique_ptr<KeyboardDelegate> gDelegate;
Rectf gKeyboardArea;
bool gHideInputSwitch = false;
bool gEffectiveHideInput = false;
bool gAutorotation[4] = {false, false, false, false};
// The platform's keyboard: a "did show" waiting for the next run-loop step.
bool gDidShowPending = false;
void (*gStartTextInput)() = nullptr;
void (*gStopTextInput)() = nullptr;

bool HasKeyboardType(int type)
{
    return type >= 0 && type < 8;
}

// The view's size in points, as the platform reports screen and keyboard bounds.
Vector2f ScreenSizeInPoints()
{
    int width = 0, height = 0;
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        width = screen->GetWidth();
        height = screen->GetHeight();
    }
    if (width <= 0 || height <= 0)
        GetShellSurfaceSize(&width, &height);
    const float scale = GetScreenScale() > 0.0F ? GetScreenScale() : 1.0F;
    return Vector2f(static_cast<float>(width) / scale, static_cast<float>(height) / scale);
}

void BecomeFirstResponder(TextControl& control)
{
    if (control.firstResponder)
        return;
    control.firstResponder = true;
    gDidShowPending = true; // the platform shows its keyboard and says so on its next step
    if (gStartTextInput)
        gStartTextInput();
}

void ResignFirstResponder(TextControl& control)
{
    if (!control.firstResponder)
        return;
    control.firstResponder = false;
    gDidShowPending = false;
    if (gStopTextInput)
        gStopTextInput();
}

void KeyboardWillHide()
{
    gKeyboardArea = Rectf();
    if (gDelegate && gDelegate->inputView)
    {
        gDelegate->toolbar->hidden = true;
        gDelegate->active = false;
        gDelegate->visible = false;
    }
}

void KeyboardDidShow(const Vector2f& centre, const Vector2f& bounds, const Vector2f& screen, const Vector2f& appFrame,
                     int deviceOrientation)
{
    KeyboardDelegate* d = gDelegate.get();
    if (!d || !d->inputView)
        return;
    gKeyboardArea = Rectf(centre.x - bounds.x / 2.0F, centre.y - bounds.y / 2.0F, bounds.x, bounds.y);
    const float top = centre.y - bounds.y / 2.0F;
    const float width = bounds.x;
    if (!d->multiline)
    {
        const bool portrait = deviceOrientation == 1 || deviceOrientation == 2;
        const float c = portrait ? appFrame.x - screen.x : appFrame.y - screen.y;
        d->toolbar->frame = Rectf(0.0F, top - 48.0F - c, width, 48.0F);
        d->textField.frame.width = width - 36.0F - 50.0F;
    }
    else
    {
        d->toolbar->frame = Rectf(0.0F, top - 48.0F, width, 48.0F);
        d->textView.frame = Rectf(0.0F, top - 48.0F - 100.0F, width, 100.0F);
        d->textView.hidden = false;
    }
    d->toolbar->hidden = false;
    if (gEffectiveHideInput)
        d->toolbar->hidden = true;
    d->active = true;
    d->visible = true;
}

// The Done buttons and the return key of the single-line field.
void ControlDone()
{
    if (!gDelegate || !gDelegate->inputView)
        return;
    gDelegate->text = gDelegate->inputView->text;
    HideKeyboard();
}

TextControl* FirstResponder()
{
    if (gDelegate && gDelegate->inputView && gDelegate->inputView->firstResponder)
        return gDelegate->inputView;
    return nullptr;
}
} // namespace

// ---- KeyboardOnScreen

KeyboardOnScreen::KeyboardOnScreen(const std::string& text, int keyboardType, bool autocorrection, bool multiline,
                                   bool secure, bool alert, const std::string& placeholder)
    : m_KeyboardType(keyboardType), m_Placeholder(placeholder), m_Autocorrection(autocorrection),
      m_Multiline(multiline), m_Secure(secure), m_Alert(alert)
{
    CreateKeyboardDelegate();
    gDelegate->text = text;
    ShowKeyboard(m_KeyboardType, m_Autocorrection, m_Multiline, m_Secure, m_Alert, m_Placeholder);
}

void KeyboardOnScreen::SetActive(bool active)
{
    if (active)
        ShowKeyboard(m_KeyboardType, m_Autocorrection, m_Multiline, m_Secure, m_Alert, m_Placeholder);
    else
        HideKeyboard();
}

void KeyboardOnScreen::SetText(const std::string& text)
{
    if (!gDelegate)
        return;
    if (m_Multiline)
        gDelegate->textView.text = text;
    else
        gDelegate->textField.text = text;
    gDelegate->text = text;
}

std::string KeyboardOnScreen::GetText()
{
    if (!gDelegate)
        return std::string();
    gDelegate->text = m_Multiline ? gDelegate->textView.text : gDelegate->textField.text;
    return gDelegate->text;
}

// ---- the delegate

void CreateKeyboardDelegate()
{
    if (gDelegate)
        return;
    gDelegate = std::make_unique<KeyboardDelegate>();
    KeyboardDelegate& d = *gDelegate;
    d.textView.frame = Rectf(0, 480, 480, 30);
    d.textView.fontSize = 18.0F;
    d.textView.hidden = true;
    d.viewToolbar.frame = Rectf(0, 160, 320, 64);
    d.viewToolbar.hidden = true;
    d.textField.frame = Rectf(0, 0, 480, 30);
    d.textField.fontSize = 20.0F;
    d.fieldToolbar.frame = Rectf(0, 160, 320, 64);
    d.fieldToolbar.hidden = true;
}

bool IsKeyboardDelegateCreated()
{
    return gDelegate != nullptr;
}

void ShowKeyboard(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                  const std::string& placeholder)
{
    CreateKeyboardDelegate();
    KeyboardDelegate& d = *gDelegate;
    if (d.active)
        HideKeyboard();
    // An unknown type is shown as the default keyboard (the tables have eight entries).
    const int type = HasKeyboardType(keyboardType) ? keyboardType : kKeyboardDefault;
    d.multiline = multiline;
    gEffectiveHideInput = gHideInputSwitch && !multiline && kHideInputAllowed[type];
    TextControl& control = multiline ? d.textView : d.textField;
    if (!multiline)
        control.placeholder = placeholder;
    control.text = d.text;
    control.keyboardType = type;
    control.autocorrectionType = kAutocorrectionType[autocorrection ? 1 : 0];
    control.secure = secure;
    control.keyboardAppearance = kKeyboardAppearance[alert ? 1 : 0];
    if (!multiline)
        control.returnKeyType = gEffectiveHideInput ? kReturnKeyDone : kReturnKeyDefault;
    d.inputView = &control;
    d.toolbar = multiline ? &d.viewToolbar : &d.fieldToolbar;
    if (multiline)
        d.textView.inSuperview = true;
    d.toolbar->inSuperview = true;
    BecomeFirstResponder(control);
    d.done = false;
    d.active = true;
}

void HideKeyboard()
{
    if (!gDelegate)
        return;
    KeyboardDelegate& d = *gDelegate;
    KeyboardWillHide();
    if (d.inputView)
        ResignFirstResponder(*d.inputView);
    if (d.multiline)
        d.textView.inSuperview = false;
    if (d.toolbar)
        d.toolbar->inSuperview = false;
    d.done = true;
}

void HideKeyboardIfCreated()
{
    if (gDelegate)
        HideKeyboard();
}

void HideKeyboardForRotation()
{
    if (!gDelegate || !gDelegate->visible)
        return;
    if (gDelegate->multiline)
        gDelegate->textView.hidden = true;
    if (gDelegate->toolbar)
        gDelegate->toolbar->hidden = true;
}

void RestoreKeyboardAfterRotation()
{
    if (!gDelegate || !gDelegate->visible)
        return;
    if (gDelegate->multiline)
        gDelegate->textView.hidden = false;
    if (gDelegate->toolbar)
        gDelegate->toolbar->hidden = false;
    // Resigning and becoming first responder again lays the keyboard out for the new orientation.
    if (gDelegate->inputView)
    {
        ResignFirstResponder(*gDelegate->inputView);
        BecomeFirstResponder(*gDelegate->inputView);
    }
}

bool IsKeyboardActive()
{
    return gDelegate && gDelegate->active;
}

bool IsKeyboardDone()
{
    return gDelegate && gDelegate->done;
}

bool IsKeyboardVisible()
{
    return gDelegate && gDelegate->visible;
}

Rectf GetKeyboardArea()
{
    return gKeyboardArea;
}

void SetKeyboardHideInput(bool hide)
{
    gHideInputSwitch = hide;
}

bool GetKeyboardHideInput()
{
    return gHideInputSwitch;
}

bool GetKeyboardAutorotation(int orientation)
{
    return orientation >= 1 && orientation <= 4 ? gAutorotation[orientation - 1] : false;
}

void SetKeyboardAutorotation(int orientation, bool enabled)
{
    if (orientation >= 1 && orientation <= 4)
        gAutorotation[orientation - 1] = enabled;
}

// ---- the platform side

void DeliverKeyboardNotifications()
{
    if (!gDidShowPending)
        return;
    gDidShowPending = false;
    const Vector2f screen = ScreenSizeInPoints();
    const bool landscape = screen.x > screen.y;
    const float height = landscape ? kPlatformKeyboardLandscapeHeight : kPlatformKeyboardPortraitHeight;
    const Vector2f bounds(screen.x, height);
    const Vector2f centre(screen.x / 2.0F, screen.y - height / 2.0F);
    // No status bar is shown, so the application frame is the whole screen.
    KeyboardDidShow(centre, bounds, screen, screen, GetDeviceOrientation());
}

void KeyboardInsertText(const std::string& utf8)
{
    if (TextControl* control = FirstResponder())
        control->text += utf8;
}

void KeyboardDeleteBackward()
{
    TextControl* control = FirstResponder();
    if (!control || control->text.empty())
        return;
    // Removes one whole UTF-8 character.
    size_t end = control->text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(control->text[end]) & 0xC0) == 0x80)
        --end;
    control->text.erase(end);
}

void KeyboardReturnKey()
{
    TextControl* control = FirstResponder();
    if (!control)
        return;
    if (gDelegate->multiline)
        control->text += "\n";
    else
        ControlDone(); // the field should return: answered yes after the request ends
}

void KeyboardDoneButton()
{
    if (FirstResponder())
        ControlDone();
}

void KeyboardDismissedByPlatform()
{
    if (!FirstResponder())
        return;
    KeyboardWillHide();
    ResignFirstResponder(*gDelegate->inputView);
}

void SetKeyboardTextInputHooks(void (*start)(), void (*stop)())
{
    gStartTextInput = start;
    gStopTextInput = stop;
}

KeyboardControlsState GetKeyboardControlsState()
{
    KeyboardControlsState out;
    if (!gDelegate || !gDelegate->inputView)
        return out;
    const KeyboardDelegate& d = *gDelegate;
    const TextControl& control = *d.inputView;
    out.multiline = d.multiline;
    out.inputIsFirstResponder = control.firstResponder;
    out.controlText = control.text;
    out.placeholder = control.placeholder;
    out.keyboardType = control.keyboardType;
    out.autocorrectionType = control.autocorrectionType;
    out.keyboardAppearance = control.keyboardAppearance;
    out.returnKeyType = control.returnKeyType;
    out.secure = control.secure;
    out.toolbarInView = d.toolbar->inSuperview;
    out.toolbarHidden = d.toolbar->hidden;
    out.textViewInView = d.textView.inSuperview;
    out.textViewHidden = d.textView.hidden;
    out.toolbarFrame = d.toolbar->frame;
    out.inputFrame = control.frame;
    return out;
}

void ResetKeyboardForTests()
{
    gDelegate.reset();
    gKeyboardArea = Rectf();
    gHideInputSwitch = false;
    gEffectiveHideInput = false;
    for (bool& flag : gAutorotation)
        flag = false;
    gDidShowPending = false;
}
