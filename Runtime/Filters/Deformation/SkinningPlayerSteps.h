// The player's skinning step: every skinned mesh renderer on the skinning list deformed once a frame,
// after the renderers' pending updates and before the cameras render.
#pragma once

// Fills the meshes' skinning slot of the player services. The application shell calls it once.
void RegisterSkinningPlayerSteps();
