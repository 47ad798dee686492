// The play log's level-loop keys: the pause, intermission, help, hint and fire flags, the page and
// the countdown, and the kit controls that can be tapped now, by name and view point (a button
// under a drawn cover is not one of them).
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class LevelLoopLogTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        [Test]
        public void TheLoopKeysDescribeThePauseTheOverlaysAndTheTappableControls()
        {
            var scene = new LevelLoopScene();
            try
            {
                Native.SetScreenSize(480, 320);
                PhysicsNative.StartPhysics();
                Rect window = new Rect(0f, 0f, 480f, 320f);
                GUIElementNative.SetWindowRect(ref window);
                // A kit camera seeing only the kit's layer, 1 unit a view point, centred on the origin.
                GameObject eye = scene.Keep(new GameObject("Kit Camera"));
                eye.transform.position = new Vector3(0f, 0f, -50f);
                Camera view = (Camera)eye.AddComponent("Camera");
                view.orthographic = true;
                view.orthographicSize = 160f;
                view.cullingMask = 1 << GameTexts.KitLayer;
                view.depth = 5f;
                // (name, world x, y, enabled, shown): tappable are the enabled, shown ones inside the view
                // that no drawn cover lies over.
                object[][] controls =
                {
                    new object[] { "Pause Button", 200f, 140f, true, true },
                    new object[] { "Next", -100f, -60f, true, true },
                    new object[] { "Disabled", 0f, 0f, false, true },
                    new object[] { "Hidden", 10f, 0f, true, false },
                    new object[] { "Outside", 400f, 0f, true, true },
                    new object[] { "Covered", -100f, 100f, true, true },
                    new object[] { "Under Hidden Cover", 100f, -100f, true, true },
                };
                foreach (object[] c in controls)
                {
                    ControlProbe control = scene.Button((string)c[0], null);
                    control.gameObject.layer = GameTexts.KitLayer;
                    control.transform.position = new Vector3((float)c[1], (float)c[2], 0f);
                    control.transform.localScale = new Vector3(20f, 20f, 1f);
                    control.gameObject.AddComponent<BoxCollider>();
                    control.enabledFlag = (bool)c[3];
                    control.renderer.enabled = (bool)c[4];
                }
                // Two covers (a drawn quad with a collider, no control) nearer the camera: one drawn
                // over "Covered", one hidden over "Under Hidden Cover".
                foreach (object[] c in new[] { new object[] { -100f, 100f, true }, new object[] { 100f, -100f, false } })
                {
                    GameObject cover = scene.Keep(new GameObject("Cover", typeof(MeshRenderer)));
                    cover.layer = GameTexts.KitLayer;
                    cover.transform.position = new Vector3((float)c[0], (float)c[1], -10f);
                    cover.transform.localScale = new Vector3(60f, 60f, 1f);
                    cover.AddComponent<BoxCollider>();
                    cover.renderer.enabled = (bool)c[2];
                }
                HudController help = Native.AddScriptTo<HudController>(scene.manager.transform);
                IntermissionScreen intermission = Native.AddScriptTo<IntermissionScreen>(scene.manager.transform);
                SpriteText countdown = TextFixture.Label("Countdown");
                scene.Keep(countdown.gameObject);
                countdown.Text = "";
                countdown.gameObject.tag = GameTags.CountdownLabelTag;
                AtlasSprite hintSprite = AtlasFixture.Sprite(AtlasFixture.Clip("Progress", 5, 0f));
                RepairHint hint = Native.AddScriptTo<RepairHint>(hintSprite.transform);
                Native.RunFrame();

                string line = PlayLog.StateLine();
                Assert.Contains(" paused=0 intermission=0 help=0 hint=0 fire=- page=- countdown=- timeScale=1 ", line);
                Assert.Contains(" buttons=Next@140.00,220.00;Pause_Button@440.00,20.00;Under_Hidden_Cover@340.00,260.00 ", line);

                scene.pause.TogglePause();
                intermission.showing = true;
                countdown.Text = "NEXT WAVE 20";
                help.ShowHelpPage(GameTexts.PracticeHelpPage, false);
                hint.visible = true;
                line = PlayLog.StateLine();
                Assert.Contains(" paused=1 intermission=1 help=1 hint=1 fire=- page=" + GameTexts.PracticeHelpPage +
                                " countdown=NEXT_WAVE_20 timeScale=0 frame=" + Time.frameCount + " ", line);
            }
            finally
            {
                scene.Dispose();
            }
        }
    }
}
