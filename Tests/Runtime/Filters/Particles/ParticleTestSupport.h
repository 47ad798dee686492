// Test support for the particle system: the engine with the camera test classes, a recording device,
// a time manager the tests step, game objects carrying particle components, and a camera that is
// the render manager's current one with its view on the device.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Input/TimeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class Camera;
struct ParticleVertex;

class ParticleTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object at the position with the named components (after its Transform).
    Talmar::GameObject& MakeObject(const std::string& name, const std::vector<std::string>& components,
                                   const Vector3f& position = Vector3f::zero);
    template <class T> T& Get(Talmar::GameObject& go) { return *go.QueryComponent<T>(); }
    // Advances game time by dt and runs the particle step of every emitter.
    void Step(float dt);
    // The game time moves on by dt (the frame's delta time) without stepping.
    void AdvanceTime(float dt);
    // A camera at the origin looking down +z (field of view 90, far 1000, a square window), current in
    // the render manager, with its view matrix on the device.
    Camera& MakeCurrentCamera(bool orthographic = false);
    // The vertices of the last chunk drawn through the dynamic buffer.
    std::vector<ParticleVertex> DrawnParticleVertices() const;

    GfxDeviceRecording* m_Device = nullptr;
    TimeManager* m_Time = nullptr;
    ShaderChannelBinding m_Channels;
};

// A particle at the position with the velocity, size 1 and the given life.
Particle MakeParticle(const Vector3f& position, const Vector3f& velocity = Vector3f::zero, float energy = 10.0F,
                      float startEnergy = 10.0F);
