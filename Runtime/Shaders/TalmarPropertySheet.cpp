// TalmarPropertySheet: the shader defaults a material saves and the merge of two saved sheets.
#include "Runtime/Shaders/TalmarPropertySheet.h"

#include "External/lumenform/Library/PropertySheet.h"

#include <set>

// Fills gaps in a material's saved values, either from a shader's defaults or from another saved
// sheet. Both paths use map insertion that leaves an existing key alone, so a value already saved
// wins. For shader defaults, the texture companions must be collected before the vectors are
// copied.
void TalmarPropertySheet::AddShaderDefaults(const Lumenform::PropertySheet& defaults)
{
    for (const auto& [name, value] : defaults.GetFloats())
        m_Floats.emplace(name, value);

    // The texture companions are derived from the texture entries; they are never saved as colours.
    std::set<const Vector4f*> companions;
    for (const auto& [name, property] : defaults.GetTexEnvs())
    {
        companions.insert(property.scaleOffset);
        companions.insert(property.texelSize);
    }
    // Companions are recognised by the address of the entry inside defaults, so the loop has to
    // bind references; a copied value would match nothing.
    for (const auto& [name, value] : defaults.GetVectors())
        if (companions.count(&value) == 0)
            m_Colors.emplace(name, ColorRGBAf(value.x, value.y, value.z, value.w));

    for (const auto& [name, property] : defaults.GetTexEnvs())
    {
        if (m_TexEnvs.count(name) != 0)
            continue;
        TalmarTexEnv saved;
        if (property.texEnv != nullptr)
        {
            // Scale is read from the diagonal and offset from the fourth column.
            const Matrix4x4f& m = property.texEnv->matrix;
            saved.m_Scale = Vector2f(m.Get(0, 0), m.Get(1, 1));
            saved.m_Offset = Vector2f(m.Get(0, 3), m.Get(1, 3));
        }
        m_TexEnvs.emplace(name, saved);
    }
}

void TalmarPropertySheet::AddMissingFrom(const TalmarPropertySheet& other)
{
    m_TexEnvs.insert(other.m_TexEnvs.begin(), other.m_TexEnvs.end());
    m_Floats.insert(other.m_Floats.begin(), other.m_Floats.end());
    m_Colors.insert(other.m_Colors.begin(), other.m_Colors.end());
}

void TalmarPropertySheet::Clear()
{
    m_TexEnvs.clear();
    m_Floats.clear();
    m_Colors.clear();
}
