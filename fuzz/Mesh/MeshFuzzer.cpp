// Fuzz entry of the mesh's read transfer. The mode byte's low bit picks a read on the loading thread
// (the collision data cooked then) or on the main thread; the rest is one stored mesh. It is read,
// awoken (checked, a damaged one emptied) and then used as the player would: its buffer filled with
// every channel on a device that interleaves them, its triangles unrolled, normals and bounds
// recomputed, the skin caches built, collision cooked by a kit that reads every point and triangle,
// and written back. The input is copied into a block of exactly its size, so AddressSanitizer reports
// any read past it.
#include "Platform/Physics/NxStream.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshPhysicsCooking.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
class CountingStream : public NxStream
{
public:
    uint8_t readByte() const override { return 0; }
    uint16_t readWord() const override { return 0; }
    uint32_t readDword() const override { return 0; }
    float readFloat() const override { return 0; }
    double readDouble() const override { return 0; }
    void readBuffer(void*, NxU32) const override {}
    NxStream& storeByte(uint8_t) override { return *this; }
    NxStream& storeWord(uint16_t) override { return *this; }
    NxStream& storeDword(uint32_t) override { return *this; }
    NxStream& storeFloat(float) override { return *this; }
    NxStream& storeDouble(double) override { return *this; }
    NxStream& storeBuffer(const void*, NxU32) override { return *this; }
};

volatile float gSink = 0;

// Reads every point the triangles name, as a cooker would.
bool Cook(const MeshCookingDescription& d, NxStream&)
{
    const float* points = static_cast<const float*>(d.points);
    const std::uint32_t* triangles = static_cast<const std::uint32_t*>(d.triangles);
    float sum = 0;
    for (std::uint32_t i = 0; i < d.numTriangles * 3; ++i)
    {
        if (triangles[i] >= d.numVertices)
            __builtin_trap();
        sum += points[triangles[i] * 3];
    }
    gSink = sum;
    return true;
}

void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    if (!ObjectIsClassRegistered(CLASS_Mesh))
        Mesh::RegisterClass();
    // The damaged-mesh messages are expected here; keep them off the console.
    AddLogEntryHandler([](const LogEntry&) { return false; });
    SetGfxDevice(std::make_unique<GfxDeviceRecording>());
    MeshPhysicsCooking& kit = GetMeshPhysicsCooking();
    kit.createMemoryStream = []() -> std::unique_ptr<NxStream> { return std::make_unique<CountingStream>(); };
    kit.cookTriangleMesh = Cook;
    kit.cookConvexMesh = Cook;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Prepare();
    if (size < 1)
        return 0;
    const bool threaded = (data[0] & 1) != 0;
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size - 1 > 0 ? size - 1 : 1]);
    std::memcpy(copy.get(), data + 1, size - 1);

    Mesh* mesh = NewObject<Mesh>();
    BinaryReadTransfer reader(copy.get(), copy.get() + (size - 1));
    mesh->VirtualRedirectTransfer(reader);
    if (reader.HasError())
    {
        DestroyObject(mesh);
        return 0;
    }
    if (threaded)
        mesh->PrepareOnLoadingThread();
    mesh->AwakeAfterLoad(threaded ? (AwakeFromLoadMode)(kDidLoadFromDisk | kDidLoadThreaded) : kDidLoadFromDisk);

    int missing = 0;
    if (VBO* vbo = mesh->GetSharedVBO(63, missing))
    {
        MeshBufferData record;
        mesh->FillUploadData(record, 63, missing);
        (void)vbo;
    }
    std::vector<UInt32> triangles;
    mesh->GetTriangles(triangles);
    UInt32 corners[3];
    mesh->GetTriangle(0, corners);
    for (int i = 0; i < mesh->GetSubMeshCount(); ++i)
    {
        mesh->GetTriangleStrip(triangles, i);
        mesh->RecalculateSubMeshBounds(i);
    }
    mesh->GetSkinForBoneCount(1);
    mesh->GetSkinForBoneCount(2);
    mesh->GetMaxBoneIndex();
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->GetSharedTriangleMesh();
    mesh->CookPhysicsMesh(true, Matrix4x4f::identity, 4);
    mesh->RebuildCollisionTriangles();
    std::vector<std::uint8_t> again;
    BinaryWriteTransfer writer(again);
    mesh->VirtualRedirectTransfer(writer);
    writer.Flush();
    DestroyObject(mesh);
    return 0;
}
