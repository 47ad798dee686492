// Test support for meshes: the engine's classes registered once, a recording device per test (so
// every mesh gets a buffer whose uploads are recorded), meshes made in code and destroyed at the end
// of the test, and the bytes of a mesh's stored form.
#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class MeshTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InitializeEngineNoGraphics(); }
    void SetUp() override
    {
        auto device = std::make_unique<GfxDeviceRecording>();
        m_Device = device.get();
        SetGfxDevice(std::move(device));
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroyObject(object);
        m_Objects.clear();
        SetGfxDevice(nullptr);
    }

    Mesh& MakeMesh(const char* name = "Mesh")
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        mesh->SetName(name);
        m_Objects.push_back(mesh);
        return *mesh;
    }
    // Destroyed at the end of the test.
    template <class T> T& Keep(T* object)
    {
        m_Objects.push_back(object);
        return *object;
    }
    // Destroys one of the kept objects now.
    void Destroy(Object& object)
    {
        std::erase(m_Objects, &object);
        DestroyObject(&object);
    }

    // A mesh with the positions and one list sub-mesh of the triangles.
    Mesh& MakeMesh(const std::vector<Vector3f>& positions, const std::vector<UInt32>& triangles)
    {
        Mesh& mesh = MakeMesh();
        EXPECT_TRUE(mesh.SetVertices(positions.data(), (int)positions.size()));
        EXPECT_TRUE(mesh.SetTriangles(triangles.data(), (int)triangles.size(), 0, false));
        return mesh;
    }

    static std::vector<UInt8> Write(Mesh& mesh)
    {
        std::vector<UInt8> bytes;
        BinaryWriteTransfer writer(bytes);
        mesh.VirtualRedirectTransfer(writer);
        writer.Flush();
        return bytes;
    }
    // Reads the bytes into a new mesh and awakes it as read from a file.
    Mesh& Read(const std::vector<UInt8>& bytes, AwakeFromLoadMode mode = kDidLoadFromDisk)
    {
        Mesh& mesh = Keep(NewObject<Mesh>());
        BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
        mesh.VirtualRedirectTransfer(reader);
        EXPECT_FALSE(reader.HasError()) << reader.GetErrorMessage();
        if ((mode & kDidLoadThreaded) != 0)
            mesh.PrepareOnLoadingThread();
        mesh.AwakeAfterLoad(mode);
        return mesh;
    }

    GfxDeviceRecording* m_Device = nullptr;
    std::vector<Object*> m_Objects;
};

inline std::vector<Vector3f> Quad()
{
    return {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)};
}
