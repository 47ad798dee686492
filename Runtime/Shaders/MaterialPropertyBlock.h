// MaterialPropertyBlock: a fixed 192-byte run of overriding values (floats, vectors, matrices) that a
// script object shares with the renderers it is given to; the renderer writes them into the
// material's runtime sheet right before drawing with it.
#pragma once

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Threads/Mutex.h"

#include <cstdint>

namespace Talmar
{
class Material;
}

class MaterialPropertyBlock
{
public:
    enum
    {
        kCapacity = 192,
        kKindFloat = 0,
        kKindVector = 1,
        kKindMatrix = 2,
        kKindAbsent = 4, // added to a kind: the sheet held no such value
    };

    // Empty, reference count 1.
    MaterialPropertyBlock() = default;
    MaterialPropertyBlock(const MaterialPropertyBlock&) = delete;
    MaterialPropertyBlock& operator=(const MaterialPropertyBlock&) = delete;

    // Appends the bytes when they fit in the block; false (and nothing changes) when they do not.
    bool AddBytes(const void* bytes, int length);
    // Entries of 12, 24 and 72 bytes; a full block drops the value and answers false.
    bool AddFloat(FastPropertyName name, float value);
    bool AddVector(FastPropertyName name, const Vector4f& value);
    bool AddMatrix(FastPropertyName name, const Matrix4x4f& value);
    void Clear() { m_Size = 0; }
    // Takes over the other block's entries (not its reference count).
    void CopyFrom(const MaterialPropertyBlock& other);
    int GetSize() const { return m_Size; }

    // A new block on the heap, owned through its reference count (1): Release destroys it.
    static MaterialPropertyBlock* Create();
    // Shared ownership between a script object and renderers, on any thread.
    void Retain();
    // Down by one; the block is destroyed when no holder is left.
    static void Release(MaterialPropertyBlock* block);
    int GetRefCount() const { return m_RefCount; }

    // Writes every entry into the material's runtime sheet (built first when missing), in order; an
    // entry of an unknown kind ends the walk.
    static void ApplyToPropertySheet(const MaterialPropertyBlock& block, Talmar::Material& material);
    // The same, first recording in `saved` what the sheet held under each of the block's names (a
    // value it lacked recorded as absent), so that RestorePropertySheet can put the sheet back.
    static void ApplyToPropertySheet(const MaterialPropertyBlock& block, Talmar::Material& material,
                                     MaterialPropertyBlock& saved);
    // Writes back what ApplyToPropertySheet saved: present values set, absent ones removed.
    static void RestorePropertySheet(const MaterialPropertyBlock& saved, Talmar::Material& material);

private:
    bool AddEntry(FastPropertyName name, int kind, const float* values, int count);

    alignas(4) uint8_t m_Data[kCapacity] = {};
    int m_Size = 0;
    Mutex m_Lock;
    int m_RefCount = 1;
};
