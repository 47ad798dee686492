// Registration of the game object's message calls: SendMessage, SendMessageUpwards, BroadcastMessage.
#pragma once

// Adds the group's calls to the scripting host's list; later calls do nothing. Linking
// GameObjectMessageBindings.cpp registers them as well, before main.
void RegisterGameObjectMessageInternalCalls();
