// HaloManager: the scene's halos (soft glow sprites around points) in one list, drawn for every camera
// at queue 3000 as one triangle strip of eight-triangle fans in camera space with the built-in halo
// shader; halos close to the camera fade out.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Renderable.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <vector>

namespace Talmar
{
class Material;
}

struct HaloRecord
{
    Vector3f position = Vector3f(0, 0, 0);
    ColorRGBA32 color = ColorRGBA32(0, 0, 0, 255);
    float size = 1.0F;
    int key = 0;
    UInt32 layerMask = 1;
};

// One vertex of the halo strip: position, colour, first texture coordinate (channel mask 13).
struct HaloVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float uv[2];
};

class HaloManager : public LevelGameManager, public Renderable
{
    REGISTER_DERIVED_CLASS(HaloManager, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE(HaloManager)
public:
    enum
    {
        kMaxHalos = 3120,
        kVerticesPerHalo = 21,
        kTrianglesPerHalo = 19,
        kRenderQueue = 3000,
    };

    HaloManager(BaseAllocator* allocator, ObjectCreationMode mode) : LevelGameManager(allocator, mode) {}
    // Leaves the render manager's custom renderables.
    ~HaloManager() override;

    // Joins the render manager at queue 3000.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // A new record; its key is 1 for an empty list, else the last record's key + 1.
    int AddHalo();
    // The first record with the key; nothing when none has it.
    void UpdateHalo(int key, const Vector3f& position, const ColorRGBA32& color, float size, UInt32 layerMask);
    void DeleteHalo(int key);
    const std::vector<HaloRecord>& GetHalos() const { return m_Halos; }

    // Draws the halos for the render manager's current camera.
    void RenderRenderable() override;

    // Writes the strip of the first kMaxHalos records as a camera with the matrix and culling mask
    // sees them (kVerticesPerHalo vertices per drawn halo) and answers how many it drew.
    static int BuildHaloGeometry(const HaloRecord* halos, int count, const Matrix4x4f& worldToCamera, UInt32 cullingMask,
                                 HaloVertex* out);
    // The halo material (made once from "Internal-Halo.shader"); null without that shader.
    static Talmar::Material* GetHaloMaterial();

private:
    std::vector<HaloRecord> m_Halos;
    bool m_Registered = false;
};

// The scene's halo manager (manager slot 19); null while no level holds one.
HaloManager* GetHaloManagerPtr();
