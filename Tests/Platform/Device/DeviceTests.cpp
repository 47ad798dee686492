// Frame pacing with a fake clock, orientation helpers, and the screen framebuffer on a real
// headless OpenGL ES context.
#include "Platform/Device/FramePacer.h"
#include "Platform/Device/GLContext.h"
#include "Platform/Device/GLExtensions.h"
#include "Platform/Device/GLFramebuffer.h"
#include "Platform/Device/Orientation.h"
#include "Platform/Device/ShellGL.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <atomic>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The fake time that FakeClock reads and FakeSleep moves on, so waiting costs no real time. It
// outlives a test, as gSleeps does, so a test using the fakes sets both before it makes its pacer.
double gFakeNow = 0.0;
std::vector<double> gSleeps;
double FakeClock()
{
    return gFakeNow;
}
void FakeSleep(double seconds)
{
    // The log shows whether a sleep was asked for at all, which the clock alone cannot tell from a
    // sleep of zero seconds.
    gSleeps.push_back(seconds);
    gFakeNow += seconds;
}
} // namespace

TEST(FramePacing, SleepRuleAimsAtThirtyFramesAndYieldsAfterAnOverrun)
{
    struct Case
    {
        double frame;
        double sleep;
    };
    // The target frame is 1/30 s, about 33.33 ms. A 40 ms frame is 6.67 ms late and yields for 1
    // ms; a 33.6 ms frame is only 0.27 ms late and does not sleep.
    const Case cases[] = {
        {0.040, 0.001},             // overran by more than 1 ms
        {0.0336, 0.0},              // overran by less than 1 ms
        {1.0 / 30.0, 0.0},          // on time
        {0.010, 1.0 / 30.0 - 0.010}, // early: sleep the rest
        {0.0, 1.0 / 30.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PacingSleepSeconds(c.frame), c.sleep, 1e-12) << c.frame;
}

TEST(FramePacing, PacingRoundMeasuresTheRepaintWithTheClock)
{
    // Starting away from zero makes the pacer prove that it uses the difference of two clock
    // readings, not the reading itself.
    gFakeNow = 5.0;
    gSleeps.clear();
    FramePacer pacer(&FakeClock, &FakeSleep);
    int repaints = 0;
    // The callback stands for a slow repaint by moving the clock on 40 ms. PacingRound has to read
    // the clock on both sides of it, and returns the sleep it chose.
    EXPECT_DOUBLE_EQ(pacer.PacingRound([&] {
        ++repaints;
        gFakeNow += 0.040;
    }),
                     0.001);
    EXPECT_DOUBLE_EQ(pacer.PacingRound([&] { gFakeNow += 0.0336; }), 0.0);
    // A 20 ms repaint leaves about 13.33 ms. The tolerance absorbs the rounding of differences
    // between clock values a little above 5.
    EXPECT_NEAR(pacer.PacingRound([&] { gFakeNow += 0.020; }), 1.0 / 30.0 - 0.020, 1e-9);
    EXPECT_EQ(repaints, 1);
    // Three rounds make two sleeps: 1 ms after the first and about 13.33 ms after the third. The
    // second round must skip the call, not sleep for zero.
    ASSERT_EQ(gSleeps.size(), 2u) << "no sleep call after the small overrun";
    EXPECT_DOUBLE_EQ(gSleeps[0], 0.001);
}

TEST(FramePacing, DisplayLinkFiresEverySecondSixtyHertzTick)
{
    gFakeNow = 0.0;
    gSleeps.clear();
    FramePacer pacer(&FakeClock, &FakeSleep);
    std::vector<double> ticks;
    for (int i = 0; i < 4; ++i)
    {
        // The wait aims at a point in time, not at a fixed length: after 5 ms of work it lasts
        // about 28.33 ms, so the ticks stay 33.33 ms apart.
        pacer.WaitForDisplayLinkTick();
        ticks.push_back(gFakeNow);
        gFakeNow += 0.005; // the frame's own work
    }
    ASSERT_EQ(ticks.size(), 4u);
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i] - ticks[i - 1], 2.0 / 60.0, 1e-9);
    // A long stall re-bases the schedule instead of firing a burst of ticks.
    gFakeNow += 1.0;
    // The stalled call finds its tick long past and returns without sleeping. The call after it
    // must wait a full 2/60 s from there, which shows that the missed ticks were dropped.
    const size_t sleepsBefore = gSleeps.size();
    pacer.WaitForDisplayLinkTick();
    EXPECT_EQ(gSleeps.size(), sleepsBefore);
    const double afterStall = gFakeNow;
    pacer.WaitForDisplayLinkTick();
    EXPECT_NEAR(gFakeNow - afterStall, 2.0 / 60.0, 1e-9);
}

TEST(FramePacing, PacingThreadPostsRepaintsThatRunOnTheMainThread)
{
    // This pacer gets no fake functions, because the gating by a second thread is what is tested
    // here.
    FramePacer pacer;
    pacer.StartPacingThread();
    const std::thread::id mainThread = std::this_thread::get_id();
    // A plain int is enough: the callbacks run inside ServiceRepaint on the calling thread, which
    // is what allOnMainThread checks.
    int repaints = 0;
    bool allOnMainThread = true;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pacer.ServiceRepaint(
            [&] {
                ++repaints;
                // Once false, the flag stays false, so one callback on a wrong thread is not
                // hidden by later ones.
                allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
            },
            2.0));
    pacer.Stop();
    EXPECT_EQ(repaints, 3);
    EXPECT_TRUE(allOnMainThread);
    // After Stop the call must return false without running its callback, so the count below is
    // still 3.
    EXPECT_FALSE(pacer.ServiceRepaint([&] { ++repaints; }, 0.01)) << "no thread, no repaint";
    EXPECT_EQ(repaints, 3);
}

TEST(Orientation, InterfaceOrientationsTransformsAndBounds)
{
    // The columns are the input, the orientation returned and the bit written. The bit is 1
    // shifted left by the orientation less one, so 3 gives 4 and 4 gives 8; values outside 1 to 4
    // fall back to orientation 1 and bit 1.
    const int expected[][3] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 4}, {4, 4, 8}, {0, 1, 1}, {5, 1, 1}, {-3, 1, 1}};
    for (const auto& c : expected)
    {
        int bit = 0;
        EXPECT_EQ(InterfaceToScreenOrientation(c[0], &bit), c[1]) << c[0];
        EXPECT_EQ(bit, c[2]) << c[0];
    }
    // The angles are in radians: none, a half turn, and a quarter turn one way or the other.
    EXPECT_FLOAT_EQ(OrientationTransform(1), 0.0F);
    EXPECT_FLOAT_EQ(OrientationTransform(2), 3.1415927F);
    EXPECT_FLOAT_EQ(OrientationTransform(3), 1.5707964F);
    EXPECT_FLOAT_EQ(OrientationTransform(4), -1.5707964F);
    // Origin and size all differ, so a missed swap shows. Orientation 3 exchanges the axes: x
    // takes the 2 from y, and 320 by 480 becomes 480 by 320.
    const OrientationRect screen{1, 2, 320, 480};
    const OrientationRect landscape = OrientationBounds(3, screen);
    EXPECT_EQ(landscape.x, 2);
    EXPECT_EQ(landscape.width, 480);
    EXPECT_EQ(landscape.height, 320);
    EXPECT_EQ(OrientationBounds(2, screen).width, 320);
    // Only a change between the pair 1 and 2 and the pair 3 and 4 counts, since that is when width
    // and height trade places.
    EXPECT_TRUE(OrientationClassChanged(1, 3));
    EXPECT_TRUE(OrientationClassChanged(4, 2));
    EXPECT_FALSE(OrientationClassChanged(3, 4));
    EXPECT_FALSE(OrientationClassChanged(1, 2));
}

// A resized window shows the view's picture scaled with its aspect kept and centred, and a point of
// the window maps back to the point of the picture under it.
TEST(WindowPicture, TheFitKeepsTheAspectCentresThePictureAndWindowPointsMapBackToTheView)
{
    struct Case
    {
        int viewWidth, viewHeight, windowWidth, windowHeight;
        ShellPictureRect picture;
    };
    // The smaller of the two axis ratios is the scale. For 480x320 in 960x1000 they are 2 and
    // 3.125, so the picture is 960x640 and (1000 - 640) / 2 = 180 is left above it. For 320x480 in
    // 700x600 the height decides with 1.25, which gives 400x600 at x = 150.
    const Case cases[] = {
        {480, 320, 480, 320, {0, 0, 480, 320}},     // the view's own size
        {480, 320, 960, 640, {0, 0, 960, 640}},     // twice as large: fills it
        {480, 320, 960, 1000, {0, 180, 960, 640}},  // taller: bars above and below
        {480, 320, 1200, 640, {120, 0, 960, 640}},  // wider: bars left and right
        {320, 480, 700, 600, {150, 0, 400, 600}},   // a portrait view in a landscape window
        {480, 320, 240, 160, {0, 0, 240, 160}},     // smaller: scaled down
    };
    for (const Case& c : cases)
    {
        const ShellPictureRect fit = FitPictureInWindow(c.viewWidth, c.viewHeight, c.windowWidth, c.windowHeight);
        EXPECT_FLOAT_EQ(fit.x, c.picture.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(fit.y, c.picture.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(fit.width, c.picture.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(fit.height, c.picture.height) << c.windowWidth << "x" << c.windowHeight;
        // The picture's corners and centre come back as the view's.
        const float points[][2] = {{0, 0}, {1, 1}, {0.5F, 0.5F}, {0.94F, 0.05F}};
        for (const auto& p : points)
        {
            // Each pair in points is a fraction of the picture. The window point made from it is
            // overwritten in place with the view point, which must lie at the same fraction of the
            // view.
            float x = fit.x + p[0] * fit.width, y = fit.y + p[1] * fit.height;
            WindowPointToView(c.viewWidth, c.viewHeight, c.windowWidth, c.windowHeight, &x, &y);
            EXPECT_NEAR(x, p[0] * c.viewWidth, 1e-3) << c.windowWidth << "x" << c.windowHeight;
            EXPECT_NEAR(y, p[1] * c.viewHeight, 1e-3) << c.windowWidth << "x" << c.windowHeight;
        }
    }
    // No size, no picture: a point stays as it was.
    const ShellPictureRect none = FitPictureInWindow(480, 320, 0, 0);
    EXPECT_EQ(none.width, 0.0F);
    float x = 10, y = 20;
    WindowPointToView(480, 320, 0, 0, &x, &y);
    EXPECT_EQ(x, 10.0F);
    EXPECT_EQ(y, 20.0F);
}

TEST(GLFramebuffer, DiscardListFollowsMultisampleAndDepth)
{
    // A fresh record has no depth format and no samples, so only the stencil is listed, although
    // the flag is true.
    GLFramebufferRecord record;
    EXPECT_THAT(BuildDiscardAttachments(record, true), ElementsAre(kGLStencilAttachment));
    record.depthFormat = kGLFormatDepth16;
    EXPECT_THAT(BuildDiscardAttachments(record, true), ElementsAre(kGLDepthAttachment, kGLStencilAttachment));
    // Colour is listed only when the record is multisampled and the flag is true; the last check
    // clears the flag and colour drops out. The order matters, as ElementsAre compares position by
    // position.
    record.sampleCount = 4;
    EXPECT_THAT(BuildDiscardAttachments(record, true),
                ElementsAre(kGLColorAttachment0, kGLDepthAttachment, kGLStencilAttachment));
    EXPECT_THAT(BuildDiscardAttachments(record, false), ElementsAre(kGLDepthAttachment, kGLStencilAttachment));
}

// The shell's context, framebuffer and settings are process-wide: each case leaves none of them
// behind for the next.
class ShellGL : public ::testing::Test
{
protected:
    // GoogleTest runs this even when a fatal assertion ended the test early, so a failed case
    // cannot pass its context or its forbidden versions on.
    void TearDown() override
    {
        DestroyWindowAndGLContext();
        SetForbiddenGLVersionsForTests(0);
        SetShellDisplayMode(kShellDisplayHeadless);
        SetShellSettingsFunctions(ShellSettingsFunctions());
    }
};
using GLExtensions = ShellGL;

TEST_F(ShellGL, HeadlessContextIsOpenGLES20WithAComplete16BitDepthFramebuffer)
{
    SetShellDisplayMode(kShellDisplayHeadless);
    SetShellSurfaceSize(64, 48);
    void* window = nullptr;
    int width = 0, height = 0, api = 0;
    // This has to be fatal on failure, because the GL calls below need a current context.
    ASSERT_TRUE(CreateWindowAndGLContext(&window, &width, &height, &api));
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    EXPECT_EQ(api, 2);
    const GLubyte* version = glGetString(GL_VERSION);
    ASSERT_NE(version, nullptr);
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test;
    // a driver may append its own text after the version.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(version)).rfind("OpenGL ES 2.0", 0), 0u) << version;
    const GLFramebufferRecord& record = GetGLFramebufferRecord();
    EXPECT_TRUE(record.hasMainFramebuffer);
    EXPECT_NE(record.framebuffer, 0u);
    EXPECT_NE(record.depthRenderbuffer, 0u);
    // Drawing goes to the framebuffer object made here, not to GL's name 0, so code that binds the
    // default target must use this variable.
    EXPECT_EQ(DefaultFramebuffer, record.framebuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_TRUE(IsShellContextReady());
    EXPECT_FALSE(ShouldResolveMSAA(12345)) << "no multisampling here";
}

TEST_F(ShellGL, MultisampleRequestWithoutTheExtensionIsDropped)
{
    SetShellDisplayMode(kShellDisplayHeadless);
    ASSERT_TRUE(CreateGLContextOfVersion(2));
    // Switched off after the context exists, so the result does not depend on what the driver
    // offers.
    SetFramebufferExtensionsForTests(false, false);
    GLViewDescription view;
    view.width = 16;
    view.height = 16;
    // Asking for 4 samples still succeeds: the request falls back to a single-sampled framebuffer,
    // with sample count 0 and no separate multisample object.
    ASSERT_TRUE(CreateGLFramebuffer(view, kGLFormatRGBA8, kGLFormatDepth16, 4));
    EXPECT_EQ(GetGLFramebufferRecord().sampleCount, 0);
    EXPECT_EQ(GetGLFramebufferRecord().msaaFramebuffer, 0u);
    EXPECT_EQ(DefaultFramebuffer, GetGLFramebufferRecord().framebuffer);
}

// The window shows the view: it opens turned for a landscape start, and as the surface for any
// other. No context is let be made, so no display is needed to see the size it would open with.
TEST_F(ShellGL, AWindowOpensInTheOrientationThePlayerAsksToStartIn)
{
    // Static, so that the lambda can read it without a capture while the loop below changes it
    // between calls.
    static int requested;
    ShellSettingsFunctions settings;
    settings.getInitialScreenOrientation = [] { return requested; };
    SetShellSettingsFunctions(settings);
    DestroyWindowAndGLContext();
    SetShellDisplayMode(kShellDisplayWindow);
    SetShellSurfaceSize(320, 480);
    // With 3 set, context creation fails for each case, which is why the loop expects false.
    SetForbiddenGLVersionsForTests(3);
    const struct
    {
        int orientation, width, height;
    } cases[] = {{3, 480, 320}, {4, 480, 320}, {1, 320, 480}, {2, 320, 480}, {5, 320, 480}, {0, 320, 480}};
    for (const auto& c : cases)
    {
        requested = c.orientation;
        void* window = nullptr;
        int width = 0, height = 0, api = 0;
        EXPECT_FALSE(CreateWindowAndGLContext(&window, &width, &height, &api));
        // The size is decided before the context is tried, so it can be read after the failure. A
        // 320x480 surface turns to 480x320 for orientations 3 and 4 and stays as it is for the
        // others, the out-of-range 5 and 0 included.
        GetShellWindowSize(&width, &height);
        EXPECT_EQ(c.width, width) << c.orientation;
        EXPECT_EQ(c.height, height) << c.orientation;
    }
    SetForbiddenGLVersionsForTests(0);
    SetShellDisplayMode(kShellDisplayHeadless);
    SetShellSettingsFunctions(ShellSettingsFunctions());
}

TEST_F(ShellGL, NoContextVersionMeansFailure)
{
    SetShellDisplayMode(kShellDisplayHeadless);
    SetForbiddenGLVersionsForTests(3);
    void* window = nullptr;
    int width = 0, height = 0, api = 0;
    EXPECT_FALSE(CreateWindowAndGLContext(&window, &width, &height, &api));
    // A failed creation must not leave a half-made context that later calls would take for a
    // usable one.
    EXPECT_FALSE(HasGLContext());
    SetForbiddenGLVersionsForTests(0);
}

TEST_F(GLExtensions, ANameMatchesOnlyAsAWholeWordOfTheString)
{
    struct Case
    {
        const char* extensions;
        const char* name;
        bool found;
    };
    // A hit counts only if a space or an end of the string stands on both sides. The first row
    // needs the search to go on after a rejected hit, since the real word comes later.
    const Case cases[] = {
        {"GL_OES_depth24_x GL_OES_depth24", "GL_OES_depth24", true},  // the first hit runs on into "_x"
        {"GL_OES_depth24_x", "GL_OES_depth24", false},
        {"GL_A GL_OES_depth24 GL_B", "GL_OES_depth24", true},
        {"GL_A GL_B", "GL_B", true},                                  // the last word
        {"XGL_B GL_C", "GL_B", false},                                // a hit inside a word
        {"GL_A GL_B", " GL_B", false},                                // names holding a space
        {"GL_A GL_B", "GL_A ", false},
        {"GL_A GL_B", "GL_A GL_B", false},
        {"GL_A", "", false},
        {nullptr, "GL_A", false},
    };
    // The message swaps a null list for the word "null", as streaming a null char pointer is
    // undefined.
    for (const Case& c : cases)
        EXPECT_EQ(HasGLExtensionInString(c.extensions, c.name), c.found)
            << (c.extensions ? c.extensions : "null") << " / " << c.name;
    EXPECT_FALSE(HasGLExtensionInString("GL_A", nullptr));
}

TEST_F(GLExtensions, TheStringIsReadOncePerContext)
{
    // Asking before there is a context must not store an empty answer, or the query after creation
    // would fail too.
    EXPECT_FALSE(HasGLExtension("GL_OES_depth24")) << "no context, no string";
    SetShellDisplayMode(kShellDisplayHeadless);
    ASSERT_TRUE(CreateGLContextOfVersion(2));
    const std::string all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // If the string holds a single name, find returns npos and substr takes the whole of it.
    const std::string first = all.substr(0, all.find(' '));
    EXPECT_TRUE(HasGLExtension(first.c_str())) << "asked again once a context exists";
    DestroyGLContext();
    EXPECT_FALSE(HasGLExtension(first.c_str())) << "the string went with its context";
}

TEST_F(GLExtensions, TheFramebufferExtensionsGoWithTheShellContext)
{
    SetShellDisplayMode(kShellDisplayHeadless);
    ASSERT_TRUE(CreateGLContextOfVersion(2));
    // Both are forced on first, so the false answers below can come only from the teardown
    // clearing them, whatever the driver supports.
    SetFramebufferExtensionsForTests(true, true);
    DestroyWindowAndGLContext();
    EXPECT_FALSE(IsDiscardAvailable()) << "a later context may not offer discarding";
    EXPECT_FALSE(IsMultisampleAvailable()) << "a later context may not offer multisampling";
}

TEST_F(ShellGL, ExtensionNamesMatchOnlyWholeWords)
{
    SetShellDisplayMode(kShellDisplayHeadless);
    ASSERT_TRUE(CreateGLContextOfVersion(2));
    const std::string all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::string first = all.substr(0, all.find(' '));
    // The shortened name below takes size() - 1, which would wrap around for an empty string.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(HasGLExtension(first.c_str()));
    EXPECT_FALSE(HasGLExtension(first.substr(0, first.size() - 1).c_str())) << "a prefix is not a match";
    EXPECT_FALSE(HasGLExtension(""));
}
