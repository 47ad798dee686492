// The promotion loader against a loopback server: no request without a network, one showing per
// promotion id, the update notice's count, the image sizes it accepts, failed images left unseen,
// addresses outside the allowed hosts refused, a text or image larger than it can need refused
// while it downloads, one fetch at a time however often the title scene is entered; and the
// promotion screen's layout.
using System;
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class PromotionLoaderTests
    {
        // A loader asking the server's "/promo". Its title scene is another one, so that only the
        // test starts fetches, unless the test makes the current scene the title scene.
        static PromotionLoader Loader(LoopbackServer server)
        {
            GraphicsNative.SetUp();
            PlayerPrefs.DeleteAll();
            var loader = Native.AddScriptToNewGameObject<PromotionLoader>();
            loader.configUrl = server.Url("/promo");
            loader.titleScene = "NotThisScene";
            loader.promoScene = "NoPromoSceneHere";
            loader.allowLoopbackHttp = true;
            return loader;
        }

        // The preferences object (tagged, as the game finds it) with the installed version.
        static GamePrefs Prefs(string versionText)
        {
            var holder = new GameObject("Prefs");
            holder.tag = GameTags.GamePrefsTag;
            GamePrefs prefs = Native.AddScriptTo<GamePrefs>(holder.transform);
            prefs.versionText = versionText;
            return prefs;
        }

        static string PromoText(LoopbackServer server, string id, string image)
        {
            return "junk^" + GameTexts.PromoIdKey + "^" + id + "^" + GameTexts.PromoShowKey + "^true^" +
                   GameTexts.PromoStoreKey + "^" + server.Url("/store") + "^" + GameTexts.PromoImageKey + "^" + image + "^";
        }

        static void Fetch(PromotionLoader loader)
        {
            loader.promoDone = false;
            Assert.IsTrue(LoopbackServer.RunToEnd(loader, loader.FetchPromotion()), "the fetch ends");
        }

        [Test]
        public void WithoutANetworkNothingIsAskedUntilTheDeviceComesOnline()
        {
            using (var server = new LoopbackServer())
            {
                server.Reply("/promo", GameTexts.PromoShowKey + "^false");
                PromotionLoader loader = Loader(server);
                loader.titleScene = Application.loadedLevelName;
                Reachability.With(0, () =>
                {
                    for (int i = 0; i < 5; i++)
                        Native.RunFrame();
                    Assert.AreEqual(0, server.Asked.Count, "offline: no request");
                    Assert.IsTrue(loader.armed);
                });
                Reachability.With(2, () =>
                {
                    Assert.IsTrue(LoopbackServer.FramesUntil(() => server.Asked.Count == 1), "online: one request");
                    for (int i = 0; i < 5; i++)
                        Native.RunFrame();
                    Assert.AreEqual(1, server.Asked.Count, "one fetch per entry into the title scene");
                    Assert.IsFalse(loader.armed);
                });
            }
        }

        [Test]
        public void EachPromotionIdIsShownOnce()
        {
            using (var server = new LoopbackServer())
            {
                server.Reply("/image.png", 200, LoopbackServer.Png(1024, 768));
                PromotionLoader loader = Loader(server);
                string[] ids = { "p1", "p1", "p2" };
                int[] imageRequests = { 1, 1, 2 };
                for (int i = 0; i < ids.Length; i++)
                {
                    server.Reply("/promo", PromoText(server, ids[i], server.Url("/image.png")));
                    Fetch(loader);
                    Assert.AreEqual(imageRequests[i], server.CountAsked("/image.png"), "fetch " + i + " (" + ids[i] + ")");
                    Assert.AreEqual(ids[i], PlayerPrefs.GetString(GameTexts.PromoSeenKey));
                }
            }
        }

        [Test]
        public void ImagesAreAcceptedByWidthOrHeight()
        {
            object[][] cases =
            {
                new object[] { 1024, 768, true }, new object[] { 800, 720, true }, new object[] { 800, 600, false },
            };
            using (var server = new LoopbackServer())
            {
                PromotionLoader loader = Loader(server);
                foreach (object[] c in cases)
                {
                    int width = (int)c[0], height = (int)c[1];
                    bool accepted = (bool)c[2];
                    string id = "size" + width + "x" + height;
                    server.Reply("/image.png", 200, LoopbackServer.Png(width, height));
                    server.Reply("/promo", PromoText(server, id, server.Url("/image.png")));
                    Native.StartLogCapture();
                    Fetch(loader);
                    string log = Native.TakeLog();
                    Assert.IsTrue(loader.promoDone, id + ": the image was handled");
                    Assert.AreEqual(width, loader.GetPromoTexture().width, id);
                    Assert.AreEqual(accepted, log.Contains("showing promotion " + id), id + ": " + log);
                    Assert.AreEqual(accepted, PlayerPrefs.GetString(GameTexts.PromoSeenKey) == id, id + ": seen once shown");
                    Assert.AreEqual(accepted, loader.showPromo, id);
                }
            }
        }

        [Test]
        public void AFailedImageLeavesThePromotionUnseen()
        {
            using (var server = new LoopbackServer())
            {
                server.Reply("/marker.png", GameTexts.ReplyErrorMarker + " no image");
                server.Reply("/empty.png", "");
                PromotionLoader loader = Loader(server);
                string[] images = { server.Url("/marker.png"), server.Url("/empty.png"), LoopbackServer.Unreachable("/x.png") };
                foreach (string image in images)
                {
                    server.Reply("/promo", PromoText(server, "p9", image));
                    Native.StartLogCapture();
                    Fetch(loader);
                    string log = Native.TakeLog();
                    Assert.Contains("the promotion image failed", log, image);
                    Assert.IsFalse(PlayerPrefs.HasKey(GameTexts.PromoSeenKey), image + ": not seen");
                    Assert.IsFalse(loader.promoDone, image + ": a later entry tries again");
                }
            }
        }

        // A text or an image larger than a promotion can need ends its request while it downloads
        // (a server's endless body, or one announced larger): one log line, and the promotion is
        // neither shown nor marked seen.
        [Test]
        public void ATextOrImageLargerThanItCanNeedIsRefusedWhileItDownloads()
        {
            using (var server = new LoopbackServer())
            {
                server.ReplyEndless("/endless");
                server.Reply("/announced", 200, new byte[PromotionLoader.MaxImageBytes + 1]);
                PromotionLoader loader = Loader(server);
                // (text address, image address, the failure logged)
                string[][] cases =
                {
                    new[] { server.Url("/endless"), "", "the promotion text failed: error WWW: the download is larger than its limit of " + PromotionLoader.MaxTextBytes + " bytes" },
                    new[] { server.Url("/promo"), server.Url("/endless"), "the promotion image failed: error WWW: the download is larger than its limit of " + PromotionLoader.MaxImageBytes + " bytes" },
                    new[] { server.Url("/promo"), server.Url("/announced"), "the promotion image failed: error WWW: the download is larger than its limit of " + PromotionLoader.MaxImageBytes + " bytes" },
                };
                foreach (string[] c in cases)
                {
                    loader.configUrl = c[0];
                    server.Reply("/promo", PromoText(server, "big", c[1]));
                    Native.StartLogCapture();
                    Fetch(loader);
                    string log = Native.TakeLog();
                    Assert.Contains(c[2], log);
                    Assert.IsFalse(loader.showPromo, c[2]);
                    Assert.IsFalse(PlayerPrefs.HasKey(GameTexts.PromoSeenKey), c[2] + ": not seen");
                }
            }
        }

        // Entering the title scene again while a fetch still runs (its server never answers) asks
        // nothing more: 21 entries, one request. Once the fetch has ended, the next entry asks again.
        [Test]
        public void AFetchStartsOnlyOnceTheLastOneHasEnded()
        {
            var server = new LoopbackServer();
            try
            {
                server.ReplyNever("/promo");
                PromotionLoader loader = Loader(server);
                string title = Application.loadedLevelName;
                Reachability.With(2, () =>
                {
                    for (int entry = 0; entry < 21; entry++)
                    {
                        loader.titleScene = title;
                        Native.RunFrame();
                        loader.titleScene = "NotThisScene";
                        Native.RunFrame();
                    }
                    Assert.IsTrue(LoopbackServer.FramesUntil(() => server.Asked.Count >= 1), "the first entry asks");
                    Assert.IsTrue(loader.fetching);
                    // Requests started by later entries would reach the server within moments.
                    Assert.IsFalse(LoopbackServer.FramesUntil(() => server.Asked.Count > 1, 1.0),
                                   "21 entries while the fetch runs ask once, not " + server.Asked.Count + " times");
                    // The server goes away: the fetch ends, and the next entry asks again.
                    string address = loader.configUrl;
                    server.Dispose();
                    Assert.IsTrue(LoopbackServer.FramesUntil(() => !loader.fetching), "the fetch ends");
                    server = new LoopbackServer();
                    server.Reply("/promo", GameTexts.PromoShowKey + "^false");
                    loader.configUrl = server.Url("/promo");
                    Assert.IsTrue(address != loader.configUrl, "another server");
                    loader.titleScene = title;
                    Assert.IsTrue(LoopbackServer.FramesUntil(() => server.Asked.Count == 1), "the next entry asks again");
                });
            }
            finally
            {
                server.Dispose();
            }
        }

        [Test]
        public void FailedPromotionTextsEndTheFetchWithALogLine()
        {
            using (var server = new LoopbackServer())
            {
                server.Reply("/marker", GameTexts.ReplyErrorMarker + "^" + GameTexts.PromoShowKey + "^true");
                server.Reply("/empty", "");
                server.Reply("/missing-page-body", 404, System.Text.Encoding.ASCII.GetBytes(GameTexts.PromoShowKey + "^false"));
                PromotionLoader loader = Loader(server);
                string[] addresses = { server.Url("/marker"), server.Url("/empty"), LoopbackServer.Unreachable("/promo") };
                foreach (string address in addresses)
                {
                    loader.configUrl = address;
                    Native.StartLogCapture();
                    Fetch(loader);
                    Assert.Contains("the promotion text failed", Native.TakeLog(), address);
                    Assert.IsFalse(loader.showPromo, address);
                }
                // A 404 hands back its body without an error, as on the device: it is read.
                loader.configUrl = server.Url("/missing-page-body");
                Native.StartLogCapture();
                Fetch(loader);
                Assert.Contains("read 2 tokens", Native.TakeLog());
            }
        }

        [Test]
        public void TheUpdateNoticeShowsOnTheFirstFiveFetchesOfADifferingVersion()
        {
            using (var server = new LoopbackServer())
            {
                PromotionLoader loader = Loader(server);
                Prefs("1.0");
                var noticeHolder = new GameObject("Notice");
                noticeHolder.tag = GameTags.NoticeTag;
                NoticePopup notice = Native.AddScriptTo<NoticePopup>(noticeHolder.transform);
                Native.RunFrame();
                // (announced version, notice expected)
                object[][] fetches =
                {
                    new object[] { "2.0", true }, new object[] { "2.0", true }, new object[] { "2.0", true },
                    new object[] { "2.0", true }, new object[] { "2.0", true }, new object[] { "2.0", false },
                    new object[] { "1.0", false }, new object[] { "2.0", true },
                };
                for (int i = 0; i < fetches.Length; i++)
                {
                    server.Reply("/promo", GameTexts.PromoVersionKey + "^" + fetches[i][0]);
                    notice.Show(false, 5f);
                    Fetch(loader);
                    Assert.AreEqual((bool)fetches[i][1], notice.showing, "fetch " + (i + 1) + " of " + fetches[i][0]);
                }
                Assert.AreEqual(1f, PlayerPrefs.GetFloat(GameTexts.UpdateNoticeCountKey), "matching versions reset the count");
                // A saved version overrides the store's own.
                PlayerPrefs.SetString(GameTexts.PromoVersionKey, "2.0");
                notice.Show(false, 5f);
                Fetch(loader);
                Assert.IsFalse(notice.showing, "the saved version matches");
            }
        }

        // What the text says (its announced version, promotion id and addresses) reaches the log
        // without the line feeds and control characters that would start a forged line there.
        [Test]
        public void WhatTheTextSaysReachesTheLogWithoutControlCharacters()
        {
            using (var server = new LoopbackServer())
            {
                PromotionLoader loader = Loader(server);
                GamePrefs prefs = Prefs("1.0");
                Native.RunFrame();
                const string forged = "\nplay level Menu\r\u001b[2J\u0085\u2028\u202e";
                string[] texts =
                {
                    GameTexts.PromoVersionKey + "^2.0" + forged + "^" + GameTexts.PromoIdKey + "^id" + forged,
                    GameTexts.PromoShowKey + "^true^" + GameTexts.PromoIdKey + "^id" + forged + "^" +
                        GameTexts.PromoStoreKey + "^http://store.example/" + forged + "^" + GameTexts.PromoImageKey + "^x",
                };
                foreach (string text in texts)
                {
                    server.Reply("/promo", text);
                    Native.StartLogCapture();
                    Fetch(loader);
                    string log = Native.TakeLog();
                    Assert.Contains("play level Menu", log, "the text is logged");
                    foreach (string line in log.TrimEnd('\n').Split('\n'))
                    {
                        Assert.IsTrue(line.StartsWith("PromotionLoader: "), "a line of its own: " + line);
                        foreach (char c in line)
                            Assert.IsTrue(PrintableText.IsPrintable(c), "U+" + ((int)c).ToString("X4") + " in " + line);
                    }
                }
                Native.DestroyImmediate(prefs.gameObject);
            }
        }

        [Test]
        public void AddressesOutsideTheAllowedHostsAreNeitherFetchedNorOpened()
        {
            string[] hosts = { "store.example" };
            // (address, allowed with loopback http on, allowed with it off)
            object[][] cases =
            {
                new object[] { "https://store.example/app", true, true },
                new object[] { "https://STORE.example/app", true, true },
                new object[] { "https://other.example/app", false, false },
                new object[] { "http://store.example/app", false, false },
                new object[] { "https://store.example@other.example/app", false, false },
                new object[] { "https://user@store.example/app", false, false },
                new object[] { "http://127.0.0.1:8080/x", true, false },
                new object[] { "https://127.0.0.1/x", false, false },
                new object[] { "ftp://store.example/app", false, false },
                new object[] { "store.example/app", false, false },
                new object[] { "", false, false },
                // Read differently by other address parsers, or carrying a forged log line.
                new object[] { "https://store.example/\nplay level Menu", false, false },
                new object[] { "https://store.example/\u001b[2J", false, false },
                new object[] { " https://store.example/", false, false },
                new object[] { "https://store.example /x", false, false },
                new object[] { "https://other.example\\@store.example/", false, false },
                new object[] { "https://store.example\\x", false, false },
                new object[] { "https://store.example/\u00e9", false, false },
                new object[] { "https://store.example/%0Aa?b=c#d", true, true },
            };
            foreach (object[] c in cases)
            {
                Assert.AreEqual((bool)c[1], WebReply.IsAllowedAddress((string)c[0], hosts, true), (string)c[0]);
                Assert.AreEqual((bool)c[2], WebReply.IsAllowedAddress((string)c[0], hosts, false), (string)c[0] + " without loopback");
            }
            using (var server = new LoopbackServer())
            {
                server.Reply("/image.png", 200, LoopbackServer.Png(1024, 768));
                PromotionLoader loader = Loader(server);
                loader.allowLoopbackHttp = false;
                server.Reply("/promo", PromoText(server, "p1", server.Url("/image.png")));
                Native.StartLogCapture();
                Fetch(loader);
                Assert.Contains("not allowed", Native.TakeLog());
                Assert.AreEqual(0, server.CountAsked("/image.png"), "the image is not fetched");
                Assert.IsFalse(loader.showPromo);
            }
        }

        [Test]
        public void ThePromotionScreenLaysOutItsButtonsForTheScreen()
        {
            Native.SetScreenSize(2048, 1536);
            {
                var screen = Native.AddScriptToNewGameObject<PromoScreen>();
                Native.RunFrame();
                Assert.AreEqual(new Rect(0f, 0f, 2048f, 1536f), screen.imageRect);
                Rect store = screen.storeButtonRect, close = screen.closeButtonRect;
                AssertNear(360f, store.width, "store width");
                AssertNear(192f, store.height, "store height");
                AssertNear(20f, 2048f - store.xMax, "20 px from the right edge");
                AssertNear(21.33f, 1536f - store.yMax, "about 21.3 px from the bottom");
                AssertNear(300f, close.width, "close width");
                AssertNear(128f, close.height, "close height");
                AssertNear(20f, store.x - close.xMax, "20 px left of the store button");
                AssertNear(store.y + store.height / 2f, close.y + close.height / 2f, "centres level");
                // The view turns (the GUI pass then lays the screen out again): the authored sizes
                // are scaled again, not the sizes already scaled.
                Native.SetScreenSize(480, 320);
                screen.Layout();
                AssertNear(84.375f, screen.storeButtonRect.width, "store width at 480 x 320");
                AssertNear(480f - 4.6875f, screen.storeButtonRect.xMax, "store button at the right edge");
                AssertNear(320f - 4.4444f, screen.storeButtonRect.yMax, "and at the bottom");
                AssertNear(70.3125f, screen.closeButtonRect.width, "close width at 480 x 320");
                // Without a loader the buttons do nothing.
                screen.Close();
                screen.OpenStore();
            }
        }

        static void AssertNear(float expected, float actual, string what)
        {
            Assert.IsTrue(Math.Abs(expected - actual) < 0.01f, what + ": " + actual + " (expected " + expected + ")");
        }
    }
}
