// The shader fuzz seeds.
#include "fuzz/Shader/ShaderFuzzSeeds.h"

#include <cstring>

// Builds a list of named shader texts as raw bytes, which the replay program hands to the fuzz
// entry and the seed writer stores as a corpus. The texts live in a constant table, and each call
// copies them into a fresh list, so a caller may change or move its result freely.
FuzzSeeds MakeShaderSeeds()
{
    // Adjacent literals in an entry join into one text, and a line break exists only where \n is
    // written. Where a piece ends without one, the next piece must supply any space needed between
    // two words.
    static const struct
    {
        const char* name;
        const char* text;
    } kSeeds[] = {
        {"error-shader",
         "Shader \"Default\" {\tSubShader { Tags { \"ForceSupported\" = \"True\" } Pass{ Cull Off SetTexture[_Dummy] "
         "{ constantColor (1,0,1,1) combine constant }}}\t \n}"},
        {"properties",
         "Shader \"P\" { Properties { _F (\"f\", Float) = 0.5 _R (\"r\", Range (0, 2)) = 1 _C (\"c\", Color) = (1,0,0)\n"
         " _V (\"v\", Vector) = (1,2,3,4) _T (\"t\", Cube) = \"grey\" { TexGen CubeReflect Matrix [_M] LightmapMode }\n"
         " _U (\"u\", 2D) = \"white\" {} } SubShader { Pass { } } Fallback \"Other\", 2 Dependency \"A\" = \"B\" }"},
        {"state",
         "Shader \"S\" { Category { Cull Off Blend One One, Zero One Tags { Queue = Transparent }\n"
         " SubShader { LOD 200 Pass { ZTest True ZWrite Off ColorMask RGB AlphaTest Greater [_Cutoff]\n"
         " Fog { Mode Global Range 0, 10 Color (1,1,1,1) Density 0.5 } Offset -1.7, -2.9 Lighting On\n"
         " Material { Diffuse (1,1,1) Ambient [_A] Shininess 0.7 } ColorMaterial AmbientAndDiffuse\n"
         " BindChannels { Bind \"vertex\", vertex Bind \"texcoord\", texcoord0 }\n"
         " SetTexture [_MainTex] { combine texture * primary double, texture alpha * constant }\n"
         " SetTexture [_Detail] { combine previous + one - texture Matrix [_Mat] } } } } }"},
        {"programs",
         "Shader \"G\" { SubShader { GrabPass { Name \"g\" \"_Behind\" } UsePass \"G/BASE\" Pass { Name \"BASE\"\n"
         " Program \"vp\" { SubProgram \"gles \" { Keywords { \"SPOT\" } Bind \"vertex\" Vertex \"void main() {}\"\n"
         " Float 0 [_A] Matrix 1 [_M] 3 ConstBuffer \"cb\" 16 Vector 2 [_V] BindCB \"cb\" 0 SetTexture [_T] 2D }\n"
         " SubProgram \"opengl \" { \"!!ARBvp1.0 END\" } }\n"
         " Program \"fp\" { SubProgram { \"x\" } } } } Fallback Off }"},
        {"directives",
         "Shader \"D\" {\r\n/* a /* nested */ comment */\n#LINE 40\n#warning careful\n// line comment\n"
         " SubShader { Pass { SetTexture [_A] { combine texture lerp(texture) previous } } } }"},
        {"deep", "Shader \"N\" { Category { Category { Category { SubShader { Pass { } } } } } }"},
    };
    FuzzSeeds seeds;
    // The copy stops before the terminating NUL, so a seed holds just the text, as the entry
    // expects of its input. Because strlen sets the length, a text with a NUL inside would be cut
    // off there.
    for (const auto& seed : kSeeds)
        seeds.push_back({seed.name, std::vector<std::uint8_t>(seed.text, seed.text + std::strlen(seed.text))});
    return seeds;
}
