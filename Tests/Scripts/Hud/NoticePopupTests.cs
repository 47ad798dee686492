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
    }
}
