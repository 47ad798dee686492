// The built-in seeds of the animation component fuzz target: stored components written by the
// engine's own writer, referring to the clips the fuzz programs make.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

class AnimationClip;

FuzzSeeds MakeAnimationComponentSeeds();
// Registers the classes a stored component and its hierarchy need and makes the two clips the
// seeds refer to (once); answers them.
AnimationClip* const* PrepareAnimationComponentClasses();
