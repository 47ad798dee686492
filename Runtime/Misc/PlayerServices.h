// PlayerServices: the entry points of the other subsystems that player start-up, the player loop,
// level switching and shutdown call. Each subsystem registers its own steps here when it starts;
// an empty slot is skipped (or, for start-up queries, counts as success), so the player runs with
// whatever subsystems the build holds.
#pragma once

#include <string>
#include <vector>

// Orientation settings the player settings hand to start-up.
struct PlayerOrientationSettings
{
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    int defaultScreenOrientation = 0;
};

// Arguments of a message sent to every active game object.
enum PlayerMessageArgument
{
    kPlayerMessageNoArgument = 0,
    kPlayerMessageIntArgument = 1,
    kPlayerMessageBoolArgument = 2,
};

struct PlayerServices
{
    // ---- start-up (scripting runtime, engine core, settings, graphics, input, first level)
    bool (*initializeMonoRuntime)(const std::vector<std::string>& searchPaths, const std::string& configFolder) = nullptr;
    void (*createPersistentManager)() = nullptr; // a PathNamePersistentManager(0, 2), made the global one
    void (*setPathRemap)(const std::string& pathName, const std::string& filePath) = nullptr;
    bool (*initializeEngineNoGraphics)() = nullptr;
    std::string (*loadGlobalSettingsManagers)(const std::string& fileName) = nullptr; // "" on success
    bool (*getOrientationSettings)(PlayerOrientationSettings& out) = nullptr;
    bool (*initializeEngineGraphics)() = nullptr;
    std::string (*playerLoadGlobalManagers)(const std::string& fileName) = nullptr; // "" on success
    void (*createSharedIdentityTransform)() = nullptr;
    void (*inputInit)() = nullptr;
    void (*updateManagerContextFromLoaded)() = nullptr; // with an empty list
    // Queues a level load with the preload manager, waits for all operations and releases the operation.
    void (*loadLevelSynchronously)(const std::string& dataFile, const std::string& sharedAssets, int levelIndex,
                                   int operationKind) = nullptr;
    void (*setApplicationWindow)(void* window) = nullptr;
    void (*setWindowRect)(float x, float y, float width, float height) = nullptr; // the render manager's

    // ---- pause
    bool (*hasBuildSettings)() = nullptr; // a build settings manager is loaded
    void (*audioSetPause)(bool paused) = nullptr;
    void (*timeNotifyPause)() = nullptr;
    void (*platformPauseHook)() = nullptr;
    void (*sendMessageToEveryone)(const char* message, PlayerMessageArgument kind, int value) = nullptr;
    bool (*getRunInBackground)() = nullptr;
    void (*setRunInBackground)(bool value) = nullptr;

    // ---- shutdown
    bool (*hasPlayerSettings)() = nullptr;
    void (*networkOnPlayerQuit)() = nullptr;
    void (*masterServerOnPlayerQuit)() = nullptr;
    void (*stopPreloadManager)() = nullptr;
    void (*deletePreloadManager)() = nullptr;
    void (*cleanupEngine)() = nullptr;
    void (*cleanupMonoRuntime)() = nullptr;
    void (*inputShutdown)() = nullptr;
    void (*deletePersistentManager)() = nullptr;

    // ---- the input manager's flags and state (shared by the loop, pause and shutdown)
    bool (*getShouldQuit)() = nullptr;
    void (*setShouldQuit)(bool quit) = nullptr;
    bool (*getTextFieldInput)() = nullptr;
    bool (*getMousePosition)(float& x, float& y) = nullptr;
    void (*inputProcessInput)() = nullptr;
    void (*inputNextFrame)() = nullptr;
    void (*inputClearInputState)() = nullptr;
    void (*updateGyroscope)() = nullptr;
    void (*touchesNextFrame)() = nullptr;
    void (*setKeyState)(int keyCode, bool down) = nullptr;

    // ---- the player loop's steps, in the order they run
    bool (*isWorldPlaying)() = nullptr;  // empty: playing
    void (*waitForTargetFrameRate)(int fps) = nullptr;
    void (*timeUpdate)() = nullptr;
    void (*updateAllStreams)() = nullptr;
    void (*preloadUpdateFromMainThread)() = nullptr;
    int (*getCullFrameIndex)() = nullptr;
    void (*increaseCullFrameIndex)() = nullptr;
    void (*notifyVisibilityChanges)(short frameIndex) = nullptr;
    void (*renderBufferGarbageCollect)() = nullptr;
    void (*textMeshGarbageCollect)() = nullptr;
    void (*delayedCallUpdate)(int kindMask) = nullptr;
    float (*getTimeScale)() = nullptr; // empty: 1
    void (*physicsSimulateZeroStep)() = nullptr;
    bool (*stepFixedTime)() = nullptr; // empty: no fixed steps
    void (*physicsRestoreInterpolatedPoses)() = nullptr;
    void (*audioFixedUpdate)() = nullptr;
    void (*fixedBehaviourUpdate)() = nullptr;
    void (*animationUpdate)() = nullptr;
    void (*physicsFixedUpdate)() = nullptr;
    void (*physicsInterpolateRigidbodies)() = nullptr;
    void (*guiProcessInput)() = nullptr;
    void (*behaviourUpdate)() = nullptr;
    void (*physicsUpdateCharacterControllers)() = nullptr;
    void (*networkUpdate)() = nullptr;
    void (*masterServerNetworkUpdate)() = nullptr;
    void (*lateBehaviourUpdate)() = nullptr;
    void (*audioUpdate)() = nullptr;
    void (*updateAllParticleSystems)() = nullptr;
    void (*physicsUpdateSmoothedFrameTime)() = nullptr;
    void (*updateAllRenderers)() = nullptr;
    void (*updateAllSkinnedMeshes)() = nullptr;
    void (*deliverNativeMessages)() = nullptr;
    void (*updateManagerUpdate)() = nullptr;
    void (*renderOffScreenCameras)() = nullptr;
    void (*renderCameras)() = nullptr;
    void (*guiRepaint)() = nullptr;
    void (*clearIntermediateRenderers)() = nullptr;
    void (*screenUpdateRequests)() = nullptr;
    // Releases the native records of managed handles (coroutines, downloads, operations) whose
    // finalizers ran on the collector's thread since the last frame.
    void (*releaseQueuedScriptHandles)() = nullptr;
    int (*getQualityVSyncCount)() = nullptr; // empty: no quality settings manager

    // ---- level switching (the object model's view of the scene)
    void (*hideKeyboardIfCreated)() = nullptr;
    bool (*objectExists)(int instanceID) = nullptr;
    // Adds the object and everything reachable from it through persistent references.
    void (*collectReferencedObjects)(int instanceID, std::vector<int>& inOut) = nullptr;
    int (*getHideFlags)(int instanceID) = nullptr;
    void (*setHideFlags)(int instanceID, int flags) = nullptr;
    bool (*isActiveGameObject)(int instanceID) = nullptr;
    bool (*isInactiveGameObject)(int instanceID) = nullptr;
    void (*deactivateGameObject)(int instanceID, int mode) = nullptr;
    void (*activateGameObject)(int instanceID) = nullptr;
    void (*destroyWorld)() = nullptr;
    void (*loadLevelFromFile)(const std::string& path, void* loadedObjects) = nullptr;
    void (*reseedParticleRandomGenerators)(const int seeds[4]) = nullptr;
    void (*timeResetTime)() = nullptr;
    void (*timeResetTimeSinceLevelLoad)() = nullptr;
    bool (*isExternalStreamLoaded)(const std::string& pathName) = nullptr;
    int (*getLevelIndexByName)(const std::string& name) = nullptr;    // -1 when absent
    std::string (*getLevelDataFileName)(int index) = nullptr;         // "" outside the list
    std::string (*getLevelName)(int index) = nullptr;                 // "" outside the list
    int (*getLevelCount)() = nullptr;
    bool (*isLoadingLevel)() = nullptr;
};

// The one table. Subsystems fill their slots at start (or a test fills them with fakes).
PlayerServices& GetPlayerServices();
// Empties every slot (tests).
void ResetPlayerServices();
