// The sample bundle's scripts in the real player: a headless run of a few frames loads the compiled
// sample assemblies from Data/Managed, binds the behaviours of the first scene and runs their
// lifecycle; the moving behaviour's last line gives where it left its coin.
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const int kFrames = 5;

fs::path BinaryDir()
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    return binary && *binary ? binary : TALMAR_TEST_BINARY_DIR;
}

typedef ProgramRun PlayerRun;

PlayerRun RunPlayer(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {TALMAR_PLAYER_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunProgram(all);
}

// One headless run of the sample bundle, shared by the tests below.
class SampleScriptsInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const fs::path bundle = BinaryDir() / "SampleBundle";
        ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the SampleBundle target first";
        s_Run = RunPlayer({"--headless", "--frames", std::to_string(kFrames), bundle.string()});
    }
    static void TearDownTestSuite() { s_Run = PlayerRun(); }

    static std::vector<std::string> MessagesStartingWith(const std::string& prefix)
    {
        return ::MessagesStartingWith(s_Run, prefix);
    }

    static PlayerRun s_Run;
};

PlayerRun SampleScriptsInThePlayer::s_Run;

TEST_F(SampleScriptsInThePlayer, AssembliesLoadAndTheRunEndsCleanly)
{
    EXPECT_EQ(s_Run.status, 0) << s_Run.output;
    for (const char* failure : {"MONO_PATH doesn't exist", "Loading script assembly", "Failed loading assembly",
                                "The referenced script on this Behaviour is missing!", "is not yet initialized!",
                                "does not match the file name!", "is corrupted", "differs from the script's",
                                // the shared assets' render texture loads and goes at shutdown silently
                                "RenderTexture.Create failed", "render texture", "Attempting to release RenderTexture"})
        EXPECT_EQ(s_Run.output.find(failure), std::string::npos) << failure << "\n" << s_Run.output;
}

// The greeter's badge is the sample's imported PNG: read from the shared assets with the behaviour
// and uploaded without a complaint about its data.
TEST_F(SampleScriptsInThePlayer, TheGreetersBadgeTextureLoadsWithIt)
{
    EXPECT_EQ(MessagesStartingWith("Badge "), (std::vector<std::string>{"Badge checker"})) << s_Run.output;
    for (const char* failure : {"Texture2D", "No Texture memory", "image data", "Texture has", "TextureFormat"})
        EXPECT_EQ(s_Run.output.find(failure), std::string::npos) << failure << "\n" << s_Run.output;
}

// The player makes the OpenGL ES 2.0 device after the probe's lines, and the sample's small PVRTC
// texture, which Mesa cannot sample, is decompressed in software on upload.
TEST_F(SampleScriptsInThePlayer, TheDeviceIsCreatedAndThePVRTCTextureIsDecompressed)
{
    const size_t renderer = s_Run.output.find("Renderer: ");
    const size_t creation = s_Run.output.find("Creating OpenGLES2.0 graphics device\n");
    ASSERT_NE(creation, std::string::npos) << s_Run.output;
    EXPECT_LT(renderer, creation);
    EXPECT_NE(s_Run.output.find("WARNING: PVRTC texture format is not supported, decompressing texture\n"),
              std::string::npos)
        << s_Run.output;
}

// The greeter's meshes are the sample's imported shape and text mesh: read from the shared assets
// with the behaviour, checked and uploaded without an error line.
TEST_F(SampleScriptsInThePlayer, TheGreetersMeshesLoadWithIt)
{
    EXPECT_EQ(MessagesStartingWith("Meshes "), (std::vector<std::string>{"Meshes Coin Marker"})) << s_Run.output;
    for (const char* failure : {"Mesh '", "Mesh.", "Failed setting triangles", "Failed getting triangles"})
        EXPECT_EQ(s_Run.output.find(failure), std::string::npos) << failure << "\n" << s_Run.output;
}

// The greeter's materials are the sample's two materials and its procedural material: read from the
// shared assets with their shaders and textures (the procedural one's baked pixels uploaded) without
// an error line.
TEST_F(SampleScriptsInThePlayer, TheGreetersMaterialsLoadWithIt)
{
    EXPECT_EQ(MessagesStartingWith("Materials "), (std::vector<std::string>{"Materials CheckerTile GlassPane Bricks"}))
        << s_Run.output;
    for (const char* failure : {"(Material)", "(ProceduralMaterial)", "(ProceduralTexture)", "(SubstanceArchive)",
                                "(Shader)", "Procedural texture", "is corrupted"})
        EXPECT_EQ(s_Run.output.find(failure), std::string::npos) << failure << "\n" << s_Run.output;
}

TEST_F(SampleScriptsInThePlayer, LifecycleRunsAwakeOnEnableStartOnceThenUpdateEveryFrame)
{
    const std::vector<std::string> messages = MessagesStartingWith("Greeter ");
    ASSERT_GE(messages.size(), 3u + kFrames) << s_Run.output;
    EXPECT_EQ(std::vector<std::string>(messages.begin(), messages.begin() + 3),
              (std::vector<std::string>{"Greeter Awake", "Greeter OnEnable", "Greeter Start"}))
        << s_Run.output;
    // Then nothing but updates, one per engine frame: the shell may add frames of its own while
    // the display turns at launch, so at least the frames asked for, each frame exactly once.
    for (size_t i = 3; i < messages.size(); ++i)
    {
        const int update = static_cast<int>(i - 2);
        EXPECT_EQ(messages[i], "Greeter Update " + std::to_string(update) + " at frame " + std::to_string(update));
    }
}

TEST_F(SampleScriptsInThePlayer, MovingBehaviourSlidesTurnsAndReparentsItsCoin)
{
    // Coin A starts at world (-2, 0.5, 3) under Pickups; each frame adds 0.5 to its local x and
    // 18 degrees of yaw. On frame 3 it moves under Player (at world (0, 1, -4)) keeping its world
    // place, so later frames still move it 0.5 along world x.
    const std::vector<std::string> messages = MessagesStartingWith("CoinMover ");
    const size_t updates = MessagesStartingWith("Greeter Update ").size();
    ASSERT_GE(messages.size(), static_cast<size_t>(kFrames)) << s_Run.output;
    EXPECT_EQ(messages.size(), updates) << "both behaviours update once per frame";
    const std::vector<std::string> expected = {
        "CoinMover frame 1: parent=Pickups position=(-1.50, 0.50, 3.00) yaw=18.00",
        "CoinMover frame 2: parent=Pickups position=(-1.00, 0.50, 3.00) yaw=36.00",
        "CoinMover frame 3: parent=Player position=(-0.50, 0.50, 3.00) yaw=54.00",
        "CoinMover frame 4: parent=Player position=(0.00, 0.50, 3.00) yaw=72.00",
        "CoinMover frame 5: parent=Player position=(0.50, 0.50, 3.00) yaw=90.00",
        "CoinMover frame 6: parent=Player position=(1.00, 0.50, 3.00) yaw=108.00",
        "CoinMover frame 7: parent=Player position=(1.50, 0.50, 3.00) yaw=126.00",
        "CoinMover frame 8: parent=Player position=(2.00, 0.50, 3.00) yaw=144.00",
    };
    ASSERT_LE(messages.size(), expected.size()) << s_Run.output;
    EXPECT_EQ(messages, std::vector<std::string>(expected.begin(), expected.begin() + messages.size())) << s_Run.output;
}

TEST_F(SampleScriptsInThePlayer, SpawningBehaviourInstantiatesItsCoinAndDestroysTheCopy)
{
    // Coin B sits at world (2, 0.5, 4.5). Frame 2 copies it one unit higher; the copy runs the same
    // script but only counts. Frame 4 destroys the copy: it is still found in that frame and gone
    // from the next one on.
    const std::vector<std::string> messages = MessagesStartingWith("Spawner ");
    ASSERT_GE(messages.size(), static_cast<size_t>(kFrames)) << s_Run.output;
    for (size_t i = 0; i < messages.size(); ++i)
    {
        const int frame = static_cast<int>(i + 1);
        const std::string copy = frame >= 2 && frame <= 4 ? "Coin B(Clone) at (2.00, 1.50, 4.50)" : "none";
        EXPECT_EQ(messages[i], "Spawner frame " + std::to_string(frame) + ": copy=" + copy) << s_Run.output;
    }
}
} // namespace

namespace
{
// The sample's crates fall onto the ground; each one's script logs its first landing with what the
// managed Collision told it and what a ray from above meets.
TEST(SampleCratesInThePlayer, EachCrateLandsOnTheGround)
{
    const fs::path bundle = BinaryDir() / "SampleBundle";
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the SampleBundle target first";
    const PlayerRun run = RunPlayer({"--headless", "--frames", "150", bundle.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> landings = MessagesStartingWith(run, "Crate ");
    ASSERT_EQ(2u, landings.size()) << run.output;
    // A crate meets the ground with its centre about half its size above the ground's top (0).
    for (const char* crate : {"Crate A", "Crate B"})
    {
        const std::string prefix = std::string(crate) + " landed on Ground at height ";
        const auto found = std::find_if(landings.begin(), landings.end(),
                                        [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
        ASSERT_NE(found, landings.end()) << crate << "\n" << run.output;
        EXPECT_NEAR(0.5, std::stod(found->substr(prefix.size())), 0.15) << *found;
        EXPECT_EQ(found->find("with 0 contacts"), std::string::npos) << *found;
        // A ray cast down from 10 m above the crate meets the crate itself.
        EXPECT_NE(found->find("; a ray from above meets " + std::string(crate) + " "), std::string::npos) << *found;
    }
    // The boulder falls onto the top of the hill (a terrain 4 m high whose corner lies 1 m down).
    const std::vector<std::string> boulder = MessagesStartingWith(run, "Boulder landed on Hill at height ");
    ASSERT_EQ(1u, boulder.size()) << run.output;
    EXPECT_NEAR(3.5, std::stod(boulder[0].substr(std::string("Boulder landed on Hill at height ").size())), 0.15)
        << boulder[0];
}

// The process's resident memory, from its own accounting (the kernel's page count of it).
long ResidentKilobytes(pid_t pid)
{
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long pages = 0, resident = -1;
    statm >> pages >> resident;
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Played headless without pacing, the sample's frames go on being retired by the driver: resident
// memory after 8,600 frames stays within 10 % of what it was at frame 300, once the sample's start
// is behind it. Measured on the running player at the frames its statistics line names.
TEST(SampleMemoryInThePlayer, ResidentMemoryStaysFlatOver8600UnpacedFrames)
{
    const fs::path bundle = BinaryDir() / "SampleBundle";
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the SampleBundle target first";
    long atFrame300 = -1, atFrameLast = -1;
    const ProgramRun run = RunProgram(
        {TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-stats", "--frames", "8600", bundle.string()}, {}, 900,
        [&](pid_t pid, const std::string& line) {
            if (line.rfind("frame 300:", 0) == 0)
                atFrame300 = ResidentKilobytes(pid);
            else if (line.rfind("frame 8599:", 0) == 0)
                atFrameLast = ResidentKilobytes(pid);
        });
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.output.substr(0, 4000);
    ASSERT_GT(atFrame300, 0);
    ASSERT_GT(atFrameLast, 0);
    EXPECT_LE(atFrameLast, atFrame300 + atFrame300 / 10)
        << "resident " << atFrame300 << " kB at frame 300, " << atFrameLast << " kB at frame 8599";
}
} // namespace
