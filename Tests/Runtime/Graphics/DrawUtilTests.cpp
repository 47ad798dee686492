// Immediate mesh drawing over a mesh that hands out a recording buffer: which submesh is drawn, with
// which matrices, and what the device's matrices are afterwards.
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Graphics/DrawableMesh.h"
#include "Runtime/Math/Quaternion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Three submeshes of 3, 6 and 9 indices; the mesh lacks normals.
class ThreeSubmeshMesh : public DrawableMesh
{
public:
    // The buffer is created on the device and given back to it in the destructor, so the mesh must
    // be destroyed before the device.
    explicit ThreeSubmeshMesh(GfxDevice& device) : m_Device(device), m_VBO(device.CreateVBO()) {}
    ~ThreeSubmeshMesh() override { m_Device.DeleteVBO(m_VBO); }

    // Records the request and answers with the wanted channels less the missing ones. The
    // available mask is written even when no buffer is returned.
    VBO* GetSharedVBO(uint32_t wanted, uint32_t& available) override
    {
        wantedChannels.push_back(wanted);
        available = wanted & ~GetMissingChannels();
        return hasBuffer ? m_VBO : nullptr;
    }
    int GetSubMeshCount() const override { return submeshCount; }
    SubMeshDrawRange GetSubMesh(int index) const override
    {
        SubMeshDrawRange range;
        range.indexCount = static_cast<uint32_t>(3 * (index + 1));
        // Byte offset of the submesh in a shared buffer of 16-bit indices. Submesh 2 follows 3 + 6
        // = 9 indices, so it starts at byte 18, and 3 * 2 * 3 is 18.
        range.firstIndexByte = static_cast<uint32_t>(3 * index * (index + 1));
        range.triangleCount = range.indexCount / 3;
        // Only submesh 1 is a strip, which shows that the topology is taken from each submesh. Its
        // triangle count is still a third of its indices, and DrawOf expects the same.
        range.topology = index == 1 ? kPrimitiveTriangleStrip : kPrimitiveTriangles;
        return range;
    }
    uint32_t GetMissingChannels() const override { return 1u << kShaderChannelNormal; }

    std::vector<uint32_t> wantedChannels;
    // The tests change this and hasBuffer between draws to take away one requirement at a time.
    int submeshCount = 3;
    bool hasBuffer = true;

private:
    GfxDevice& m_Device;
    VBO* m_VBO;
};

// Asks for normals, which the mesh lacks, so a draw has one channel to report as missing.
ShaderChannelBinding PositionAndNormal()
{
    ShaderChannelBinding channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    return channels;
}

// Keeps only the draw calls, in the order they were recorded, so the expectations don't depend on
// the matrix calls around them.
std::vector<std::string> Draws(const GfxDeviceRecording& device)
{
    std::vector<std::string> draws;
    for (const std::string& call : device.GetCallStrings())
        if (call.rfind("DrawIndexedRange", 0) == 0)
            draws.push_back(call);
    return draws;
}

// Must match the recorder's text exactly. vbo#1 is the mesh's buffer, the first one made on the
// new device; 3 is the mask of both wanted channels and 2 that of the missing normals.
std::string DrawOf(int indices, bool strip)
{
    return "DrawIndexedRange(vbo#1, sources 3, " + std::to_string(indices) + " indices, " +
           (strip ? "strip" : "list") + ", " + std::to_string(indices / 3) + " triangles, missing 2)";
}

class DrawMesh : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto recording = std::make_unique<GfxDeviceRecording>();
        // The plain pointer is taken before ownership passes to SetGfxDevice, and can be used
        // until DestroyGfxDevice.
        device = recording.get();
        SetGfxDevice(std::move(recording));
        mesh = std::make_unique<ThreeSubmeshMesh>(*device);
    }
    void TearDown() override
    {
        // The mesh goes first because its destructor calls the device. The rendering hooks are
        // global, so they are set back to their defaults to keep one test's hooks out of the next.
        mesh.reset();
        GetImmediateMeshRendering() = ImmediateMeshRendering();
        DestroyGfxDevice();
    }
    GfxDeviceRecording* device = nullptr;
    std::unique_ptr<ThreeSubmeshMesh> mesh;
};
} // namespace

TEST_F(DrawMesh, SubsetIndicesAreClampedToTheLastSubmeshAndMinusOneDrawsThemAll)
{
    const ShaderChannelBinding channels = PositionAndNormal();
    const Vector3f position(1, 2, 3);
    const Quaternionf rotation = Quaternionf::identity();
    DrawMeshNow(channels, *mesh, position, rotation, 7);
    EXPECT_EQ(Draws(*device), (std::vector<std::string>{DrawOf(9, false)})) << "subset 7 of 3 draws submesh 2";
    // The mask is 3 although the mesh has no normals: the request comes from the binding, and the
    // mesh then says what it can supply.
    EXPECT_EQ(mesh->wantedChannels.back(), 3u) << "the channels the binding wants";

    device->ClearCalls();
    DrawMeshNow(channels, *mesh, position, rotation, -1);
    EXPECT_EQ(Draws(*device), (std::vector<std::string>{DrawOf(3, false), DrawOf(6, true), DrawOf(9, false)}));

    // Nothing without a buffer, without submeshes, or for another negative index.
    device->ClearCalls();
    // -2 must not be taken for -1, which would draw all submeshes.
    DrawMeshSubset(channels, *mesh, -2);
    mesh->submeshCount = 0;
    DrawMeshSubset(channels, *mesh, 0);
    // The count is restored before the buffer is taken away, so that each of the three calls has
    // one reason to draw nothing.
    mesh->submeshCount = 3;
    mesh->hasBuffer = false;
    DrawMeshSubset(channels, *mesh, 1);
    EXPECT_TRUE(Draws(*device).empty());
}

TEST_F(DrawMesh, TheWorldMatrixIsTheRotationAndPositionAndBothMatricesAreRestored)
{
    GfxDevice& gfx = GetGfxDevice();
    // The view and world matrices get different positions, neither of them the identity, so a draw
    // that failed to restore one or swapped them would be noticed.
    Matrix4x4f view, world;
    view.SetIdentity();
    view.SetPosition(Vector3f(0, 0, -10));
    world.SetIdentity();
    world.SetPosition(Vector3f(5, 5, 5));
    gfx.SetViewMatrix(view);
    gfx.SetWorldMatrix(world);

    const Quaternionf rotation = AxisAngleToQuaternion(Vector3f(0, 0, 1), 1.0F);
    const Vector3f position(1, 2, 3);
    std::vector<Matrix4x4f> worldsSet;
    // The hooks below are lambdas without captures, so they reach the test's data through statics.
    // The pointer refers to a local vector and is valid only during this test; TearDown removes
    // the hooks that use it.
    static std::vector<Matrix4x4f>* sWorlds;
    sWorlds = &worldsSet;
    static Matrix4x4f sCamera;
    sCamera.SetIdentity();
    // An unusual number, so that it can be found in the text of the recorded calls.
    sCamera.SetPosition(Vector3f(0, -7.25F, 0));
    GetImmediateMeshRendering().setupObjectMatrix = [](const Matrix4x4f& m, int type) {
        sWorlds->push_back(m);
        // The matrix is already in the list here, so a size of 1 means the first draw, by position
        // and rotation, which passes type 1; the later draw with a given matrix passes 2.
        EXPECT_EQ(type, sWorlds->size() == 1 ? 1 : 2);
        // With the hook installed, setting the device's world matrix is the hook's task.
        GetGfxDevice().SetWorldMatrix(m);
    };
    GetImmediateMeshRendering().getCurrentCameraWorldToCamera = [](Matrix4x4f& out) {
        out = sCamera;
        return true;
    };
    DrawMeshNow(PositionAndNormal(), *mesh, position, rotation, 0);
    ASSERT_EQ(worldsSet.size(), 1u);
    Matrix4x4f expected;
    QuaternionToMatrix(rotation, expected);
    // The position comes second because the conversion fills in the matrix, which was declared
    // without a value.
    expected.SetPosition(position);
    for (int i = 0; i < 16; i++)
    {
        EXPECT_FLOAT_EQ(worldsSet[0][i], expected[i]) << i;
        EXPECT_EQ(gfx.GetViewMatrix()[i], view[i]) << i;
        EXPECT_EQ(gfx.GetWorldMatrix()[i], world[i]) << i;
    }
    // The camera's view was set for the draw.
    bool cameraViewSet = false;
    // The view is back to its old value by now, so only the recorded calls can show that the
    // camera's matrix was in use.
    for (const std::string& call : device->GetCallStrings())
        cameraViewSet |= call.rfind("SetViewMatrix", 0) == 0 && call.find("-7.25") != std::string::npos;
    EXPECT_TRUE(cameraViewSet);

    // A given matrix is used as it is, with transform type 2.
    DrawMeshNowMatrix(PositionAndNormal(), *mesh, expected, 1);
    ASSERT_EQ(worldsSet.size(), 2u);
    // Element 12 is the x of the translation, 1 from the position above.
    EXPECT_EQ(worldsSet[1][12], 1.0F);
}

TEST_F(DrawMesh, WithoutRenderingHooksTheWorldMatrixGoesToTheDevice)
{
    const Vector3f position(4, 0, 0);
    DrawMeshNow(PositionAndNormal(), *mesh, position, Quaternionf::identity(), 0);
    int worldSets = 0;
    for (const std::string& call : device->GetCallStrings())
        worldSets += call.rfind("SetWorldMatrix", 0) == 0;
    // No hook is installed here, so both calls come from the draw itself.
    EXPECT_EQ(worldSets, 2) << "the draw's matrix, then the restored one";
    // The device started with the identity, so finding it again means that the translation by 4
    // was undone.
    EXPECT_TRUE(GetGfxDevice().GetWorldMatrix().IsIdentity());
}
