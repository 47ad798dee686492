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

    // Hooks after Object's operations, in slot order; each does nothing by default.
    virtual void ReservedHook23() {} // after-update hook (the player loop, after Update)
    virtual void ReservedHook24() {} // before the first fixed step of a frame
    virtual void ReservedHook25() {} // before rendering
    virtual void ReservedHook26() {} // the fixed-step hook
    virtual void ReservedHook27() {} // after the fixed steps
    virtual void ReservedHook28() {} // the empty-scene hook (scene clean-up)
    // The line-of-sight query (lens flares): false by default.
    virtual bool ReservedQuery29(const Vector3f& from, const Vector3f& to)
    {
        (void)from;
        (void)to;
        return false;
    }
    virtual void ReservedHook30() {} // the zero-time-step hook
    virtual void ReservedHook31() {} // the quit hook (player shutdown)
    virtual void ReservedHook32() {} // the frame hook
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
