// GlslGpuProgramGLES20: an "!!GLES" program, one GLSL text for both stages (the VERTEX and FRAGMENT
// blocks plus the text they share). It compiles and links on construction, discovers its uniforms,
// and builds a fog variant of itself the first time a draw with that fog mode applies it.
#pragma once

#include "Runtime/GfxDevice/GpuProgramGL.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"

#include <memory>
#include <string>

class ShaderErrors;

namespace Lumenform
{
class PropertySheet;
}

class GlslGpuProgramGLES20 : public GpuProgramGL
{
public:
    enum
    {
        kFogVariantCount = 4, // none, linear, exponential, exponential squared
    };

    // `source` is the text after the "!!GLES" prefix.
    explicit GlslGpuProgramGLES20(const std::string& source);
    ~GlslGpuProgramGLES20() override;

    void Apply() override {}
    const ShaderChannelBinding* GetChannelBinding() const override { return &m_Channels; }
    const ProgramParameters* GetParameters() const override { return &m_Variants[0].parameters; }

    // Makes the variant for the device's fog mode current and uploads its uniforms; answers the
    // variant used (0-3), whose parameters hold that draw's GL-state matrix bindings.
    int ApplyGLES20(const Lumenform::PropertySheet* properties);
    const ProgramParameters& GetVariantParameters(int variant) const { return m_Variants[variant].parameters; }
    unsigned GetGLProgram(int variant) const { return m_Variants[variant].program; }
    bool HasVariantFailed(int variant) const { return m_Variants[variant].failed; }

    // Splits out the block opened by "#ifdef " + `name`: the block's text, with the text around it
    // (less the character after its "#endif") left in `text`. Empty, with `text` untouched, when the
    // block is missing or not closed.
    static std::string ExtractBlock(std::string& text, const char* name);

private:
    struct Variant
    {
        unsigned program = 0;
        unsigned vertexShader = 0;
        unsigned fragmentShader = 0;
        ProgramParameters parameters;
        int fogColorLocation = -1;
        int fogParamsLocation = -1;
        bool failed = false;
    };

    bool Build(const std::string& source);
    void BuildFogVariant(int fogMode);
    void DiscoverUniforms(Variant& variant);

    std::string m_VertexText; // the fragment text is the base's source text
    ShaderChannelBinding m_Channels;
    Variant m_Variants[kFogVariantCount];
};

// The "!!GLES" factory of the program cache.
std::unique_ptr<GpuProgram> CreateGlslGpuProgramGLES20(const std::string& source, ShaderErrors& errors);
