/*
 * Holds the GUI state that drawing and input share: tints, enabled flag, control-ID counter and
 * the windows' ID list with its managed handle. A static initializer registers that list and
 * accessors for its handle with the script side. An ID list replays control IDs by scanning
 * forward from its index, so the index has to be reset before each replay.
 */
#include "Runtime/GUI/GUIState.h"

#include "Runtime/Mono/ScriptGUIDispatch.h"

namespace
{
GUIContextState gContextState;
int gNextControlID = 1;
IDList gWindowIDList;
uint32_t gWindowIDListHandle = 0;

// The script host wraps the window list in its managed IDList once the assemblies are loaded.
[[maybe_unused]] const bool gWindowIDListRegistered = [] {
    ScriptGUIWindowIDList list;
    list.nativeList = &gWindowIDList;
    list.getHandle = [] { return (unsigned)gWindowIDListHandle; };
    list.setHandle = [](unsigned handle) { gWindowIDListHandle = handle; };
    SetScriptGUIWindowIDList(list);
    return true;
}();
} // namespace

GUIContextState& GetGUIContextState() { return gContextState; }

void SetGUIColors(const ColorRGBA& color, const ColorRGBA& backgroundColor, const ColorRGBA& contentColor)
{
    gContextState.color = color;
    gContextState.backgroundColor = backgroundColor;
    gContextState.contentColor = contentColor;
}

void SetGUIEnabled(bool enabled) { gContextState.enabled = enabled; }

int IDList::CalculateNextFromHintList(int hint)
{
    // Entries before the index are spent, so equal hints get separate entries: with (7, 1) and (7,
    // 2), two calls return 1, then 2.
    for (int i = index < 0 ? 0 : index; i < (int)entries.size(); ++i)
    {
        if (entries[i].first != hint)
            continue;
        index = i + 1;
        if (entries[i].second != 0)
            return entries[i].second;
        break;
    }
    const int id = gNextControlID++;
    entries.emplace_back(hint, id);
    index = (int)entries.size();
    return id;
}

void IDList::SkipToControlID(int controlID)
{
    for (int i = index < 0 ? 0 : index; i < (int)entries.size(); ++i)
    {
        if (entries[i].second == controlID)
        {
            // Stops on the entry, not after it, so the next request with its hint can return it.
            index = i;
            return;
        }
    }
}

int GetNextGUIControlID() { return gNextControlID; }
IDList& GetGUIWindowIDList() { return gWindowIDList; }
uint32_t GetGUIWindowIDListHandle() { return gWindowIDListHandle; }
void SetGUIWindowIDListHandle(uint32_t handle) { gWindowIDListHandle = handle; }
