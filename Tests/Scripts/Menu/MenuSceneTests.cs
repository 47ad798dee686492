// The menu-scene behaviours: the intro's bar, slide and level load over time; the flashing light's
// cycle, bright and dark in one long frame; the path walker on a closed path and on a single
// point; the third touch button sliding the menu back.
using TalmarEngine;

namespace TalmarTests
{
    public class MenuSceneTests
    {
        // An intro with a sprite bar (a started static sprite) and the growth rate, before its
        // first frame.
        static IntroSequence Intro(float growthRate)
        {
            GraphicsNative.SetUp();
            StaticSprite bar = Native.AddScriptToNewGameObject<StaticSprite>();
            bar.pivot = SpriteRoot.PIVOT.Middle;
            var holder = new GameObject("Intro");
            holder.active = false;
            var intro = Native.AddScriptTo<IntroSequence>(holder.transform);
            intro.barObject = bar.gameObject;
            intro.growthRate = growthRate;
            holder.active = true;
            return intro;
        }

        [Test]
        public void TheIntroSlidesAtAboutThreeSecondsAndLoadsAtAboutFiveWithGrowthTwo()
        {
            IntroSequence intro = Intro(2f);
            var bar = (SpriteRoot)intro.barObject.GetComponent(typeof(SpriteRoot));
            float slideAt = -1f, loadAt = -1f;
            const float frame = 0.0333f;
            for (int i = 1; i <= 200 && loadAt < 0f; i++)
            {
                Native.StepTime(frame);
                if (intro.sliding && slideAt < 0f)
                    slideAt = i * frame;
                if (bar.quadWidth > 10.52f)
                    loadAt = i * frame;
            }
            Assert.IsTrue(Mathf.Abs(slideAt - 2.95f) < 0.05f, "the slide starts at " + slideAt);
            Assert.IsTrue(Mathf.Abs(loadAt - 5.21f) < 0.05f, "the load width is passed at " + loadAt);
            Assert.IsTrue(intro.transform.position.x > 0f, "the screen slid right");
            Assert.IsTrue(intro.transform.position.x <= intro.slideTarget.x, "without passing its target");

            // A frame time of 0 stands still.
            IntroSequence still = Intro(2f);
            Native.StepTime(0);
            float width = still.barWidth;
            for (int i = 0; i < 10; i++)
                Native.StepTime(0);
            Assert.AreEqual(width, still.barWidth, "no time, no growth");
            Assert.IsFalse(still.sliding);
        }

        [Test]
        public void TheFlashingLightGoesBrightAndDarkAndBothCanHappenInOneFrame()
        {
            GraphicsNative.SetUp();
            GameObject lamp = TextFixture.Holder("Lamp");
            lamp.renderer.sharedMaterial = TextFixture.Material();
            var bulb = new GameObject("Bulb");
            var light = (Light)bulb.AddComponent(typeof(Light));
            Native.SetParent(bulb.transform, lamp.transform);
            var flashing = Native.AddScriptTo<FlashingLight>(lamp.transform);
            Native.StepTime(0.01);
            Assert.AreEqual(new Color(0f, 0f, 0f, 1f), lamp.renderer.sharedMaterial.GetColor(GameTexts.FlashColorProperty), "dark at start");
            // First cycle: dark until 0.28 s, then bright.
            Native.StepTime(0.3);
            Native.StepTime(0.01);
            Assert.IsTrue(Mathf.Abs(light.intensity - 0.4f) < 1e-5f, "bright after 0.28 s: " + light.intensity);
            Assert.AreEqual(85f, light.range);
            Assert.IsTrue(flashing.darkDelay >= 1.55f && flashing.darkDelay <= 3.5f, "the dark delay " + flashing.darkDelay);
            // One long frame: past the dark delay, then the next cycle's flash and dark at once.
            Native.StepTime(4);
            Native.StepTime(0.01);
            Assert.IsTrue(Mathf.Abs(light.intensity - 0.1f) < 1e-5f, "dark again: " + light.intensity);
            Assert.AreEqual(0f, flashing.darkDelay, "a new cycle");
            // A cycle whose timer passes both delays in one frame flashes and darkens in that
            // frame's step, and starts the next cycle.
            flashing.flashDelay = 0.5f;
            flashing.timer = 5f;
            flashing.darkDelay = 0f;
            light.intensity = 0.7f;
            Native.StepTime(0.01);
            Assert.IsTrue(Mathf.Abs(light.intensity - 0.1f) < 1e-5f, "dark at the end of the frame: " + light.intensity);
            Assert.AreEqual(0f, flashing.darkDelay, "the cycle ended");
            Assert.IsTrue(flashing.timer < 0.05f, "the timer restarted: " + flashing.timer);
        }

        [Test]
        public void TheWalkerFollowsItsClosedPathAndKeepsASinglePoint()
        {
            Vector3[][] paths =
            {
                new[] { new Vector3(0f, 0f, 10f), new Vector3(10f, 0f, 10f), new Vector3(10f, 0f, 0f) },
                new[] { new Vector3(0f, 0f, 1f) },
            };
            foreach (Vector3[] path in paths)
            {
                var walker = Native.AddScriptToNewGameObject<PathWalker>();
                walker.gameObject.SetActiveRecursively(false);
                walker.pathPoints = new Transform[path.Length];
                for (int i = 0; i < path.Length; i++)
                {
                    walker.pathPoints[i] = new GameObject("Point" + i).transform;
                    walker.pathPoints[i].position = path[i];
                }
                walker.gameObject.SetActiveRecursively(true);
                Native.StepTime(0.1);
                Assert.IsTrue(walker.currentTarget == walker.pathPoints[0], "starts at the first point");
                int visits = 0, last = walker.pointIndex;
                for (int i = 0; i < 200; i++)
                {
                    Native.StepTime(0.1);
                    if (walker.pointIndex != last)
                        visits++;
                    last = walker.pointIndex;
                }
                Assert.IsTrue(walker.currentTarget == walker.pathPoints[walker.pointIndex], "the target is the point of the index");
                if (path.Length == 1)
                    Assert.AreEqual(0, walker.pointIndex, "a single point wraps to itself");
                else
                    Assert.IsTrue(visits >= 6, "goes round the path: " + visits + " changes");
                Assert.IsTrue(walker.transform.position.y == 0f, "stays on the path's plane");
            }
        }

        [Test]
        public void TheThirdTouchButtonSlidesTheMenuToItsFirstPreset()
        {
            GraphicsNative.SetUp();
            GameObject menuObject = PlayerFixture.Tagged("Menu", GameTags.MainMenuTag);
            var menu = Native.AddScriptTo<MainMenu>(menuObject.transform);
            menu.slidePositionA = new Vector3(-3f, 0f, 0f);
            GameObject box = TextFixture.Holder("Back");
            box.renderer.sharedMaterial = TextFixture.Material();
            var button = Native.AddScriptTo<TouchButtonC>(box.transform);
            Native.StepTime(0.1);
            menu.slideTarget = new Vector3(4f, 0f, 0f);
            button.HandlePress(Vector2.zero);
            Assert.AreEqual(new Vector3(4f, 0f, 0f), menu.slideTarget, "a press does not slide");
            button.HandleRelease();
            Assert.AreEqual(menu.slidePositionA, menu.slideTarget);
        }
    }
}
