// The player's GUI and text steps, over the text-mesh cache.
#include "Runtime/GUI/GUIPlayerSteps.h"

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Misc/PlayerServices.h"

void RegisterGUIPlayerSteps()
{
    PlayerGUISteps& s = GetPlayerServices().gui;
    s.collectTextMeshes = &TextMeshGenerator2::DropUnused;
    s.discardTextMeshes = &TextMeshGenerator2::DiscardAll;
    Font::SetAtlasResetHook(&TextMeshGenerator2::DiscardAll);
}
