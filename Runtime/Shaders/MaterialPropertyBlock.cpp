// MaterialPropertyBlock: packed entries (name ID, kind, values) and their application to a material.
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include "External/lumenform/Library/PropertySheet.h"
#include "Runtime/Shaders/Material.h"

#include <cstring>
#include <memory>

namespace
{
// Packs property overrides into a fixed buffer, each entry being a name index and a kind followed
// by its floats, and replays them into a material's runtime sheet. One form of applying also
// records the previous values in a second block in the same format. RestorePropertySheet then
// walks that block backwards to undo the changes after drawing. A reference count under the
// block's mutex decides when a heap block is destroyed.
const int kHeaderBytes = 2 * static_cast<int>(sizeof(int32_t));
}

bool MaterialPropertyBlock::AddBytes(const void* bytes, int length)
{
    // With 180 bytes used, an entry of 24 would end at 204, past 192, so it is refused before
    // anything is written.
    if (length < 0 || m_Size + length > kCapacity)
        return false;
    std::memcpy(m_Data + m_Size, bytes, static_cast<size_t>(length));
    m_Size += length;
    return true;
}

bool MaterialPropertyBlock::AddEntry(FastPropertyName name, int kind, const float* values, int count)
{
    // Sized for the largest entry, a matrix of 8 + 64 bytes, so count must not exceed 16. Header
    // and values are joined here and added in one call, so a full block never keeps a header
    // without its values.
    uint8_t entry[kHeaderBytes + 16 * sizeof(float)];
    const int32_t header[2] = {name.index, kind};
    std::memcpy(entry, header, kHeaderBytes);
    std::memcpy(entry + kHeaderBytes, values, count * sizeof(float));
    return AddBytes(entry, kHeaderBytes + count * static_cast<int>(sizeof(float)));
}

bool MaterialPropertyBlock::AddFloat(FastPropertyName name, float value)
{
    return AddEntry(name, kKindFloat, &value, 1);
}

bool MaterialPropertyBlock::AddVector(FastPropertyName name, const Vector4f& value)
{
    const float values[4] = {value.x, value.y, value.z, value.w};
    return AddEntry(name, kKindVector, values, 4);
}

bool MaterialPropertyBlock::AddMatrix(FastPropertyName name, const Matrix4x4f& value)
{
    return AddEntry(name, kKindMatrix, value.GetPtr(), 16);
}

MaterialPropertyBlock* MaterialPropertyBlock::Create()
{
    // The caller holds the first reference and gives it up through Release, not delete.
    return std::make_unique<MaterialPropertyBlock>().release();
}

void MaterialPropertyBlock::Retain()
{
    Mutex::AutoLock lock(m_Lock);
    m_RefCount++;
}

void MaterialPropertyBlock::Release(MaterialPropertyBlock* block)
{
    if (block == nullptr)
        return;
    bool last;
    {
        Mutex::AutoLock lock(block->m_Lock);
        // The outcome is decided under the lock, so just one holder sees the count reach zero.
        // Destruction waits until the lock is released, because the mutex is part of the block.
        last = --block->m_RefCount == 0;
    }
    if (last)
        std::unique_ptr<MaterialPropertyBlock> owned(block);
}

namespace
{
// Walks the block's entries: (name, kind without the absent bit, absent, values); stops at an entry of
// an unknown kind (the absent bit is one only in saved blocks).
template <class Visit> void ForEachEntry(const uint8_t* data, int size, bool saved, Visit visit)
{
    int offset = 0;
    while (offset + kHeaderBytes <= size)
    {
        int32_t header[2];
        std::memcpy(header, data + offset, kHeaderBytes);
        FastPropertyName name;
        name.index = header[0];
        // A recorded kind of 5 splits into kind 1, a vector, and the absent mark.
        const int kind = header[1] & ~MaterialPropertyBlock::kKindAbsent;
        const bool absent = (header[1] & MaterialPropertyBlock::kKindAbsent) != 0;
        int floats = 0;
        if (kind == MaterialPropertyBlock::kKindFloat)
            floats = 1;
        else if (kind == MaterialPropertyBlock::kKindVector)
            floats = 4;
        else if (kind == MaterialPropertyBlock::kKindMatrix)
            floats = 16;
        // The kind determines an entry's length, so after an unknown one, such as 3, the next
        // entry cannot be found. Values cut off by the end of the data also stop the walk.
        if (floats == 0 || (absent && !saved) || offset + kHeaderBytes + floats * 4 > size)
            break;
        float v[16];
        std::memcpy(v, data + offset + kHeaderBytes, static_cast<size_t>(floats) * sizeof(float));
        visit(name, kind, absent, v);
        offset += kHeaderBytes + floats * 4;
    }
}

// Treats whatever is neither float nor vector as a matrix, relying on ForEachEntry to pass on
// known kinds only.
void WriteEntry(Lumenform::PropertySheet& sheet, FastPropertyName name, int kind, const float* v)
{
    if (kind == MaterialPropertyBlock::kKindFloat)
        sheet.SetFloat(name, v[0]);
    else if (kind == MaterialPropertyBlock::kKindVector)
        sheet.SetVector(name, Vector4f(v[0], v[1], v[2], v[3]));
    else
    {
        Matrix4x4f m;
        std::memcpy(m.GetPtr(), v, 16 * sizeof(float));
        sheet.SetMatrix(name, m);
    }
}
} // namespace

void MaterialPropertyBlock::ApplyToPropertySheet(const MaterialPropertyBlock& block, Talmar::Material& material)
{
    // Only the runtime sheet is written, so the material's saved values stay as they were.
    Lumenform::PropertySheet& sheet = material.GetProperties();
    ForEachEntry(block.m_Data, block.m_Size, false,
                 [&](FastPropertyName name, int kind, bool, const float* v) { WriteEntry(sheet, name, kind, v); });
}

void MaterialPropertyBlock::ApplyToPropertySheet(const MaterialPropertyBlock& block, Talmar::Material& material,
                                                 MaterialPropertyBlock& saved)
{
    Lumenform::PropertySheet& sheet = material.GetProperties();
    // `saved` must be a different block, since clearing it would otherwise empty the one about to
    // be applied.
    saved.Clear();
    ForEachEntry(block.m_Data, block.m_Size, false, [&](FastPropertyName name, int kind, bool, const float* v) {
        float old[16] = {};
        bool present = false;
        int count = 1;
        if (kind == kKindFloat)
        {
            present = sheet.GetFloats().count(name) != 0;
            old[0] = sheet.GetFloat(name);
        }
        else if (kind == kKindVector)
        {
            present = sheet.GetVectors().count(name) != 0;
            const Vector4f& value = sheet.GetVector(name);
            old[0] = value.x, old[1] = value.y, old[2] = value.z, old[3] = value.w;
            count = 4;
        }
        else
        {
            const Matrix4x4f* value = sheet.GetMatrix(name);
            present = value != nullptr;
            if (present)
                std::memcpy(old, value->GetPtr(), sizeof(old));
            count = 16;
        }
        // Recorded before the write below replaces the value. Each record is as long as the entry
        // it stands for and both blocks have the same capacity, so it fits. A missing matrix is
        // stored as kind 6 with zeros.
        saved.AddEntry(name, present ? kind : kind | kKindAbsent, old, count);
        WriteEntry(sheet, name, kind, v);
    });
}

void MaterialPropertyBlock::RestorePropertySheet(const MaterialPropertyBlock& saved, Talmar::Material& material)
{
    Lumenform::PropertySheet& sheet = material.GetProperties();
    // Backwards, so that a name given twice ends with what the sheet held before the first.
    struct Entry
    {
        FastPropertyName name;
        int kind;
        bool absent;
        float v[16];
    };
    // The smallest entry takes 12 bytes, so a block of 192 holds at most 16.
    Entry entries[kCapacity / (kHeaderBytes + 4)];
    int count = 0;
    ForEachEntry(saved.m_Data, saved.m_Size, true, [&](FastPropertyName name, int kind, bool absent, const float* v) {
        Entry& entry = entries[count++];
        entry.name = name;
        entry.kind = kind;
        entry.absent = absent;
        // ForEachEntry passes an array of sixteen floats for every kind, so the full copy stays in
        // bounds; a float or vector uses only the first 1 or 4.
        std::memcpy(entry.v, v, sizeof(entry.v));
    });
    // If the sheet held 1 and the block set 2 and then 3, the records are 1 and 2; writing 2 and
    // then 1 brings back the original.
    for (int i = count - 1; i >= 0; --i)
    {
        const Entry& entry = entries[i];
        if (!entry.absent)
            WriteEntry(sheet, entry.name, entry.kind, entry.v);
        else if (entry.kind == kKindFloat)
            sheet.RemoveFloat(entry.name);
        else if (entry.kind == kKindVector)
            sheet.RemoveVector(entry.name);
        else
            sheet.RemoveMatrix(entry.name);
    }
}

void MaterialPropertyBlock::CopyFrom(const MaterialPropertyBlock& other)
{
    // Copying a buffer onto itself with memcpy is undefined, so the same block is skipped.
    if (&other == this)
        return;
    std::memcpy(m_Data, other.m_Data, sizeof(m_Data));
    m_Size = other.m_Size;
}
