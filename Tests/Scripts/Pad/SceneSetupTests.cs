// The input set-up hands the pad state to the control schemes on the pad platform only; a key read
// as a pad button state; the orientation set-up's keyboard rotation and a portrait device; the
// child toggle list showing entries by name at any depth, through containers, with its label.
using TalmarEngine;

namespace TalmarTests
{
    public class SceneSetupTests
    {
        // An input set-up over two objects: one with two navigators (two schemes), one with none.
        static InputSetup Setup(out MenuPadNavigator[] navigators)
        {
            var schemeHolder = new GameObject("Schemes");
            navigators = new[] { Native.AddScriptTo<MenuPadNavigator>(schemeHolder.transform), Native.AddScriptTo<MenuPadNavigator>(schemeHolder.transform) };
            var holder = new GameObject("InputSetup");
            holder.active = false;
            var setup = Native.AddScriptTo<InputSetup>(holder.transform);
            setup.schemeObjects = new[] { schemeHolder, new GameObject("NoScheme") };
            setup.padConnected = true;
            setup.applyOnStart = true;
            return setup;
        }

        [Test]
        public void TheInputSetUpTellsTheSchemesOnThePadPlatformOnly()
        {
            // (platform, apply on start, schemes told)
            object[][] cases = { new object[] { 8, true, false }, new object[] { 11, false, false }, new object[] { 11, true, true } };
            foreach (object[] c in cases)
            {
                MenuPadNavigator[] navigators;
                InputSetup setup = Setup(out navigators);
                setup.applyOnStart = (bool)c[1];
                PluginBindingTests.OnPlatform((int)c[0], () =>
                {
                    setup.gameObject.active = true;
                    Native.RunFrame();
                });
                string what = "platform " + c[0] + ", apply " + c[1];
                foreach (MenuPadNavigator nav in navigators)
                    Assert.AreEqual((bool)c[2], nav.connected, what);
                Assert.AreEqual((bool)c[2] ? 2 : 0, setup.schemes == null ? 0 : setup.schemes.Length, what + ": the schemes found");
            }
            Assert.AreEqual(new Vector2(180f, 180f), InputSetup.leftStickPoint);
            MenuPadNavigator[] unused;
            Assert.AreEqual(PadButtonState.None, Setup(out unused).ReadKeyState("a"), "a key not touched reads None");
        }

        [Test]
        public void TheOrientationSetUpRotatesTheKeyboardToLandscapeAndAPortraitDeviceChangesNothing()
        {
            iPhoneKeyboard.autorotateToPortrait = true;
            iPhoneKeyboard.autorotateToLandscapeLeft = false;
            int screen = iPhoneSettings.screenOrientation;
            Native.AddScriptToNewGameObject<OrientationSetup>();
            for (int i = 0; i < 3; i++)
                Native.RunFrame();
            Assert.IsFalse(iPhoneKeyboard.autorotateToPortrait || iPhoneKeyboard.autorotateToPortraitUpsideDown);
            Assert.IsTrue(iPhoneKeyboard.autorotateToLandscapeLeft && iPhoneKeyboard.autorotateToLandscapeRight);
            Assert.IsTrue(iPhoneInput.orientation != 3 && iPhoneInput.orientation != 4, "the test device is not in landscape");
            Assert.AreEqual(screen, iPhoneSettings.screenOrientation, "a device out of landscape changes nothing");
        }

        static GameObject Make(string name, Transform parent)
        {
            GameObject made = TextFixture.Holder(name);
            Native.SetParent(made.transform, parent);
            return made;
        }

        [Test]
        public void TheToggleListShowsEntriesByNameAtAnyDepthThroughContainers()
        {
            GraphicsNative.SetUp();
            var root = new GameObject("ToggleList");
            root.active = false;
            var list = Native.AddScriptTo<ChildToggleList>(root.transform);
            GameObject gate = Make("Gate", root.transform);
            GameObject below = Make("Hint", gate.transform);
            GameObject container = Make("Group", root.transform);
            GameObject inner = Make("Gate", container.transform);
            GameObject other = Make("Crate", container.transform);
            list.containerObjects = new[] { new GameObject("Group") };
            SpriteText label = TextFixture.Label("Caption");
            list.labelObject = label.gameObject;
            root.active = true;
            Native.RunFrame();
            Renderer[] all = { gate.renderer, below.renderer, container.renderer, inner.renderer, other.renderer };
            container.renderer.enabled = true;
            // (entry, label, shown: gate, below, container, inner, other)
            object[][] cases =
            {
                new object[] { "Gate", "BUY GATE", new[] { true, false, true, true, false } },
                new object[] { "Nothing", "NONE", new[] { false, false, true, false, false } },
                new object[] { "Crate", "BUY CRATE", new[] { false, false, true, false, true } },
            };
            foreach (object[] c in cases)
            {
                list.ShowOnly((string)c[1], (string)c[0]);
                var shown = (bool[])c[2];
                for (int i = 0; i < all.Length; i++)
                    Assert.AreEqual(shown[i], all[i].enabled, c[0] + ": " + all[i].name + " " + i);
                Assert.AreEqual((string)c[1], label.Text, (string)c[0]);
                Assert.IsTrue(label.renderer.enabled, c[0] + ": the label is shown");
            }
            list.HideAll();
            Assert.IsFalse(gate.renderer.enabled || inner.renderer.enabled || other.renderer.enabled || label.renderer.enabled, "all hidden");
            Assert.IsTrue(container.renderer.enabled, "a container keeps its own state");
            Assert.AreEqual("BUY CRATE", label.Text, "the label keeps its last text");
        }
    }
}
