// The Lumenform program tests' factory program and fixture.
#include "Tests/External/lumenform/Library/LumenformProgramSupport.h"

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuPrograms.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/ShaderErrors.h"

#include <memory>

namespace
{
class LumenformTestProgram : public GpuProgram
{
public:
    explicit LumenformTestProgram(const std::string& text)
    {
        m_ProgramKind = kGpuProgramGLSL;
        m_NotSupported = text.find("unsupported") != std::string::npos;
        // The vertex channel is bound for every text, so no test program is left without a
        // channel.
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        if (text.find("normal") != std::string::npos)
            m_Channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    }
    void Apply() override {}
    const ShaderChannelBinding* GetChannelBinding() const override { return &m_Channels; }

private:
    ShaderChannelBinding m_Channels;
};

std::unique_ptr<GpuProgram> MakeTestProgram(const std::string& text, ShaderErrors&)
{
    return std::make_unique<LumenformTestProgram>(text);
}
} // namespace

void LumenformProgramTest::SetUp()
{
    // The base comes first here and last in TearDown, so the capabilities are saved and restored
    // while its setup is in place.
    LumenformTest::SetUp();
    m_SavedCaps = GetGraphicsCaps();
    SetGLESGpuProgramFactory(MakeTestProgram);
}

void LumenformProgramTest::TearDown()
{
    SetGLESGpuProgramFactory(nullptr);
    // Writes through the returned reference, which undoes whatever the blend helpers below
    // changed.
    GetGraphicsCaps() = m_SavedCaps;
    LumenformTest::TearDown();
}

Lumenform::ProgramList* LumenformProgramTest::MakeList(const std::vector<std::pair<std::string, uint32_t>>& variants)
{
    Lumenform::ProgramList* list = Lumenform::ProgramList::Create(static_cast<int>(variants.size()));
    ShaderErrors errors;
    for (const auto& [text, mask] : variants)
    {
        std::unique_ptr<Lumenform::ProgramList::Handle> handle;
        // An unsupported text leaves the handle null, and Add is still called with it.
        if (IsGpuProgramSupported(text.c_str()))
            handle = std::make_unique<Lumenform::ProgramList::Handle>(CreateGpuProgram(text, errors));
        list->Add(std::move(handle), mask);
    }
    return list;
}

void LumenformProgramTest::UseES1BlendCaps()
{
    GetGraphicsCaps().hasBlendSquare = true;
    // Differs from the ES 2.0 setting in this flag alone.
    GetGraphicsCaps().hasSeparateAlphaBlend = false;
}

void LumenformProgramTest::UseES2BlendCaps()
{
    GetGraphicsCaps().hasBlendSquare = true;
    GetGraphicsCaps().hasSeparateAlphaBlend = true;
}
