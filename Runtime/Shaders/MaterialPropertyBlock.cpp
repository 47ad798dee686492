// MaterialPropertyBlock: packed entries (name ID, kind, values) and their application to a material.
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include "External/lumenform/Library/PropertySheet.h"
#include "Runtime/Shaders/Material.h"

#include <cstring>
#include <memory>

namespace
{
const int kHeaderBytes = 2 * static_cast<int>(sizeof(int32_t));
}

bool MaterialPropertyBlock::AddBytes(const void* bytes, int length)
{
    if (length < 0 || m_Size + length > kCapacity)
        return false;
    std::memcpy(m_Data + m_Size, bytes, static_cast<size_t>(length));
    m_Size += length;
    return true;
}

bool MaterialPropertyBlock::AddEntry(FastPropertyName name, int kind, const float* values, int count)
{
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
        last = --block->m_RefCount == 0;
    }
    if (last)
        std::unique_ptr<MaterialPropertyBlock> owned(block);
}

void MaterialPropertyBlock::ApplyToPropertySheet(const MaterialPropertyBlock& block, Talmar::Material& material)
{
    Lumenform::PropertySheet& sheet = material.GetProperties();
    int offset = 0;
    while (offset + kHeaderBytes <= block.m_Size)
    {
        int32_t header[2];
        std::memcpy(header, block.m_Data + offset, kHeaderBytes);
        FastPropertyName name;
        name.index = header[0];
        const uint8_t* values = block.m_Data + offset + kHeaderBytes;
        float v[16];
        if (header[1] == kKindFloat)
        {
            std::memcpy(v, values, sizeof(float));
            sheet.SetFloat(name, v[0]);
            offset += kHeaderBytes + 4;
        }
        else if (header[1] == kKindVector)
        {
            std::memcpy(v, values, 4 * sizeof(float));
            sheet.SetVector(name, Vector4f(v[0], v[1], v[2], v[3]));
            offset += kHeaderBytes + 16;
        }
        else if (header[1] == kKindMatrix)
        {
            Matrix4x4f m;
            std::memcpy(m.GetPtr(), values, 16 * sizeof(float));
            sheet.SetMatrix(name, m);
            offset += kHeaderBytes + 64;
        }
        else
            break;
    }
}
