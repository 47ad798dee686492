// Loading of the global managers and of levels into the running engine, the scene clean-up and the
// engine shutdown.
#pragma once

#include <string>
#include <vector>

// The global managers of a file are stored at path ID (context index + 1).
inline int GlobalManagerLocalIdentifier(int contextIndex) { return contextIndex + 1; }

// Loads the managers of context indices 0, 1, 11, 6 and 13 from the file into the context.
// "" on success, else "Could not preload global game manager #%i".
std::string LoadGlobalSettingsManagers(const std::string& fileName);
// Loads the global managers 0 to 16 from the file; a missing manager that the file must hold
// (0, 1, 6, 11, 13) or a stored object of another class gives "Could not load global game manager
// #%i\n"; the other missing ones are created with defaults. Then applies the quality settings.
// "" on success, else the error text.
std::string PlayerLoadGlobalManagers(const std::string& fileName);
// Each context slot in [firstSlot, lastSlot] that has a manager class receives the one loaded
// manager of that class; with several, the first (and the error "Multiple managers are loaded
// of type: " with the class name); with none, the slot keeps its manager or, when empty, gets a
// new default one.
void UpdateManagerContextFromLoaded(const std::vector<int>& loadedObjects, int firstSlot = 0, int lastSlot = 20);
// Makes the loaded level current: integrates its objects (AwakeAfterLoad on the main thread),
// updates the manager context, turns the level's scene objects into scene objects that belong
// to no file (so that the next level's clean-up destroys them), unloads unused assets and
// re-applies the quality level.
void LoadLevelFromFile(const std::string& levelPathName, const std::vector<int>& loadedObjects);
// The additive form: the objects join the current scene; the context is not changed, and the
// loaded level's lightmaps are appended to the scene's.
void LoadLevelAdditiveFromFile(const std::string& levelPathName, const std::vector<int>& loadedObjects);
// Destroys every game object (with its components) that is neither persistent nor carries hide
// flag 4, as a script's DestroyImmediate does (scripts get OnDisable, then OnDestroy), then every
// level game manager in the context, then runs the physics manager's empty-scene hook.
void DestroyWorld();
// Shutdown: stops the loading thread, destroys the scene, the managers and runs the clean-up
// callbacks of the other subsystems (in the order they were added).
void CleanupEngine();
void AddCleanupEngineCallback(void (*callback)());
