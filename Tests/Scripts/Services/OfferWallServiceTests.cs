// The offer-wall service against a loopback points server: what a points reply awards, that only an
// acknowledged award is credited, that a check does not start twice, the escaped query, and replies
// of a hostile server: more awards than one reply may start, and replies larger than they can need.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class OfferWallServiceTests
    {
        const string Device = "dev1";
        const string User = "player12345";
        const string Id = Device + User;

        // A store (15 credits, the device "dev1") and a service of the user "player12345" asking the
        // server's "/query" and "/award".
        static OfferWallService Service(LoopbackServer server, out GamePrefs prefs)
        {
            GraphicsNative.SetUp();
            PlayerPrefs.DeleteAll();
            PlayerPrefs.SetString(GameTexts.OfferUserIdKey, User);
            var holder = new GameObject("Prefs");
            holder.tag = GameTags.GamePrefsTag;
            prefs = Native.AddScriptTo<GamePrefs>(holder.transform);
            Native.RunFrame();
            prefs.deviceId = Device;
            prefs.credits = 15f;
            var service = Native.AddScriptToNewGameObject<OfferWallService>();
            service.queryUrl = server.Url("/query");
            service.awardUrl = server.Url("/award");
            service.maxAward = 500;
            server.Reply("/award", GameTexts.OfferAwardAckKey + "^" + Id);
            return service;
        }

        static string Pair(string id, string amount)
        {
            return GameTexts.OfferIdentityKey + "^" + id + "^" + GameTexts.OfferAmountKey + "^" + amount + "^";
        }

        static void Check(OfferWallService service, LoopbackServer server, int awardRequests)
        {
            Assert.IsTrue(LoopbackServer.RunToEnd(service, service.CheckRoutine()), "the check ends");
            Assert.IsTrue(service.ready);
            LoopbackServer.FramesUntil(() => server.CountAsked("/award") >= awardRequests, 5.0);
            for (int i = 0; i < 5; i++)
                Native.RunFrame();
        }

        [Test]
        public void APointsReplyAwardsOnlyItsOwnPositiveAmounts()
        {
            // (reply, award requests, credits after)
            object[][] cases =
            {
                new object[] { Pair(Id, "20"), 1, 35f },
                new object[] { Pair("someone-else", "20"), 0, 15f },
                new object[] { Pair(Id, "0"), 0, 15f },
                new object[] { Pair(Id, "-5"), 0, 15f },
                new object[] { Pair(Id, "501"), 0, 15f },
                new object[] { Pair(Id, "12abc"), 0, 15f },
                new object[] { "20^" + Pair(Id, "7"), 1, 22f },
                new object[] { Pair(Id, "20") + Pair(Id, "30"), 2, 65f },
            };
            foreach (object[] c in cases)
            {
                using (var server = new LoopbackServer())
                {
                    GamePrefs prefs;
                    OfferWallService service = Service(server, out prefs);
                    server.Reply("/query", (string)c[0]);
                    Check(service, server, (int)c[1]);
                    LoopbackServer.FramesUntil(() => prefs.credits == (float)c[2], 5.0);
                    string what = "reply " + c[0];
                    Assert.AreEqual((int)c[1], server.CountAsked("/award"), what + ": award requests");
                    Assert.AreEqual((float)c[2], prefs.credits, what + ": credits");
                    Assert.AreEqual((int)((float)c[2] - 15f), service.points, what + ": points");
                    TalmarEngine.Object.DestroyImmediate(service.gameObject);
                    TalmarEngine.Object.DestroyImmediate(prefs.gameObject);
                }
            }
        }

        [Test]
        public void AnAwardIsCreditedOnlyWhenTheServerAcknowledgesIt()
        {
            using (var server = new LoopbackServer())
            {
                GamePrefs prefs;
                OfferWallService service = Service(server, out prefs);
                server.Reply("/query", Pair(Id, "10"));
                server.Reply("/marker", GameTexts.ReplyErrorMarker + "^" + GameTexts.OfferAwardAckKey + "^" + Id);
                server.Reply("/empty", "");
                server.Reply("/other", GameTexts.OfferAwardAckKey + "^someone-else");
                server.Reply("/plain", "OK");
                string[] awards = { server.Url("/marker"), server.Url("/empty"), server.Url("/other"), server.Url("/plain"),
                                    LoopbackServer.Unreachable("/award") };
                foreach (string award in awards)
                {
                    service.awardUrl = award;
                    Native.StartLogCapture();
                    Assert.IsTrue(LoopbackServer.RunToEnd(service, service.AwardRoutine(Id, 10)), award);
                    Assert.Contains("OfferWallService: the award", Native.TakeLog(), award);
                    Assert.AreEqual(15f, prefs.credits, award + ": nothing credited");
                    Assert.AreEqual(0, service.points, award);
                }
                service.awardUrl = server.Url("/award");
                Assert.IsTrue(LoopbackServer.RunToEnd(service, service.AwardRoutine(Id, 0)));
                Assert.IsTrue(LoopbackServer.RunToEnd(service, service.AwardRoutine(Id, 501)));
                Assert.AreEqual(0, server.CountAsked("/award"), "amounts out of range are refused before asking");
                Assert.IsTrue(LoopbackServer.RunToEnd(service, service.AwardRoutine(Id, 10)));
                Assert.AreEqual(25f, prefs.credits, "an acknowledged award is credited");
            }
        }

        [Test]
        public void ACheckRunsOnceAtATimeAndTheEarnedNoticeShowsOnce()
        {
            using (var server = new LoopbackServer())
            {
                GamePrefs prefs;
                OfferWallService service = Service(server, out prefs);
                var noticeHolder = new GameObject("Notice");
                noticeHolder.tag = GameTags.NoticeTag;
                NoticePopup notice = Native.AddScriptTo<NoticePopup>(noticeHolder.transform);
                server.Reply("/query", Pair(Id, "5"));
                service.CheckPoints();
                Assert.IsFalse(service.ready, "checking");
                service.CheckPoints();
                Assert.IsTrue(LoopbackServer.FramesUntil(() => service.points == 5));
                for (int i = 0; i < 3; i++)
                    Native.RunFrame();
                Assert.AreEqual(1, server.CountAsked("/query"), "a second CheckPoints during the check does nothing");
                Assert.IsTrue(service.noticeShown && notice.showing, "the earned notice");
                Assert.AreEqual(7.5f, notice.displayTime);
                notice.Show(false, 5f);
                Native.RunFrame();
                Assert.IsFalse(notice.showing, "shown once per check");
            }
        }

        [Test]
        public void TheQueryEscapesItsValuesAndAFailedQueryEndsTheCheck()
        {
            using (var server = new LoopbackServer())
            {
                GamePrefs prefs;
                OfferWallService service = Service(server, out prefs);
                prefs.deviceId = "a b&c=";
                Check(service, server, 0);
                Assert.AreEqual("/query?" + GameTexts.OfferIdParameter + "a+b%26c%3d" + User, server.Asked[0]);
                string[] failing = { GameTexts.ReplyErrorMarker + "^" + Pair("a b&c=" + User, "5"), "" };
                foreach (string reply in failing)
                {
                    server.Reply("/query", reply);
                    Check(service, server, 0);
                    Assert.AreEqual(0, server.CountAsked("/award"), "reply \"" + reply + "\"");
                }
                service.queryUrl = LoopbackServer.Unreachable("/query");
                Check(service, server, 0);
                Assert.AreEqual(15f, prefs.credits);
            }
        }

        // A reply of any number of awards starts at most MaxAwardsPerReply award requests and says
        // how many it refused; each credited award was acknowledged.
        [Test]
        public void OnePointsReplyStartsAtMostItsAwardsAndRefusesTheRest()
        {
            using (var server = new LoopbackServer())
            {
                GamePrefs prefs;
                OfferWallService service = Service(server, out prefs);
                var reply = new System.Text.StringBuilder();
                for (int i = 0; i < 40; i++)
                    reply.Append(Pair(Id, "1"));
                server.Reply("/query", reply.ToString());
                Native.StartLogCapture();
                Check(service, server, OfferWallService.MaxAwardsPerReply);
                Assert.IsTrue(LoopbackServer.FramesUntil(() => service.points == OfferWallService.MaxAwardsPerReply, 5.0), "points " + service.points);
                Assert.Contains("the points reply holds " + OfferWallService.MaxAwardsPerReply + " awards, " +
                                (40 - OfferWallService.MaxAwardsPerReply) + " refused", Native.TakeLog());
                Assert.AreEqual(OfferWallService.MaxAwardsPerReply, server.CountAsked("/award"));
                Assert.AreEqual(15f + OfferWallService.MaxAwardsPerReply, prefs.credits);
            }
        }

        // A points or award reply larger than it can need ends its request while it downloads,
        // credits nothing and says so in one line, with the service's debug log off too.
        [Test]
        public void RepliesLargerThanTheyCanNeedAreRefusedWhileTheyDownload()
        {
            using (var server = new LoopbackServer())
            {
                GamePrefs prefs;
                OfferWallService service = Service(server, out prefs);
                string limitError = "WWW: the download is larger than its limit of " + OfferWallService.MaxReplyBytes + " bytes";
                server.ReplyEndless("/query");
                Native.StartLogCapture();
                Check(service, server, 0);
                Assert.Contains("the query failed: error " + limitError, Native.TakeLog());
                server.Reply("/query", Pair(Id, "5"));
                server.ReplyEndless("/award");
                Native.StartLogCapture();
                Check(service, server, 1);
                Assert.IsTrue(LoopbackServer.FramesUntil(() => server.EndlessAnswersEnded == 2, 5.0), "the award's reply was left");
                for (int i = 0; i < 5; i++)
                    Native.RunFrame();
                Assert.Contains("the award of 5 failed: error " + limitError, Native.TakeLog());
                Assert.AreEqual(0, service.points);
                Assert.AreEqual(15f, prefs.credits);
            }
        }

        [Test]
        public void TheUserIdIsMadeOnceAndKept()
        {
            PlayerPrefs.DeleteAll();
            var first = Native.AddScriptToNewGameObject<OfferWallService>();
            string made = first.userId;
            Assert.IsTrue(made.StartsWith(GameTexts.OfferUserIdPrefix), made);
            int number = int.Parse(made.Substring(GameTexts.OfferUserIdPrefix.Length));
            Assert.IsTrue(number >= 10000 && number <= 99999, made);
            Assert.AreEqual(made, Native.AddScriptToNewGameObject<OfferWallService>().userId, "kept in the preferences");
        }
    }
}
