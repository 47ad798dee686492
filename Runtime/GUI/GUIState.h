// The native state the immediate-mode GUI shares between drawing and input while scripts run their
// OnGUI methods: the drawing tints and enabled flag, and the control-ID counter with its ID lists.
#pragma once

#include "Runtime/Math/Color.h"

#include <cstdint>
#include <utility>
#include <vector>

// Read by every style drawing call.
struct GUIContextState
{
    ColorRGBA color{1.0F, 1.0F, 1.0F, 1.0F};
    ColorRGBA backgroundColor{1.0F, 1.0F, 1.0F, 1.0F};
    ColorRGBA contentColor{1.0F, 1.0F, 1.0F, 1.0F};
    bool enabled = true;
};

GUIContextState& GetGUIContextState();
// The three colours always change together.
void SetGUIColors(const ColorRGBA& color, const ColorRGBA& backgroundColor, const ColorRGBA& contentColor);
void SetGUIEnabled(bool enabled);

// The native side of a managed IDList: hands out the same control IDs to controls that ask with the
// same hints in the same order every event.
struct IDList
{
    int index = 0;
    std::vector<std::pair<int, int>> entries; // (hint, control ID)

    void ResetIndex() { index = 0; }
    // The entry of the hint at or after the scan position when its ID is not 0; otherwise a new
    // entry with the next global control ID.
    int CalculateNextFromHintList(int hint);
    // Moves the scan position onto the entry with the ID; unchanged when there is none.
    void SkipToControlID(int controlID);
};

// The run-wide counter: starts at 1, only ever incremented, so control IDs are unique for the run.
int GetNextGUIControlID();

// The list of the in-game GUI windows' control IDs and the garbage-collector handle of the managed
// IDList that wraps it (0 until the script host makes it).
IDList& GetGUIWindowIDList();
uint32_t GetGUIWindowIDListHandle();
void SetGUIWindowIDListHandle(uint32_t handle);
