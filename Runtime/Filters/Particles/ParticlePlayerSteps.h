// The particle system's part of the player loop: the frame step of every emitter and the reseeding of
// the four generators after a level load.
#pragma once

void RegisterParticlePlayerSteps();
