// The shader texts the material fuzz seeds and entry share: one with a texture, a float and a
// colour, one with a colour and a queue of its own.
#pragma once

inline const char* MaterialFuzzTexturedShader()
{
    return "Shader \"Fuzz/Textured\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {}"
           " _Cutoff (\"Cutoff\", Range(0, 1)) = 0.5 _Color (\"Tint\", Color) = (1, 1, 1, 1) }"
           " SubShader { Pass { AlphaTest Greater [_Cutoff] SetTexture [_MainTex] { constantColor [_Color]"
           " combine texture * constant } } } }";
}

inline const char* MaterialFuzzColoredShader()
{
    return "Shader \"Fuzz/Colored\" { Properties { _Color (\"Main\", Color) = (1, 0.5, 0.25, 1)"
           " _Detail (\"Detail\", 2D) = \"black\" {} }"
           " SubShader { Tags { \"Queue\" = \"Transparent\" } Pass { SetTexture [_Detail] { combine primary } }"
           " Pass { SetTexture [_Detail] { combine texture } } } }";
}
