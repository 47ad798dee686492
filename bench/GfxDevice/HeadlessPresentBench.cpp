// Headless frames: a frame streams 1,000 quads into a vertex buffer and draws them on the shell's
// headless context, then presents ("BM_HeadlessFramePresented"), which fences the frame's GL work and
// waits for the frame before last, so that the driver retires each frame (and frees what it kept for
// it) with at most two frames queued. Two references run the same frames: "BM_HeadlessFrameFinished"
// finishes each frame's work before the next (glFinish, as a swap would), and
// "BM_HeadlessFrameUnfinished" presents as a headless present once did, doing nothing, so the
// driver's queue grows. All run a fixed number of frames, so that growth stays small. Times are on
// the wall clock: the driver's own threads draw the frames.
#include "Platform/Device/ShellGL.h"
#include "Tests/Support/VertexBufferTestDevice.h"
#include "bench/Support/ReferenceReporter.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <vector>

namespace
{
const int kQuads = 1000;
const int kFrames = 2000;

struct FrameScene
{
    GLuint buffer = 0;
    std::vector<float> vertices; // x, y, z of six corners a quad
    int frame = 0;
};

bool MakeScene(benchmark::State& state, FrameScene& scene)
{
    if (!GetGfxDevicePtr() && !MakeVertexBufferTestDevice(2, 320, 240))
    {
        state.SkipWithError("no OpenGL ES 2.0 context");
        return false;
    }
    glGenBuffers(1, &scene.buffer);
    scene.vertices.resize(static_cast<size_t>(kQuads) * 6 * 3);
    return true;
}

// One frame: clear, stream the quads (moved a little each frame) into the buffer, draw them.
void DrawFrame(FrameScene& scene)
{
    glClearColor(0.1F, 0.2F, 0.3F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float shift = static_cast<float>(scene.frame++ % 100) * 0.001F;
    const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (int q = 0; q < kQuads; ++q)
    {
        const float x = -1.0F + 0.05F * static_cast<float>(q % 40) + shift, y = -1.0F + 0.08F * static_cast<float>(q / 40);
        for (int c = 0; c < 6; ++c)
        {
            float* v = &scene.vertices[(static_cast<size_t>(q) * 6 + c) * 3];
            v[0] = x + corners[c][0] * 0.04F;
            v[1] = y + corners[c][1] * 0.07F;
            v[2] = 0.0F;
        }
    }
    auto& device = static_cast<GfxDeviceGLES20&>(GetGfxDevice());
    glBindBuffer(GL_ARRAY_BUFFER, scene.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scene.vertices.size() * sizeof(float)), scene.vertices.data(),
                 GL_STREAM_DRAW);
    device.SetHasVertexColors(false);
    device.BeforeDrawCall(false);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, kQuads * 6);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void BM_HeadlessFramePresented(benchmark::State& state)
{
    FrameScene scene;
    if (!MakeScene(state, scene))
        return;
    for (auto _ : state)
    {
        DrawFrame(scene);
        PresentGLFrame();
    }
    glDeleteBuffers(1, &scene.buffer);
    glFinish();
    state.SetItemsProcessed(state.iterations());
}

// The same frames, each one's GL work finished before the next is drawn.
void BM_HeadlessFrameFinished(benchmark::State& state)
{
    FrameScene scene;
    if (!MakeScene(state, scene))
        return;
    for (auto _ : state)
    {
        DrawFrame(scene);
        glFinish();
    }
    glDeleteBuffers(1, &scene.buffer);
    glFinish();
    state.SetItemsProcessed(state.iterations());
}

// The same frames, presented as before (a headless present did nothing).
void BM_HeadlessFrameUnfinished(benchmark::State& state)
{
    FrameScene scene;
    if (!MakeScene(state, scene))
        return;
    for (auto _ : state)
        DrawFrame(scene);
    glDeleteBuffers(1, &scene.buffer);
    glFinish();
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(BM_HeadlessFramePresented)->UseRealTime()->Iterations(kFrames);
BENCHMARK(BM_HeadlessFrameFinished)->UseRealTime()->Iterations(kFrames);
BENCHMARK(BM_HeadlessFrameUnfinished)->UseRealTime()->Iterations(kFrames);

int main(int argc, char** argv)
{
    // Mesa hands out OpenGL ES 3.2 for a 2.0 request unless told otherwise.
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    const int result = RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("1000 streamed quads, presented / finished", "BM_HeadlessFramePresented/iterations:2000/real_time",
                         "BM_HeadlessFrameFinished/iterations:2000/real_time", ReferenceReporter::kPerItem, "frame");
        reporter.Compare("1000 streamed quads, presented / left queued", "BM_HeadlessFramePresented/iterations:2000/real_time",
                         "BM_HeadlessFrameUnfinished/iterations:2000/real_time", ReferenceReporter::kPerItem, "frame");
    });
    DestroyGfxDevice();
    return result;
}
