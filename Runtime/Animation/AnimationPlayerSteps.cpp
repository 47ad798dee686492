// The player's animation step, on the animation manager when there is one.
#include "Runtime/Animation/AnimationPlayerSteps.h"

#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Misc/PlayerServices.h"

namespace
{
void UpdateAnimation()
{
    if (AnimationManager* manager = GetAnimationManagerPtr())
        manager->Update();
}
} // namespace

void RegisterAnimationPlayerSteps() { GetPlayerServices().animation.update = &UpdateAnimation; }
