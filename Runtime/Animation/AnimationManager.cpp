// The animation manager's two lists and its per-phase pass.
#include "Runtime/Animation/AnimationManager.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

IMPLEMENT_CLASS(AnimationManager)
IMPLEMENT_OBJECT_SERIALIZE(AnimationManager)

AnimationManager::AnimationManager(BaseAllocator* allocator, ObjectCreationMode mode) : GlobalGameManager(allocator, mode)
{
}

AnimationManager::~AnimationManager()
{
    m_Animations.clear();
    m_FixedAnimations.clear();
}

template <class TransferFunction> void AnimationManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void AnimationManager::AddAnimation(Animation& animation, bool physicsTimed)
{
    (physicsTimed ? m_FixedAnimations : m_Animations).push_back(animation.GetManagerLink());
}

void AnimationManager::Update()
{
    TimeManager* timeManager = GetTimeManagerPtr();
    if (timeManager == nullptr)
        return;
    const double time = timeManager->GetCurTime();
    List<Animation>& chosen = timeManager->IsInFixedStep() ? m_FixedAnimations : m_Animations;
    // Each node goes back onto the chosen list before its component runs, so the list keeps its
    // order, and whatever the component's events do to other components only touches nodes, never
    // this loop's position.
    List<Animation> pending;
    pending.swap(chosen);
    while (!pending.empty())
    {
        ListNode<Animation>& node = *pending.begin();
        chosen.push_back(node);
        node->AdvanceToTime(time);
    }
}

AnimationManager* GetAnimationManagerPtr()
{
    return static_cast<AnimationManager*>(GetManagerPtrFromContext(ManagerContext::kAnimationManager));
}

AnimationManager& GetAnimationManager()
{
    AnimationManager* manager = GetAnimationManagerPtr();
    if (manager == nullptr)
    {
        manager = CreateObjectFromCode<AnimationManager>();
        SetManagerInContext(ManagerContext::kAnimationManager, manager);
    }
    return *manager;
}
