// The touch button's states: the four names each show their material, any other name changes
// nothing; a touch presses it and a release off the button still restores the normal look. The
// menu button slides the main menu on release, and says so when there is no menu.
using TalmarEngine;

namespace TalmarTests
{
    public class TouchButtonTests
    {
        [Test]
        public void EachStateShowsItsMaterialAndAnUnknownNameChangesNothing()
        {
            var scene = new TouchFixture();
            try
            {
                GameObject box = scene.Box("Button", 240f, 160f, 60f, null);
                PhysicsNative.AddTestRenderer(box);
                TouchButton button = Native.AddScriptTo<TouchButton>(box.transform);
                Material[] looks = new Material[4];
                for (int i = 0; i < 4; i++)
                {
                    looks[i] = new Material(GraphicsNative.ShaderSource);
                    looks[i].name = "Look" + i;
                }
                button.normalMaterial = looks[0];
                button.stateTwoMaterial = looks[1];
                button.pressedMaterial = looks[2];
                button.stateFourMaterial = looks[3];
                Native.RunFrame();
                Assert.IsTrue(button.currentMaterial == looks[0], "normal after start");

                string[] names = { TouchButton.NormalState, TouchButton.StateTwo, TouchButton.PressedState, TouchButton.StateFour };
                for (int i = 0; i < 4; i++)
                {
                    button.SetState(names[i]);
                    Assert.IsTrue(button.currentMaterial == looks[i], names[i]);
                    Assert.IsTrue(box.renderer.sharedMaterial.name.StartsWith("Look" + i), names[i] + " shown");
                }
                foreach (string unknown in new[] { "", "Pressed", "hover" })
                {
                    button.SetState(unknown);
                    Assert.IsTrue(button.currentMaterial == looks[3], "'" + unknown + "' keeps the material");
                    Assert.IsTrue(box.renderer.sharedMaterial.name.StartsWith("Look3"), "'" + unknown + "' keeps the look");
                }

                button.SetState(TouchButton.NormalState);
                TouchFixture.Touch(TouchFixture.Began, 0, 240f, 160f);
                Assert.IsTrue(button.currentMaterial == looks[2], "pressed");
                TouchFixture.Touch(TouchFixture.Moved, 0, 400f, 160f);
                TouchFixture.Touch(TouchFixture.Ended, 0, 400f, 160f);
                Assert.IsTrue(button.currentMaterial == looks[0], "released off the button");
            }
            finally
            {
                scene.Dispose();
            }
        }

        [Test]
        public void TheMenuButtonSlidesTheMenuOnReleaseAndSaysSoWithoutAMenu()
        {
            foreach (bool withMenu in new[] { true, false })
            {
                var scene = new TouchFixture();
                try
                {
                    GameObject box = scene.Box("Menu Button", 240f, 160f, 60f, null);
                    PhysicsNative.AddTestRenderer(box);
                    TouchButtonA button = Native.AddScriptTo<TouchButtonA>(box.transform);
                    button.normalMaterial = new Material(GraphicsNative.ShaderSource);
                    button.pressedMaterial = new Material(GraphicsNative.ShaderSource);
                    MainMenu menu = null;
                    if (withMenu)
                    {
                        menu = Native.AddScriptTo<MainMenu>(scene.Keep(PlayerFixture.Tagged("Menu", GameTags.MainMenuTag)).transform);
                        menu.slidePositionC = new Vector3(3f, 2f, 1f);
                    }
                    Native.RunFrame();
                    Assert.IsTrue(button.currentMaterial == button.normalMaterial, "normal from the start");
                    Native.StartLogCapture();
                    TouchFixture.Touch(TouchFixture.Began, 0, 240f, 160f);
                    Assert.IsTrue(button.currentMaterial == button.pressedMaterial, "pressed");
                    TouchFixture.Touch(TouchFixture.Ended, 0, 240f, 160f);
                    string log = Native.TakeLog();
                    Assert.IsTrue(button.currentMaterial == button.normalMaterial, "released");
                    if (withMenu)
                        Assert.AreEqual(new Vector3(3f, 2f, 1f), menu.slideTarget);
                    else
                        Assert.Contains("no MainMenu", log);
                }
                finally
                {
                    scene.Dispose();
                }
            }
        }
    }
}
