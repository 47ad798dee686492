// Internal calls of the immediate-mode GUI: TalmarEngine.GUI, GUIClip, GUIStyle, GUISettings,
// GUIUtility, IDList, Event and Gizmos.
//
// What the managed classes share with these calls:
// - Event: the instance data right after the object header is the native InputEvent record, field
//   for field (the command name is an IntPtr to a malloc'd NUL-terminated UTF-8 copy, or 0).
// - GUIStyle: an IntPtr field "m_Ptr" holds the native record (written by Init, cleared by Cleanup);
//   Internal_ApplyToCache reads the fields "m_IdleLook", "m_HoverLook", "m_PressedLook",
//   "m_KeyFocusLook", "m_IdleOnLook", "m_HoverOnLook", "m_PressedOnLook", "m_KeyFocusOnLook"
//   (StyleAppearance: "m_Background" Texture, "m_TextColor" Color), "m_SliceBorder",
//   "m_InnerPadding", "m_OuterMargin", "m_DrawOverflow" (EdgeOffsets: int "m_Left", "m_Right",
//   "m_Top", "m_Bottom"), "m_TextFont" (Font), int "m_ImagePlacement", int "m_ContentAnchor",
//   bool "m_WrapWords", int "m_ClipMode", Vector2 "m_ContentShift", Vector2 "m_ClipShift", float
//   "m_ForcedWidth", float "m_ForcedHeight", int "m_TextSize", int "m_TextStyle". A missing field
//   leaves the native value as it was.
// - IDList: an IntPtr field "m_Ptr" holds the native list (0 once its behaviour is gone).
#pragma once

#include "Runtime/Mono/MonoInternalCalls.h"

#include <cstddef>

struct GUIStyle;
struct IDList;

const InternalCallEntry* GetGUIInternalCalls(size_t& count);
const InternalCallEntry* GetGUIClipInternalCalls(size_t& count);
const InternalCallEntry* GetGUIStyleInternalCalls(size_t& count);
const InternalCallEntry* GetGUISettingsInternalCalls(size_t& count);
const InternalCallEntry* GetGUIUtilityInternalCalls(size_t& count);
const InternalCallEntry* GetIDListInternalCalls(size_t& count);
const InternalCallEntry* GetEventInternalCalls(size_t& count);
const InternalCallEntry* GetGizmosInternalCalls(size_t& count);

// The built-in skin Internal_LoadSkin answers for index 0.
extern const char* kGameSkinResourceName; // "GameSkin/GameSkin.guiskin"
// Forgets the remembered skin and whether its absence was reported (tests that swap the built-in
// resources).
void ForgetLoadedGUISkin();

void RegisterGUIInternalCalls();
