// Generating the fixed-function vertex and fragment shaders of the OpenGL ES 2.0 device.
#include "Runtime/GfxDevice/opengles20/ShaderGeneratorGLES20.h"

#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
// The generated text takes matrix names from the engine's table by index, so a uniform is declared
// and used under the same name. The enum below holds the indices.
std::string M(int index)
{
    return GetBuiltinGLStateMatrixParamName(index);
}

std::string V(int index)
{
    return GetBuiltinVectorParamName(index);
}

std::string N(int number)
{
    return std::to_string(number);
}

enum
{
    // Indices for M(). Texture matrices are consecutive, so unit 3 uses index 10.
    kMatMVP = 0,
    kMatModelView = 1,
    kMatTexture0 = 7,
};
} // namespace

// Builds the text in the order GLSL needs: uniforms, attributes and varyings, then the lighting
// functions, then main(). The varyings must agree in name, type and condition with those of
// GenerateFragmentShaderGLES20, or the two stages will not link. A change to the handling of
// v_color, the fog factor or the texture coordinates therefore has to be made in both generators.
std::string GenerateVertexShaderGLES20(const FixedFunctionStateGLES20& k)
{
    // Fog, cube reflection and lights that are not directional-only all write text that names
    // eyePosition. NeedsEyePosition() has to be true for each of them, or the shader uses an
    // undeclared variable.
    const bool eyePosition = k.NeedsEyePosition();
    // These are GLSL expressions pasted into the text. With colour material the vertex colour
    // takes the place of the material value. The diffuse one also appears inside computeLighting,
    // which is why vertexColor is handed down through the lighting functions.
    const std::string D = k.colorMaterialAmbientDiffuse ? "vertexColor" : "_glesFrontMaterial.diffuse";
    const std::string A = k.colorMaterialAmbientDiffuse ? "vertexColor" : "_glesFrontMaterial.ambient";
    const std::string E = k.colorMaterialEmission ? "vertexColor" : "_glesFrontMaterial.emission";
    // The uniforms cover four lights, so a count of 6 still generates only light0 to light3.
    const int lights = std::min<int>(k.lightCount, 4);
    std::string s;

    s += "uniform highp mat4 " + M(kMatMVP) + ";\n";
    if (eyePosition)
        s += "uniform highp mat4 " + M(kMatModelView) + ";\n";
    s += "attribute highp vec4 _glesVertex;\n";
    s += "attribute mediump vec3 _glesNormal;\n";
    s += k.uniformColor ? "uniform lowp vec4 _glesFFColor;\n" : "attribute lowp vec4 _glesColor;\n";
    s += "varying lowp vec4 v_color;\n";
    if (k.fogMode > 0)
    {
        s += "uniform highp vec4 _glesFogParams;\n";
        s += "varying lowp float _glesFogFactor;\n";
    }
    for (int j = 0; j < k.unitCount; j++)
    {
        s += "attribute highp vec4 _glesMultiTexCoord" + N(j) + ";\n";
        // A cube needs a three-component direction. With texGen 2 all four components go to the
        // fragment stage, which divides by w per pixel; other units are divided in the vertex
        // stage and need only two.
        if (k.isCube[j])
            s += "varying highp vec3 v_texCoord" + N(j) + ";\n";
        else if (k.texGen[j] == 2)
            s += "varying highp vec4 v_texGenObjCoord" + N(j) + ";\n";
        else
            s += "varying highp vec2 v_texCoord" + N(j) + ";\n";
        s += "uniform highp mat4 " + M(kMatTexture0 + j) + ";\n";
    }
    if (k.lighting)
    {
        s += "struct LightModelParameters {\n";
        s += "    vec4 ambient;\n";
        s += "};\n";
        s += "struct MaterialParameters {\n";
        s += "    vec4 emission;\n";
        s += "    vec4 ambient;\n";
        s += "    vec4 diffuse;\n";
        s += "    vec4 specular;\n";
        s += "    float shininess;\n";
        s += "};\n";
        s += "uniform LightModelParameters _glesLightModel;\n";
        s += "uniform MaterialParameters _glesFrontMaterial;\n";
        if (k.lightCount > 0)
        {
            s += "struct LightSourceParameters {\n";
            s += "    vec4 diffuse;\n";
            s += "    vec4 position;\n";
            s += "    vec3 spotDirection;\n";
            s += "    vec4 atten;\n";
            s += "};\n";
            s += "uniform vec4 " + V(16) + ";\n";
            // Four fields of four lights each: index l + 4 * c is field c of light l, in the order
            // diffuse, position, spot direction, attenuation. The attenuation of light 2 is index
            // 14, which main() reads as V(l + 12).
            for (int l = 0; l < 4; l++)
                for (int c = 0; c < 4; c++)
                    s += "uniform vec4 " + V(l + 4 * c) + ";\n";
            s += "uniform mat3 _glesNormalMatrix;\n";
            s += "\nvec3 direction (vec4 from, vec4 to)\n";
            s += "{\n";
            // Works on homogeneous points: with both w at 1 this is to - from, and with to.w at 0
            // it is the direction to.xyz scaled by from.w, so the eye position drops out.
            s += "    return (to.xyz * from.w - from.xyz * to.w);\n";
            s += "}\n";
            s += "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 vertexColor)\n";
            s += "{\n";
            s += "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n";
            s += "    vec3 color = NdotL * " + D + ".rgb * light.diffuse.rgb;\n";
            if (k.specular)
            {
                // Highlights are limited to surfaces facing the light. The half vector takes (0,
                // 0, 1) as the direction to the viewer for all vertices instead of deriving it
                // from the eye position.
                s += "    if (NdotL > 0.0)\n";
                s += "    {\n";
                s += "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n";
                s += "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n";
                s += "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * "
                     "light.diffuse.rgb;\n";
                s += "    }\n";
            }
            s += "    return color;\n";
            s += "}\n";
            s += "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n";
            s += "{\n";
            // The position is used as the direction without normalising, so it must arrive with
            // unit length or the brightness scales with it.
            s += "    vec3 dirToLight = light.position.xyz;\n";
            s += "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n";
            s += "}\n";
            s += "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
                 "vertexColor)\n";
            s += "{\n";
            s += "    vec3 dirToLight = direction(eyePosition, light.position);\n";
            s += "    float distSqr = dot(dirToLight, dirToLight);\n";
            // Attenuation needs the squared distance, so it is taken before the vector is
            // normalised with the same value. With atten.z at 0.25 and a distance of 2, it is 1 /
            // (1 + 0.25 * 4) = 0.5.
            s += "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n";
            s += "    dirToLight *= inversesqrt(distSqr);\n";
            s += "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n";
            // A linear ramp across the edge of the cone. With atten.x at 0.5 and atten.y at 4, a
            // rho of 0.5 gives 0 and 0.75 gives 1. Values of -1 and 1 switch the cone off, because
            // rho is at least 0 and the clamp then yields 1.
            s += "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n";
            s += "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n";
            s += "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, "
                 "1.0);\n";
            s += "}\n";
        }
    }
    s += "\nvoid main()\n";
    s += "{\n";
    s += "    gl_Position = " + M(kMatMVP) + " * _glesVertex;\n";
    s += k.uniformColor ? "    vec4 vertexColor = _glesFFColor;\n" : "    vec4 vertexColor = _glesColor;\n";
    if (eyePosition)
        s += "    highp vec4 eyePosition  = " + M(kMatModelView) + " * _glesVertex;\n";
    for (int j = 0; j < k.unitCount; j++)
    {
        const std::string tm = M(kMatTexture0 + j);
        if (k.isCube[j])
        {
            s += "    v_texCoord" + N(j) + " = vec3(" + tm + " * _glesMultiTexCoord" + N(j) + ");\n";
            // For reflection the transformed texture coordinate serves as the normal, and the
            // reflected eye vector then replaces it in the varying.
            if (k.texGen[j] == 4)
            {
                // Each cube-reflect unit has a normal of its own: two units must not declare one name.
                s += "    vec3 n" + N(j) + " = v_texCoord" + N(j) + ".xyz;\n";
                s += "    v_texCoord" + N(j) + " = reflect(eyePosition.xyz * eyePosition.w, n" + N(j) + ");\n";
            }
        }
        else if (k.texGen[j] == 2)
            s += "    v_texGenObjCoord" + N(j) + " = (" + tm + " * _glesMultiTexCoord" + N(j) + ").xyzw;\n";
        else
        {
            s += "    vec4 tmpTexCoord" + N(j) + " = (" + tm + " * _glesMultiTexCoord" + N(j) + ").xyzw;\n";
            // The divide happens per vertex, so the result is interpolated after projection. That
            // differs from a per-pixel divide when w varies across a triangle.
            s += "    v_texCoord" + N(j) + " = tmpTexCoord" + N(j) + ".xy / tmpTexCoord" + N(j) + ".w;\n";
        }
    }
    // All three modes use the distance from the eye, not the depth along z. The factor is the
    // share of the surface colour that remains: 1 means no fog and 0 means fog colour only.
    switch (k.fogMode)
    {
    case 2:
        s += "\tfloat fogFragCoord = length(eyePosition.xyz);\n";
        // Exponential fog: with y at 0.5 and a distance of 2, the argument is 1 and the factor
        // 0.5.
        s += "\tfloat _fogArg = _glesFogParams.y * fogFragCoord;\n";
        s += "\t_glesFogFactor = clamp(exp2(-_fogArg), 0.0, 1.0);\n";
        break;
    case 3:
        s += "\tfloat fogFragCoord = length(eyePosition.xyz);\n";
        // Squared exponential fog: with x at 0.5 and a distance of 4, the argument is 2 and the
        // factor 2^-4 = 0.0625.
        s += "\tfloat _fogArg = _glesFogParams.x * fogFragCoord;\n";
        s += "\t_glesFogFactor = clamp(exp2(-_fogArg*_fogArg), 0.0, 1.0);\n";
        break;
    case 1:
        s += "\tfloat fogFragCoord = length(eyePosition.xyz);\n";
        // Linear fog from 10 to 20 corresponds to z = -0.1 and w = 2, which gives 1 at distance
        // 10, 0.5 at 15 and 0 at 20.
        s += "\t_glesFogFactor = clamp(_glesFogParams.z * fogFragCoord + _glesFogParams.w, 0.0, 1.0);\n";
        break;
    default:
        break;
    }
    if (k.lighting)
    {
        // Emission and ambient form the base to which each light adds its share. With no lights
        // this is the whole colour, and the light functions and normal matrix are not declared.
        s += "    vec3 color        = " + E + ".rgb + " + A + ".rgb * _glesLightModel.ambient.rgb;\n";
        if (k.lightCount > 0)
        {
            s += "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
            for (int l = 0; l < lights; l++)
            {
                const std::string light = "light" + N(l);
                s += "    LightSourceParameters " + light + ";\n";
                s += "    " + light + ".diffuse = " + V(l) + ";\n";
                s += "    " + light + ".position = " + V(l + 4) + ";\n";
                s += "    " + light + ".spotDirection = " + V(l + 8) + ".xyz;\n";
                s += "    " + light + ".atten = " + V(l + 12) + ";\n";
                if (k.directionalOnly)
                    s += "    color += computeDirLight(" + light + ", eyeNormal, vertexColor);\n";
                else
                    s += "    color += computeSpotLight(" + light + ", eyePosition, eyeNormal, vertexColor);\n";
            }
        }
        // Alpha comes from the diffuse source alone; lights do not change it.
        s += "    float alpha = " + D + ".a;\n";
        s += "    v_color = vec4(color, alpha);\n";
    }
    else
        s += "    v_color = vertexColor;\n";
    s += "}\n";
    return s;
}

namespace
{
const char* Swizzle(int modifier, const std::string& channel)
{
    // Modifiers 0 and 2 read the colour, while 1 and 3 repeat alpha in each component. The
    // complement that 2 and 3 ask for is added by Argument.
    if (modifier == 0 || modifier == 2)
        return channel == "rgba" ? ".rgba" : (channel == "rgb" ? ".rgb" : ".a");
    if (modifier == 1 || modifier == 3)
        return channel == "rgba" ? ".aaaa" : (channel == "rgb" ? ".aaa" : ".a");
    return "";
}

std::string Argument(int unit, int source, int modifier, const std::string& channel)
{
    // The parentheses make the swizzle apply to the whole complement: source 1 with modifier 3 on
    // "rgb" gives "(vec4(1.0) - texture).aaa". The names prev and texture are locals that the
    // fragment shader declares in each combiner block.
    std::string s = "(";
    if (modifier == 2 || modifier == 3)
        s += "vec4(1.0) - ";
    switch (source)
    {
    case 0:
        s += "prev";
        break;
    case 1:
        s += "texture";
        break;
    case 2:
        s += "_glesTextureEnvColor" + N(unit);
        break;
    default:
        s += "v_color";
        break;
    }
    s += ")";
    s += Swizzle(modifier, channel);
    return s;
}
} // namespace

std::string GenerateCombinerStatementGLES20(int unit, uint32_t combiner, const char* channelName)
{
    std::string channel = channelName;
    // From the low bits up, the word holds source 1 (2 bits), modifier 1 (6), the operation (8),
    // source 0 (2), modifier 0 (6) and the scale (8). So 0x01010103 on "rgba" is operation 1 with
    // texture and v_color at scale 1: "color = (texture).rgba * (v_color).rgba;".
    const int source1 = combiner & 3;
    const int modifier1 = (combiner >> 2) & 63;
    const int operationByte = (combiner >> 8) & 255;
    const int source0 = (combiner >> 16) & 3;
    const int modifier0 = (combiner >> 18) & 63;
    const int scale = (combiner >> 24) & 255;

    int operation = operationByte;
    int source2 = 0, modifier2 = 0;
    // The top bit marks an operation with three arguments: bits 5 and 6 choose it, bits 0 and 1
    // give the third source and bits 2 to 4 its modifier, whose low bit is forced on to read
    // alpha. For example, 0xA1 becomes operation 8 with the texture's alpha as third argument,
    // that is a0 * a2 + a1.
    if (operationByte & 0x80)
    {
        const int three = (operationByte >> 5) & 3;
        if (three == 2)
            PrintConsole("Combiner function not supported by OpenGLES, defaulting to LERP!\n");
        operation = three == 1 ? 8 : (three == 3 ? 9 : 5);
        source2 = operationByte & 3;
        modifier2 = ((operationByte >> 2) & 7) | 1;
    }
    const bool dot3 = operation == 6 || operation == 7;
    // A dot product statement on the colour side writes all four channels, so the alpha side adds
    // none of its own. An alpha combiner with another operation still follows and overwrites the
    // alpha.
    if (dot3 && channel == "a")
        return std::string();
    if (dot3)
        channel = "rgba";

    const std::string a0 = Argument(unit, source0, modifier0, channel);
    const std::string a1 = Argument(unit, source1, modifier1, channel);
    const std::string type = channel == "rgba" ? "vec4" : (channel == "rgb" ? "vec3" : "float");
    std::string expression;
    switch (operation)
    {
    case 0:
        expression = a0;
        break;
    case 1:
        expression = a0 + " * " + a1;
        break;
    case 2:
        expression = "(" + a0 + " + " + a1 + ")";
        break;
    case 3:
        // Subtracting one half makes 0.5 the neutral value: 0.5 + 0.5 - 0.5 stays 0.5. The outer
        // parentheses here and in the other sums keep the scale factor from binding to the last
        // term only.
        expression = "(" + a0 + " + " + a1 + " - " + type + "(0.5)" + ")";
        break;
    case 4:
        expression = "(" + a0 + " - " + a1 + ")";
        break;
    case 5:
    {
        // The weight is always a single float, which mix() accepts for each channel type. A weight
        // of 1 gives a0 and 0 gives a1.
        const std::string a2 = Argument(unit, source2, modifier2, "a");
        expression = "mix(" + a1 + ", " + a0 + ", " + a2 + ")";
        break;
    }
    case 6:
        // Each component is stored with 0.5 as zero, and the 4 undoes the halved range of both
        // sides: (1, 0.5, 0.5) with itself gives 4 * 0.25 = 1. Alpha is taken from the first
        // argument, whereas operation 7 spreads the dot product over alpha too.
        expression = "vec4(vec3(4.0 * dot(" + Argument(unit, source0, modifier0, "rgb") + " - vec3(0.5), " +
                     Argument(unit, source1, modifier1, "rgb") + " - vec3(0.5))), " +
                     Argument(unit, source0, modifier0, "a") + ")";
        break;
    case 7:
        expression = "vec4(4.0 * dot(" + Argument(unit, source0, modifier0, "rgb") + " - vec3(0.5), " +
                     Argument(unit, source1, modifier1, "rgb") + " - vec3(0.5)))";
        break;
    case 8:
    case 9:
    {
        const std::string a2 = Argument(unit, source2, modifier2, channel);
        expression = "(" + a0 + " * " + a2 + (operation == 8 ? " + " : " - ") + a1 + ")";
        break;
    }
    default:
        ErrorString(FormatString("Error: Unsupported combiner operation %d\n", operation));
        // A constant one of the right type keeps the statement valid GLSL, so the shader can still
        // compile after the error is logged.
        expression = type + "(1.0)";
        break;
    }
    std::string statement = "        color";
    if (channel == "rgb")
        statement += ".rgb";
    else if (channel == "a")
        statement += ".a";
    statement += " = " + expression;
    // A scale of 2 appends " * float(2.0)", 1 is left out as it changes nothing, and 0 turns the
    // result black.
    if (scale != 1)
        statement += " * float(" + N(scale) + ".0)";
    statement += ";\n";
    return statement;
}

// Starts from the interpolated vertex colour, runs the texture units in order so that each sees
// the previous result, then applies the alpha test and fog. With no units the vertex colour goes
// straight through to those last steps.
std::string GenerateFragmentShaderGLES20(const FixedFunctionStateGLES20& k)
{
    std::string s;
    s += "varying lowp vec4 v_color;\n";
    if (k.HasAlphaTest())
        s += "uniform lowp float _glesAlphaTestReference;\n";
    if (k.fogMode > 0)
    {
        s += "uniform lowp vec4 _glesFogColor;\n";
        s += "varying lowp float _glesFogFactor;\n";
    }
    for (int i = 0; i < k.unitCount; i++)
    {
        if (k.isCube[i])
        {
            s += "varying highp vec3 v_texCoord" + N(i) + ";\n";
            s += "uniform samplerCube u_sampler" + N(i) + ";\n";
        }
        else
        {
            s += k.texGen[i] == 2 ? "varying highp vec4 v_texGenObjCoord" + N(i) + ";\n"
                                  : "varying highp vec2 v_texCoord" + N(i) + ";\n";
            s += "uniform sampler2D u_sampler" + N(i) + ";\n";
        }
        s += "uniform mediump vec4 _glesTextureEnvColor" + N(i) + ";\n";
    }
    s += "\nvoid main()\n";
    s += "{\n";
    s += "    lowp vec4 color = v_color;\n";
    // The projective divide is done per pixel into a local named like the varying of the other
    // units, so the sampling code below can use one name for all of them.
    for (int i = 0; i < k.unitCount; i++)
        if (!k.isCube[i] && k.texGen[i] == 2)
            s += "\thighp vec2 v_texCoord" + N(i) + " = v_texGenObjCoord" + N(i) + ".xy / v_texGenObjCoord" + N(i) +
                 ".w;\n";
    for (int i = 0; i < k.unitCount; i++)
    {
        // Each unit gets a scope of its own because texture and prev are declared again for the
        // next one.
        s += "    {\n        /* Combiner " + N(i) + " */\n";
        s += std::string("        lowp vec4 texture = ") + (k.isCube[i] ? "textureCube" : "texture2D") + "(u_sampler" +
             N(i) + ", v_texCoord" + N(i) + ");\n";
        // A copy of the earlier colour is kept because the colour statement overwrites color.rgb
        // before the alpha statement runs. Both thus read the same previous value.
        s += std::string("        lowp vec4 prev = ") + (i == 0 ? "v_color" : "color") + ";\n";
        // Identical combiners merge into one four-channel statement; different ones are written as
        // a colour statement followed by an alpha statement.
        if (k.colorCombiner[i] != k.alphaCombiner[i])
        {
            s += GenerateCombinerStatementGLES20(i, k.colorCombiner[i], "rgb");
            s += GenerateCombinerStatementGLES20(i, k.alphaCombiner[i], "a");
        }
        else
            s += GenerateCombinerStatementGLES20(i, k.colorCombiner[i], "rgba");
        s += "    }\n";
    }
    if (k.HasAlphaTest())
    {
        // Mode 1 passes no pixel, so the discard has no condition.
        if (k.alphaTest == 1)
            s += "        discard;\n";
        else
        {
            // The operators are the opposite of the test, since they say when to discard: mode 2
            // keeps alpha below the reference and so discards on ">=", and mode 5 keeps alpha
            // above it and discards on "<=". The table ends at index 7 and has no operator for 0,
            // so HasAlphaTest() must be true for modes 1 to 7 only.
            const char* const ops[8] = {"", "", ">=", "!=", ">", "<=", "==", "<"};
            s += std::string("    if (color.a ") + ops[k.alphaTest] + "_glesAlphaTestReference)\n";
            s += "        discard;\n";
        }
    }
    // Fog blends only the colour, so alpha reaches blending as the combiners left it.
    s += k.fogMode > 0 ? "    gl_FragColor = vec4 (mix(_glesFogColor.rgb, color.rgb, _glesFogFactor), color.a);\n"
                       : "    gl_FragColor = color;\n";
    s += "}\n";
    return s;
}
