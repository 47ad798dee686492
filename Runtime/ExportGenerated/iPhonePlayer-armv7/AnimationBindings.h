// Registration of the animation group's internal calls (AnimationCurve, AnimationEvent,
// AnimationClip, Animation, AnimationState).
#pragma once

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterAnimationInternalCalls();
