// Applying a pass on the recording device, per call: an unchanged pass whose colour, material,
// alpha reference and fog values name properties of the material's sheet, with an 8-variant vertex
// program list; next to the same device calls made directly with constant arguments. After the
// table the pass's cost per call stands next to the direct calls'.
#include <benchmark/benchmark.h>

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/Pass.h"
#include "External/lumenform/Library/ParserTree.h"
#include "External/lumenform/Library/ProgramList.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/ShaderConversion.h"
#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuPrograms.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Math/Vector4.h"
#include "bench/Support/ReferenceReporter.h"

#include <memory>
#include <string>

namespace
{
// Two benchmarks share one Setup, which installs a recording device and builds a single pass from
// hand-filled parser structures. ApplyPass starts from property names and the sheet, while the
// direct benchmark issues the device calls with values fixed beforehand, so the gap between them
// is the cost of working those values out. The programs do nothing when applied, which keeps GL
// out of both timings. The constants in the direct benchmark have to stay equal to what Setup puts
// into the pass and the sheet.
class BenchProgram : public GpuProgram
{
public:
    BenchProgram() { m_ProgramKind = kGpuProgramGLSL; }
    void Apply() override {}
};

// Ignores the source text and reports no errors, so the made-up variant strings below yield
// programs without being compiled.
std::unique_ptr<GpuProgram> MakeBenchProgram(const std::string&, ShaderErrors&)
{
    return std::make_unique<BenchProgram>();
}

// The recording device keeps every call it sees; the bench empties it as it goes.
struct Setup
{
    // Not owned: SetGfxDevice takes the ownership, and this pointer is kept for reaching
    // ClearCalls on the concrete type.
    GfxDeviceRecording* device = nullptr;
    Lumenform::PropertySheet sheet;
    Lumenform::Pass* pass = nullptr;

    // The device, the globals and the program factory are all in place before the pass is built.
    Setup()
    {
        auto owned = std::make_unique<GfxDeviceRecording>();
        // Read before the move below, which leaves the unique_ptr empty.
        device = owned.get();
        SetGfxDevice(std::move(owned));
        Lumenform::InitializeGlobals();
        SetGLESGpuProgramFactory(MakeBenchProgram);

        Lumenform::ParserPass parsed;
        Lumenform::InitRootState(parsed.state);
        parsed.state.lighting = true;
        parsed.state.fogMode = 1;
        // Colour and diffuse name the same property, so one sheet entry feeds both; the direct
        // calls likewise pass one colour to SetMaterial and SetColor.
        parsed.state.color = Lumenform::VectorVal::WholeProperty(FastPropertyName("_Color").index);
        parsed.state.diffuse = Lumenform::VectorVal::WholeProperty(FastPropertyName("_Color").index);
        parsed.state.shininess.property = FastPropertyName("_Shininess").index;
        parsed.state.alphaRef.property = FastPropertyName("_Cutoff").index;
        // Slot 1 holds the vertex programs, the same slot BM_DirectCalls asks for with
        // GetProgramList(1).
        parsed.programs[1] = std::make_unique<Lumenform::ParserProgram>();
        for (int i = 0; i < 8; ++i)
        {
            auto sub = std::make_unique<Lumenform::ParserSubProgram>();
            sub->text = "!!GLES variant " + std::to_string(i);
            // The eight variants share four keywords: variants 0 and 4 both ask for
            // BENCH_KEYWORD_0, variants 2 and 6 for BENCH_KEYWORD_2. The keyword's number becomes
            // a bit position in the mask.
            sub->keywordMask = 1u << ShaderKeyword::Create("BENCH_KEYWORD_" + std::to_string(i % 4));
            parsed.programs[1]->subPrograms.push_back(std::move(sub));
        }
        ShaderErrors errors;
        pass = Lumenform::BuildPass(parsed, errors);
        // These values are repeated as constants in BM_DirectCalls; change both together.
        sheet.SetVector(FastPropertyName("_Color"), Vector4f(1, 0.5F, 0.25F, 1));
        sheet.SetFloat(FastPropertyName("_Shininess"), 0.7F);
        sheet.SetFloat(FastPropertyName("_Cutoff"), 0.5F);
        // Only this keyword is on, and variant 2 is the first that asks for it, which is why the
        // direct calls use program 2.
        gShaderKeywords = 1u << ShaderKeyword::Create("BENCH_KEYWORD_2");
    }
};

// Built on the first call, which both benchmarks make before their timed loop, and then shared, so
// they run on the same device and pass.
Setup& GetSetup()
{
    static Setup setup;
    return setup;
}

void SetRate(benchmark::State& state) { state.SetItemsProcessed(state.iterations()); }

void BM_ApplyPass(benchmark::State& state)
{
    Setup& setup = GetSetup();
    int n = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(setup.pass->ApplyPass(&setup.sheet));
        // Emptying the list every 1,024 iterations bounds its memory. The clearing is inside the
        // timed loop, but BM_DirectCalls does it at the same interval, so both carry it.
        if (++n == 1024)
        {
            setup.device->ClearCalls();
            n = 0;
        }
    }
    SetRate(state);
}

// The calls ApplyPass makes, with the values it would find, given as constants.
void BM_DirectCalls(benchmark::State& state)
{
    Setup& setup = GetSetup();
    GfxDevice& device = *setup.device;
    const ColorRGBAf color(1, 0.5F, 0.25F, 1), black(0, 0, 0, 1);
    FogParams fog;
    // Matches the fogMode of 1 given to the parsed pass.
    fog.mode = 1;
    Lumenform::PassState& passState = setup.pass->state;
    // Fetched once before the loop, so the direct calls pay nothing for finding the variant.
    GpuProgram* program = passState.GetProgramList(1)->GetProgram(2);
    int n = 0;
    for (auto _ : state)
    {
        device.EnableFog(fog);
        device.SetShaders(program, nullptr, &setup.sheet);
        device.SetFFLighting(true, false, 0);
        device.SetMaterial(black, color, black, black, 0.7F);
        device.SetColor(color);
        device.SetBlendState(passState.blendState, 0.5F);
        device.SetDepthState(passState.depthState);
        device.SetRasterState(passState.rasterState);
        if (!device.IsShaderActive())
            device.SetTextureCombiners(setup.pass->combiners, &setup.sheet);
        if (++n == 1024)
        {
            setup.device->ClearCalls();
            n = 0;
        }
    }
    SetRate(state);
}
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        // Registered here under short names, which must stay the same as those given to Compare.
        benchmark::RegisterBenchmark("DirectCalls", BM_DirectCalls);
        benchmark::RegisterBenchmark("ApplyPass", BM_ApplyPass);
        reporter.Compare("ApplyPass per call", "ApplyPass", "DirectCalls", ReferenceReporter::kPerItem, "call");
    });
}
