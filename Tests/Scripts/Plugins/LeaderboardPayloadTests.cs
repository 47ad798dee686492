// The leaderboard service's records read from its JSON payloads: fields, defaults, dates, the
// 64-bit score, and payloads refused as a whole with one line naming their source.
using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class LeaderboardPayloadTests
    {
        static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);

        [Test]
        public void ScoresKeepTheirFieldsDatesAndWholeValues()
        {
            List<GameCenterScore> scores = GameCenterScore.FromJson(
                "[{\"category\":\"board.a\",\"date\":86400.5,\"formattedValue\":\"5,000,000,000\",\"playerId\":\"G:1\"," +
                "\"rank\":1,\"value\":5000000000,\"alias\":\"Ada\",\"isFriend\":true}," +
                "{\"category\":\"\",\"date\":0,\"formattedValue\":\"7\",\"playerId\":\"G:2\",\"rank\":2,\"value\":-7}," +
                "{\"value\":9007199254740993},{\"value\":9223372036854775807},{\"value\":-9223372036854775808}]");
            Assert.AreEqual(5, scores.Count);
            Assert.AreEqual(9007199254740993L, scores[2].value, "a score past 2^53 keeps its last digit");
            Assert.AreEqual(long.MaxValue, scores[3].value);
            Assert.AreEqual(long.MinValue, scores[4].value);
            GameCenterScore first = scores[0], second = scores[1];
            Assert.AreEqual("board.a", first.category);
            Assert.AreEqual(5000000000L, first.value, "a score beyond 32 bits survives");
            Assert.AreEqual(Epoch.AddDays(1).AddMilliseconds(500), first.date, "86400.5 seconds");
            Assert.AreEqual(DateTimeKind.Utc, first.date.Kind);
            Assert.AreEqual(1, first.rank);
            Assert.AreEqual("Ada", first.alias);
            Assert.IsTrue(first.isFriend);
            Assert.AreEqual(Epoch, second.date, "date 0 is the epoch");
            Assert.AreEqual(-7L, second.value);
            Assert.IsNull(second.alias, "no alias before the players are loaded");
            Assert.IsFalse(second.isFriend);
            Assert.Contains("date: 1970-01-02 00:00:00.5 UTC, rank: 1, alias: Ada", first.ToString());
        }

        [Test]
        public void EachRecordReadsItsKeys()
        {
            GameCenterPlayer player = GameCenterPlayer.FromJson("[{\"playerId\":\"G:9\",\"alias\":42,\"isFriend\":false}]")[0];
            Assert.AreEqual("G:9", player.playerId);
            Assert.IsNull(player.alias, "a text key holding a number reads as null");

            GameCenterAchievement achievement = GameCenterAchievement.FromJson(
                "[{\"identifier\":\"1143412\",\"completed\":true,\"hidden\":false,\"lastReportedDate\":1.25,\"percentComplete\":100}]")[0];
            Assert.AreEqual("1143412", achievement.identifier);
            Assert.IsTrue(achievement.completed);
            Assert.AreEqual(100f, achievement.percentComplete);
            Assert.AreEqual(Epoch.AddMilliseconds(1250), achievement.lastReportedDate);

            GameCenterAchievementMetadata metadata = GameCenterAchievementMetadata.FromJson(
                "[{\"achievedDescription\":\"Done\",\"identifier\":\"a1\",\"hidden\":true,\"maximumPoints\":25," +
                "\"title\":\"First\",\"unachievedDescription\":\"Not yet\"}]")[0];
            Assert.AreEqual("a1 True 25 First Done Not yet", metadata.identifier + " " + metadata.hidden + " " + metadata.maximumPoints + " " +
                            metadata.title + " " + metadata.achievedDescription + " " + metadata.unachievedDescription);

            var boards = new Dictionary<string, string>();
            foreach (GameCenterLeaderboard board in GameCenterLeaderboard.FromJson("{\"board.a\":\"Title A\",\"board.b\":\"Title B\"}"))
                boards[board.leaderboardId] = board.title;
            Assert.AreEqual(2, boards.Count, "one leaderboard per pair");
            Assert.AreEqual("Title A", boards["board.a"], "title from the value, identifier from the key");
            Assert.AreEqual("Title B", boards["board.b"]);
        }

        [Test]
        public void AnEmptyArrayGivesAnEmptyListForEveryArrayPayload()
        {
            Assert.AreEqual(0, GameCenterPlayer.FromJson("[]").Count);
            Assert.AreEqual(0, GameCenterScore.FromJson("[]").Count);
            Assert.AreEqual(0, GameCenterAchievement.FromJson("[]").Count);
            Assert.AreEqual(0, GameCenterAchievementMetadata.FromJson("[]").Count);
            Assert.AreEqual(0, GameCenterLeaderboard.FromJson("{}").Count);
        }

        [Test]
        public void AMalformedPayloadIsRefusedWithOneLineNamingItsSourceAndElement()
        {
            // (payload, a part of the refusal line)
            string[,] cases =
            {
                { "", "not valid JSON at index 0" },
                { "x", "not valid JSON at index 0 (near \"x\")" },
                { "[{\"rank\":1}", "not valid JSON at index 11" },
                { "{\"rank\":1}", "not a JSON array" },
                { "[{\"rank\":1}, 2]", "element 1 is not a JSON object" },
                { "[{\"rank\":\"first\"}]", "element 0: \"rank\" is not a number" },
                { "[{\"rank\":1.5}]", "element 0: \"rank\" is not a whole number" },
                { "[{\"rank\":3000000000}]", "element 0: \"rank\" is not a whole number" },
                { "[{\"value\":1e19}]", "element 0: \"value\" is not a whole number" },
                { "[{\"isFriend\":1}]", "element 0: \"isFriend\" is not true or false" },
                { "[{\"date\":1e300}]", "element 0: \"date\" is not a date" },
                // The last tick a date holds, and the first before the epoch's range, as the
                // nearest doubles: each lies beyond its end.
                { "[{\"date\":253402300800}]", "element 0: \"date\" is not a date" },
                { "[{\"date\":-62135596800.0001}]", "element 0: \"date\" is not a date" },
                // The text near the failure is shown without line breaks, controls or half pairs,
                // which would forge a line or lose the whole one.
                { "x\nplay level Menu", "not valid JSON at index 0 (near \"xplay level Men\")" },
                { "x\u001b\r\u2028y", "not valid JSON at index 0 (near \"xy\")" },
                { "x\ud800y", "not valid JSON at index 0 (near \"xy\")" },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                Native.StartLogCapture();
                Assert.IsNull(GameCenterScore.FromJson(cases[i, 0], "Test.scores"), "'" + cases[i, 0] + "' is refused");
                string log = Native.TakeLog();
                Assert.AreEqual(1, log.Split('\n').Length - 1, "one line for '" + cases[i, 0] + "': " + log);
                Assert.Contains("Test.scores: payload refused: " + cases[i, 1], log);
            }
            Native.StartLogCapture();
            Assert.IsNull(GameCenterLeaderboard.FromJson("[]"), "a leaderboard payload is an object");
            Assert.Contains("GameCenterLeaderboard.FromJson: payload refused: not a JSON object", Native.TakeLog());
        }
    }
}
