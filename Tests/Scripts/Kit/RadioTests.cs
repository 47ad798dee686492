// Radio buttons and their groups: members of one group exclude each other whatever their kind, a
// tap sets a button and sounds, disabled looks, the registry of groups, and the tab button that
// brings its panel in and out.
using System;
using TalmarEngine;
using EV = POINTER_INFO.EVENT_KIND;
using F = TalmarTests.ControlFixture;
using K = TalmarTests.KitValueFixture;

namespace TalmarTests
{
    public class RadioTests
    {
        static string Said(IUIObject o)
        {
            IRadioMember m = (IRadioMember)o;
            return m.name + " " + m.Value;
        }

        [Test]
        public void TwoRadiosUnderOneParentExcludeEachOtherAndATapOnTheSetOneOnlySounds()
        {
            AudioNative.StartAudio(true, 24000);
            try
            {
                var log = new ValueLog();
                GameObject parent = K.Parent();
                UIRadioControlBase easy = K.Radio("Easy", parent), hard = K.Radio("Hard", parent);
                easy.AddValueChangedDelegate(log.Changed(Said));
                hard.AddValueChangedDelegate(log.Changed(Said));
                InvokeTarget target = Native.AddScriptTo<InvokeTarget>(hard.transform);
                hard.scriptWithMethodToInvoke = target;
                hard.methodToInvoke = "Picked";
                hard.soundToPlay = K.Sound(hard);

                easy.Value = true;
                hard.OnInput(K.Tap());
                Assert.AreEqual("Easy True,Easy False,Hard True", log.ToString());
                Assert.IsTrue(RadioButtonGroup.GetSelected(parent) == (IRadioMember)hard, "the group's selected member");
                Assert.AreEqual(UIRadioControlBase.FalseLook, easy.stateIndex);
                Assert.AreEqual(UIRadioControlBase.TrueLook, hard.stateIndex);

                hard.OnInput(K.Tap());
                Assert.AreEqual("Easy True,Easy False,Hard True", log.ToString(), "no change, no report");
                Assert.AreEqual(2, AudioNative.OneShotCount(hard.soundToPlay), "but each tap sounds");
                Native.RunFrame();
                Assert.AreEqual(2, target.picked, "and invokes");

                // Other pointer events never set a button.
                easy.OnInput(F.Record(EV.Press));
                easy.OnInput(F.Record(EV.Release));
                Assert.IsFalse(easy.Value, "a press and a release are not a tap");
            }
            finally
            {
                F.DestroyAll();
                AudioNative.StopAudio();
            }
        }

        [Test]
        public void TextAndSpriteRadiosShareANumberedGroupThatGoesWithItsLastMember()
        {
            const int number = 7351;
            try
            {
                GameObject one = K.Parent("One"), other = K.Parent("Other");
                UIRadioControlBase sprite = K.Made<UIRadioControlBase>("Sprite", one);
                TextRadioButton text = K.Made<TextRadioButton>("Text", other);
                sprite.useParentForGrouping = text.useParentForGrouping = false;
                sprite.radioGroup = text.radioGroup = number;
                sprite.defaultValue = true;
                sprite.Awake();
                sprite.Resize(2f, 1f);
                sprite.Start();
                text.Start();
                Assert.IsTrue(RadioButtonGroup.GetSelected(number) == (IRadioMember)sprite, "the default value holds");

                text.OnInput(K.Tap());
                Assert.IsTrue(text.Value, "the text radio is set");
                Assert.IsFalse(sprite.Value, "and clears the sprite radio under another parent");
                Assert.IsTrue(RadioButtonGroup.GetSelected(number) == (IRadioMember)text);

                text.Value = false;
                Assert.IsNull(RadioButtonGroup.GetSelected(number), "no member is set");
                Assert.IsNull(RadioButtonGroup.GetSelected(number + 1), "no such group");

                TalmarEngine.Object.DestroyImmediate(sprite.gameObject);
                Assert.IsTrue(RadioButtonGroup.groups.Exists(g => g.groupID == number), "one member is left");
                TalmarEngine.Object.DestroyImmediate(text.gameObject);
                Assert.IsFalse(RadioButtonGroup.groups.Exists(g => g.groupID == number), "the last one takes the group along");
            }
            finally
            {
                F.DestroyAll();
            }
        }

        [Test]
        public void ADisabledRadioShowsItsDisabledLookUntilEnabledAgain()
        {
            try
            {
                GameObject parent = K.Parent();
                UIRadioControlBase radio = K.Radio("Radio", parent);
                TextRadioButton text = K.Made<TextRadioButton>("Text", parent);
                text.Start();
                radio.Value = true;
                radio.inputEnabled = false;
                Assert.AreEqual(UIRadioControlBase.DisabledLook, radio.stateIndex);
                Assert.IsTrue(radio.prevTransition == radio.transitions[2].list[0], "entering disabled from true");
                radio.OnInput(K.Tap());
                radio.inputEnabled = true;
                Assert.AreEqual(UIRadioControlBase.TrueLook, radio.stateIndex, "enabled again, by its value");
                text.Value = true;
                text.inputEnabled = false;
                Assert.AreEqual(UIRadioControlBase.DisabledLook, text.stateIndex);
                Assert.IsTrue(text.prevTransition == text.transitions[2].list[0], "text radio: entering disabled from true");
                text.inputEnabled = true;
                Assert.AreEqual(UIRadioControlBase.TrueLook, text.stateIndex);

                // A change while the object is inactive shows when it is enabled again.
                Native.SetGameObjectActive(radio, false);
                radio.Value = false;
                Assert.IsTrue(radio.stateChangeWhileDeactivated);
                Native.SetGameObjectActive(radio, true);
                Assert.IsFalse(radio.stateChangeWhileDeactivated);
                Assert.AreEqual(UIRadioControlBase.FalseLook, radio.stateIndex);
            }
            finally
            {
                F.DestroyAll();
            }
        }

        [Test]
        public void ATabButtonInToggleModeTappedTwiceBringsItsPanelInThenOut()
        {
            try
            {
                GameObject parent = K.Parent("Tabs");
                LoggingPanel panel = K.Made<LoggingPanel>("Panel");
                UITabRadioButton tab = K.Made<UITabRadioButton>("Tab", parent);
                tab.panel = panel;
                tab.toggleMode = true;
                tab.panelShowingAtStart = false;
                tab.Resize(2f, 1f);
                tab.Start();
                Assert.AreEqual("out", panel.Shown, "not showing at start");
                tab.OnInput(K.Tap());
                Assert.IsTrue(tab.Value && tab.panelShowing, "first tap");
                tab.OnInput(K.Tap());
                Assert.AreEqual("out,in,out", panel.Shown);
                Assert.IsFalse(tab.Value, "ends false");
                Assert.IsFalse(tab.panelShowing);

                // Without toggle mode a tap only brings the panel in.
                tab.toggleMode = false;
                tab.OnInput(K.Tap());
                tab.OnInput(K.Tap());
                Assert.IsTrue(tab.Value);
                Assert.AreEqual("out,in,out,in,in,in", panel.Shown);
            }
            finally
            {
                F.DestroyAll();
            }
        }
            [Test]
        public void TabsOverASwitchersPanelsMakeTheTappedOnesPanelCurrentAndAToggleTabDismissesIt()
        {
            try
            {
                UIPanelSwitcher switcher = Native.AddScriptToNewGameObject<UIPanelSwitcher>();
                AnimFixture.Keep(switcher.gameObject);
                UIPlainPanel a = PanelFixture.Panel<UIPlainPanel>("A", 0, 0f, switcher);
                UIPlainPanel b = PanelFixture.Panel<UIPlainPanel>("B", 1, 0f, switcher);
                switcher.startPanel = a;
                switcher.StartCoroutine(switcher.Start());

                GameObject parent = K.Parent("Tabs");
                UITabRadioButton tabA = K.Made<UITabRadioButton>("Tab A", parent);
                UITabRadioButton tabB = K.Made<UITabRadioButton>("Tab B", parent);
                tabA.panel = a;
                tabB.panel = b;
                tabB.panelShowingAtStart = false;
                foreach (UITabRadioButton tab in new[] { tabA, tabB })
                {
                    tab.Resize(2f, 1f);
                    tab.Start();
                    Assert.IsTrue(tab.panelManager == switcher, tab.name + " takes its panel's switcher");
                }
                Assert.IsTrue(switcher.CurrentPanel == a, "starting changes no panel");

                tabB.OnInput(K.Tap());
                Assert.IsTrue(tabB.Value && !tabA.Value, "B set, A cleared by the group");
                Assert.IsTrue(switcher.CurrentPanel == b, "B's panel current");
                tabA.OnInput(K.Tap());
                Assert.IsTrue(switcher.CurrentPanel == a, "back to A");
                Assert.IsFalse(tabB.panelShowing);

                // In toggle mode a second tap on the tab whose panel is current leaves none current.
                tabB.toggleMode = true;
                tabB.OnInput(K.Tap());
                Assert.IsTrue(switcher.CurrentPanel == b && tabB.Value);
                tabB.OnInput(K.Tap());
                Assert.IsNull(switcher.CurrentPanel, "dismissed");
                Assert.IsFalse(tabB.Value || tabB.panelShowing);
            }
            finally
            {
                F.DestroyAll();
                AnimFixture.Clean();
            }
        }
    }
}
