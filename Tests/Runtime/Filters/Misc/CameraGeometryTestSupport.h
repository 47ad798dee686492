// Test support for the renderers that build their geometry per camera (lines, trails, particles):
// the engine with the camera test classes, a recording device, a time manager the tests move on,
// game objects with named components, and a camera current in the render manager with its view on
// the device.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Input/TimeManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class Camera;
struct RecordedDynamicChunk;

class CameraGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object at the position with the named components (after its Transform).
    Talmar::GameObject& MakeObject(const std::string& name, const std::vector<std::string>& components,
                                   const Vector3f& position = Vector3f::zero);
    template <class T> T& Get(Talmar::GameObject& go) { return *go.QueryComponent<T>(); }
    // The game time moves on by dt (the frame's delta time).
    void AdvanceTime(float dt);
    // A camera at the origin looking down +z (field of view 90, far 1000, a square window), current in
    // the render manager, with its view matrix on the device.
    Camera& MakeCurrentCamera(bool orthographic = false);
    // The last chunk drawn through the dynamic buffer.
    const RecordedDynamicChunk& LastDrawnChunk() const;
    // Its vertices as records of the given layout (none when the stride differs).
    template <class Vertex> std::vector<Vertex> DrawnVertices() const;

    GfxDeviceRecording* m_Device = nullptr;
    TimeManager* m_Time = nullptr;
    ShaderChannelBinding m_Channels;

private:
    void CopyDrawnVertices(void* out, size_t stride, size_t& count) const;
};

template <class Vertex> std::vector<Vertex> CameraGeometryTest::DrawnVertices() const
{
    size_t count = 0;
    CopyDrawnVertices(nullptr, sizeof(Vertex), count);
    std::vector<Vertex> out(count);
    if (count > 0)
        CopyDrawnVertices(out.data(), sizeof(Vertex), count);
    return out;
}
