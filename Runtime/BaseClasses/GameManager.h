// Game managers: GameManager with its hooks, GlobalGameManager (live for the whole run, loaded from
// "mainData") and LevelGameManager (one per level), and the ManagerContext table that holds them.
#pragma once

#include "Runtime/BaseClasses/BaseObject.h"

class Vector3f;

class GameManager : public Object
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GameManager, Object)
public:
    GameManager(BaseAllocator* allocator, ObjectCreationMode mode) : Object(allocator, mode) {}

    // Hooks after Object's operations, in slot order; each does nothing by default. The player loop
    // calls them on the physics manager, the network manager and the master-server interface.
    virtual void AfterUpdate() {}          // after Update, coroutines and animation
    virtual void BeforeFirstFixedStep() {} // before the first fixed step of a frame
    virtual void BeforeRender() {}         // after audio and particles, before the renderers
    virtual void FixedStep() {}            // each fixed step, after FixedUpdate and physics animation
    virtual void AfterFixedSteps() {}      // once a frame after the fixed steps
    virtual void OnEmptyScene() {}         // the scene clean-up destroyed every object of the old level
    // Whether something on a layer of the mask lies between the two points (lens flares); false by
    // default. The default mask is every layer but 2 ("Ignore Raycast").
    virtual bool IsLineOfSightBlocked(const Vector3f& from, const Vector3f& to, int layerMask = -5)
    {
        (void)from;
        (void)to;
        (void)layerMask;
        return false;
    }
    virtual void ZeroTimeStep() {} // each frame while the time scale is 0
    virtual void OnPlayerQuit() {} // player shutdown
    virtual void OnFrame() {}      // once a frame, after Update
    // The per-frame update that the player loop calls on managers that have one.
    virtual void Update() {}

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};

// A manager that lives for the whole run; its transfer writes nothing of its own.
class GlobalGameManager : public GameManager
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GlobalGameManager, GameManager)
public:
    GlobalGameManager(BaseAllocator* allocator, ObjectCreationMode mode) : GameManager(allocator, mode) {}
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};

// A manager that belongs to the loaded level; its transfer writes nothing of its own.
class LevelGameManager : public GameManager
{
    REGISTER_DERIVED_ABSTRACT_CLASS(LevelGameManager, GameManager)
public:
    LevelGameManager(BaseAllocator* allocator, ObjectCreationMode mode) : GameManager(allocator, mode) {}
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};

// The table of game managers: 17 global slots (0-16) then 4 level slots (17-20).
struct ManagerContext
{
    enum Slot
    {
        kPlayerSettings = 0,
        kInputManager = 1,
        kTagManager = 2,
        kAudioManager = 3,
        kScriptMapper = 4,
        kMonoManager = 5,
        kRenderManager = 6,
        kTimeManager = 7,
        kAnimationManager = 8,
        kDelayedCallManager = 9,
        kPhysicsManager = 10,
        kBuildSettings = 11,
        kNotificationManager = 12,
        kQualitySettings = 13,
        kResourceManager = 14,
        kNetworkManager = 15,
        kMasterServerInterface = 16,
        kGlobalManagerCount = 17,
        kLevelGameManagerStart = 17,
        kScene = 17,
        kRenderSettings = 18,
        kHaloManager = 19,
        kLightmapSettings = 20,
        kManagerCount = 21,
    };

    GameManager* m_Managers[kManagerCount] = {};
    // The class each slot holds (what the loader creates or finds for it).
    static int GetManagerClassID(int index);
};

const ManagerContext& GetManagerContext();
// The manager at the index; logs an error and answers null when the slot is empty or out of range.
GameManager* GetManagerFromContext(int index);
// The same, answering null silently.
GameManager* GetManagerPtrFromContext(int index);
// Stores a manager (null clears the slot); an index out of range is logged and ignored.
void SetManagerInContext(int index, GameManager* manager);
inline void SetManagerPtrInContext(int index, GameManager* manager) { SetManagerInContext(index, manager); }
// Empties the level slots (17-20).
void ClearLevelManagersInContext();
