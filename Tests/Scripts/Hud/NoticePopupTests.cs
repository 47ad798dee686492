// The notice pop-up's text, showing, lock and recursive visibility.
using TalmarEngine;

namespace TalmarTests
{
    public class NoticePopupTests
    {
        // A pop-up with a text child (a sprite text in the fixture font) and a backdrop child.
        static NoticePopup Popup(out SpriteText text, out Renderer backdrop)
        {
            var root = new GameObject("Notice");
            text = TextFixture.Label("NoticeText");
            Native.SetParent(text.transform, root.transform);
            GameObject plate = TextFixture.Holder("Backdrop");
            backdrop = (Renderer)plate.GetComponent(typeof(MeshRenderer));
            backdrop.sharedMaterial = TextFixture.Material();
            Native.SetParent(plate.transform, root.transform);
            var popup = Native.AddScriptTo<NoticePopup>(root.transform);
            popup.textObject = text.gameObject;
            popup.backdropObject = plate;
            return popup;
        }

        [Test]
        public void ShowingLockingAndHidingTheSubtree()
        {
            SpriteText text;
            Renderer backdrop;
            NoticePopup popup = Popup(out text, out backdrop);
            popup.SetText("NO CONNECTION");
            Assert.AreEqual("NO CONNECTION", text.Text);

            popup.Show(true, 5f);
            Assert.IsTrue(popup.showing);
            Assert.AreEqual(5f, popup.displayTime);
            Assert.IsTrue(text.renderer.enabled && backdrop.enabled, "the subtree is shown");
            Assert.AreEqual(0.85f, backdrop.material.GetColor(GameTexts.BackdropColorProperty).a, "the backdrop at full alpha");

            popup.Lock();
            popup.SetText("LATER");
            Assert.AreEqual("NO CONNECTION", text.Text, "a locked message keeps its text");
            popup.elapsed = 3f;
            popup.Show(true, 9f);
            Assert.AreEqual(5f, popup.displayTime, "and its display time");
            Assert.AreEqual(3f, popup.elapsed, "and its timer");

            popup.Show(false, 5f);
            Assert.IsFalse(popup.showing, "hidden at once");
            Assert.IsFalse(text.renderer.enabled || backdrop.enabled, "the whole subtree is hidden");
        }

        // Game time in quarter-second frames (each frame's time step stays below the longest step
        // the clock allows).
        static void Seconds(float seconds)
        {
            for (float t = 0f; t < seconds - 0.001f; t += 0.25f)
                Native.StepTime(0.25);
        }

        [Test]
        public void TheDisplayTimeCountsFromTheLastShowAndTheLockLastsUntilItEnds()
        {
            SpriteText text;
            Renderer backdrop;
            NoticePopup popup = Popup(out text, out backdrop);
            Native.RunFrame();
            try
            {
                popup.SetText("FIRST");
                popup.Show(true, 5f);
                Seconds(3f);
                popup.SetText("SECOND");
                popup.Show(true, 5f);
                Seconds(4.5f);
                Assert.IsTrue(popup.showing && text.renderer.enabled, "still up 4.5 s after the second call");
                Assert.AreEqual("SECOND", text.Text);
                Seconds(1f);
                Assert.IsFalse(text.renderer.enabled, "its text goes 5 s after the second call");
                Seconds(2f);
                Assert.IsFalse(popup.showing, "and the faded notice hides");

                popup.SetText("LOCKED");
                popup.Show(true, 2f);
                popup.Lock();
                Seconds(1f);
                popup.SetText("IGNORED");
                Assert.AreEqual("LOCKED", text.Text, "locked during its display time");
                Seconds(1.5f);
                Assert.IsFalse(popup.locked, "the lock ends with the display time");
                popup.SetText("AFTER");
                Assert.AreEqual("AFTER", text.Text);

                popup.Show(true, 1f);
                popup.fadeSpeed = 0f;
                Seconds(4f);
                Assert.IsTrue(popup.showing, "a fade speed of 0 never ends the notice");
            }
            finally
            {
                Native.StepTime(-1);
            }
        }
    }
}
