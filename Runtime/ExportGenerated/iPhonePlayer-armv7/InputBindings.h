// Registration of the Input group's internal calls.
#pragma once

struct Touch;

// The touch at the index for scripts (Input.GetTouch and the older iPhoneInput.GetTouch); raises
// "Index out of bounds." outside 0 to touchCount - 1.
Touch Input_GetTouch(int index);

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterInputInternalCalls();
