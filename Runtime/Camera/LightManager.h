// LightManager: the scene's registered lights with their bounds and the main directional light, and
// the per-object light selection of the render loops: the scored lights that touch an object, the
// forward loop's light block (main light, additive lights, four vertex lights, spherical harmonics)
// and the vertex-lit loop's light list, and the device set-up of each before a pass is drawn.
#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class Light;
struct SceneNode;
struct TransformInfo;

// The render loops' light buffers: byte arrays that only grow and are addressed by offset (a
// request that does not fit moves the buffer).
typedef dynamic_array<std::uint8_t> LightBuffer;

struct LightEntry
{
    Vector3f center;
    Vector3f extents;
    Light* light; // null: a free entry, reused by the next light added
};

// A light that touches an object, with its rank for that object.
struct ScoredLight
{
    Light* light;
    float score;
};

// The forward loop's light block of one object; the light pointers follow it in the buffer: the
// additive lights, then the vertex lights.
struct ForwardLightData
{
    float sh[9][3];      // nine spherical-harmonics coefficients, (red, green, blue) each
    Light* mainLight;    // the directional light of the base pass, or null
    int additiveCount;   // per-pixel lights drawn in additive passes
    int vertexCount;     // vertex lights of the base pass (at most 4)
    float pixelFade;     // factor of the last additive light
    float vertexFade;    // factor of the last vertex light
    Light* const* GetLights() const { return reinterpret_cast<Light* const*>(this + 1); }
    Light* const* GetVertexLights() const { return GetLights() + additiveCount; }
};

// The vertex-lit loop's lights of one object; the pointers follow it in the buffer.
struct VertexLightList
{
    int count;
    int reserved;
    Light* const* GetLights() const { return reinterpret_cast<Light* const*>(this + 1); }
};

// The largest number of vertex lights the forward base pass takes.
const int kMaxForwardVertexLights = 4;

class LightManager
{
public:
    LightManager() = default;
    // Every light still registered here loses its entry and waits for the next manager.
    ~LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    // Fills the first free entry (or appends one) and updates the main light; the light keeps the
    // index and this manager.
    int AddLight(Light* light);
    // Refills the light's entry after it moved or changed.
    void UpdateLight(Light* light, int index);
    // Frees the entry; a main light that leaves is chosen again over all entries.
    void RemoveLight(Light* light, int index);
    // Re-scores one light for the main-light slot.
    void UpdateMainLight(Light* light);

    Light* GetMainLight() const { return m_MainLight; }
    float GetMainLightScore() const { return m_MainLightScore; }
    const dynamic_array<LightEntry>& GetEntries() const { return m_Entries; }
    // The number of registered lights.
    int GetLightCount() const;

    // Appends to the scratch buffer the scored lights that touch the object (its world bounds from
    // the node, matrix, scale and local bounds from the record), best first, and answers their number.
    // The caller puts the buffer back to its size when done.
    int FindLights(const SceneNode& node, const TransformInfo& info, std::uint32_t layerMask, LightBuffer& scratch,
                   bool lightmapped) const;
    // Appends a ForwardLightData to the first buffer and answers its offset; the second buffer is
    // scratch space and keeps its size.
    std::size_t FindForwardLights(const SceneNode& node, const TransformInfo& info, std::uint32_t layerMask,
                                  bool lightmapped, bool vertexFallback, int pixelLightCount, bool noAdditivePass,
                                  const ColorRGBAf& ambient, LightBuffer& first, LightBuffer& second) const;
    // Appends a VertexLightList with the best lights up to the device's fixed-function count (at most
    // 8) to the first buffer and answers its offset.
    std::size_t FindVertexLights(const SceneNode& node, const TransformInfo& info, std::uint32_t layerMask,
                                 bool lightmapped, LightBuffer& first, LightBuffer& second) const;

    // Lights that attached while the scene had no light manager: they join the next manager that
    // adopts them (the render settings' manager, once it is the scene's).
    static void AddPendingLight(Light* light);
    static void RemovePendingLight(Light* light);
    void AdoptPendingLights();

    // The main-light score of a light (0 for lights that cannot be the main light).
    static float MainLightScore(const Light& light);

private:
    void FillEntry(LightEntry& entry, Light* light) const;
    void RecomputeMainLight();

    dynamic_array<LightEntry> m_Entries;
    Light* m_MainLight = nullptr;
    float m_MainLightScore = 0.0F;
};

// Room for bytes more at the end of the buffer (capacity grows to twice the old one, or to twice
// the needed size when larger); answers the offset of the new bytes.
std::size_t AppendLightBuffer(LightBuffer& buffer, std::size_t bytes);

// Device set-up for a pass. Lights 0..n-1 (n = min(count, the device's fixed-function lights)) as
// device lights, the rest off.
void SetupVertexLights(int count, Light* const* lights);
// Spherical harmonics, the four vertex lights and the main light of a forward base pass.
void SetupForwardBaseLights(const ForwardLightData& data);
// One light of a forward additive pass with its fade.
void SetupForwardAddLight(Light* light, float fade);

// Adds the light to the coefficients of an object whose world bounds centre is the node's, with
// its local extents and inverse scale from the record.
void AddLightToSH(float sh[9][3], const Light& light, float weight, const Vector3f& center,
                  const TransformInfo& info);
