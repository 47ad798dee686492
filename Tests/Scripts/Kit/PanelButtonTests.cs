// The push-button variants: panel navigation through a switcher (each action, names ignoring
// case, other fingers released first, acting before the button's own handling), the level-load
// button with and without a loading panel, the link button offline and online, the ray trigger,
// and their copies. The switcher's panels are the small fixtures of PanelTests.
using System;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;
using EV = POINTER_INFO.EVENT_KIND;
using SRC = UIManager.INPUT_SOURCE;

namespace TalmarTests
{
    static class NavFixture
    {
        // A started 60 x 60 button of the variant at world (x, y), its box the hit area.
        public static T Button<T>(string name, float x = 0f, float y = 0f) where T : UIPushButton
        {
            T button = Native.AddScriptToNewGameObject<T>();
            AnimFixture.Keep(button.gameObject);
            button.name = name;
            button.transform.position = new Vector3(x, y, 0f);
            button.pivot = SpriteRoot.PIVOT.Middle;
            button.Start();
            button.Resize(60f, 60f);
            return button;
        }

        // A started switcher with the panels of the given names (indices in order) below it, the
        // first the start panel.
        public static UIPanelSwitcher Switcher(List<string> log, params string[] names)
        {
            UIPanelSwitcher switcher = Native.AddScriptToNewGameObject<UIPanelSwitcher>();
            AnimFixture.Keep(switcher.gameObject);
            UIPlainPanel first = null;
            for (int i = 0; i < names.Length; i++)
            {
                UIPlainPanel panel = PanelFixture.Panel<UIPlainPanel>(names[i], i, 0.5f, switcher);
                if (log != null)
                    PanelFixture.LogModes(panel, log);
                first = first ?? panel;
            }
            switcher.startPanel = first;
            switcher.StartCoroutine(switcher.Start());
            return switcher;
        }

        public static POINTER_INFO Tap(int actionId = 1) { return PanelFixture.Record(EV.Tap, actionId); }

        public static string Current(UIPanelSwitcher switcher)
        {
            return switcher.CurrentPanel != null ? switcher.CurrentPanel.name : "-";
        }
    }

    public class PanelNavButtonTests
    {
        [TearDown]
        public static void CleanUp() { AnimFixture.Clean(); }

        [Test]
        public void EachActionRunsItsSwitcherOperationOnTheTap()
        {
            // (action, panel name, current panel after one tap from A, transitions that ended)
            object[][] cases =
            {
                new object[] { PanelButtonAction.ShowPanel, "c", "C", "A DismissForward, C BringInForward" },
                new object[] { PanelButtonAction.ShowPanelForwards, "B", "B", "A DismissForward, B BringInForward" },
                new object[] { PanelButtonAction.ShowPanelBackwards, "C", "C", "A DismissBack, C BringInBack" },
                new object[] { PanelButtonAction.HideIfShown, "a", "-", "A DismissForward" },
                new object[] { PanelButtonAction.HideIfShown, "B", "A", "" },
                new object[] { PanelButtonAction.HideCurrent, null, "-", "A DismissForward" },
                new object[] { PanelButtonAction.NextPanel, null, "B", "A DismissForward, B BringInForward" },
                new object[] { PanelButtonAction.PreviousPanel, null, "A", "" },
                new object[] { PanelButtonAction.ShowPanelImmediate, "b", "B", "A DismissForward, B BringInForward" },
                new object[] { PanelButtonAction.HideCurrentImmediate, null, "-", "A DismissForward" },
                new object[] { (PanelButtonAction)42, "B", "A", "" },
            };
            foreach (object[] c in cases)
            {
                var log = new List<string>();
                UIPanelSwitcher switcher = NavFixture.Switcher(log, "A", "B", "C");
                UIPanelNavButton button = NavFixture.Button<UIPanelNavButton>("Nav");
                button.panelAction = (PanelButtonAction)c[0];
                button.panelName = (string)c[1];
                string what = c[0] + " " + c[1];
                string seenByDelegate = null;
                button.AddInputDelegate((ref POINTER_INFO p) => seenByDelegate = NavFixture.Current(switcher));
                POINTER_INFO tap = NavFixture.Tap();
                button.OnInput(ref tap);
                Assert.AreEqual((string)c[2], seenByDelegate, what + ": the switcher acts before the button's own handling");
                bool immediate = what.Contains("Immediate");
                if (!immediate)
                    AnimFixture.Frames(PanelFixture.Settle);
                Assert.AreEqual((string)c[2], NavFixture.Current(switcher), what);
                Assert.AreEqual((string)c[3], PanelFixture.Sorted(log), what);
                Assert.IsTrue(button.panelManager == switcher, what + ": the shared switcher was taken");
                Assert.AreEqual(0, switcher.TransitioningCount, what);
                AnimFixture.Clean();
            }
        }

        [Test]
        public void TogglePanelMatchesNamesIgnoringCase()
        {
            var log = new List<string>();
            UIPanelSwitcher switcher = NavFixture.Switcher(log, "Title", "Options");
            UIPanelNavButton button = NavFixture.Button<UIPanelNavButton>("Toggle");
            button.panelAction = PanelButtonAction.TogglePanel;
            button.panelName = "OPTIONS";
            POINTER_INFO tap = NavFixture.Tap(1);
            button.OnInput(ref tap);
            Assert.AreEqual("Options", NavFixture.Current(switcher), "the first tap brings it in");
            tap = NavFixture.Tap(2);
            button.OnInput(ref tap);
            Assert.AreEqual("-", NavFixture.Current(switcher), "the second, while it is current, dismisses it");
            button.OnInput(ref tap);
            Assert.AreEqual("Options", NavFixture.Current(switcher));

            // Without any switcher the button is a plain push button.
            Object.DestroyImmediate(switcher.gameObject);
            UIPanelNavButton lonely = NavFixture.Button<UIPanelNavButton>("Lonely");
            int changes = 0;
            lonely.AddValueChangedDelegate(o => changes++);
            lonely.OnInput(ref tap);
            Assert.AreEqual(1, changes);
            Assert.IsNull(lonely.panelManager);
        }

        [Test]
        public void OtherFingersAreReleasedBeforeThePanelChanges()
        {
            using (KitRig rig = new KitRig())
            {
                rig.Manager<UIManager>(SRC.Touch, rig.Camera("Eye", 0f));
                UIPanelSwitcher switcher = NavFixture.Switcher(null, "A", "B");
                UIPanelNavButton button = NavFixture.Button<UIPanelNavButton>("Nav", 200f, 100f);
                button.panelName = "B";
                KitProbe held = rig.Probe<KitProbe>("Held", 50f, 50f, 40f);
                var seen = new List<string>();
                held.inputDelegate = (ref POINTER_INFO p) =>
                {
                    if (p.inputEvent != EV.NoChange)
                        seen.Add(p.inputEvent + " with " + NavFixture.Current(switcher));
                };

                rig.Finger(0, 0, 50f, 50f);
                rig.Frame();
                rig.Finger(0, 1, 200f, 100f);
                rig.Frame();
                rig.Finger(3, 1, 200f, 100f);
                rig.Frame();
                Assert.AreEqual("B", NavFixture.Current(switcher));
                Assert.AreEqual("Press with A, ReleaseOff with A", string.Join(", ", seen.ToArray()));
                rig.Finger(3, 0, 50f, 50f);
                rig.Frame();
                Assert.AreEqual(2, seen.Count, "the released finger's control hears no more of it");
            }
        }

        [Test]
        public void WhileGameTimeStandsStillTheSwitchWaitsButTheDelegatesFire()
        {
            UIPanelSwitcher switcher = NavFixture.Switcher(null, "A", "B");
            UIPanelNavButton button = NavFixture.Button<UIPanelNavButton>("Nav");
            button.panelAction = PanelButtonAction.NextPanel;
            int changes = 0;
            button.AddValueChangedDelegate(o => changes++);
            AnimFixture.Frames(1);
            Time.timeScale = 0f;
            POINTER_INFO tap = NavFixture.Tap();
            button.OnInput(ref tap);
            AnimFixture.Frames(PanelFixture.Settle);
            Assert.AreEqual(1, changes, "the button's delegate fired");
            Assert.AreEqual("B", NavFixture.Current(switcher));
            Assert.AreEqual(2, switcher.TransitioningCount, "the slides wait for game time");
            Time.timeScale = 1f;
            AnimFixture.Frames(PanelFixture.Settle);
            Assert.AreEqual(0, switcher.TransitioningCount);
        }
    }

    public class PushButtonVariantTests
    {
        [TearDown]
        public static void CleanUp() { AnimFixture.Clean(); }

        const string Level = "NoSuchPanelLevel";
        const string LoadMark = "Level '" + Level + "'";

        // Steps single frames until the predicate holds or the limit is reached; answers the frame
        // count, logging what each frame logged.
        static int FramesUntil(Func<string, bool> done, int limit, List<string> frameLogs)
        {
            for (int n = 1; n <= limit; n++)
            {
                Native.StartLogCapture();
                AnimFixture.Frames(1);
                string logged = Native.TakeLog();
                frameLogs.Add(logged);
                if (done(logged))
                    return n;
            }
            return -1;
        }

        [Test]
        public void TheLevelLoadsOneFrameAfterTheLoadingPanelsBringIn()
        {
            var log = new List<string>();
            UIPanelSwitcher switcher = NavFixture.Switcher(log, "Menu", "Loading");
            UIPanelBase loading = switcher.panels[1];
            UILevelLoadButton button = NavFixture.Button<UILevelLoadButton>("Go");
            button.levelName = Level;
            button.loadingPanel = loading;
            POINTER_INFO tap = NavFixture.Tap();
            button.OnInput(ref tap);
            Assert.AreEqual("Loading", NavFixture.Current(switcher), "the loading panel comes in through the switcher");

            var frames = new List<string>();
            int shown = -1;
            int loaded = FramesUntil(logged =>
            {
                if (shown < 0 && log.Contains("Loading BringInForward"))
                    shown = frames.Count;
                return logged.Contains(LoadMark);
            }, 40, frames);
            Assert.IsTrue(shown > 0, "the bring-in ended");
            Assert.AreEqual(shown + 1, loaded, "loaded one frame after the bring-in ended");
            Assert.IsFalse(frames[shown - 1].Contains(LoadMark), "not in the frame of the bring-in");

            // The one-shot delegate is gone: the panel's next bring-in loads nothing.
            switcher.BringIn(switcher.panels[0]);
            switcher.BringIn(loading);
            frames.Clear();
            Assert.AreEqual(-1, FramesUntil(logged => logged.Contains(LoadMark), PanelFixture.Settle, frames));
        }

        [Test]
        public void WithoutALoadingPanelTheLevelLoadsOneFrameAfterTheDelay()
        {
            UILevelLoadButton button = NavFixture.Button<UILevelLoadButton>("Go");
            button.levelName = Level;
            button.delay = 0.5f;
            AnimFixture.Frames(1);
            POINTER_INFO tap = NavFixture.Tap();
            button.OnInput(ref tap);
            var frames = new List<string>();
            // The delay runs out in the fourth frame of 0.125 s; the routine loads in the fifth.
            Assert.AreEqual(5, FramesUntil(logged => logged.Contains(LoadMark), 20, frames));
        }

        [Test]
        public void ALoadingPanelInsideAnotherPanelIsRefusedBeforeAnythingStarts()
        {
            UIPlainPanel holder = PanelFixture.Panel<UIPlainPanel>("Holder");
            UIPlainPanel loading = PanelFixture.Panel<UIPlainPanel>("Loading", 0, 0.5f, holder);
            loading.Container = holder;
            UILevelLoadButton button = NavFixture.Button<UILevelLoadButton>("Go");
            button.levelName = Level;
            button.loadingPanel = loading;
            POINTER_INFO tap = NavFixture.Tap();
            Assert.Throws<InvalidCastException>(() => button.OnInput(ref tap));
            Assert.IsNull(loading.completionDelegate, "no delegate was added");
            Assert.IsFalse(loading.IsTransitioning, "no transition started");

            // Without a container the panel brings itself in.
            loading.Container = null;
            button.OnInput(ref tap);
            Assert.IsTrue(loading.activeTransition == loading.GetTransition(PanelTransition.BringInForward));
        }

        [Test]
        public void ALinkButtonOpensNothingOfflineAndStillActsAsAButton()
        {
            // An address the platform refuses to open says so, which shows the attempt.
            const string refused = "OpenURL: only http and https URLs are opened";
            foreach (int reach in new[] { 0, 2 })
                Reachability.With(reach, () =>
                {
                    UILinkButton button = NavFixture.Button<UILinkButton>("Link");
                    button.url = "ftp://example.invalid/";
                    int changes = 0;
                    button.AddValueChangedDelegate(o => changes++);
                    POINTER_INFO tap = NavFixture.Tap();
                    Native.StartLogCapture();
                    button.OnInput(ref tap);
                    Native.RunFrame();
                    string logged = Native.TakeLog();
                    Assert.AreEqual(1, changes, "reach " + reach + ": the button's delegate fires");
                    Assert.AreEqual(reach != 0, logged.Contains(refused), "reach " + reach + ": " + logged);
                    AnimFixture.Clean();
                });
        }

        [Test]
        public void ARayTriggerHoldsTheRayWhileActiveAndALiftLetsItGo()
        {
            using (KitRig rig = new KitRig())
            {
                UIManager manager = PanelFixture.Manager(rig);
                UIRayTriggerButton held = NavFixture.Button<UIRayTriggerButton>("Held");
                held.invokeWhileActive = true;
                // (event, ray state after it)
                object[][] steps =
                {
                    new object[] { EV.Press, UIManager.RAY_STATE.Inactive },
                    new object[] { EV.Drag, UIManager.RAY_STATE.Active },
                    new object[] { EV.Release, UIManager.RAY_STATE.Inactive },
                    new object[] { EV.Press, UIManager.RAY_STATE.Inactive },
                    new object[] { EV.Drag, UIManager.RAY_STATE.Active },
                    new object[] { EV.Tap, UIManager.RAY_STATE.Inactive },
                    new object[] { EV.Press, UIManager.RAY_STATE.Inactive },
                    new object[] { EV.Drag, UIManager.RAY_STATE.Active },
                    new object[] { EV.ReleaseOff, UIManager.RAY_STATE.Inactive },
                };
                foreach (object[] s in steps)
                {
                    POINTER_INFO record = PanelFixture.Record((EV)s[0], 1);
                    held.OnInput(ref record);
                    Assert.AreEqual(s[1], manager.rayState, "after " + s[0]);
                }

                UIRayTriggerButton tapped = NavFixture.Button<UIRayTriggerButton>("Tapped");
                manager.rayState = UIManager.RAY_STATE.Inactive;
                POINTER_INFO press = PanelFixture.Record(EV.Press, 2);
                tapped.OnInput(ref press);
                Assert.AreEqual(UIManager.RAY_STATE.Inactive, manager.rayState);
                POINTER_INFO tap = PanelFixture.Record(EV.Tap, 2);
                tapped.OnInput(ref tap);
                Assert.AreEqual(UIManager.RAY_STATE.ActiveOnce, manager.rayState, "a tap fires the ray once");
                tapped.inputEnabled = false;
                manager.rayState = UIManager.RAY_STATE.Inactive;
                tapped.OnInput(ref tap);
                Assert.AreEqual(UIManager.RAY_STATE.Inactive, manager.rayState, "a disabled trigger leaves the ray alone");
            }
        }

        [Test]
        public void VariantsCopyTheirOwnFieldsUnderSettingsAndMakeTheirOwnClass()
        {
            UIPanelSwitcher switcher = NavFixture.Switcher(null, "A");
            UIPanelNavButton nav = NavFixture.Button<UIPanelNavButton>("Nav");
            nav.panelManager = switcher;
            nav.panelName = "A";
            nav.panelAction = PanelButtonAction.TogglePanel;
            nav.methodToInvoke = "Hit";
            UILevelLoadButton load = NavFixture.Button<UILevelLoadButton>("Load");
            load.levelName = "Second";
            load.loadingPanel = switcher.panels[0];
            UILinkButton link = NavFixture.Button<UILinkButton>("Link");
            link.url = "https://example.invalid/";

            foreach (CopyFlags flags in new[] { CopyFlags.Appearance, CopyFlags.Settings })
            {
                bool copied = flags == CopyFlags.Settings;
                UIPanelNavButton nav2 = NavFixture.Button<UIPanelNavButton>("Nav copy");
                nav2.Copy(nav, flags);
                Assert.AreEqual(copied, nav2.panelManager == switcher && nav2.panelName == "A" && nav2.panelAction == PanelButtonAction.TogglePanel, "nav " + flags);
                UILevelLoadButton load2 = NavFixture.Button<UILevelLoadButton>("Load copy");
                load2.Copy(load, flags);
                Assert.AreEqual(copied, load2.levelName == "Second" && load2.loadingPanel == switcher.panels[0], "load " + flags);
                UILinkButton link2 = NavFixture.Button<UILinkButton>("Link copy");
                link2.Copy(link, flags);
                Assert.AreEqual(copied, link2.url == link.url, "link " + flags);
            }

            // Copy(source) copies with All, also from a plain push button into the plain variant.
            UIPanelNavButton all = NavFixture.Button<UIPanelNavButton>("Nav all");
            all.Copy(nav);
            Assert.IsTrue(all.panelName == "A" && all.methodToInvoke == "Hit");
            UIPushButtonA a = UIPushButtonA.Create("A button", new Vector3(1f, 2f, 3f));
            AnimFixture.Keep(a.gameObject);
            Assert.IsTrue(a.GetComponent(typeof(UIPushButtonA)) == a);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), a.transform.position);
            a.Copy(nav);
            Assert.AreEqual("Hit", a.methodToInvoke);
            UIPanelNavButton made = UIPanelNavButton.Create("Made", Vector3.zero, Quaternion.identity);
            AnimFixture.Keep(made.gameObject);
            Assert.IsTrue(made.GetComponent(typeof(UIPanelNavButton)) == made);
        }
    }
}
