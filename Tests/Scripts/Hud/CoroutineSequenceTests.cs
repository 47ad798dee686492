// The game's coroutine sequences as the engine runs them: what an iterator does on Reset and
// Dispose, how the four wait objects resume, and the shared reply rules of the promotion fetch and
// the offer-wall check (a failed request, an empty reply and a marker reply are all failures; a
// key where a value is due is that value).
using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    // Records the frame at which each step of a sequence resumed.
    public class WaitProbe : MonoBehaviour
    {
        public List<string> steps = new List<string>();
        public int frames;

        void Update() { frames++; }

        public IEnumerator Inner()
        {
            steps.Add("inner " + frames);
            yield return null;
            yield return null;
            steps.Add("inner done " + frames);
        }

        public IEnumerator Outer(WWW request)
        {
            steps.Add("start " + frames);
            yield return new WaitForSeconds(1f);
            steps.Add("seconds " + Time.time.ToString("0.00", System.Globalization.CultureInfo.InvariantCulture));
            yield return StartCoroutine(Inner());
            steps.Add("after inner " + frames);
            yield return request;
            steps.Add("www " + request.isDone + " " + request.text);
        }
    }

    public class CoroutineSequenceTests
    {
        [Test]
        public void ResetIsRefusedAndDisposeEndsTheSequence()
        {
            var screen = Native.AddScriptToNewGameObject<MovieLoadingScreen>();
            try
            {
                screen.levelName = "NoSuchLevelToLoad";
                IEnumerator fresh = screen.LoadLevelInBackground();
                Assert.Throws<NotSupportedException>(() => fresh.Reset());
                ((IDisposable)fresh).Dispose();
                Assert.IsFalse(fresh.MoveNext(), "a disposed sequence runs no step");
                Assert.IsFalse(screen.loading, "not even its first");

                Native.StartLogCapture();
                IEnumerator started = screen.LoadLevelInBackground();
                Assert.IsTrue(started.MoveNext(), "the first step yields the load");
                Assert.IsTrue(screen.loading);
                ((IDisposable)started).Dispose();
                Assert.IsFalse(started.MoveNext(), "disposed after its first step: ended");
                Native.TakeLog();
            }
            finally
            {
                Object.DestroyImmediate(screen.gameObject);
            }
        }

        [Test]
        public void TheWaitObjectsResumeAfterTheSecondsTheInnerSequenceAndTheDownload()
        {
            using (var server = new LoopbackServer())
            {
                server.Reply("/reply", "done");
                var probe = Native.AddScriptToNewGameObject<WaitProbe>();
                try
                {
                    Native.StepTime(0.02);
                    var request = new WWW(server.Url("/reply"));
                    probe.StartCoroutine(probe.Outer(request));
                    // Quarter seconds of game time: the wait ends at the first frame past 1 s.
                    for (int i = 0; i < 6; i++)
                        Native.StepTime(0.25);
                    Assert.IsTrue(LoopbackServer.FramesUntil(() => probe.steps.Count >= 6), string.Join(" | ", probe.steps.ToArray()));
                    Assert.AreEqual(0, probe.steps[0].IndexOf("start "), "the first step runs at once");
                    float waited = float.Parse(probe.steps[1].Substring(8), System.Globalization.CultureInfo.InvariantCulture);
                    Assert.IsTrue(waited >= 1f && waited < 1.5f, "seconds of game time: " + probe.steps[1]);
                    int innerStart = int.Parse(probe.steps[2].Substring(6));
                    int innerEnd = int.Parse(probe.steps[3].Substring(11));
                    int after = int.Parse(probe.steps[4].Substring(12));
                    Assert.AreEqual(innerStart + 2, innerEnd, "the inner sequence takes its two frames");
                    Assert.IsTrue(after >= innerEnd, "the outer one resumes once the inner one has ended");
                    Assert.AreEqual("www True done", probe.steps[5], "a download resumes when it has finished");
                }
                finally
                {
                    Object.DestroyImmediate(probe.gameObject);
                    Native.StepTime(-1);
                }
            }
        }

        static PromotionLoader Loader(LoopbackServer server)
        {
            GraphicsNative.SetUp();
            PlayerPrefs.DeleteAll();
            var loader = Native.AddScriptToNewGameObject<PromotionLoader>();
            loader.titleScene = "NotThisScene";
            loader.promoScene = "NoPromoSceneHere";
            loader.allowLoopbackHttp = true;
            return loader;
        }

        // What a fetch of the reply leaves: the promotion id and whether the promotion would show.
        static string Fetched(LoopbackServer server, string reply)
        {
            server.Reply("/promo", reply ?? "");
            PromotionLoader loader = Loader(server);
            try
            {
                loader.configUrl = reply == null ? LoopbackServer.Unreachable("/promo") : server.Url("/promo");
                Native.StartLogCapture();
                Assert.IsTrue(LoopbackServer.RunToEnd(loader, loader.FetchPromotion()), "the fetch ends");
                Native.TakeLog();
                return loader.promoId + "|" + loader.showPromo;
            }
            finally
            {
                Object.DestroyImmediate(loader.gameObject);
            }
        }

        [Test]
        public void AFailedAnEmptyAndAMarkedReplyActAlikeAndAKeyAfterAKeyIsItsValue()
        {
            using (var server = new LoopbackServer())
            {
                string failed = Fetched(server, null);
                Assert.AreEqual("|False", failed, "a failed request leaves nothing");
                Assert.AreEqual(failed, Fetched(server, ""), "an empty reply");
                Assert.AreEqual(failed, Fetched(server, GameTexts.ReplyErrorMarker + "^" + GameTexts.PromoIdKey + "^p1"), "a marked reply");
                Assert.AreEqual("p1|False", Fetched(server, GameTexts.PromoIdKey + "^p1"), "a good reply is read");
                Assert.AreEqual(GameTexts.PromoShowKey + "|False",
                    Fetched(server, GameTexts.PromoIdKey + "^" + GameTexts.PromoShowKey + "^true"),
                    "key, key, value: the second key is the first one's value, the value then stands alone");
            }
        }

        const string Device = "dev1";
        const string User = "player12345";
        const string Id = Device + User;

        // The award requests a points reply leads to.
        static int Awards(LoopbackServer server, string reply)
        {
            GraphicsNative.SetUp();
            PlayerPrefs.DeleteAll();
            PlayerPrefs.SetString(GameTexts.OfferUserIdKey, User);
            var holder = new GameObject("Prefs");
            holder.tag = GameTags.GamePrefsTag;
            GamePrefs prefs = Native.AddScriptTo<GamePrefs>(holder.transform);
            var service = Native.AddScriptToNewGameObject<OfferWallService>();
            try
            {
                Native.RunFrame();
                prefs.deviceId = Device;
                service.queryUrl = reply == null ? LoopbackServer.Unreachable("/query") : server.Url("/query");
                service.awardUrl = server.Url("/award");
                service.maxAward = 500;
                server.Reply("/query", reply ?? "");
                server.Reply("/award", GameTexts.OfferAwardAckKey + "^" + Id);
                int before = server.CountAsked("/award");
                Native.StartLogCapture();
                Assert.IsTrue(LoopbackServer.RunToEnd(service, service.CheckRoutine()), "the check ends");
                Assert.IsTrue(service.ready, "and is done, whatever the reply");
                // The award request is sent and not awaited: give it time to arrive (a reply that
                // asks for none waits the whole time and still finds none).
                LoopbackServer.FramesUntil(() => server.CountAsked("/award") > before, 1.5);
                Native.TakeLog();
                return server.CountAsked("/award") - before;
            }
            finally
            {
                Object.DestroyImmediate(service.gameObject);
                Object.DestroyImmediate(holder);
            }
        }

        [Test]
        public void TheOfferWallCheckReadsItsRepliesByTheSameRules()
        {
            string pair = GameTexts.OfferIdentityKey + "^" + Id + "^" + GameTexts.OfferAmountKey + "^20";
            // (reply, award requests); null: the request fails
            object[][] cases =
            {
                new object[] { null, 0 },
                new object[] { "", 0 },
                new object[] { GameTexts.ReplyErrorMarker + "^" + pair, 0 },
                new object[] { pair, 1 },
                new object[] { GameTexts.OfferIdentityKey + "^" + GameTexts.OfferAmountKey + "^20", 0 },
            };
            foreach (object[] c in cases)
            {
                using (var server = new LoopbackServer())
                    Assert.AreEqual((int)c[1], Awards(server, (string)c[0]), "reply " + (c[0] ?? "(failed)"));
            }
        }
    }
}
