// The online score board against a loopback server: rows in reply order with their ranks, the
// blank rows that follow them, one request per menu visit, and damaged and hostile replies (records
// without their end, more records than a list holds, replies larger than a list can need, texts
// with control characters), each of which ends in a board with its blank rows, one refresh of the
// panel, one log line and no exception; a board without players says why.
using System.Collections.Generic;
using System.Text;
using TalmarEngine;

namespace TalmarTests
{
    // A control on the scores panel that counts how often the menu shows the panel (each showing
    // enables its input).
    public class PanelShowingCounter : ProbeSpriteControl
    {
        [System.NonSerialized] public int shown;

        public override bool inputEnabled
        {
            get { return base.inputEnabled; }
            set
            {
                if (value)
                    shown++;
                base.inputEnabled = value;
            }
        }
    }

    public class ScoreBoardTests
    {
        // A loader asking the server's "/scores/<board>?top=100", with a row template of three
        // labels and two indicators.
        static ScoreBoardLoader Loader(LoopbackServer server)
        {
            var holder = new GameObject("ScoresList");
            var loader = Native.AddScriptTo<ScoreBoardLoader>(holder.transform);
            loader.urlFormat = server.Base + GameTexts.ScoreBoardPath;
            var template = new GameObject("RowTemplate");
            var row = Native.AddScriptTo<ScoreRow>(template.transform);
            row.nameLabel = Child(template, "Name");
            row.detailLabel = Child(template, "Detail");
            row.rankLabel = Child(template, "Rank");
            // The fixture's labels are drawn at another scale than the game's: names unbounded
            // unless a test sets the room.
            row.nameWidth = 0f;
            loader.rowTemplate = template;
            loader.indicatorA = TextFixture.Holder("IndicatorA");
            loader.indicatorB = TextFixture.Holder("IndicatorB");
            return loader;
        }

        static GameObject Child(GameObject parent, string name)
        {
            SpriteText label = TextFixture.Label(name);
            label.dropMissingGlyphs = false;
            Native.SetParent(label.transform, parent.transform);
            return label.gameObject;
        }

        static string Record(string name, int waves, int score, int ratio, int cash)
        {
            return GameTexts.ScoreNameKey + "^" + name + "^" + GameTexts.ScoreWavesKey + "^" + waves + "^" +
                   GameTexts.ScoreScoreKey + "^" + score + "^" + GameTexts.ScoreRatioKey + "^" + ratio + "^" +
                   GameTexts.ScoreCashKey + "^" + cash + "^" + GameTexts.ScoreEndKey + "^1";
        }

        static string Records(int count)
        {
            var text = new StringBuilder();
            for (int i = 0; i < count; i++)
                text.Append(i > 0 ? "^" : "").Append(Record("P" + i, i, 100 * i, 50, 10 * i));
            return text.ToString();
        }

        // The rows made from the template, by their name label (blank rows under ""), each with its
        // rank and detail texts.
        static List<string[]> Rows(ScoreBoardLoader loader)
        {
            var rows = new List<string[]>();
            foreach (Object found in Object.FindObjectsOfType(typeof(ScoreRow)))
            {
                var row = (ScoreRow)found;
                if (row.gameObject == loader.rowTemplate)
                    continue;
                rows.Add(new[] { ScoreRow.LabelText(row.nameLabel), ScoreRow.LabelText(row.rankLabel), ScoreRow.LabelText(row.detailLabel) });
            }
            return rows;
        }

        // Destroys the rows and the template, so that the next loader's rows are counted alone.
        static void DestroyRows(ScoreBoardLoader loader)
        {
            foreach (Object found in Object.FindObjectsOfType(typeof(ScoreRow)))
                Object.DestroyImmediate(((ScoreRow)found).gameObject);
        }

        // The loader under a scores panel that the main menu (tagged as such) shows; the counter
        // sits on the panel.
        static PanelShowingCounter UnderMenuPanel(ScoreBoardLoader loader)
        {
            GameObject menu = PlayerFixture.Tagged("Menu", GameTags.MainMenuTag);
            Native.AddScriptTo<MainMenu>(menu.transform);
            var counter = ControlFixture.Sprite<PanelShowingCounter>("ScoresPanel");
            Native.SetParent(loader.transform, counter.transform);
            // The menu starts (and logs its start-up) before the load.
            Native.RunFrame();
            counter.shown = 0;
            return counter;
        }

        static void Load(ScoreBoardLoader loader, int board = 1)
        {
            Assert.IsTrue(LoopbackServer.RunToEnd(loader, loader.LoadScores(board)), "the load ends");
        }

        static int Blank(List<string[]> rows)
        {
            int count = 0;
            foreach (string[] row in rows)
                if (row[0] == "" && row[1] == "" && row[2] == "")
                    count++;
            return count;
        }

        [Test]
        public void RowsFollowTheReplyWithOneBlankRowMoreForEveryThirtyRanks()
        {
            // (records, blank rows)
            int[][] cases = { new[] { 29, 3 }, new[] { 28, 2 }, new[] { 3, 2 }, new[] { 59, 4 } };
            using (var server = new LoopbackServer())
            {
                foreach (int[] c in cases)
                {
                    server.Reply("/scores/1", Records(c[0]));
                    ScoreBoardLoader loader = Loader(server);
                    Load(loader);
                    List<string[]> rows = Rows(loader);
                    Assert.AreEqual(c[0] + c[1], rows.Count, c[0] + " records");
                    Assert.AreEqual(c[1], Blank(rows), c[0] + " records: blank rows");
                    Assert.AreEqual(c[0] + c[1], loader.rowsAdded, c[0] + " records: rows counted");
                    var rankOf = new Dictionary<string, string>();
                    foreach (string[] row in rows)
                        rankOf[row[0]] = row[1];
                    for (int i = 0; i < c[0]; i++)
                        Assert.AreEqual((i + 1) + GameTexts.ScoreRankSuffix, rankOf["P" + i], "rank of P" + i);
                    // Destroy is deferred: the routine may end after this frame's destroy pass.
                    Assert.IsTrue(LoopbackServer.FramesUntil(() => loader.indicatorA == null && loader.indicatorB == null, 2.0),
                                  "the indicators are gone");
                    DestroyRows(loader);
                }
            }
        }

        [Test]
        public void ARowReadsItsStatisticsAndASecondVisitAsksNothing()
        {
            using (var server = new LoopbackServer())
            {
                server.Reply("/scores/4", Record("Ada", 12, 3400, 55, 900));
                ScoreBoardLoader loader = Loader(server);
                Load(loader, 4);
                Assert.AreEqual(1, server.CountAsked("/scores/4?" + GameTexts.ScoreBoardTail));
                List<string[]> rows = Rows(loader);
                string[] ada = rows.Find(r => r[0] == "Ada");
                Assert.IsTrue(ada != null, "Ada's row: " + rows.Count);
                Assert.AreEqual("1" + GameTexts.ScoreRankSuffix, ada[1]);
                Assert.AreEqual(GameTexts.ScoreDetailPrefix + "12" + GameTexts.ScoreScoreSeparator + "3400" +
                                GameTexts.ScoreRatioSeparator + "55" + GameTexts.ScoreRatioClosing +
                                GameTexts.ScoreCashSeparator + "900", ada[2]);
                Native.StartLogCapture();
                Load(loader, 4);
                Assert.AreEqual("", Native.TakeLog(), "a second visit ends at once");
                Assert.AreEqual(1, server.Asked.Count, "no second request");
                Assert.AreEqual(3, Rows(loader).Count, "the board is kept");
            }
        }

        [Test]
        public void ARowTemplateMissingEndsTheLoadBeforeAnything()
        {
            using (var server = new LoopbackServer())
            {
                ScoreBoardLoader loader = Loader(server);
                Object.DestroyImmediate(loader.rowTemplate);
                loader.rowTemplate = null;
                Renderer indicator = loader.indicatorA.renderer;
                indicator.enabled = false;
                Load(loader);
                Assert.AreEqual(0, server.Asked.Count);
                Assert.IsTrue(loader.loadPending, "still to load");
                Assert.IsFalse(indicator.enabled, "the indicator was not shown");
            }
        }

        static int Lines(string log) { return log.Split('\n').Length - 1; }

        static int Count<T>() where T : Component { return Object.FindObjectsOfType(typeof(T)).Length; }

        // Names that never reach their end, 2,000 of them between two whole records: no row is left
        // behind (not even after the frame's destroy pass), the ranks count only the rows listed,
        // and the panel is shown once for the reply.
        [Test]
        public void RecordsWithoutTheirEndLeaveNoRowsAndTheRanksCountTheListedOnes()
        {
            var reply = new StringBuilder(Record("First", 1, 2, 3, 4));
            for (int i = 0; i < 2000; i++)
                reply.Append("^").Append(GameTexts.ScoreNameKey).Append("^Cut").Append(i).Append("^")
                     .Append(GameTexts.ScoreWavesKey).Append("^1");
            reply.Append("^").Append(Record("Last", 5, 6, 7, 8));
            using (var server = new LoopbackServer())
            {
                server.Reply("/scores/1", reply.ToString());
                ScoreBoardLoader loader = Loader(server);
                PanelShowingCounter panel = UnderMenuPanel(loader);
                Native.StartLogCapture();
                Load(loader);
                string log = Native.TakeLog();
                Native.RunFrame();
                List<string[]> rows = Rows(loader);
                Assert.AreEqual(4, rows.Count, "two rows and two blank rows");
                Assert.AreEqual(5, Count<ScoreRow>(), "the rows and the template, nothing left behind");
                string[] last = rows.Find(r => r[0] == "Last");
                Assert.IsTrue(last != null, "the last record's row");
                Assert.AreEqual("2" + GameTexts.ScoreRankSuffix, last[1], "ranked after the first");
                Assert.Contains("score board ScoresList: 2 players, 4 rows", log);
                Assert.AreEqual(1, panel.shown, "the panel is shown once");
                DestroyRows(loader);
            }
        }

        // A reply of more records than a list holds adds the first MaxRecords and says how many it
        // passed over; the panel is shown once however many rows came.
        [Test]
        public void OneReplyAddsAtMostTheListsRecordsAndShowsThePanelOnce()
        {
            int extra = 57;
            using (var server = new LoopbackServer())
            {
                server.Reply("/scores/1", Records(ScoreBoardLoader.MaxRecords + extra));
                ScoreBoardLoader loader = Loader(server);
                PanelShowingCounter panel = UnderMenuPanel(loader);
                Native.StartLogCapture();
                Load(loader);
                string log = Native.TakeLog();
                int blank = 2 + (ScoreBoardLoader.MaxRecords + 1) / 30;
                Assert.AreEqual(ScoreBoardLoader.MaxRecords + blank, Rows(loader).Count);
                Assert.Contains(ScoreBoardLoader.MaxRecords + " players, " + extra + " records beyond the first " +
                                ScoreBoardLoader.MaxRecords + " passed over", log);
                Assert.AreEqual(1, Lines(log), log);
                Assert.AreEqual(1, panel.shown, "the panel is shown once");
                DestroyRows(loader);
            }
        }

        // Texts reach the labels cut to their lengths and without control characters, so that no
        // reply can draw a second line or an endless label.
        [Test]
        public void NamesAndStatisticsReachTheLabelsCutAndWithoutControlCharacters()
        {
            string longName = new string('W', 100000);
            // (name, waves, shown name, shown detail's waves part)
            string[][] cases =
            {
                new[] { "Ada\nplay level Menu", "12", "Adaplay level Menu", "12" },
                new[] { "\u001b[31mRed\r", "\u00859\u2028", "[31mRed", "9" },
                new[] { "\u202eevil", "1", "evil", "1" },
                new[] { longName, new string('7', 5000), longName.Substring(0, ScoreBoardLoader.MaxNameLength),
                        new string('7', ScoreBoardLoader.MaxValueLength) },
            };
            using (var server = new LoopbackServer())
            {
                foreach (string[] c in cases)
                {
                    server.Reply("/scores/1", GameTexts.ScoreNameKey + "^" + c[0] + "^" + GameTexts.ScoreWavesKey + "^" + c[1] +
                                              "^" + GameTexts.ScoreEndKey + "^1");
                    ScoreBoardLoader loader = Loader(server);
                    Load(loader);
                    string[] row = Rows(loader).Find(r => r[0] != "");
                    Assert.IsTrue(row != null, "a row for " + c[2]);
                    Assert.AreEqual(c[2], row[0]);
                    Assert.AreEqual(GameTexts.ScoreDetailPrefix + c[3], row[2]);
                    DestroyRows(loader);
                }
            }
        }

        // A name or a line of statistics wider than its room beside the rank is cut at its end to
        // what the room holds; shorter ones are shown whole.
        [Test]
        public void ANameOrStatisticsWiderThanTheirRoomAreCutToWhatTheRoomHolds()
        {
            using (var server = new LoopbackServer())
            {
                server.Reply("/scores/1", Record("WWWWWWWWWWWW", 123456789, 2, 3, 4) + "^" + Record("Ann", 1, 2, 3, 4));
                ScoreBoardLoader loader = Loader(server);
                var row = (ScoreRow)loader.rowTemplate.GetComponent(typeof(ScoreRow));
                var name = (SpriteText)row.nameLabel.GetComponent(typeof(SpriteText));
                var detail = (SpriteText)row.detailLabel.GetComponent(typeof(SpriteText));
                string shortDetail = GameTexts.ScoreDetailPrefix + "1" + GameTexts.ScoreScoreSeparator + "2" +
                                     GameTexts.ScoreRatioSeparator + "3" + GameTexts.ScoreRatioClosing +
                                     GameTexts.ScoreCashSeparator + "4";
                row.nameWidth = name.MeasureWidth("WWWWW") * 1.01f;
                row.detailWidth = detail.MeasureWidth(shortDetail) * 1.01f;
                Assert.IsTrue(row.nameWidth > name.MeasureWidth("Ann"), "the room holds a short name");
                Load(loader);
                List<string[]> rows = Rows(loader);
                string[] first = rows.Find(r => r[1] == "1" + GameTexts.ScoreRankSuffix);
                string[] second = rows.Find(r => r[1] == "2" + GameTexts.ScoreRankSuffix);
                Assert.AreEqual("WWWWW", first[0]);
                Assert.AreEqual("Ann", second[0]);
                Assert.AreEqual(shortDetail, second[2], "statistics that fit are shown whole");
                string longDetail = GameTexts.ScoreDetailPrefix + "123456789" + shortDetail.Substring(GameTexts.ScoreDetailPrefix.Length + 1);
                Assert.IsTrue(longDetail.StartsWith(first[2]) && first[2].Length < longDetail.Length, "cut at its end: " + first[2]);
                Assert.IsTrue(detail.MeasureWidth(first[2]) <= row.detailWidth, "what is left fits the room");
                Assert.IsTrue(detail.MeasureWidth(longDetail.Substring(0, first[2].Length + 1)) > row.detailWidth,
                              "and holds all the room takes");
                DestroyRows(loader);
            }
        }

        // A reply larger than a score list can need, announced or not, ends its request while it
        // downloads: the board shows its blank rows, the log says why in one line, and the server
        // is left by the client long before it could send much.
        [Test]
        public void AReplyLargerThanAListCanNeedIsRefusedWhileItDownloads()
        {
            using (var server = new LoopbackServer())
            {
                server.Reply("/scores/1", 200, new byte[ScoreBoardLoader.MaxReplyBytes + 1]);
                server.ReplyEndless("/scores/2");
                for (int board = 1; board <= 2; board++)
                {
                    ScoreBoardLoader loader = Loader(server);
                    Native.StartLogCapture();
                    Load(loader, board);
                    string log = Native.TakeLog();
                    Assert.AreEqual(1, Lines(log), log);
                    Assert.Contains("request failed: WWW: the download is larger than its limit of " + ScoreBoardLoader.MaxReplyBytes + " bytes", log);
                    Assert.AreEqual(2, Blank(Rows(loader)), "board " + board + ": the blank rows");
                    DestroyRows(loader);
                }
                Assert.IsTrue(LoopbackServer.FramesUntil(() => server.EndlessAnswersEnded == 1, 10.0), "the endless reply was left");
                Assert.IsTrue(server.EndlessBytesSent < 64L << 20, "sent before the client left: " + server.EndlessBytesSent);
            }
        }

        [Test]
        public void DamagedRepliesEndInABoardWithItsBlankRowsAndOneLogLine()
        {
            var many = new StringBuilder();
            for (int i = 0; i < 100000; i++)
                many.Append(i % 4 == 0 ? GameTexts.ScoreEndKey : i % 4 == 1 ? GameTexts.ScoreWavesKey : "x").Append('^');
            string good = Record("Ada", 1, 2, 3, 4);
            // (reply bytes, players listed)
            object[][] cases =
            {
                new object[] { Encoding.UTF8.GetBytes(good.Substring(0, good.Length - 6)), 0 }, // cut before its end
                new object[] { Encoding.UTF8.GetBytes(good.Substring(0, 9)), 0 }, // cut inside the name
                new object[] { Encoding.UTF8.GetBytes(good.Replace("^", "^^")), 1 }, // doubled carets: a row of empty values
                new object[] { Encoding.UTF8.GetBytes(GameTexts.ScoreEndKey + "^1^" + GameTexts.ScoreCashKey + "^5^" + good), 1 }, // end and detail first
                new object[] { Encoding.UTF8.GetBytes(GameTexts.ScoreWavesKey + "^1^" + GameTexts.ScoreEndKey + "^1^" + GameTexts.ScoreNameKey + "^B^" +
                                                      GameTexts.ScoreEndKey + "^1^" + GameTexts.ScoreNameKey), 1 }, // out of order
                new object[] { Encoding.UTF8.GetBytes(many.ToString()), 0 },
                new object[] { Encoding.UTF8.GetBytes(GameTexts.ScoreReplyErrorMarker + "^" + good), 0 }, // marker first
                new object[] { new byte[] { 0x6e, 0x61, 0x6d, 0x65, 0x5e, 0xff, 0xfe, 0xc3, 0x5e, 0x65, 0x6e, 0x64, 0x5e, 0x80 }, 1 }, // not UTF-8
                new object[] { new byte[0], 0 },
            };
            using (var server = new LoopbackServer())
            {
                for (int i = 0; i < cases.Length; i++)
                {
                    var body = (byte[])cases[i][0];
                    int players = (int)cases[i][1];
                    server.Reply("/scores/1", 200, body);
                    ScoreBoardLoader loader = Loader(server);
                    Native.StartLogCapture();
                    Load(loader);
                    string log = Native.TakeLog();
                    Assert.AreEqual(1, Lines(log), "case " + i + ": " + log);
                    Assert.Contains("score board ScoresList", log, "case " + i);
                    List<string[]> rows = Rows(loader);
                    Assert.AreEqual(2, Blank(rows), "case " + i + ": the blank rows");
                    Assert.AreEqual(players + 2, rows.Count, "case " + i + ": rows");
                    DestroyRows(loader);
                }
                // A request that fails also ends in the empty board.
                ScoreBoardLoader offline = Loader(server);
                offline.urlFormat = LoopbackServer.Unreachable("/scores/{0}?{1}");
                Native.StartLogCapture();
                Load(offline);
                Assert.Contains("request failed", Native.TakeLog());
                Assert.AreEqual(2, Blank(Rows(offline)));
            }
        }

        [Test]
        public void ABoardWithoutPlayersSaysWhyAndABoardWithPlayersSaysNothing()
        {
            string none = GameTexts.ScoresNoneYetText, unavailable = GameTexts.ScoresUnavailableText;
            // (status, reply, status label, players listed)
            object[][] cases =
            {
                new object[] { 200, Records(2), "", 2 },
                new object[] { 200, "", none, 0 },
                new object[] { 200, "x^y", none, 0 }, // answered, but nothing in it is a player
                new object[] { 200, GameTexts.ScoreReplyErrorMarker + "busy", unavailable, 0 },
                new object[] { 404, "<html>not found</html>", unavailable, 0 },
                new object[] { 500, Records(1), unavailable, 0 }, // an error page is not a board
            };
            using (var server = new LoopbackServer())
            {
                foreach (object[] c in cases)
                {
                    string what = c[0] + " " + c[1];
                    server.Reply("/scores/1", (int)c[0], Encoding.UTF8.GetBytes((string)c[1]));
                    ScoreBoardLoader loader = Loader(server);
                    SpriteText status = TextFixture.Label("Status");
                    status.dropMissingGlyphs = false;
                    status.Text = "BEFORE";
                    loader.statusLabel = status.gameObject;
                    Load(loader);
                    Assert.AreEqual((string)c[2], status.Text, what);
                    Assert.AreEqual((int)c[3] + 2, Rows(loader).Count, what + ": rows");
                    DestroyRows(loader);
                }
                ScoreBoardLoader offline = Loader(server);
                offline.urlFormat = LoopbackServer.Unreachable("/scores/{0}?{1}");
                SpriteText offlineStatus = TextFixture.Label("Status");
                offline.statusLabel = offlineStatus.gameObject;
                Load(offline);
                Assert.AreEqual(unavailable, offlineStatus.Text, "no answer");
            }
        }
    }
}
