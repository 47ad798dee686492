// FlareManager: every lens-flare source (lens flares and lights) in a slot table, one fade value per
// camera with a flare layer and slot, the visibility test each time such a camera draws (inside the
// viewport, nearer than the far plane, not behind colliders) and the drawing of the flares.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

#include <map>
#include <vector>

class Camera;
class Flare;

struct FlareRecord
{
    ColorRGBAf color = ColorRGBAf(0, 0, 0, 0);
    Vector3f position = Vector3f(0, 0, 0); // world position, or the unit forward of a directional source
    PPtr<Flare> flare;
    UInt32 layerMask = 0xFFFFFFFFu;
    UInt32 ignoreMask = 0xFFFFFFFFu;
    float brightness = 0.0F;
    bool directional = false;
    bool used = true;
};

class FlareManager
{
public:
    // A free slot is reused (its fades 0 for every camera), else one is appended.
    int AddFlare();
    void UpdateFlare(int slot, Flare* flare, const Vector3f& position, bool directional, float brightness,
                     const ColorRGBAf& color, UInt32 layerMask, UInt32 ignoreMask);
    void DeleteFlare(int slot);
    // The camera's fades: one 0 per slot.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    // Fades the camera's flares towards their visibility, then draws those with a fade above 0.
    void RenderFlares(Camera& camera);
    // The visibility step alone (the first step of RenderFlares).
    void UpdateVisibility(Camera& camera);

    const std::vector<FlareRecord>& GetSlots() const { return m_Slots; }
    // The camera's fades; null without a flare layer.
    const std::vector<float>* GetFades(const Camera& camera) const;

private:
    std::vector<FlareRecord> m_Slots;
    std::map<int, std::vector<float>> m_Fades; // by camera instance ID
};

// The program's one flare manager (made on first use; its material too, when the shader exists).
FlareManager& GetFlareManager();
