// The game bundle played headless from the arena against a loopback server standing for the game's
// web services (TALMAR_WEB_BASE): entering the title scene (the arena) fetches the promotion text
// and its image, the promotion scene shows the image with its store and close buttons (against a
// golden), a tap on the close button returns to the scene the player came from, and the
// leaderboard signs in once. Entering the menu asks the offer wall's points server for points.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/ImageFileWriters.h"
#include "Tests/Support/LocalHttpServer.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PngFile.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// A 1024 x 768 promotion picture: a dark blue field with an orange band and a pale square.
const std::string& PromoPicture()
{
    static const std::string picture = [] {
        const std::vector<uint8_t> png = MakeRgbaPng(1024, 768, [](int x, int y) -> uint32_t {
            if (x > 412 && x < 612 && y > 234 && y < 434)
                return 0xf0e8c8ffu;
            if (y > 560 && y < 660)
                return 0xf08020ffu;
            return 0x182848ffu;
        });
        return std::string(png.begin(), png.end());
    }();
    return picture;
}

struct PromotionRun
{
    ProgramRun run;
    std::vector<RecordedHttpRequest> requests;
    PngFile shot;
};

PromotionRun Play(const std::string& input, const std::string& level = "Arena", int frames = 90)
{
    LocalHttpServer* serverPointer = nullptr;
    LocalHttpServer server(
        [&serverPointer](const RecordedHttpRequest& request, int client) {
            std::string body;
            if (StartsWith(request.path, "/promo.txt"))
                body = "PromoId^spring^ShowPromo^true^StoreA^" + serverPointer->URL("/store") + "^ImageA^" +
                       serverPointer->URL("/promo.png") + "^";
            else if (StartsWith(request.path, "/promo.png"))
                body = PromoPicture();
            else
                return false;
            LocalHttpServer::SendAll(client, LocalHttpServer::Response("200 OK", body));
            return true;
        },
        120.0);
    serverPointer = &server;
    const fs::path folder = fs::temp_directory_path() / ("talmar-promotion-run-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "plugin-standins.txt") << "leaderboard.login ok\n";
    std::ofstream(folder / "input.txt") << input;
    const fs::path shot = folder / "last.png";
    PromotionRun result;
    result.run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--frame-time", "0.0333", "--frames",
                             std::to_string(frames), "--input", (folder / "input.txt").string(), "--screenshot",
                             shot.string(), TALMAR_GAME_BUNDLE},
                            {"TALMAR_PLUGIN_SCRIPT=" + (folder / "plugin-standins.txt").string(),
                             "XDG_DATA_HOME=" + folder.string(), "TALMAR_WEB_BASE=" + server.URL(""),
                             "TALMAR_INTERNET_REACHABILITY=2", "TALMAR_PLAY_LOG=1", "TALMAR_START_LEVEL=" + level},
                            120);
    result.requests = server.Requests();
    result.shot = ReadPngFile(shot.string());
    std::error_code error;
    fs::remove_all(folder, error);
    return result;
}

size_t CountRequests(const std::vector<RecordedHttpRequest>& requests, const std::string& prefix)
{
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(),
                                             [&](const RecordedHttpRequest& r) { return StartsWith(r.path, prefix); }));
}
} // namespace

TEST(PromotionRun, TheFirstSceneShowsThePromotionOnceAndItsCloseButtonReturns)
{
    // No input: the run ends in the promotion scene.
    const PromotionRun shown = Play("");
    ASSERT_EQ(shown.run.status, 0) << shown.run.output;
    ExpectNoErrorLines(shown.run);
    EXPECT_EQ(MessagesStartingWith(shown.run, "play level "),
              (std::vector<std::string>{"play level Arena", "play level Promo"}))
        << shown.run.output;
    EXPECT_EQ(CountRequests(shown.requests, "/promo.txt"), 1u);
    EXPECT_EQ(CountRequests(shown.requests, "/promo.png"), 1u);
    EXPECT_EQ(MessagesStartingWith(shown.run, "LeaderboardService: signing in").size(), 1u) << shown.run.output;
    ASSERT_TRUE(shown.shot.ok) << shown.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shown.shot.width * shown.shot.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shown.shot.width, shown.shot.height, shown.shot.rgb),
                              GoldenPath("Tests/PlayerServices/Golden", "Promotion"), tolerance));

    // A tap on the close button (centred at (351, 295) on the 480 x 320 view) goes back; the
    // promotion is not fetched again in this run.
    const PromotionRun closed = Play("60 touch began 0 351 295\n61 touch ended 0 351 295\n");
    ASSERT_EQ(closed.run.status, 0) << closed.run.output;
    EXPECT_EQ(MessagesStartingWith(closed.run, "play level "),
              (std::vector<std::string>{"play level Arena", "play level Promo", "play level Arena"}))
        << closed.run.output;
    EXPECT_EQ(CountRequests(closed.requests, "/promo.txt"), 1u);
    EXPECT_EQ(MessagesStartingWith(closed.run, "LeaderboardService: signing in").size(), 1u) << closed.run.output;
}

// The menu finds the offer wall by its tag and asks the points server for this device's points as
// it opens (and every 15 s after): 90 frames in the menu, one query.
TEST(PromotionRun, TheMenuFindsTheOfferWallAndAsksForPoints)
{
    const PromotionRun menu = Play("", "Menu", 90);
    ASSERT_EQ(menu.run.status, 0) << menu.run.output;
    EXPECT_EQ(MessagesStartingWith(menu.run, "play level "), (std::vector<std::string>{"play level Menu"}))
        << menu.run.output;
    EXPECT_EQ(CountRequests(menu.requests, "/offers/query?id="), 1u) << menu.run.output;
    EXPECT_EQ(menu.run.output.find("Exception"), std::string::npos) << menu.run.output;
}
