// Game manager base classes and the manager context table.
#include "Runtime/BaseClasses/GameManager.h"

#include "Runtime/Utilities/LogAssert.h"

// Keeps one process-wide table of manager pointers, indexed by slot, beside a parallel table of
// the class ID that belongs in each slot. Setters write the pointer table directly and getters
// read it back, with no lock taken here. An entry stays null until it is set.
IMPLEMENT_CLASS(GameManager)
IMPLEMENT_CLASS(GlobalGameManager)
IMPLEMENT_CLASS(LevelGameManager)

namespace
{
ManagerContext gManagerContext;

// Position is the slot number, so the order must match the Slot enum: entry 17, CLASS_Scene,
// answers for kScene.
const int kManagerClassIDs[ManagerContext::kManagerCount] = {
    CLASS_PlayerSettings,     CLASS_InputManager,   CLASS_TagManager,          CLASS_AudioManager,
    CLASS_ScriptMapper,       CLASS_MonoManager,    CLASS_RenderManager,       CLASS_TimeManager,
    CLASS_AnimationManager,   CLASS_DelayedCallManager, CLASS_PhysicsManager,  CLASS_BuildSettings,
    CLASS_NotificationManager, CLASS_QualitySettings, CLASS_ResourceManager,   CLASS_NetworkManager,
    CLASS_MasterServerInterface, CLASS_Scene,       CLASS_RenderSettings,      CLASS_HaloManager,
    CLASS_LightmapSettings,
};
} // namespace

int ManagerContext::GetManagerClassID(int index)
{
    // The unsigned cast lets one comparison reject both ends: -1 becomes a huge value, and 21
    // equals the count.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(kManagerCount))
        return CLASS_Undefined;
    return kManagerClassIDs[index];
}

const ManagerContext& GetManagerContext() { return gManagerContext; }

GameManager* GetManagerPtrFromContext(int index)
{
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(ManagerContext::kManagerCount))
        return nullptr;
    return gManagerContext.m_Managers[index];
}

GameManager* GetManagerFromContext(int index)
{
    GameManager* manager = GetManagerPtrFromContext(index);
    // Null stands for an empty slot and a bad index alike, so both log this message.
    if (manager == nullptr)
        ErrorString(FormatString("GetManagerFromContext: no game manager in slot %d", index));
    return manager;
}

void SetManagerInContext(int index, GameManager* manager)
{
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(ManagerContext::kManagerCount))
    {
        ErrorString(FormatString("SetManagerInContext: slot %d is out of range", index));
        return;
    }
    // The previous pointer is simply overwritten; its object is not destroyed.
    gManagerContext.m_Managers[index] = manager;
}

void ClearLevelManagersInContext()
{
    for (int i = ManagerContext::kLevelGameManagerStart; i < ManagerContext::kManagerCount; ++i)
        gManagerContext.m_Managers[i] = nullptr;
}

