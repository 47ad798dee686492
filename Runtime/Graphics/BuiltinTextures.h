// The textures the engine makes itself at graphics start-up: the built-in texture parameters
// ("white", "black", "bump", ...), the default texture of each dimension that a texture environment
// binds while its property has none, the halo fall-off, the light attenuation ramp and the white
// texture of GUI drawing.
#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class Texture2D;

// Makes the set once (a second call does nothing); needs the device and its capabilities. Each
// built-in texture parameter of the device is bound to its texture, and its "_TexelSize" vector
// receives the texture's texel size and device size.
void InitializeBuiltinTextures();

Texture2D* GetBuiltinWhiteTexture();
Texture2D* GetBuiltinHaloTexture();
Texture2D* GetBuiltinAttenuationTexture();

// The texture a texture environment without a texture binds, by dimension (0 for dimensions
// without one: 0, 1, and 3 or 4 when the device has no volume textures or cube maps).
TextureID GetDefaultTextureIDForDimension(int dimension);
// The all-black texture the render loops bind for renderers without a lightmap.
TextureID GetBlackTextureID();

// The light attenuation of the engine's lights at t = distance / range.
float LightAttenuationCurve(float t);

// Destroys the set so that InitializeBuiltinTextures makes it again (for tests that start graphics
// more than once; the player keeps the set for the whole run).
void CleanupBuiltinTextures();
