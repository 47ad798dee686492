// Internal calls of the screen-space GUI elements and the 3D text mesh: TalmarEngine.GUIElement,
// GUIText, GUITexture and TextMesh.
#pragma once

#include <cstddef>

struct InternalCallEntry;

// The group's tables in the managed classes' declaration order (2, 20, 6 and 20 calls).
const InternalCallEntry* GetGUIElementInternalCalls(size_t& count);
const InternalCallEntry* GetGUITextInternalCalls(size_t& count);
const InternalCallEntry* GetGUITextureInternalCalls(size_t& count);
const InternalCallEntry* GetTextMeshInternalCalls(size_t& count);

void RegisterGUIElementInternalCalls();
