// Showing and hiding a tree of the game's objects: a sprite drawn as a slot of a sprite batch has no
// renderer of its own, so hiding it collapses its quad in the batch; an own-mesh sprite below it is
// switched through its renderer.
using TalmarEngine;

namespace TalmarTests
{
    public class TreeVisibilityTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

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
    }
}
