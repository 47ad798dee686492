// Skybox: the behaviour that gives its camera a skybox material of its own, and RenderSkybox, which
// draws a skybox material around a camera at infinite distance: six faces, one pass each, or one
// camera-facing quad.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GameCode/Behaviour.h"

class Camera;

class Skybox : public Behaviour
{
    REGISTER_DERIVED_CLASS(Skybox, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Skybox)
public:
    Skybox(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode) {}

    // The custom material when it resolves, else null.
    Talmar::Material* GetMaterial() const;
    // Null clears it.
    void SetMaterial(Talmar::Material* material);

    PPtr<Talmar::Material> m_CustomSkybox;
};

// The corners of the skybox quads in drawing order (position x, y, z, then u, v): quads 0-5 are the
// six faces (+z, -z, +x, -x, +y, -y), one per pass; quad 6 faces the camera.
extern const float kSkyboxQuads[7][4][5];

// Draws the material around the camera with a projection without far plane; nothing for a null
// material. A shader whose first subshader has six passes draws the six faces; any other one quad
// 6 with pass 0. The device's matrices are restored afterwards.
void RenderSkybox(Talmar::Material* material, const Camera& camera);
