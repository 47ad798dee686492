// The fog patch of GLSL program texts.
#include "Runtime/GfxDevice/GLSLFogPatch.h"

namespace
{
// The position after the statement that holds `from`: past its ';' and any line breaks.
size_t EndOfStatement(const std::string& text, size_t from)
{
    // A text with no ';' from the position on gives npos, which both patchers turn into a failure.
    size_t end = text.find(';', from);
    if (end == std::string::npos)
        return std::string::npos;
    end++;
    while (end < text.size() && (text[end] == '\n' || text[end] == '\r'))
        end++;
    return end;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that contains the searched name
    // is not replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

bool PatchVertex(std::string& text, int fogMode)
{
    // The declarations go in before the search, so that the positions found below stay valid up to
    // the final insert.
    text.insert(0, "uniform highp vec4 _talmar_FogParams;\nvarying lowp float _talmar_FogVar;\n");
    const size_t position = text.find("gl_Position");
    if (position == std::string::npos)
        return false;
    const size_t end = EndOfStatement(text, position);
    if (end == std::string::npos)
        return false;
    const char* code = nullptr;
    // Each mode yields a factor from 1 (no fog) down to 0 (full fog). In mode 2 a product of 1
    // gives exp2(-1) = 0.5; in mode 3 a product of 2 is squared to 4 and gives 0.0625.
    switch (fogMode)
    {
    case 1:
        code = "  _talmar_FogVar = clamp (_talmar_FogParams.z * gl_Position.z + _talmar_FogParams.w, 0.0, 1.0);\n";
        break;
    case 2:
        code = "  float _patchFog = _talmar_FogParams.y * gl_Position.z;\n"
               "  _talmar_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
        break;
    case 3:
        code = "  float _patchFog = _talmar_FogParams.x * gl_Position.z;\n"
               "  _patchFog = _patchFog * _patchFog;\n"
               "  _talmar_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
        break;
    default:
        return false;
    }
    text.insert(end, code);
    return true;
}

bool PatchFragment(std::string& text)
{
    text.insert(0, "uniform lowp vec4 _talmar_FogColor;\nvarying lowp float _talmar_FogVar;\n");
    std::string output = "gl_FragData[0]";
    size_t first = text.find(output);
    if (first == std::string::npos)
    {
        output = "gl_FragColor";
        first = text.find(output);
    }
    if (first == std::string::npos)
        return false;
    const std::string patched = "_patchFragColor";
    // The first replacement begins where the first match was, so `first` still points at the same
    // use, now under the new name.
    ReplaceAll(text, output, patched);
    // The statement that wrote the colour first starts after the previous ';' or '{' and its blanks.
    size_t start = text.find_last_of(";{", first);
    start = start == std::string::npos ? 0 : start + 1;
    while (start < first && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n' || text[start] == '\r'))
        start++;
    const std::string declaration = "lowp vec4 _patchFragColor;\n";
    text.insert(start, declaration);
    // The declaration went in before the first use and moved it by the declaration's length.
    const size_t end = EndOfStatement(text, first + declaration.size());
    if (end == std::string::npos)
        return false;
    // Blends rgb and leaves alpha as the shader wrote it, then writes the real output, which the
    // renaming had left unwritten.
    text.insert(end, "  _patchFragColor.rgb = mix (_talmar_FogColor.rgb, _patchFragColor.rgb, _talmar_FogVar); " +
                         output + " = _patchFragColor;\n");
    return true;
}
} // namespace

bool PatchGLSLShaderForFog(std::string& vertexText, std::string& fragmentText, int fogMode)
{
    // A failure here returns before the fragment text is touched, but the vertex text may already
    // hold the new declarations; a caller that needs the originals must pass copies.
    if (!PatchVertex(vertexText, fogMode))
        return false;
    return PatchFragment(fragmentText);
}
