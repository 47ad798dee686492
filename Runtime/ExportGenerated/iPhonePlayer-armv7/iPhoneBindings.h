// Registration of the phone API groups' internal calls (iPhoneInput, iPhoneSettings,
// iPhoneKeyboard, iPhoneUtils).
#pragma once

// Adds the groups' calls to the scripting host's list (once; later calls add nothing).
void RegisteriPhoneInternalCalls();
