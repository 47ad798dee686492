// The player's rendering steps: what cameras, lights and rendering do in start-up and each frame.
#pragma once

// Fills the player's rendering steps: the render manager takes the view's rectangle; the shared
// identity transform of statically batched renderers is made at start-up; each frame the scene
// releases the records no camera saw and the renderers' pending updates are applied; a level load
// flushes every culler first; the camera stages cull every enabled camera, and until cameras draw
// the screen is cleared to the default colour; temporary render textures are collected each frame
// and render textures read the current viewport and camera from here; the shader runtime's globals
// and the render-texture pool are made at graphics start-up and cleaned up at shutdown. The
// application shell calls it once.
void RegisterRenderingPlayerSteps();
// The colour the screen is cleared to while no camera renders (linear RGBA).
void GetDefaultClearColor(float out[4]);
