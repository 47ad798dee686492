// The game's online services played headless on the fixture scene, over the plug-in stand-ins
// (scripted by a settings file) and a loopback points and promotion server: the sign-in happens
// once when online and loads the achievements, a report goes out only when signed in, the offer
// wall asks the points server once and credits the acknowledged award, and nothing is asked
// without a network.
#include "Tests/Support/LocalHttpServer.h"
#include "Tests/Support/PlayerLogChecks.h"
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
// The value of the query parameter `name` in a request target, unescaped.
std::string QueryValue(const std::string& target, const std::string& name)
{
    // Cuts the raw value out of the target first and decodes it afterwards, so an escaped
    // ampersand (%26) inside a value can't end it early. A target with no query and a parameter
    // that is absent both give an empty string.
    const size_t query = target.find('?');
    if (query == std::string::npos)
        return "";
    // The added ampersand lets the first parameter match like the later ones, and stops "id" from
    // matching the tail of a longer name. For "/query?id=a%20b&x=1" the text becomes
    // "&id=a%20b&x=1", the match is at 0, the value starts at 0 + 2 + 2 = 4, and the result is "a
    // b".
    std::string rest = "&" + target.substr(query + 1);
    const size_t at = rest.find("&" + name + "=");
    if (at == std::string::npos)
        return "";
    std::string value = rest.substr(at + name.size() + 2);
    // For the last parameter find returns npos, and substr then keeps the whole remainder.
    value = value.substr(0, value.find('&'));
    std::string out;
    for (size_t i = 0; i < value.size(); ++i)
    {
        if (value[i] == '+')
            out.push_back(' ');
        else if (value[i] == '%' && i + 2 < value.size())
        {
            out.push_back(static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        }
        else
            out.push_back(value[i]);
    }
    return out;
}

// A text shorter than the prefix compares unequal, since compare clamps the length to what is
// there.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// The points server: the query offers 5 points to whoever asks, the award acknowledges the asker;
// the promotion text announces no promotion.
bool ServiceRoutes(const RecordedHttpRequest& request, int client)
{
    const std::string& target = request.path;
    std::string body;
    if (StartsWith(target, "/query"))
        body = "id^" + QueryValue(target, "id") + "^amount^5^";
    else if (StartsWith(target, "/award"))
        body = "awarded^" + QueryValue(target, "id");
    else if (StartsWith(target, "/promo"))
        body = "ShowPromo^false";
    else
        return false;
    LocalHttpServer::SendAll(client, LocalHttpServer::Response("200 OK", body));
    return true;
}

// One finished run of the player, with the requests the loopback server recorded during it.
struct ServicesRun
{
    ProgramRun run;
    std::vector<RecordedHttpRequest> requests;
};

// The settings text reaches the player as a file named in its environment, the reachability as a
// plain number: these tests use 2 for online and 0 for no network.
ServicesRun Play(const std::string& settings, int reachability)
{
    // Must exist before the player starts, because its URL goes into the player's environment, and
    // must live until the requests are read.
    LocalHttpServer server(&ServiceRoutes, 120.0);
    // The process id keeps test processes running side by side apart. The folder also holds the
    // player's saved data, so removing it at the end lets the next run start without earlier
    // progress.
    const fs::path folder = fs::temp_directory_path() / ("talmar-services-run-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "plugin-standins.txt";
    // The unnamed stream closes at the end of this statement, so the settings are on disk before
    // the player reads them.
    std::ofstream(file) << settings;
    ServicesRun result;
    result.run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "600", TALMAR_SERVICES_BUNDLE},
                            {"TALMAR_PLUGIN_SCRIPT=" + file.string(), "XDG_DATA_HOME=" + folder.string(),
                             "TALMAR_SERVICES_URL=" + server.URL(""),
                             "TALMAR_INTERNET_REACHABILITY=" + std::to_string(reachability)},
                            120);
    result.requests = server.Requests();
    std::error_code error;
    // With an error code the removal doesn't throw, so a failed clean-up doesn't fail the test.
    fs::remove_all(folder, error);
    return result;
}

size_t Count(const ProgramRun& run, const std::string& prefix) { return MessagesStartingWith(run, prefix).size(); }

size_t CountRequests(const std::vector<RecordedHttpRequest>& requests, const std::string& prefix)
{
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(),
                                             [&](const RecordedHttpRequest& r) { return StartsWith(r.path, prefix); }));
}
} // namespace

TEST(PlayerServices, OnlineTheServiceSignsInOnceReportsAndTheOfferWallCreditsTheAcknowledgedAward)
{
    const ServicesRun played = Play("leaderboard.login ok\n", 2);
    const ProgramRun& run = played.run;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoErrorLines(run);
    EXPECT_EQ(Count(run, "LeaderboardService: signing in"), 1u) << run.output;
    EXPECT_EQ(Count(run, "ServicesProbe signed in"), 1u) << run.output;
    // The stand-in also sends the reported achievements after each sign-in.
    EXPECT_EQ(Count(run, "LeaderboardService: loading the achievements"), 1u) << run.output;
    EXPECT_GE(Count(run, "ServicesProbe achievements loaded"), 1u) << run.output;
    EXPECT_EQ(Count(run, "LeaderboardService: reporting 1143412"), 1u) << run.output;
    EXPECT_EQ(Count(run, "ServicesProbe report confirmed"), 1u) << run.output;
    EXPECT_EQ(Count(run, "OfferWallService: querying the points server"), 1u) << run.output;
    // Exact counts, so that a repeated query or award fails here whatever the final balance says.
    EXPECT_EQ(CountRequests(played.requests, "/query"), 1u);
    EXPECT_EQ(CountRequests(played.requests, "/award"), 1u);
    EXPECT_EQ(CountRequests(played.requests, "/promo"), 1u) << "the title scene fetches the promotion text once";
    const std::vector<std::string> done = MessagesStartingWith(run, "ServicesProbe done");
    ASSERT_EQ(done.size(), 1u) << run.output;
    // 15 starting credits plus the 5 points the server offers and acknowledges.
    EXPECT_NE(done[0].find("credits 20"), std::string::npos) << done[0];
}

TEST(PlayerServices, AFailedSignInSendsNoReportForTheRestOfTheRun)
{
    // The network is still reachable here, so the missing reports come from the refused sign-in
    // alone.
    const ServicesRun played = Play("leaderboard.login fail\n", 2);
    const ProgramRun& run = played.run;
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run, "ServicesProbe sign-in failed"), 1u) << run.output;
    EXPECT_EQ(Count(run, "LeaderboardService: loading the achievements"), 0u) << run.output;
    // The prefix leaves out the achievement's number, so a report of any achievement counts.
    EXPECT_EQ(Count(run, "LeaderboardService: reporting"), 0u) << run.output;
    EXPECT_EQ(Count(run, "ServicesProbe report"), 0u) << run.output;
}

TEST(PlayerServices, WithoutANetworkNothingIsAskedAndNoSignInIsTried)
{
    const ServicesRun played = Play("", 0);
    const ProgramRun& run = played.run;
    ASSERT_EQ(run.status, 0) << run.output;
    // This line shows that the service ran and chose not to sign in; without it, the zero counts
    // below would also pass if it had never started.
    EXPECT_EQ(Count(run, "LeaderboardService: offline; no sign-in in this run"), 1u) << run.output;
    EXPECT_EQ(Count(run, "LeaderboardService: signing in"), 0u) << run.output;
    EXPECT_EQ(CountRequests(played.requests, "/promo"), 0u);
}
