// Registration of the phone API groups' internal calls (iPhoneInput, iPhoneSettings,
// iPhoneKeyboard, iPhoneUtils).
#pragma once

// Adds the groups' calls to the scripting host's list; later calls do nothing. Linking
// iPhoneBindings.cpp registers them as well, before main.
void RegisteriPhoneInternalCalls();
