// The test host's scripted touches reach Input.touches the way the player's touch source does: an
// event shows from the next frame, a held finger turns stationary, a lifted one ends and is gone.
using TalmarEngine;

namespace TalmarTests
{
    public class ScriptedTouchTests
    {
        [Test]
        public void FingersFollowThePlayersFramePhases()
        {
            Native.SetScreenSize(480, 320);
            try
            {
                Native.Touch(0, 0, 100f, 50f);
                Native.Touch(0, 1, 300f, 200f);
                Native.RunFrame();
                Touch[] began = Input.touches;
                Assert.AreEqual(2, began.Length);
                Assert.AreEqual(TouchPhase.Began, began[0].phase);
                Assert.AreEqual(TouchPhase.Began, began[1].phase);
                // Screen positions have their origin bottom left.
                Assert.AreEqual(100f, began[0].position.x);
                Assert.AreEqual(270f, began[0].position.y);

                Native.Touch(1, 0, 120f, 50f);
                Native.RunFrame();
                Touch[] moved = Input.touches;
                Assert.AreEqual(TouchPhase.Moved, moved[0].phase);
                Assert.AreEqual(20f, moved[0].deltaPosition.x);
                Assert.AreEqual(TouchPhase.Stationary, moved[1].phase);

                Native.Touch(3, 1, 300f, 200f);
                Native.RunFrame();
                Assert.AreEqual(TouchPhase.Ended, Input.GetTouch(1).phase);
                Native.RunFrame();
                Assert.AreEqual(1, Input.touchCount, "an ended finger is gone the frame after");
            }
            finally
            {
                Native.ResetTouches();
                Native.RunFrame();
            }
            Assert.AreEqual(0, Input.touchCount);
        }
    }
}
