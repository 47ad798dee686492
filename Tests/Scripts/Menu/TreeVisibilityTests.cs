// Showing and hiding a tree of the game's objects: a sprite drawn as a slot of a sprite batch has no
// renderer of its own, so hiding it collapses its quad in the batch; an own-mesh sprite below it is
// switched through its renderer; a scrolling list shown again shows the items inside its view and
// no others.
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class TreeVisibilityTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade()
        {
            SpriteFixture.DestroyAll();
            ControlFixture.DestroyAll();
        }

        [Test]
        public void ABatchedSpriteHidesInItsBatchAndAnOwnMeshBelowItByItsRenderer()
        {
            SpriteMeshBuilder builder = SpriteFixture.Builder();
            BatchedProbeSprite batched = SpriteFixture.Batched(builder, 2f);
            QuadProbeSprite own = SpriteFixture.Sprite(1f, 1f, SpriteRoot.PIVOT.TopLeft);
            own.transform.parent = batched.transform;
            Assert.IsNull(batched.renderer, "a batched sprite draws through its batch only");
            int at = 4 * ((BatchedQuadMesh)batched.quadMesh).index;

            TreeVisibility.Set(batched.gameObject, false);
            Assert.IsTrue(batched.IsHidden(), "the batched sprite is hidden");
            for (int k = 0; k < 4; k++)
                Assert.AreEqual(Vector3.zero, builder.positions[at + k], "its quad is collapsed in the batch");
            Assert.IsFalse(own.renderer.enabled, "the own mesh below is switched off");

            TreeVisibility.Set(batched.gameObject, true);
            Assert.IsFalse(batched.IsHidden(), "shown again");
            Assert.AreEqual(new Vector3(2f, -2f, 0f), builder.positions[at + 2], "its quad is written again");
            Assert.IsTrue(own.renderer.enabled);
            Assert.IsFalse(own.IsHidden(), "an own-mesh sprite is switched by its renderer, not hidden");
        }

        [Test]
        public void AListShownAgainShowsTheItemsInsideItsViewAndNoOthers()
        {
            using (var rig = new KitRig())
            {
                // A column 20 high over five items 10 high: the first two lie in the view (the
                // second ends on its lower edge), the other three below it.
                ClockedList list = ListFixture.List(rig, ListOrientation.Vertical, 10f, 20f);
                var items = ListFixture.Items(rig, list, 5);
                string shown = "1 1 0 0 0";
                Assert.AreEqual(shown, Shown(items), "as the list clipped them");

                TreeVisibility.Set(list.gameObject, false);
                Assert.AreEqual("0 0 0 0 0", Shown(items), "hidden with the tree");
                TreeVisibility.Set(list.gameObject, true);
                Assert.AreEqual(shown, Shown(items), "shown again: only what the view holds");
                Assert.IsTrue(items[1].clipped, "the item on the view's edge is clipped");

                TreeVisibility.Set(list.gameObject, true);
                Assert.AreEqual(shown, Shown(items), "a tree shown while it shows changes nothing");

                list.clipItems = false;
                TreeVisibility.Set(list.gameObject, true);
                Assert.AreEqual("1 1 1 1 1", Shown(items), "a list that does not clip shows every item");
            }
        }

        static string Shown(List<ProbeListItem> items)
        {
            var marks = new List<string>();
            foreach (ProbeListItem item in items)
                marks.Add(item.hidden ? "0" : "1");
            return string.Join(" ", marks.ToArray());
        }
    }
}
