// The main menu: handlers act on release, tap and release-off and move the state, the slide target
// and the camera rig's view; the pending page opens the Extras page once after 0.75 s; panel depths
// with the offset and the raised tag; a page opened right after leaving it stays open.
using TalmarEngine;

namespace TalmarTests
{
    public class MainMenuTests
    {
        sealed class Menu
        {
            public MainMenu menu;
            public CameraRigB rig;
            public UIPushButton extrasButton;
        }

        static GameObject Panel(string name)
        {
            GameObject panel = TextFixture.Holder(name);
            panel.renderer.sharedMaterial = TextFixture.Material();
            return panel;
        }

        // A menu with the Extras page button, the second next button, the two Extras panels and a
        // camera rig with eight views one unit apart, after its first frame (of 0.1 s); a pending
        // page other than 0 is stored after the graphics set-up, just before the menu wakes.
        static Menu Build(bool withAltNext = true, int pendingPage = 0)
        {
            GraphicsNative.SetUp();
            if (pendingPage != 0)
                PlayerPrefs.SetInt(GameTexts.MenuPendingPageKey, pendingPage);
            var m = new Menu();
            GameObject rigObject = PlayerFixture.Tagged("MenuRig", GameTags.CameraRigTag);
            m.rig = Native.AddScriptTo<CameraRigB>(rigObject.transform);
            for (int i = 0; i < 8; i++)
            {
                var view = new GameObject("View" + i);
                view.transform.position = new Vector3(i, 0f, -10f);
                m.rig.views[i] = view.transform;
            }
            m.rig.cameraTransform = new GameObject("MenuCamera").transform;
            var holder = new GameObject("Menu");
            holder.active = false;
            m.menu = Native.AddScriptTo<MainMenu>(holder.transform);
            m.extrasButton = ControlFixture.Sprite<UIPushButton>("ExtrasPageButton");
            m.menu.extrasPageButton = m.extrasButton.gameObject;
            if (withAltNext)
                m.menu.nextButtonAlt = ControlFixture.Sprite<UIPushButton>("NextButtonAlt").gameObject;
            m.menu.extrasPanelA = Panel("ExtrasA");
            m.menu.extrasPanelB = Panel("ExtrasB");
            m.menu.scoresPanel = Panel("Scores");
            m.menu.slidePositionA = new Vector3(-5f, 0f, 0f);
            m.menu.slidePositionB = new Vector3(5f, 0f, 0f);
            m.menu.slidePositionC = new Vector3(0f, 0f, 0f);
            holder.active = true;
            Native.StepTime(0.1);
            return m;
        }

        delegate void Handler(ref POINTER_INFO ptr);

        [Test]
        public void HandlersActOnReleaseTapAndReleaseOffAndMoveStateSlideAndView()
        {
            Menu m = Build();
            foreach (POINTER_INFO.EVENT_KIND kind in new[] { POINTER_INFO.EVENT_KIND.Press, POINTER_INFO.EVENT_KIND.Move, POINTER_INFO.EVENT_KIND.Drag })
            {
                var ptr = new POINTER_INFO { inputEvent = kind };
                m.menu.OnExtrasPage(ref ptr);
                Assert.AreEqual(MainMenu.Home, m.menu.menuState, kind + " does nothing");
            }
            // (state before, handler, state after, slide target after)
            object[][] cases =
            {
                new object[] { MainMenu.Home, (Handler)m.menu.OnNext, MainMenu.Home, m.menu.slidePositionB },
                new object[] { MainMenu.Play, (Handler)m.menu.OnBack, MainMenu.Play, m.menu.slidePositionA },
                new object[] { MainMenu.Play, (Handler)m.menu.OnNext, MainMenu.PlayNext, m.menu.slidePositionB },
                new object[] { MainMenu.PlayNext, (Handler)m.menu.OnBack, MainMenu.Play, m.menu.slidePositionA },
                new object[] { MainMenu.Extras, (Handler)m.menu.OnNext, MainMenu.ExtrasNext, m.menu.slidePositionB },
                new object[] { MainMenu.ExtrasNext, (Handler)m.menu.OnBack, MainMenu.Extras, m.menu.slidePositionA },
                new object[] { MainMenu.Info, (Handler)m.menu.OnHome, MainMenu.Home, m.menu.slidePositionC },
                new object[] { MainMenu.Home, (Handler)m.menu.OnExtrasPage, MainMenu.Extras, m.menu.slidePositionA },
                new object[] { MainMenu.Home, (Handler)m.menu.OnInfoPage, MainMenu.Info, m.menu.slidePositionA },
            };
            POINTER_INFO.EVENT_KIND[] acting = { POINTER_INFO.EVENT_KIND.Release, POINTER_INFO.EVENT_KIND.Tap, POINTER_INFO.EVENT_KIND.ReleaseOff };
            foreach (object[] c in cases)
                foreach (POINTER_INFO.EVENT_KIND kind in acting)
                {
                    m.menu.menuState = (int)c[0];
                    m.menu.slideTarget = new Vector3(9f, 9f, 9f);
                    m.rig.currentView = -1;
                    var ptr = new POINTER_INFO { inputEvent = kind };
                    ((Handler)c[1])(ref ptr);
                    string what = ((Handler)c[1]).Method.Name + " from " + c[0] + " by " + kind;
                    Assert.AreEqual((int)c[2], m.menu.menuState, what);
                    Assert.AreEqual((Vector3)c[3], m.menu.slideTarget, what + ": the slide target");
                    Assert.AreEqual((int)c[0] == (int)c[2] ? -1 : (int)c[2], m.rig.currentView, what + ": the rig is told of a change only");
                }
            // The rig's camera then approaches the view.
            m.rig.GoToView(MainMenu.Extras);
            for (int i = 0; i < 60; i++)
                Native.StepTime(0.05);
            Assert.IsTrue(Vector3.Distance(m.rig.cameraTransform.position, new Vector3(6f, 0f, -10f)) < 0.05f, "at the Extras view: " + m.rig.cameraTransform.position);
            // The menu slides along x only, reaching its target without passing it.
            m.menu.transform.position = new Vector3(0f, 1f, 2f);
            m.menu.slideTarget = new Vector3(-5f, 7f, 7f);
            Native.StepTime(0.1);
            Assert.IsTrue(Vector3.Distance(new Vector3(-1.8f, 1f, 2f), m.menu.transform.position) < 1e-4f, "18 units a second to the left: " + m.menu.transform.position);
            Native.StepTime(1);
            Assert.AreEqual(new Vector3(-5f, 1f, 2f), m.menu.transform.position, "stopped at the target's x");
        }

        [Test]
        public void BackAndNextShowOnlyOnTheViewsTheyLeave()
        {
            Menu m = Build();
            UIPushButton back = ControlFixture.Sprite<UIPushButton>("BackButton");
            UIPushButton next = ControlFixture.Sprite<UIPushButton>("NextButton");
            m.menu.backButton = back.gameObject;
            m.menu.nextButton = next.gameObject;
            m.menu.SetUpMenu();
            Assert.IsFalse(back.renderer.enabled || back.inputEnabled || next.renderer.enabled || next.inputEnabled,
                           "neither on the home view, where both would only move the slide target");
            // (handler, the view after it, BACK shown, NEXT shown)
            object[][] steps =
            {
                new object[] { (Handler)m.menu.OnPlayPage, MainMenu.Play, false, true },
                new object[] { (Handler)m.menu.OnNext, MainMenu.PlayNext, true, false },
                new object[] { (Handler)m.menu.OnBack, MainMenu.Play, false, true },
                new object[] { (Handler)m.menu.OnHome, MainMenu.Home, false, false },
                new object[] { (Handler)m.menu.OnExtrasPage, MainMenu.Extras, false, false },
                new object[] { (Handler)m.menu.OnNext, MainMenu.ExtrasNext, true, false },
                new object[] { (Handler)m.menu.OnBack, MainMenu.Extras, false, false },
                new object[] { (Handler)m.menu.OnInfoPage, MainMenu.Info, false, false },
                new object[] { (Handler)m.menu.OnPlayPage, MainMenu.Play, false, true },
                new object[] { (Handler)m.menu.OnOptionsPage, MainMenu.Options, false, false },
            };
            foreach (object[] c in steps)
            {
                var ptr = new POINTER_INFO { inputEvent = POINTER_INFO.EVENT_KIND.Tap };
                ((Handler)c[0])(ref ptr);
                string what = ((Handler)c[0]).Method.Name + " to " + c[1];
                Assert.AreEqual((int)c[1], m.menu.menuState, what);
                Assert.AreEqual((bool)c[2], back.renderer.enabled && back.inputEnabled, what + ": BACK");
                Assert.AreEqual((bool)c[3], next.renderer.enabled && next.inputEnabled, what + ": NEXT");
                Assert.IsFalse(back.renderer.enabled != back.inputEnabled || next.renderer.enabled != next.inputEnabled,
                               what + ": a button shows exactly when it answers");
            }
        }

        [Test]
        public void ThePendingPageOpensTheExtrasPageOnceAfterThreeQuartersOfASecond()
        {
            // (stored value, second next button present, opens, key deleted)
            object[][] cases =
            {
                new object[] { 1, true, true, true }, new object[] { 2, true, false, true }, new object[] { 1, false, false, false },
            };
            foreach (object[] c in cases)
            {
                PlayerPrefs.DeleteAll();
                Menu m = Build((bool)c[1], (int)c[0]);
                Assert.IsTrue(PlayerPrefs.HasKey(GameTexts.MenuPendingPageKey), "the key is kept until the check");
                string what = "value " + c[0] + (((bool)c[1]) ? "" : " without the second next button");
                for (int i = 0; i < 5; i++)
                    Native.StepTime(0.125);
                Assert.AreEqual(MainMenu.Home, m.menu.menuState, what + ": not before 0.75 s");
                Native.StepTime(0.125);
                Assert.AreEqual((bool)c[2] ? MainMenu.Extras : MainMenu.Home, m.menu.menuState, what + ": after 0.75 s (" + m.menu.pendingPageTimer + ", " + m.menu.pendingPageCheck + ")");
                Assert.AreEqual(!(bool)c[3], PlayerPrefs.HasKey(GameTexts.MenuPendingPageKey), what + ": the key");
                m.menu.menuState = MainMenu.Home;
                for (int i = 0; i < 10; i++)
                    Native.StepTime(0.125);
                Assert.AreEqual(MainMenu.Home, m.menu.menuState, what + ": once");
                Object.DestroyImmediate(m.menu.gameObject);
                Object.DestroyImmediate(m.rig.gameObject);
            }
        }

        [Test]
        public void PanelDepthsFollowTheOffsetAndTheRaisedTag()
        {
            Menu m = Build();
            GameObject plain = Panel("Plain");
            GameObject offset = Panel("Offset");
            Native.AddScriptTo<PanelDepthOffset>(offset.transform);
            GameObject raised = Panel("Raised");
            raised.tag = GameTags.RaisedPanelTag;
            GameObject child = Panel("Child");
            Native.SetParent(child.transform, plain.transform);
            // (panel, shown z, hidden z)
            object[][] cases =
            {
                new object[] { plain, -0.4f, -0.3f }, new object[] { offset, -0.5f, -0.3f }, new object[] { raised, -0.2f, -0.1f },
            };
            foreach (object[] c in cases)
            {
                var panel = (GameObject)c[0];
                m.menu.SetPanelVisible(panel, true);
                Assert.IsTrue(Mathf.Abs(panel.transform.position.z - (float)c[1]) < 1e-5f, panel.name + " shown: " + panel.transform.position.z);
                Assert.IsTrue(panel.renderer.enabled, panel.name);
                m.menu.SetPanelVisible(panel, false);
                Assert.IsTrue(Mathf.Abs(panel.transform.position.z - (float)c[2]) < 1e-5f, panel.name + " hidden: " + panel.transform.position.z);
                Assert.IsFalse(panel.renderer.enabled, panel.name);
            }
            Assert.IsFalse(child.renderer.enabled, "the subtree is hidden with its panel");
        }

        [Test]
        public void APageOpenedRightAfterLeavingItStaysOpen()
        {
            Menu m = Build();
            Native.StepTime(0.3);
            foreach (int page in new[] { MainMenu.ExtrasPage, MainMenu.ScoresPage })
            {
                GameObject panel = page == MainMenu.ExtrasPage ? m.menu.extrasPanelA : m.menu.scoresPanel;
                m.menu.ShowPage(MainMenu.InfoPage);
                Native.StepTime(0.05);
                m.menu.ShowPage(page);
                Assert.IsTrue(panel.renderer.enabled, "page " + page + " shown");
                for (int i = 0; i < 4; i++)
                    Native.StepTime(0.1);
                Assert.IsTrue(panel.renderer.enabled, "page " + page + " still shown after the hide delay");
                Assert.AreEqual(page, m.menu.shownPage);
            }
            m.menu.ShowPage(MainMenu.PlayPage);
            for (int i = 0; i < 4; i++)
                Native.StepTime(0.1);
            Assert.IsFalse(m.menu.extrasPanelA.renderer.enabled || m.menu.scoresPanel.renderer.enabled, "left pages are hidden");
        }
    }
}
