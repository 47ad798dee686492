// PlayerServices: the steps that player start-up, the player loop, level switching and shutdown take
// from subsystems above this library or not built yet, one small table per subsystem. Everything
// the player can link it calls directly; physics and networking answer through the GameManager
// hooks of their managers. Each subsystem fills its own table once, from a registration function in
// its own folder that the application shell calls; an empty slot is skipped (a start-up query then
// counts as success), so the player runs with whatever subsystems the build holds.
#pragma once

#include <string>
#include <vector>

// The scripting runtime (Runtime/Mono and the script API's bindings).
struct PlayerScriptingSteps
{
    bool (*initializeRuntime)(const std::vector<std::string>& searchPaths, const std::string& configFolder) = nullptr;
    void (*cleanupRuntime)() = nullptr;
    // Releases the native records of managed handles (coroutines, downloads, operations) whose
    // finalizers ran on the collector's thread since the last frame.
    void (*releaseQueuedHandles)() = nullptr;
    // Runs the Awake calls a level load queued for the next frame (before another load replaces
    // the level, so that what its scripts keep across loads as they wake is kept).
    void (*awakeLoadedBehaviours)() = nullptr;
};

// The platform layer (PlatformDependent/iPhonePlayer): touches, motion, the on-screen keyboard, the
// pause hook, the application window and the plug-in message queue.
struct PlayerPlatformSteps
{
    void (*inputInit)() = nullptr;
    void (*inputShutdown)() = nullptr;
    void (*updateGyroscope)() = nullptr;
    void (*touchesNextFrame)() = nullptr;
    void (*hideKeyboardIfCreated)() = nullptr;
    void (*pauseHook)() = nullptr;
    void (*setApplicationWindow)(void* window) = nullptr;
    void (*deliverNativeMessages)() = nullptr;
    // Ends the downloads still running and waits for their threads (at quit).
    void (*stopDownloads)() = nullptr;
};

// Cameras, lights and rendering (Runtime/Camera).
struct PlayerRenderingSteps
{
    void (*setWindowRect)(float x, float y, float width, float height) = nullptr; // the render manager's
    void (*createSharedIdentityTransform)() = nullptr;
    void (*notifyVisibilityChanges)(short frameIndex) = nullptr;
    void (*updateAllRenderers)() = nullptr;
    void (*flushAllCullers)() = nullptr; // before a level load destroys the old level's objects
    void (*renderOffScreenCameras)() = nullptr;
    void (*renderCameras)() = nullptr;
    void (*clearIntermediateRenderers)() = nullptr;
};

// Textures, shaders and materials.
struct PlayerTextureSteps
{
    void (*collectRenderBuffers)() = nullptr; // temporary render textures no longer used
    // After an additive level load: the loaded level's lightmaps join the scene's.
    void (*appendLoadedLevelLightmaps)(const std::vector<int>& loadedObjects) = nullptr;
};

// Meshes, skinning and particles.
struct PlayerMeshSteps
{
    void (*updateAllParticleSystems)() = nullptr;
    void (*updateAllSkinnedMeshes)() = nullptr;
    void (*reseedParticleRandomGenerators)(const int seeds[4]) = nullptr;
};

// GUI and text.
struct PlayerGUISteps
{
    void (*initialize)() = nullptr; // the event dispatcher and its script host, before graphics
    void (*cleanup)() = nullptr;    // before the scripting runtime stops
    void (*collectTextMeshes)() = nullptr; // cached text meshes no longer used
    void (*discardTextMeshes)() = nullptr; // every cached text mesh (level loads, shutdown)
    void (*processInput)() = nullptr;
    void (*repaint)() = nullptr;
};

// Animation.
struct PlayerAnimationSteps
{
    void (*update)() = nullptr; // inside a fixed step the animate-physics list, else the normal one
};

// Audio.
struct PlayerAudioSteps
{
    void (*update)() = nullptr;
    void (*fixedUpdate)() = nullptr;
    void (*setPause)(bool paused) = nullptr;
};

struct PlayerServices
{
    PlayerScriptingSteps scripting;
    PlayerPlatformSteps platform;
    PlayerRenderingSteps rendering;
    PlayerTextureSteps textures;
    PlayerMeshSteps meshes;
    PlayerGUISteps gui;
    PlayerAnimationSteps animation;
    PlayerAudioSteps audio;
};

// The one set of tables. Subsystems fill theirs at start (or a test fills them with recorders).
PlayerServices& GetPlayerServices();
// Empties every slot (tests).
void ResetPlayerServices();

// Runs a step when its subsystem registered one.
inline void CallPlayerStep(void (*step)())
{
    if (step)
        step();
}
