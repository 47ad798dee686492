// TalmarPropertySheet: a material's saved property values by property name (texture environments,
// floats, colours), and the stored form of a property name ("FastPropertyName" with its "name").
#pragma once

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Shaders/TalmarTexEnv.h"

#include <map>
#include <string>

namespace Lumenform
{
class PropertySheet;
}

// A property name is stored as its text and interned again when read.
template <> struct SerializeTraits<FastPropertyName>
{
    typedef FastPropertyName value_type;
    static const char* GetTypeString(void*) { return "FastPropertyName"; }
    static bool MightContainPPtr() { return false; }
    static bool IsBasicType() { return false; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        std::string name;
        if (!transfer.IsReading())
            name = data.GetName();
        transfer.Transfer(name, "name");
        if (transfer.IsReading())
            data.Init(name.c_str());
    }
};

class TalmarPropertySheet
{
public:
    DECLARE_SERIALIZE(TalmarPropertySheet)

    typedef std::map<FastPropertyName, TalmarTexEnv> TexEnvMap;
    typedef std::map<FastPropertyName, float> FloatMap;
    typedef std::map<FastPropertyName, ColorRGBAf> ColorMap;

    // Adds the shader's declared properties with their defaults under names not saved yet: its
    // floats, its vectors (except the _ST and _TexelSize companions of its textures) as colours,
    // and its textures with the default placement (from the texture matrix) and no texture.
    void AddShaderDefaults(const Lumenform::PropertySheet& defaults);
    // Adds every saved value of the other sheet under names this sheet does not hold yet.
    void AddMissingFrom(const TalmarPropertySheet& other);
    void Clear();

    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    ColorMap m_Colors;
};

template <class TransferFunction> void TalmarPropertySheet::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_TexEnvs, "m_TexEnvs");
    transfer.Transfer(m_Floats, "m_Floats");
    transfer.Transfer(m_Colors, "m_Colors");
}
