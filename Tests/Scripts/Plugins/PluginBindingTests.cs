// The plug-in bindings' platform test: the editor and a desktop player answer the fixed defaults
// without a native call, except the offer wall, which calls through everywhere but in the editor;
// on the device a binding calls its entry point (missing from this host, so it answers its default
// once it has logged the entry). And the small pure parts of the bindings and banner controllers.
using System;
using System.Collections;
using TalmarEngine;

namespace TalmarTests
{
    public class PluginBindingTests
    {
        internal static void OnPlatform(int code, Action body)
        {
            Native.SetPlatform(code);
            try { body(); }
            finally { Native.SetPlatform(-1); }
        }

        // How many entry-point calls the action made (each reaches the missing-entry guard here).
        internal static int NativeCalls(Action action)
        {
            int before = PluginPlatform.MissingCalls;
            action();
            return PluginPlatform.MissingCalls - before;
        }

        [Test]
        public void TheEditorAnswersDefaultsAndCallsNothing()
        {
            OnPlatform(PluginPlatform.Editor, () =>
            {
                Assert.AreEqual(0, NativeCalls(() =>
                {
                    Assert.IsFalse(GameCenterBinding.IsPlayerAuthenticated(), "not signed in");
                    Assert.AreEqual("", NativeDialogBinding.UniqueDeviceIdentifier(), "no device identifier");
                    OfferWallPluginBinding.ShowOffers();
                    Assert.AreEqual(0, OfferWallPluginBinding.QueryTapPoints(), "no balance");
                }), "no entry point is called in the editor");
            });
        }

        [Test]
        public void ADesktopPlayerCallsOnlyTheOfferWall()
        {
            OnPlatform(PluginPlatform.DesktopPlayer, () =>
            {
                Assert.AreEqual(1, NativeCalls(OfferWallPluginBinding.ShowOffers), "the offer wall calls through");
                Assert.AreEqual(1, NativeCalls(() => OfferWallPluginBinding.MoveDisplayAd(0, 430)));
                Assert.AreEqual(0, NativeCalls(() =>
                {
                    Assert.AreEqual(1, NativeDialogBinding.GetStatusBarOrientation(), "status bar orientation");
                    Assert.AreEqual(NativeDialogBinding.FallbackLanguage, NativeDialogBinding.GetCurrentLanguage(), "the fixed language");
                    Assert.AreEqual(2, NativeDialogBinding.FallbackLanguage.Length);
                    Assert.IsFalse(NativeDialogBinding.UnzipFile("a.zip", "out"), "unzip");
                    Assert.AreEqual(Vector2.zero, NativeDialogBinding.GetImageSize("a.png"), "image size");
                    Assert.AreEqual("", GameCenterBinding.PlayerAlias());
                    Assert.IsFalse(AdMobBinding.IsInterstitialAdReady());
                    AdBinding.CreateAdBanner(true);
                    GameCenterBinding.ReportScore(5000000000L, "board");
                }), "the other bindings call nothing");
            });
        }

        [Test]
        public void TheDeviceCallsEntryPointsAndAMissingOneAnswersItsDefault()
        {
            OnPlatform(PluginPlatform.Device, () =>
            {
                Native.StartLogCapture();
                int calls = NativeCalls(() =>
                {
                    Assert.IsFalse(GameCenterBinding.IsPlayerAuthenticated());
                    Assert.IsFalse(GameCenterBinding.IsPlayerAuthenticated());
                    Assert.AreEqual(1, NativeDialogBinding.GetStatusBarOrientation(), "the default of a missing entry");
                    Assert.AreEqual("", NativeDialogBinding.UniqueDeviceIdentifier());
                    AdBinding.RotateToOrientation(3);
                });
                Assert.AreEqual(5, calls, "every wrapper calls its entry point");
                string log = Native.TakeLog();
                Assert.Contains("Plug-in entry point _gameCenterIsPlayerAuthenticated is missing", log);
                Assert.AreEqual(log.IndexOf("_gameCenterIsPlayerAuthenticated", StringComparison.Ordinal),
                                log.LastIndexOf("_gameCenterIsPlayerAuthenticated", StringComparison.Ordinal), "logged once");
            });
        }

        [Test]
        public void ReplyAndArgumentFormats()
        {
            // (reply of the image-size entry, size)
            object[,] sizes = { { "640,480", new Vector2(640, 480) }, { "0,0", Vector2.zero }, { "640", Vector2.zero },
                                { "1,2,3", Vector2.zero }, { "a,b", Vector2.zero }, { "", Vector2.zero }, { null, Vector2.zero } };
            for (int i = 0; i < sizes.GetLength(0); i++)
                Assert.AreEqual(sizes[i, 1], NativeDialogBinding.ParseImageSize((string)sizes[i, 0]), "reply " + sizes[i, 0]);

            Assert.AreEqual("G:1,G:2", GameCenterBinding.JoinPlayerIds(new[] { "G:1", "G:2" }), "two identifiers");
            Assert.AreEqual("G:1", GameCenterBinding.JoinPlayerIds(new[] { "G:1" }), "one identifier alone");
            Assert.AreEqual("", GameCenterBinding.JoinPlayerIds(new string[0]), "none");
        }

        [Test]
        public void TheAdBannerIsCentredInWholePoints()
        {
            // (screen width, device generation, landscape, banner type, x)
            object[,] cases =
            {
                { 480, 0, true, 0, 80f },
                { 1024, 7, true, 1, 148f },
                { 1023, 7, true, 1, 147f },   // integer halving of 295
                { 1024, 10, true, 0, 352f },  // a later tablet gets the phone banner
                { 300, 0, true, 0, -10f },    // narrower than the banner
                { 768, 7, false, 1, 0f },     // portrait: at the left edge
                { 320, 3, false, 0, 0f },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                int type;
                float x;
                AdMobBannerController.BannerFor((int)cases[i, 0], (int)cases[i, 1], (bool)cases[i, 2], out type, out x);
                string shown = cases[i, 0] + " wide, generation " + cases[i, 1];
                Assert.AreEqual(cases[i, 3], type, shown + ": type");
                Assert.AreEqual(cases[i, 4], x, shown + ": x");
            }
        }
    }
}
