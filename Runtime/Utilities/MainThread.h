// Which thread is the main thread (the one that owns engine objects).
#pragma once

// Until set, the main thread is the one that ran the program's static initialisation.
void SetCurrentThreadAsMainThread();
bool CurrentThreadIsMainThread();
