// FindBrokenSceneLinks: the scene objects of a set just read whose hierarchy links would break the
// engine (a component listed twice or by a game object it does not name, fathers and children
// that disagree, fathers that form a cycle), to be refused before any of them awakes.
#pragma once

#include <string>
#include <vector>

struct RefusedSceneObject
{
    int instanceID;
    // Why, with "%s" where the other object of the link is named (0 when there is none).
    std::string reason;
    int otherInstanceID;
};

// The objects among `readIDs` (just read, not yet awoken) to refuse, each once, in the order of
// `readIDs` and then of the refusals they bring along: a refused game object takes the components
// it lists, a refused component the game object listing it (both only among `readIDs`; objects
// already awake are left alone and lose the link when the refused object goes). Links are checked
// against the objects in memory; a partner not read yet checks the link itself when it is read.
std::vector<RefusedSceneObject> FindBrokenSceneLinks(const std::vector<int>& readIDs);
