// Test support for mesh rendering: the engine with the camera test classes, a recording device and
// build settings with dynamic batching per test, meshes made in code, game objects with a mesh
// filter and a mesh renderer, and a draw of queued entries through the batch renderer.
#pragma once

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/Rendering/MeshRenderer.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class BuildSettings;

class MeshRenderingTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A mesh of `vertices` positions and normals (with uv when asked) drawn as one list of triangles
    // over all of them (the last vertices repeated to fill the last triangle).
    Mesh& MakeMesh(int vertices, bool uv = false, const char* name = "Mesh");
    // A mesh whose sub-meshes are given as index lists (a strip when `strips[i]`).
    Mesh& MakeSubMeshes(int vertices, const std::vector<std::vector<UInt32>>& subMeshes,
                        const std::vector<bool>& strips);
    // An active game object at the position with a mesh filter holding the mesh and a mesh renderer
    // with `slots` empty material slots, updated into the scene.
    MeshRenderer& MakeRenderer(const std::string& name, Mesh* mesh, const Vector3f& position = Vector3f::zero,
                               int slots = 1);

    struct Queued
    {
        Renderer* renderer;
        int subset;
        int transformType;
    };
    // Hands the entries to one batch renderer with the binding and flushes it; the frame statistics
    // start at zero.
    void Draw(const std::vector<Queued>& entries, const ShaderChannelBinding& channels);
    int DrawCalls() const { return m_Device->GetFrameStats().drawCalls; }
    int Batches() const { return m_Device->GetFrameStats().batches; }

    GfxDeviceRecording* m_Device = nullptr;
    BuildSettings* m_Build = nullptr;
    ShaderChannelBinding m_PositionNormal; // two channels
};
