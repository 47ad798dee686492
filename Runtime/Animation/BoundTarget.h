// BoundTarget: where the sampled value of one curve key is written (a field address or a material
// slot), with its kind word; BoundTargetKind and the material kind word's fields; MaterialSlotTarget.
#pragma once

#include <cstdint>

class Object;

enum class BoundTargetKind : int
{
    Unbound = 0,
    FloatField = 1,                 // a 32-bit float field
    LocalRotation = 2,              // a transform's local rotation
    LocalPosition = 3,              // a transform's local position
    LocalScale = 4,                 // a transform's local scale
    BoolField = 5,                  // a one-byte boolean field
    MaterialFloat = 6,              // a material's float property
    MaterialColorComponent = 7,     // r, g, b or a of a material's colour property
    MaterialTextureRotation = 8,    // the rotation of a material's texture property
    MaterialTextureScaleOffset = 9, // scale x, scale y, offset x or offset y of a texture property
};

// The kind word: bits 0-3 the kind; for the material kinds bits 4-23 the low 20 bits of the
// interned property name and bits 28-31 the component.
inline std::uint32_t MakeBoundKindWord(BoundTargetKind kind, int propertyIndex = 0, int component = 0)
{
    return ((std::uint32_t)kind & 0xFu) | (((std::uint32_t)propertyIndex & 0xFFFFFu) << 4) |
           (((std::uint32_t)component & 0xFu) << 28);
}
inline BoundTargetKind BoundKindOf(std::uint32_t word) { return (BoundTargetKind)(word & 0xFu); }
inline int BoundPropertyIndexOf(std::uint32_t word) { return (int)((word >> 4) & 0xFFFFFu); }
inline int BoundComponentOf(std::uint32_t word) { return (int)(word >> 28); }
inline bool IsMaterialBoundKind(BoundTargetKind kind) { return kind > BoundTargetKind::BoolField; }

struct BoundTarget
{
    // The field written (kinds 1-5), or, for the material kinds, the index of a MaterialSlotTarget.
    void* target = nullptr;
    std::uint32_t kind = 0;      // the kind word; 0: not bound
    std::uint32_t stateMask = 0; // bit i: active state i has a curve for this key (set by sampling)
    Object* targetObject = nullptr; // the component (or renderer) owning the target

    int GetMaterialSlot() const { return (int)(std::intptr_t)target; }
    void SetMaterialSlot(int slot) { target = (void*)(std::intptr_t)slot; }
};

// One material of one renderer; shared by every material target that uses the pair.
struct MaterialSlotTarget
{
    int materialIndex = 0;
    Object* renderer = nullptr;

    bool operator==(const MaterialSlotTarget& other) const
    {
        return materialIndex == other.materialIndex && renderer == other.renderer;
    }
};
