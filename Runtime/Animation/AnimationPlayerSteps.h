// The player's animation step: the animation manager's pass, in the fixed-step phase and the frame.
#pragma once

// Fills the player's animation step; the application shell calls it once.
void RegisterAnimationPlayerSteps();
