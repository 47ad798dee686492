// FindBrokenSceneLinks: the scene objects of a set just read whose hierarchy links would break the
// engine (a component listed twice or by a game object it does not name, fathers and children
// that disagree, fathers that form a cycle), to be refused before any of them awakes.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct RefusedSceneObject
{
    int instanceID;
    // Why, with "%s" where the other object of the link is named (0 when there is none).
    std::string reason;
    int otherInstanceID;
};

// Whether objects of the class can hold hierarchy links (game objects and components): the two
// passes below leave every other object alone, so a set may leave them out beforehand.
bool ClassHoldsSceneLinks(int classID);

// The objects among `readIDs` (just read, not yet awoken) to refuse, each once, in the order of
// `readIDs` and then of the refusals they bring along: a refused game object takes the components
// it lists, a refused component the game object listing it (both only among `readIDs`; objects
// already awake are left alone and lose the link when the refused object goes). Links are checked
// against the objects in memory; a partner not read yet checks the link itself when it is read.
std::vector<RefusedSceneObject> FindBrokenSceneLinks(const std::vector<int>& readIDs);

struct DroppedSceneLink
{
    int instanceID; // the object whose list held the entry
    const char* kind; // "child" or "component"
    int otherInstanceID; // what the entry named (0: a null reference)
};

// Removes from the child and component lists of the objects among `readIDs` every entry that can
// never resolve (isMissing(id): not in memory and not in its file, or refused), so that a walk of
// a list never meets a null entry; answers what it removed, in list order.
std::vector<DroppedSceneLink> DropMissingSceneLinks(const std::vector<int>& readIDs,
                                                    const std::function<bool(int instanceID)>& isMissing);
