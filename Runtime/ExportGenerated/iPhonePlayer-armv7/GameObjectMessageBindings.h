// Registration of the game object's message calls: SendMessage, SendMessageUpwards, BroadcastMessage.
#pragma once

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterGameObjectMessageInternalCalls();
