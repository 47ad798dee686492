// The camera effects of the dialect's first pass, timed on the headless OpenGL ES 2.0 device: each
// effect's frame at 480 x 320 and 1024 x 768 next to a plain Graphics.Blit of the same size in the
// same run; the bokeh mesh cache's build for 160 x 120 next to filling the same vertex array alone,
// and its reuse (with the managed bytes it allocates, 0); the colour-grading ramp bake next to the
// same curve evaluations into a plain array, and the grading frames after it, which bake nothing.
// The first-pass screen filters the same way: each filter's OnRenderImage at both sizes beside the
// plain blit, with the temporary textures the pool made after the filter's first image at that size
// (new_textures, 0 expected: every temporary goes back to the pool and is met from it again).
// Beside the blit, each effect's and filter's frame has a reference doing its passes plainly,
// "BM_<name>Passes/<size>": the frame's draws are recorded once (the size of the target each one drew
// into, from the viewport at the draw), and the reference draws as many plain copies into targets of
// the same sizes, the last into the destination: the same draws and pixels, without the effect's own
// shaders and texture taps. After the table each frame is printed beside both.
#include "bench/Support/ManagedBenchRuntime.h"
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The draws of a frame being recorded: the target size of each, read from the viewport. The engine's
// draws reach these first (the program's own definitions), then the driver's.
namespace
{
bool gRecordingDraws = false;
std::vector<std::pair<int, int>> gRecordedDraws;

void RecordDraw()
{
    if (!gRecordingDraws)
        return;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    gRecordedDraws.emplace_back(viewport[2], viewport[3]);
}

template <class Function> Function DriverFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    static auto driver = DriverFunction<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    RecordDraw();
    driver(mode, first, count);
}

extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    static auto driver = DriverFunction<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    RecordDraw();
    driver(mode, count, type, indices);
}

namespace
{
MonoClass* gLoops = nullptr;

MonoObject* Invoke(const char* name, std::vector<void*> args)
{
    MonoMethod* method = mono_class_get_method_from_name(gLoops, name, static_cast<int>(args.size()));
    if (method == nullptr)
    {
        std::fprintf(stderr, "ImageEffectsLoops.%s is missing\n", name);
        std::exit(1);
    }
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, args.empty() ? nullptr : args.data(), &exception);
    if (exception != nullptr)
    {
        LogManagedException(exception, 0);
        std::exit(1);
    }
    return result;
}

void Size(int width, int height)
{
    Invoke("Size", {&width, &height});
}

void BM_EffectFrame(benchmark::State& state, int effect, int width, int height)
{
    Size(width, height);
    Invoke("EffectFrame", {&effect});
    for (auto _ : state)
        Invoke("EffectFrame", {&effect});
}

void BM_FilterFrame(benchmark::State& state, int filter, int width, int height)
{
    Size(width, height);
    Invoke("FilterFrame", {&filter}); // the first image makes the materials and the temporaries
    const int created = GetRenderBufferManager().GetCreatedCount();
    for (auto _ : state)
        Invoke("FilterFrame", {&filter});
    state.counters["new_textures"] = GetRenderBufferManager().GetCreatedCount() - created;
}

// Records the draws of one frame (`frame` run with `index`), then hands their sizes to the plain passes.
void RecordPasses(const char* frame, int index)
{
    gRecordedDraws.clear();
    gRecordingDraws = true;
    Invoke(frame, {&index});
    gRecordingDraws = false;
    int count = static_cast<int>(gRecordedDraws.size());
    Invoke("SetPassCount", {&count});
    for (int i = 0; i < count; ++i)
        Invoke("SetPass", {&i, &gRecordedDraws[static_cast<size_t>(i)].first, &gRecordedDraws[static_cast<size_t>(i)].second});
}

// The reference of an effect (`frame` "EffectFrame") or a filter ("FilterFrame"): its frame's passes
// as plain copies of the same sizes.
void BM_PlainPasses(benchmark::State& state, const char* frame, int index, int width, int height)
{
    Size(width, height);
    Invoke(frame, {&index});
    RecordPasses(frame, index);
    if (gRecordedDraws.empty())
    {
        state.SkipWithError("the frame drew nothing to record");
        return;
    }
    Invoke("PlainPasses", {});
    for (auto _ : state)
        Invoke("PlainPasses", {});
    state.counters["passes"] = static_cast<double>(gRecordedDraws.size());
}

void BM_BlitFrame(benchmark::State& state, int width, int height)
{
    Size(width, height);
    Invoke("BlitFrame", {});
    for (auto _ : state)
        Invoke("BlitFrame", {});
}

void BM_BokehBuild(benchmark::State& state)
{
    for (auto _ : state)
        Invoke("BokehBuild", {});
}

void BM_BokehArraysOnly(benchmark::State& state)
{
    for (auto _ : state)
        Invoke("BokehArraysOnly", {});
}

void BM_BokehReuse(benchmark::State& state)
{
    int calls = 1000;
    double bytes = 0;
    for (auto _ : state)
        bytes = *static_cast<double*>(mono_object_unbox(Invoke("BokehReuse", {&calls})));
    state.SetItemsProcessed(state.iterations() * calls);
    state.counters["allocated_bytes"] = bytes;
}

void BM_RampBake(benchmark::State& state)
{
    for (auto _ : state)
        Invoke("RampBake", {});
}

void BM_RampCurvesOnly(benchmark::State& state)
{
    for (auto _ : state)
        Invoke("RampCurvesOnly", {});
}

void BM_GradingFramesWithoutChange(benchmark::State& state)
{
    Size(480, 320);
    int one = 1;
    Invoke("GradingFramesBakes", {&one}); // the first frame bakes the dirty ramps
    int frames = 10;
    int bakes = 0;
    for (auto _ : state)
        bakes += *static_cast<int*>(mono_object_unbox(Invoke("GradingFramesBakes", {&frames})));
    state.counters["bakes"] = bakes;
}

std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    for (size_t start = 0; start <= list.size();)
    {
        const size_t bar = list.find('|', start);
        names.push_back(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return names;
}

std::vector<std::string> CallSetUp(const char* method, const char* folder)
{
    MonoString* path = mono_string_new(mono_domain_get(), folder);
    return SplitNames(ManagedStringToStdString(reinterpret_cast<MonoString*>(Invoke(method, {path}))));
}

bool SetUp(std::vector<std::string>& names, std::vector<std::string>& filters)
{
    const std::string game = TALMAR_GAME_BUNDLE_DATA "/Managed/";
    MonoManager* manager =
        StartManagedBench("image-effects", {{game + "TalmarScript.Lang.dll", "TalmarScript.Lang.dll"},
                                            {game + "Assembly-TalmarScript-firstpass.dll", "Assembly-TalmarScript-firstpass.dll"},
                                            {game + "Assembly-CSharp-firstpass.dll", "Assembly-CSharp-firstpass.dll"},
                                            {TALMAR_BENCH_ASSEMBLY, "ImageEffectsLoops.dll"}});
    if (manager == nullptr || !MakeGlobalHeadlessGfxDevice(64, 64))
        return false;
    // The built-in resources hold the copy shader of plain blits.
    if (GetPersistentManagerPtr() == nullptr)
        new PathNamePersistentManager(0, 2);
    GetPersistentManager().SetPathRemap(kDefaultResourcesPathName, TALMAR_DEFAULT_RESOURCES_FILE);
    GetBuiltinResourceManager().Clear();
    if (!GetBuiltinResourceManager().InitializeResources())
        return false;
    gLoops = manager->FindClass("ImageEffectsLoops", "Bench");
    if (gLoops == nullptr)
        return false;
    names = CallSetUp("SetUp", TALMAR_EFFECT_SHADERS);
    filters = CallSetUp("FilterSetUp", TALMAR_SCREEN_FILTER_DATA);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> names;
    std::vector<std::string> filters;
    if (!SetUp(names, filters))
    {
        std::fprintf(stderr, "The scripting runtime, the graphics device, the effect assemblies or the screen filters could not be started\n");
        return 1;
    }
    return RunBenchmarksWithReferences(argc, argv, [&](ReferenceReporter& reporter) {
        const int sizes[2][2] = {{480, 320}, {1024, 768}};
        for (const auto& size : sizes)
        {
            const std::string blit = "BM_Blit/" + std::to_string(size[0]) + "x" + std::to_string(size[1]);
            benchmark::RegisterBenchmark(blit.c_str(), BM_BlitFrame, size[0], size[1])
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
            for (size_t i = 0; i < names.size(); ++i)
            {
                const std::string name = "BM_" + names[i] + blit.substr(7);
                benchmark::RegisterBenchmark(name.c_str(), BM_EffectFrame, static_cast<int>(i), size[0], size[1])
                    ->Unit(benchmark::kMicrosecond)
                    ->UseRealTime();
                const std::string passes = "BM_" + names[i] + "Passes" + blit.substr(7);
                benchmark::RegisterBenchmark(passes.c_str(), BM_PlainPasses, "EffectFrame", static_cast<int>(i), size[0],
                                             size[1])
                    ->Unit(benchmark::kMicrosecond)
                    ->UseRealTime();
                // Timed by the wall clock (the device works in threads of its own), hence the names' suffix.
                reporter.Compare(name.substr(3) + " frame", name + "/real_time", blit + "/real_time",
                                 ReferenceReporter::kPerIterationWall, "frame");
                reporter.Compare(name.substr(3) + " frame / its passes", name + "/real_time", passes + "/real_time",
                                 ReferenceReporter::kPerIterationWall, "frame");
            }
            for (size_t i = 0; i < filters.size(); ++i)
            {
                const std::string name = "BM_" + filters[i] + "Filter" + blit.substr(7);
                benchmark::RegisterBenchmark(name.c_str(), BM_FilterFrame, static_cast<int>(i), size[0], size[1])
                    ->Unit(benchmark::kMicrosecond)
                    ->UseRealTime();
                const std::string passes = "BM_" + filters[i] + "FilterPasses" + blit.substr(7);
                benchmark::RegisterBenchmark(passes.c_str(), BM_PlainPasses, "FilterFrame", static_cast<int>(i), size[0],
                                             size[1])
                    ->Unit(benchmark::kMicrosecond)
                    ->UseRealTime();
                reporter.Compare(name.substr(3) + " frame", name + "/real_time", blit + "/real_time",
                                 ReferenceReporter::kPerIterationWall, "frame");
                reporter.Compare(name.substr(3) + " frame / its passes", name + "/real_time", passes + "/real_time",
                                 ReferenceReporter::kPerIterationWall, "frame");
            }
        }
        reporter.Describe("BM_Blit/<size>", "one plain copy of the source into the destination");
        reporter.Describe("BM_<effect>Passes/<size>", "the effect's frame's draws (recorded once) as plain copies into "
                                                      "targets of the same sizes, the last into the destination");
        benchmark::RegisterBenchmark("BM_BokehBuild", BM_BokehBuild)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_BokehArraysOnly", BM_BokehArraysOnly)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_BokehReuse", BM_BokehReuse)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_RampBake", BM_RampBake)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_RampCurvesOnly", BM_RampCurvesOnly)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_GradingFramesWithoutChange", BM_GradingFramesWithoutChange)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        reporter.Compare("bokeh cache build, 160 x 120", "BM_BokehBuild", "BM_BokehArraysOnly",
                         ReferenceReporter::kPerIteration, "build");
        reporter.Compare("ramp bake, 7 curves x 256", "BM_RampBake", "BM_RampCurvesOnly",
                         ReferenceReporter::kPerIteration, "bake");
    });
}
