// The player's rendering steps: what cameras, lights and rendering do in start-up and each frame.
#pragma once

// Fills the player's rendering steps: the render manager takes the view's rectangle; the shared
// identity transform of statically batched renderers is made at start-up; each frame the scene
// releases the records no camera saw and the renderers' pending updates are applied; a level load
// flushes every culler first; the camera stages cull and render every enabled camera, and a frame
// in which no on-screen camera rendered is cleared to the default colour; temporary render textures
// are collected each frame and render textures, immediate mesh drawing and the batch renderer read
// the current viewport, camera and object matrix from here; the shader runtime's globals and the
// render-texture pool are made at graphics start-up and cleaned up at shutdown. The application
// shell calls it once.
void RegisterRenderingPlayerSteps();
// The colour the screen is cleared to in a frame no on-screen camera renders (linear RGBA).
void GetDefaultClearColor(float out[4]);
