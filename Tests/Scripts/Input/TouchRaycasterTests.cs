// The touch raycaster on real touches and real physics: one record per finger, the release over or
// off the object, the fast swipe's threshold and its stick release, and several fingers lifted in
// one frame.
using TalmarEngine;

namespace TalmarTests
{
    public class TouchRaycasterTests
    {
        const int B = TouchFixture.Began, M = TouchFixture.Moved, E = TouchFixture.Ended, C = TouchFixture.Cancelled;

        [Test]
        public void TwoFingersOnOneButtonEachBeginAndEachReleaseOnce()
        {
            var scene = new TouchFixture();
            try
            {
                TouchProbe button = scene.ProbeBox("Button", 240f, 160f, 60f, null);
                // Both overlapping colliders on the ray hear every message.
                TouchProbe under = scene.ProbeBox("Under", 240f, 160f, 100f, null);
                under.transform.position += new Vector3(0f, 0f, 20f);
                TouchFixture.Touch(B, 0, 235f, 160f);
                TouchFixture.Touch(B, 1, 245f, 160f);
                TouchFixture.Touch(E, 0, 235f, 160f);
                TouchFixture.Touch(C, 1, 300f, 60f);
                Assert.AreEqual("began 0, began 1, ended 0 still, outside 1 still", button.Joined);
                Assert.AreEqual("began 0, began 1, ended 0 still, outside 1 still", under.Joined);
                Assert.AreEqual(0, scene.raycaster.activeTouches.Count);
            }
            finally
            {
                scene.Dispose();
            }
        }

        // (moves in view points after going down at (240, 160), where the finger is lifted, messages)
        static readonly object[][] Releases =
        {
            new object[] { new float[0], 240f, "began 0, ended 0 still" },
            new object[] { new[] { 300f, 360f, 420f }, 420f, "began 0, moved 0, moved 0, moved 0, outside 0 moved" },
            new object[] { new[] { 250f }, 240f, "began 0, moved 0, ended 0 moved" },
        };

        [Test]
        public void ATapEndsStillAndASlowSlideOffEndsOutsideMoved()
        {
            foreach (object[] c in Releases)
            {
                var scene = new TouchFixture();
                try
                {
                    TouchProbe button = scene.ProbeBox("Button", 240f, 160f, 60f, null);
                    // An object the finger slides onto after going down hears nothing of it.
                    TouchProbe beside = scene.ProbeBox("Beside", 420f, 160f, 60f, null);
                    TouchFixture.Touch(B, 0, 240f, 160f);
                    foreach (float x in (float[])c[0])
                        TouchFixture.Touch(M, 0, x, 160f);
                    TouchFixture.Touch(E, 0, (float)c[1], 160f);
                    Assert.AreEqual((string)c[2], button.Joined);
                    Assert.AreEqual("", beside.Joined);
                }
                finally
                {
                    scene.Dispose();
                }
            }
        }

        // A stick pair and the player, as the arena has them; the finger goes down on the button.
        static TouchProbe[] SwipeScene(TouchFixture scene, bool withRightStick)
        {
            TouchProbe left = scene.ProbeBox("Left", 70f, 250f, 40f, GameTags.LeftStickTag);
            TouchProbe right = withRightStick ? scene.ProbeBox("Right", 410f, 250f, 40f, GameTags.RightStickTag) : null;
            scene.Keep(PlayerFixture.Tagged("Player", GameTags.PlayerTag));
            TouchProbe button = scene.ProbeBox("Button", 100f, 100f, 30f, null);
            TouchProbe target = scene.ProbeBox("Target", 270f, 100f, 30f, null);
            return new[] { left, right, button, target };
        }

        // (x the finger moves to from x = 100, whether that is a swipe)
        static readonly object[][] Swipes =
        {
            new object[] { 270f, false },
            new object[] { 270.5f, true },
        };

        [Test]
        public void AMoveOfMoreThan170PixelsReleasesBothSticksAndCastsAgain()
        {
            foreach (object[] c in Swipes)
            {
                var scene = new TouchFixture();
                try
                {
                    TouchProbe[] probes = SwipeScene(scene, true);
                    TouchFixture.Touch(B, 0, 100f, 100f);
                    TouchFixture.Touch(M, 0, (float)c[0], 100f);
                    bool swipe = (bool)c[1];
                    string label = "to x = " + c[0];
                    Assert.AreEqual(swipe ? "ended 0 moved" : "", probes[0].Joined, label + ": left stick");
                    Assert.AreEqual(swipe ? "ended 0 moved" : "", probes[1].Joined, label + ": right stick");
                    Assert.AreEqual(swipe ? "began 0" : "", probes[3].Joined, label + ": what lies under the finger now");
                    TouchFixture.Touch(E, 0, (float)c[0], 100f);
                    // After a swipe the button is no longer in the finger's list: no release for it.
                    Assert.AreEqual(swipe ? "began 0, moved 0" : "began 0, moved 0, outside 0 moved", probes[2].Joined, label);
                }
                finally
                {
                    scene.Dispose();
                }
            }
        }

        [Test]
        public void ASwipeWithAStickMissingReleasesNothingAndKeepsTheList()
        {
            var scene = new TouchFixture();
            try
            {
                TouchProbe[] probes = SwipeScene(scene, false);
                TouchFixture.Touch(B, 0, 100f, 100f);
                TouchFixture.Touch(M, 0, 400f, 100f);
                TouchFixture.Touch(E, 0, 400f, 100f);
                Assert.AreEqual("", probes[0].Joined);
                Assert.AreEqual("", probes[3].Joined, "no new cast");
                Assert.AreEqual("began 0, moved 0, outside 0 moved", probes[2].Joined);
            }
            finally
            {
                scene.Dispose();
            }
        }

        [Test]
        public void ThreeFingersLiftedInOneFrameAreAllHandled()
        {
            var scene = new TouchFixture();
            try
            {
                TouchProbe[] buttons =
                {
                    scene.ProbeBox("A", 100f, 160f, 40f, null),
                    scene.ProbeBox("B", 240f, 160f, 40f, null),
                    scene.ProbeBox("C", 380f, 160f, 40f, null),
                };
                for (int finger = 0; finger < 3; finger++)
                    Native.Touch(B, finger, 100f + 140f * finger, 160f);
                Native.RunFrame();
                Assert.AreEqual(3, scene.raycaster.activeTouches.Count);
                // Lifted in list order: each removal moves the last record into the freed slot.
                for (int finger = 0; finger < 3; finger++)
                    Native.Touch(E, finger, 100f + 140f * finger, 160f);
                Native.RunFrame();
                for (int finger = 0; finger < 3; finger++)
                    Assert.AreEqual("began " + finger + ", ended " + finger + " still", buttons[finger].Joined);
                Assert.AreEqual(0, scene.raycaster.activeTouches.Count);
            }
            finally
            {
                scene.Dispose();
            }
        }
    }
}
