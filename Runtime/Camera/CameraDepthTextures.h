// CameraDepthTextures: the depth and depth-normals textures a camera asks for (its depth texture
// mode), rendered with the hidden replacement shaders before its scene and published to all shaders
// for the rest of its render.
#pragma once

class Camera;

// Turns "SOFTPARTICLES_ON" off, then renders the textures the mode asks for (bit 1 depth, bit 2 depth
// and normals, in that order) when the device can.
void RenderCameraDepthTextures(Camera& camera);
// Gives both textures back to the pool.
void ReleaseCameraDepthTextures(Camera& camera);
// The keyword index of "SOFTPARTICLES_ON".
int GetSoftParticlesKeyword();
