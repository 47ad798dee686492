// AnimationManager: the global manager that steps every attached animation component once per
// frame, or once per fixed step for those that animate physics.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Utilities/LinkedList.h"

class Animation;

class AnimationManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(AnimationManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(AnimationManager)
public:
    AnimationManager(BaseAllocator* allocator, ObjectCreationMode mode);
    ~AnimationManager() override;

    // Steps the list of the time manager's current phase: the physics-timed list inside a fixed
    // step, the normal list otherwise. A component attached during the pass waits for the next one;
    // one detached before its turn is skipped.
    void Update() override;

    // Appends the component's link to the physics-timed or the normal list (moving it there when it
    // is on the other one).
    void AddAnimation(Animation& animation, bool physicsTimed);

    List<Animation>& GetNormalList() { return m_Animations; }
    List<Animation>& GetPhysicsList() { return m_FixedAnimations; }

private:
    List<Animation> m_Animations;
    List<Animation> m_FixedAnimations;
};

// The manager in slot 8 of the manager context; made and stored there when the slot is empty.
AnimationManager& GetAnimationManager();
// The manager in slot 8, or null.
AnimationManager* GetAnimationManagerPtr();
