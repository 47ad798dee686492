// Program kinds by their text, the messages of texts that cannot run, and the shared program cache.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramGL.h"
#include "Runtime/GfxDevice/GpuPrograms.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks how a program text is judged, turned into a program and shared, without compiling
// anything. A recording device of a chosen renderer kind stands in as the global device, and a
// factory that merely wraps the text replaces the GLES one. CreateGpuProgram weighs the text
// against that device, calls the factory and remembers the outcome by text. Device and factory are
// global and are reset after each case, while the cache counters run on, so cases compare them
// with a snapshot.
class FactoryProgram : public GpuProgramGL
{
public:
    explicit FactoryProgram(const std::string& text) : GpuProgramGL(text) { m_ProgramKind = kGpuProgramGLSL; }
    void Apply() override {}
};

// Enters no error and does not return null, so every message the cases see comes from the checks
// made around the factory.
std::unique_ptr<GpuProgram> MakeFactoryProgram(const std::string& text, ShaderErrors&)
{
    return std::make_unique<FactoryProgram>(text);
}

// A recording device of the renderer kind as the global device, and the GLES program factory.
class GpuProgramTest : public ::testing::Test
{
protected:
    GfxDeviceRecording& UseDevice(int renderer)
    {
        auto device = std::make_unique<GfxDeviceRecording>(renderer);
        // Taken before the move, which hands ownership to the global slot. The reference is good
        // only while this device stays the global one.
        GfxDeviceRecording& ref = *device;
        SetGfxDevice(std::move(device));
        return ref;
    }
    void SetUp() override { SetGLESGpuProgramFactory(MakeFactoryProgram); }
    void TearDown() override
    {
        SetGLESGpuProgramFactory(nullptr);
        // Programs have to be released before this point, because their destructor reports to the
        // device.
        SetGfxDevice(nullptr);
    }
};

// Returns what the creation printed and hands the program out through the pointer. An empty result
// therefore means that nothing was printed, not that the creation succeeded.
std::string CreateAndCapture(const std::string& text, ShaderErrors& errors, GpuProgram** out)
{
    ::testing::internal::CaptureStdout();
    *out = CreateGpuProgram(text, errors);
    return ::testing::internal::GetCapturedStdout();
}
} // namespace

TEST_F(GpuProgramTest, TheTextsPrefixDecidesWhetherTheDeviceCanRunIt)
{
    struct Case
    {
        const char* text;
        bool onES1;
        bool onES2;
    };
    // Only the first row tells the two devices apart. Known foreign prefixes are refused, while
    // unknown and empty texts pass this check on both; it is CreateGpuProgram that turns those
    // down with a message.
    const Case cases[] = {
        {"!!GLES\nvoid main() {}", false, true}, {"!!GLSL\n#version 100", false, false},
        {"!!ARBvp1.0 MOV", false, false},       {"3.0-!!ARBfp1.0", false, false},
        {"vs_2_0 dcl", false, false},           {"agal_ps", false, false},
        {"sce_fp_rsx", false, false},           {"something else", true, true},
        {"", true, true},
    };
    for (const Case& c : cases)
    {
        // The check takes no device argument and asks the global one, so the device is swapped
        // before each question.
        UseDevice(kGfxRendererOpenGLES);
        EXPECT_EQ(IsGpuProgramSupported(c.text), c.onES1) << c.text;
        UseDevice(kGfxRendererOpenGLES20);
        EXPECT_EQ(IsGpuProgramSupported(c.text), c.onES2) << c.text;
    }
    for (int renderer : {0, 7, 8, 9, 10, 11})
    {
        UseDevice(renderer);
        // Of these six kinds only 8 and 10 accept the prefix; 7, 9 and 11 are tried as their
        // direct neighbours.
        EXPECT_EQ(IsGpuProgramSupported("!!GLES"), renderer == 8 || renderer == 10) << renderer;
    }
    ::testing::internal::CaptureStdout();
    // The device is still kind 11 from the loop. This prefix is refused like other foreign ones,
    // but with a printed line as well.
    EXPECT_FALSE(IsGpuProgramSupported("!!ATIfs1.0"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
}

TEST_F(GpuProgramTest, TextsThatMakeNoProgramReportWhy)
{
    UseDevice(kGfxRendererOpenGLES20);
    ShaderErrors errors;
    GpuProgram* program = nullptr;
    EXPECT_EQ(CreateAndCapture("!!error", errors, &program), "Shader had programs with errors, disabling subshader\n");
    EXPECT_EQ(program, nullptr);
    // This text is reported by printing alone; nothing is entered in the error list.
    EXPECT_TRUE(errors.IsEmpty());

    // One error list collects over the next four calls. Three of them enter a message and the
    // !!GLSL text enters none, so three are expected below, in call order.
    EXPECT_EQ(CreateAndCapture("", errors, &program), "");
    EXPECT_EQ(CreateAndCapture("Hello shader world", errors, &program), "");
    EXPECT_EQ(CreateAndCapture("short", errors, &program), "");
    EXPECT_EQ(CreateAndCapture("!!GLSL\nvoid main", errors, &program), "") << "refused without a message";
    std::vector<std::string> messages;
    for (const ShaderErrors::ShaderError& e : errors.GetErrors())
    {
        messages.push_back(e.message);
        EXPECT_EQ(e.line, -1);
        EXPECT_FALSE(e.warning);
    }
    // The quoted text is cut after ten characters: "Hello shader world" becomes "Hello shad". A
    // shorter text such as "short" is quoted whole, and the dots follow either way.
    EXPECT_EQ(messages, (std::vector<std::string>{"Empty program string", "Unrecognized program string: Hello shad ...",
                                                  "Unrecognized program string: short ..."}));

    UseDevice(kGfxRendererOpenGLES);
    EXPECT_EQ(CreateGpuProgram("!!GLES\nprecision", errors), nullptr) << "the 1.x device runs no GLSL";
}

TEST_F(GpuProgramTest, OneProgramPerTextIsSharedByReferenceUntilTheLastRelease)
{
    GfxDeviceRecording& device = UseDevice(kGfxRendererOpenGLES20);
    ShaderErrors errors;
    const GpuProgramCacheCounters before = GetGpuProgramCacheCounters();
    GpuProgram* first = CreateGpuProgram("!!GLES\nshared text", errors);
    ASSERT_NE(first, nullptr);
    // The cast holds because the fixture's factory makes nothing but FactoryProgram. Six
    // characters are cut off, so the newline after them stays.
    EXPECT_EQ(static_cast<FactoryProgram*>(first)->GetSourceText(), "\nshared text") << "the text after the prefix";
    EXPECT_EQ(first->GetRefCount(), 1);
    GpuProgram* second = CreateGpuProgram("!!GLES\nshared text", errors);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(GetGpuProgramCacheCounters().hits, before.hits + 1);
    EXPECT_EQ(GetGpuProgramCacheCounters().newTexts, before.newTexts + 1);

    ReleaseGpuProgram(first);
    // The count went from 2 to 1, so the program must still be alive here.
    EXPECT_EQ(device.CountCalls("GpuProgramDeleted"), 0u);
    // This takes the count to 0 and destroys the program; neither pointer may be used afterwards.
    ReleaseGpuProgram(second);
    EXPECT_EQ(device.CountCalls("GpuProgramDeleted"), 1u) << "the destructor tells the device";

    // A new program may land at the old address, so the pointers are not compared; the reference
    // count and the newTexts counter show that it was made afresh.
    GpuProgram* third = CreateGpuProgram("!!GLES\nshared text", errors);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetRefCount(), 1) << "a new program";
    EXPECT_EQ(GetGpuProgramCacheCounters().newTexts, before.newTexts + 2);
    ReleaseGpuProgram(third);
    EXPECT_TRUE(errors.IsEmpty());
}

TEST_F(GpuProgramTest, AFailedTextIsRememberedAndNotCounted)
{
    UseDevice(kGfxRendererOpenGLES20);
    ShaderErrors errors;
    const GpuProgramCacheCounters before = GetGpuProgramCacheCounters();
    EXPECT_EQ(CreateGpuProgram("unknown kind of text", errors), nullptr);
    // Emptied so that the second attempt's silence can be told from the first attempt's message.
    errors.Clear();
    EXPECT_EQ(CreateGpuProgram("unknown kind of text", errors), nullptr);
    EXPECT_TRUE(errors.IsEmpty()) << "reported once";
    EXPECT_EQ(GetGpuProgramCacheCounters().hits, before.hits);
    // Only the first attempt counts, as a new text. The repeat adds neither a new text nor a hit,
    // although its null comes from memory.
    EXPECT_EQ(GetGpuProgramCacheCounters().newTexts, before.newTexts + 1);
}
