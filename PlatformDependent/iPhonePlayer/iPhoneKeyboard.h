// The on-screen keyboard: one delegate owning a single-line text field in a toolbar and a
// multi-line text view with its own toolbar, and the state scripts read. The controls are the
// platform layer's own: they hold text, settings, frames and visibility, and take typed text from
// the shell (text input of the window, or the scripted input) while one of them is first responder.
// The platform reports the keyboard shown on its next run-loop step (DeliverKeyboardNotifications).
#pragma once

#include "Runtime/Math/Rect.h"

#include <string>

enum iPhoneKeyboardType
{
    kKeyboardDefault = 0,
    kKeyboardASCIICapable = 1,
    kKeyboardNumbersAndPunctuation = 2,
    kKeyboardURL = 3,
    kKeyboardNumberPad = 4,
    kKeyboardPhonePad = 5,
    kKeyboardNamePhonePad = 6,
    kKeyboardEmailAddress = 7,
};

class KeyboardOnScreen
{
public:
    KeyboardOnScreen(const std::string& text, int keyboardType, bool autocorrection, bool multiline, bool secure,
                     bool alert, const std::string& placeholder);

    void SetActive(bool active);
    void SetText(const std::string& text);
    std::string GetText();

    int GetKeyboardType() const { return m_KeyboardType; }

private:
    int m_KeyboardType;
    std::string m_Placeholder;
    bool m_Autocorrection;
    bool m_Multiline;
    bool m_Secure;
    bool m_Alert;
};

void CreateKeyboardDelegate();
bool IsKeyboardDelegateCreated();
void ShowKeyboard(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                  const std::string& placeholder);
void HideKeyboard();
void HideKeyboardIfCreated();
void HideKeyboardForRotation();
void RestoreKeyboardAfterRotation();

bool IsKeyboardActive();
bool IsKeyboardDone();
bool IsKeyboardVisible();
Rectf GetKeyboardArea();
void SetKeyboardHideInput(bool hide);
bool GetKeyboardHideInput();
// Orientation 1 portrait, 2 portrait upside down, 3 landscape left, 4 landscape right.
bool GetKeyboardAutorotation(int orientation);
void SetKeyboardAutorotation(int orientation, bool enabled);

// ---- the platform side
// Delivers the keyboard notifications the platform posted since the last step (keyboard shown).
void DeliverKeyboardNotifications();
// Typing into the control that is first responder: text (UTF-8), a deleted character, the return
// key (ends a single-line request, a line break in a multi-line one), the Done button, and a
// dismissal by the platform (the keyboard hides without Done: not active, not done).
void KeyboardInsertText(const std::string& utf8);
void KeyboardDeleteBackward();
void KeyboardReturnKey();
void KeyboardDoneButton();
void KeyboardDismissedByPlatform();
// The shell's text-input switch (the window starts and stops its text input with the keyboard).
void SetKeyboardTextInputHooks(void (*start)(), void (*stop)());
// The size of the keyboard the platform shows, in points (portrait and landscape heights).
const float kPlatformKeyboardPortraitHeight = 216.0F;
const float kPlatformKeyboardLandscapeHeight = 162.0F;

// What the controls show (tests).
struct KeyboardControlsState
{
    bool multiline = false;
    bool inputIsFirstResponder = false;
    std::string controlText; // text of the control in use
    std::string placeholder;
    int keyboardType = 0;
    int autocorrectionType = 0;
    int keyboardAppearance = 0;
    int returnKeyType = 0;
    bool secure = false;
    bool toolbarInView = false;
    bool toolbarHidden = true;
    bool textViewInView = false;
    bool textViewHidden = true;
    Rectf toolbarFrame;
    Rectf inputFrame;
};
KeyboardControlsState GetKeyboardControlsState();
// Tests: no delegate, switches and flags back to their start values.
void ResetKeyboardForTests();
