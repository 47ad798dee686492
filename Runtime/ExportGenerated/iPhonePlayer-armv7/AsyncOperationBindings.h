// Registration of the AsyncOperation group's internal calls.
#pragma once

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterAsyncOperationInternalCalls();

class AsyncOperation;
class WWW;

// Finalisers run on the runtime's finaliser thread, where the native records must not be released:
// they queue them here instead. The queue is released on the main thread by the next WWW, level
// loading or AsyncOperation call, and by the player loop once per frame through
// ReleaseQueuedScriptHandles.
void QueueAsyncOperationRelease(AsyncOperation* operation);
void QueueWWWRelease(WWW* request);
// Any other native record: release(object) runs on the main thread.
void QueueScriptHandleRelease(void (*release)(void* object), void* object);
void ReleaseQueuedScriptHandles();
int GetQueuedScriptHandleCount();
