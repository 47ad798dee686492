// The sprite root's quad: pivots, planes and winding, cropping and clipping, UVs from pixels and
// pixel-perfect sizing, the own mesh's life cycle, batching (slots, growth, draw order, hiding,
// frame blending, the growth step), the edit-time snapshot and screen placement.
using System;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    // A concrete sprite as the kit's sprite classes are: the quad is built right after wake-up.
    public class QuadProbeSprite : SpriteRoot
    {
        public override void PlayClipByIndex(int index) { }
        public override int FindClipIndex(string name) { return -1; }
        public override Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset) { return Vector2.zero; }

        public override void Awake()
        {
            base.Awake();
            InitQuad();
        }
    }

    // A sprite whose scene settings make it batched in the builder named before it is added.
    public class BatchedProbeSprite : QuadProbeSprite
    {
        public static SpriteMeshBuilder NextBatcher;

        public override void Awake()
        {
            batched = true;
            batcher = NextBatcher;
            base.Awake();
        }
    }

    static class SpriteFixture
    {
        static readonly List<Object> s_Made = new List<Object>();

        public static void DestroyAll()
        {
            for (int i = s_Made.Count - 1; i >= 0; i--)
                if (s_Made[i] != null)
                    Object.DestroyImmediate(s_Made[i]);
            s_Made.Clear();
            BatchedProbeSprite.NextBatcher = null;
        }

        public static T Keep<T>(T made) where T : Object
        {
            s_Made.Add(made);
            return made;
        }

        public static QuadProbeSprite Sprite(float width, float height, SpriteRoot.PIVOT pivot)
        {
            QuadProbeSprite sprite = Keep(Native.AddScriptToNewGameObject<QuadProbeSprite>());
            sprite.pivot = pivot;
            sprite.Resize(width, height);
            return sprite;
        }

        public static SpriteMeshBuilder Builder(int growBy = 10)
        {
            GameObject go = Keep(new GameObject("Batch"));
            go.AddComponent(typeof(SkinnedMeshRenderer));
            SpriteMeshBuilder builder = (SpriteMeshBuilder)go.AddComponent(typeof(SpriteMeshBuilder));
            builder.growBy = growBy;
            builder.Initialise();
            return builder;
        }

        public static BatchedProbeSprite Batched(SpriteMeshBuilder builder, float size = 1f)
        {
            BatchedProbeSprite.NextBatcher = builder;
            BatchedProbeSprite sprite = Keep(Native.AddScriptToNewGameObject<BatchedProbeSprite>());
            BatchedProbeSprite.NextBatcher = null;
            // The size as a scene gives it: a sprite still waiting for its slot is sized when it gets one.
            sprite.pivot = SpriteRoot.PIVOT.TopLeft;
            sprite.quadWidth = sprite.quadHeight = size;
            sprite.Resize(size, size);
            return sprite;
        }

        // A camera 10 units behind the origin looking along +z, 480 × 320 pixels.
        public static Camera Camera()
        {
            GameObject go = Keep(new GameObject("View"));
            Camera camera = (Camera)go.AddComponent("Camera");
            camera.targetTexture = Keep(new RenderTexture(480, 320, 16));
            go.transform.position = new Vector3(0f, 0f, -10f);
            return camera;
        }

        public static string Text(Vector3[] points)
        {
            var parts = new List<string>();
            foreach (Vector3 p in points)
                parts.Add(string.Format("({0:0.###}, {1:0.###}, {2:0.###})", p.x, p.y, p.z));
            return string.Join(" ", parts.ToArray());
        }

        public static string Text(Vector2[] points)
        {
            var parts = new List<string>();
            foreach (Vector2 p in points)
                parts.Add(string.Format("({0:0.###}, {1:0.###})", p.x, p.y));
            return string.Join(" ", parts.ToArray());
        }

        // How often the text holds the part.
        public static int Count(string text, string part)
        {
            int count = 0;
            for (int at = text.IndexOf(part, StringComparison.Ordinal); at >= 0; at = text.IndexOf(part, at + part.Length, StringComparison.Ordinal))
                count++;
            return count;
        }

        public static void Near(float expected, float actual, string what)
        {
            Assert.IsTrue(Math.Abs(expected - actual) < 1e-4f, what + ": expected " + expected + ", got " + actual);
        }
    }

    public class SpriteQuadGeometryTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        [Test]
        public void PivotsPlanesAndWindingPlaceTheFourCorners()
        {
            QuadProbeSprite sprite = SpriteFixture.Sprite(4f, 2f, SpriteRoot.PIVOT.TopLeft);
            sprite.SetOffset(new Vector3(1f, 2f, 3f));
            Assert.AreEqual("(1, 2, 3) (1, 0, 3) (5, 0, 3) (5, 2, 3)", SpriteFixture.Text(sprite.quadMesh.Vertices), "TopLeft in PlaneXY");
            Assert.AreEqual("(1, 2, 3) (1, 0, 3) (5, 0, 3) (5, 2, 3)", SpriteFixture.Text(sprite.GetVertices()), "uploaded to the own mesh");

            // Each plane puts h and v on its own axes around the offset.
            object[][] planes =
            {
                new object[] { SpriteRoot.QUAD_PLANE.PlaneXZ, "(1, 2, 3) (1, 2, 1) (5, 2, 1) (5, 2, 3)" },
                new object[] { SpriteRoot.QUAD_PLANE.PlaneYZ, "(1, 2, 3) (1, 0, 3) (1, 0, 7) (1, 2, 7)" },
            };
            foreach (object[] row in planes)
            {
                sprite.SetFacingPlane((SpriteRoot.QUAD_PLANE)row[0]);
                Assert.AreEqual((string)row[1], SpriteFixture.Text(sprite.quadMesh.Vertices), row[0].ToString());
            }

            QuadProbeSprite middle = SpriteFixture.Sprite(4f, 2f, SpriteRoot.PIVOT.Middle);
            QuadProbeSprite byFrame = SpriteFixture.Sprite(4f, 2f, SpriteRoot.PIVOT.FrameDefined);
            Assert.AreEqual(SpriteFixture.Text(middle.quadMesh.Vertices), SpriteFixture.Text(byFrame.quadMesh.Vertices),
                            "FrameDefined with the default frame factors");
            Assert.AreEqual("(-2, 1, 0) (-2, -1, 0) (2, -1, 0) (2, 1, 0)", SpriteFixture.Text(byFrame.quadMesh.Vertices));

            QuadProbeSprite mirrored = SpriteFixture.Sprite(4f, 2f, SpriteRoot.PIVOT.TopLeft);
            mirrored.SetFaceWinding(SpriteRoot.FACE_WINDING.CounterClockwise);
            mirrored.Resize(4f, 2f);
            Assert.AreEqual(0f, mirrored.cornerTopLeft.x, "left h");
            Assert.AreEqual(-4f, mirrored.cornerBottomRight.x, "right h: the quad extends to the left");
            Assert.AreEqual("0 3 1 3 2 1", string.Join(" ", Array.ConvertAll(((OwnQuadMesh)mirrored.quadMesh).Mesh.triangles, i => i.ToString())),
                            "an own mesh keeps one index order for both windings");
        }

        [Test]
        public void AFreshSpriteHasTheDefaultsAndNothingSizesItBeforeItsQuadMeshExists()
        {
            QuadProbeSprite fresh = SpriteFixture.Keep(Native.AddScriptToNewGameObject<QuadProbeSprite>());
            Assert.AreEqual(SpriteRoot.PIVOT.FrameDefined, fresh.pivot);
            Assert.AreEqual(SpriteRoot.FACE_WINDING.Clockwise, fresh.faceWinding);
            Assert.AreEqual(Color.white, fresh.tint);
            Assert.IsTrue(fresh.cropLeft == 1f && fresh.cropRight == 1f && fresh.clipKeepLeft == 1f && fresh.clipKeepBottom == 1f,
                          "crop and clip fractions keep everything");
            Assert.IsNull(fresh.viewCamera, "no camera before Start");

            // A batched sprite without a batch draws nothing: one error, no quad mesh, no size.
            Native.StartLogCapture();
            BatchedProbeSprite orphan = SpriteFixture.Batched(null, 2f);
            string log = Native.TakeLog();
            Assert.Contains("'" + orphan.name + "'", log, "the error names the sprite");
            Assert.IsNull(orphan.quadMesh);
            orphan.Resize(3f, 3f);
            Assert.AreEqual(2f, orphan.quadWidth, "Resize before the quad mesh exists stores nothing");
            orphan.SetHidden(true);
            orphan.SetTint(Color.red);
            orphan.RefreshUVs();
            Assert.IsTrue(orphan.IsHidden() && orphan.tint == Color.red, "the settings are kept");
            Assert.AreEqual(Vector3.zero, orphan.GetCenter());
        }

        [Test]
        public void CroppingKeepsOneSideAndTheNextFullCropRestoresTheQuad()
        {
            QuadProbeSprite sprite = SpriteFixture.Sprite(4f, 2f, SpriteRoot.PIVOT.TopLeft);
            sprite.SetUVs(new Rect(0.25f, 0f, 0.5f, 1f));

            sprite.CropRight(0.5f);
            Assert.AreEqual("(0, 0, 0) (0, -2, 0) (2, -2, 0) (2, 0, 0)", SpriteFixture.Text(sprite.quadMesh.Vertices), "the left half stays");
            Assert.AreEqual("(0.25, 1) (0.25, 0) (0.5, 0) (0.5, 1)", SpriteFixture.Text(sprite.quadMesh.UVs), "u max in the middle of the frame");
            Assert.AreEqual(4f, sprite.quadWidth, "cropping does not resize");

            sprite.CropTop(0.25f);
            Assert.AreEqual("(0, -1.5, 0) (0, -2, 0) (2, -2, 0) (2, -1.5, 0)", SpriteFixture.Text(sprite.quadMesh.Vertices), "both axes cut");

            sprite.CropTop(1f);
            sprite.CropLeft(1f);
            Assert.IsFalse(sprite.isCropped, "a full crop on both axes uncrops");
            Assert.AreEqual("(0, 0, 0) (0, -2, 0) (4, -2, 0) (4, 0, 0)", SpriteFixture.Text(sprite.quadMesh.Vertices));
            Assert.AreEqual("(0.25, 1) (0.25, 0) (0.75, 0) (0.75, 1)", SpriteFixture.Text(sprite.quadMesh.UVs));

            sprite.CropLeft(-3f);
            Assert.AreEqual(0f, sprite.cropLeft, "fractions are clamped");
        }

        [Test]
        public void ClippingCutsTheQuadAtTheRectangleAndCollapsesItOutside()
        {
            QuadProbeSprite sprite = SpriteFixture.Sprite(4f, 2f, SpriteRoot.PIVOT.TopLeft);
            sprite.transform.position = new Vector3(10f, 0f, 0f);

            // A world rectangle over the left half of the quad (x 10 … 12), taller than it.
            sprite.ClipRegion = new Rect3D(new Rect(9f, -3f, 3f, 4f));
            Assert.IsTrue(sprite.IsClipped);
            SpriteFixture.Near(1f, sprite.clipKeepLeft, "clipKeepLeft");
            SpriteFixture.Near(0.5f, sprite.clipKeepRight, "clipKeepRight");
            Assert.AreEqual("(0, 0, 0) (0, -2, 0) (2, -2, 0) (2, 0, 0)", SpriteFixture.Text(sprite.quadMesh.Vertices), "right corner at the edge");
            Assert.AreEqual("(0, 1) (0, 0) (0.5, 0) (0.5, 1)", SpriteFixture.Text(sprite.quadMesh.UVs), "u max in the middle");
            sprite.IsClipped = true;
            Assert.IsTrue(sprite.IsClipped, "set twice it stays clipped");

            sprite.ClipRegion = new Rect3D(new Rect(20f, -3f, 3f, 4f));
            Vector3[] v = sprite.quadMesh.Vertices;
            Assert.IsTrue(v[0].x == 10f && v[2].x == 10f, "a rectangle wholly to the right collapses the quad at its left edge: " + SpriteFixture.Text(v));

            sprite.IsClipped = false;
            Assert.AreEqual("(0, 0, 0) (0, -2, 0) (4, -2, 0) (4, 0, 0)", SpriteFixture.Text(sprite.quadMesh.Vertices), "unclipped");

            sprite.clipExempt = true;
            sprite.ClipRegion = new Rect3D(new Rect(20f, -3f, 3f, 4f));
            Assert.IsFalse(sprite.IsClipped, "an exempt sprite ignores clipping");
        }

        [Test]
        public void UVsFromPixelsInsetAndPixelPerfectSizing()
        {
            QuadProbeSprite sprite = SpriteFixture.Sprite(1f, 1f, SpriteRoot.PIVOT.Middle);
            Assert.AreEqual(Vector2.zero, sprite.PixelToUVPoint(10, 10), "no texture size: (0, 0)");
            Assert.AreEqual(Vector2.zero, sprite.PixelsToUVSize(10, 10));

            sprite.SetTexturePixels(128, 128);
            sprite.SetUVsFromPixels(new Rect(0f, 0f, 64f, 64f));
            Rect uv = sprite.AppliedUVs();
            SpriteFixture.Near(0f, uv.x, "x");
            SpriteFixture.Near(1f - 64f / 127f, uv.y, "y");
            SpriteFixture.Near(64f / 127f, uv.width, "width");
            SpriteFixture.Near(64f / 127f, uv.height, "height");
            Assert.AreEqual(uv, sprite.frame.uvRect, "the frame takes the rectangle");

            sprite.SetUVs(new Rect(0f, 0f, 1f, 1f));
            sprite.SetPixelInset(new Vector2(2f, 4f));
            uv = sprite.AppliedUVs();
            SpriteFixture.Near(2f / 128f, uv.x, "inset x");
            SpriteFixture.Near(1f - 4f / 128f, uv.yMax, "inset top edge");
            SpriteFixture.Near(1f - 2f / 128f, uv.xMax, "each edge moves once");

            sprite.SetPixelInset(Vector2.zero);
            sprite.SetTexturePixels(256, 256);
            sprite.matchScreenPixels = true;
            sprite.worldPerScreenPixel = 0.01f;
            sprite.SetUVs(new Rect(0f, 0f, 0.5f, 0.25f));
            SpriteFixture.Near(1.28f, sprite.quadWidth, "one texel a screen pixel");
            SpriteFixture.Near(0.64f, sprite.quadHeight, "height");

            sprite.matchScreenPixels = false;
            sprite.sizeFromFrame = true;
            sprite.SetUVs(new Rect(0f, 0f, 0.25f, 0.25f));
            SpriteFixture.Near(0.64f, sprite.quadWidth, "sized from the frame, the size per UV kept");
        }
    }

    public class SpriteOwnMeshTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        static QuadProbeSprite OnObjectWithAuthoredMesh(string name, out Mesh authored)
        {
            GameObject go = SpriteFixture.Keep(new GameObject(name));
            MeshFilter filter = (MeshFilter)go.AddComponent(typeof(MeshFilter));
            authored = new Mesh();
            filter.sharedMesh = authored;
            return Native.AddScriptTo<QuadProbeSprite>(go.transform);
        }

        [Test]
        public void AwakeTakesTheAuthoredMeshAndStartDestroysItUnlessTheObjectIsAClone()
        {
            Mesh authored;
            QuadProbeSprite sprite = OnObjectWithAuthoredMesh("Authored", out authored);
            MeshFilter filter = (MeshFilter)sprite.GetComponent(typeof(MeshFilter));
            Assert.IsTrue(sprite.authoredMesh == authored, "the sprite holds the authored mesh");
            Assert.IsTrue(filter.sharedMesh != authored && filter.sharedMesh == ((OwnQuadMesh)sprite.quadMesh).ownMesh,
                          "the filter draws the sprite's own mesh");

            Mesh cloned;
            QuadProbeSprite clone = OnObjectWithAuthoredMesh("Authored" + SpriteRoot.CloneSuffix, out cloned);
            SpriteFixture.Keep(cloned);
            Native.RunFrame();
            Native.RunFrame();
            Assert.IsTrue(sprite.HasStarted() && sprite.authoredMesh == null, "Start lets go of the authored mesh");
            Assert.IsTrue(authored == null, "and destroys it");
            Assert.IsTrue(cloned != null, "a clone's authored mesh is its original's and stays");
        }

        [Test]
        public void SwitchingBetweenOwnMeshAndBatchChangesTheComponentsAtOnce()
        {
            QuadProbeSprite sprite = SpriteFixture.Sprite(1f, 1f, SpriteRoot.PIVOT.Middle);
            IQuadMesh own = sprite.quadMesh;
            sprite.SetBatched(false);
            Assert.IsTrue(ReferenceEquals(own, sprite.quadMesh), "an unbatched sprite keeps its one own mesh");

            sprite.SetBatched(true);
            Assert.IsTrue(sprite.Batched() && sprite.quadMesh == null);
            Assert.IsNull(sprite.GetComponent(typeof(MeshRenderer)), "the renderer is gone at once");
            Assert.IsNull(sprite.GetComponent(typeof(MeshFilter)), "and the filter");

            SpriteMeshBuilder builder = SpriteFixture.Builder();
            builder.Attach(sprite);
            Assert.IsTrue(sprite.quadMesh is BatchedQuadMesh && sprite.batcher == builder && sprite.InBatch);
            sprite.SetBatched(false);
            Assert.IsFalse(builder.HoldsSprite(sprite), "it left the batch");
            Assert.IsTrue(sprite.quadMesh is OwnQuadMesh && sprite.batcher == null);
            Assert.AreEqual(1, sprite.GetComponents(typeof(MeshFilter)).Length, "exactly one filter");
            Assert.AreEqual(1, sprite.GetComponents(typeof(MeshRenderer)).Length, "exactly one renderer");

            sprite.SetSortLayer(7);
            Assert.AreEqual(0, sprite.sortLayer, "an unbatched sprite has no sort layer");
        }

        [Test]
        public void ADisabledBatchedSpriteGivesItsSlotBackAndReturnsToItsBatch()
        {
            SpriteMeshBuilder builder = SpriteFixture.Builder();
            BatchedProbeSprite sprite = SpriteFixture.Batched(builder, 2f);
            Native.RunFrame();
            BatchedQuadMesh slot = (BatchedQuadMesh)sprite.quadMesh;
            Native.SetEnabled(sprite, false);
            Assert.IsFalse(builder.HoldsSprite(sprite), "disabled, it holds no slot");
            Assert.IsTrue(sprite.lastBatcher == builder && sprite.batcher == null && !sprite.InBatch);
            Assert.AreEqual(Vector3.zero, builder.positions[4 * slot.index], "its positions are zero");

            Native.SetEnabled(sprite, true);
            Assert.IsTrue(builder.HoldsSprite(sprite) && sprite.batcher == builder, "enabled, it is back in its batch");
            Assert.IsTrue(ReferenceEquals(slot, sprite.quadMesh), "in the slot it freed, the next one handed out");
            Assert.AreEqual(new Vector3(2f, -2f, 0f), builder.positions[4 * slot.index + 2], "its quad is written again");
        }
    }

    public class SpriteBatchTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        [Test]
        public void SlotsAreHandedOutHighestFirstGrowByTenAndFreedSlotsComeBackFirst()
        {
            SpriteMeshBuilder builder = SpriteFixture.Builder();
            Assert.AreEqual(10, builder.slots.Length, "ten slots at start-up");
            var sprites = new List<BatchedProbeSprite>();
            for (int i = 0; i < 11; i++)
                sprites.Add(SpriteFixture.Batched(builder));
            Assert.AreEqual(9, ((BatchedQuadMesh)sprites[0].quadMesh).index, "first");
            Assert.AreEqual(8, ((BatchedQuadMesh)sprites[1].quadMesh).index, "second");
            Assert.AreEqual(20, builder.slots.Length, "the eleventh grows the batch");
            Assert.AreEqual(19, ((BatchedQuadMesh)sprites[10].quadMesh).index, "and gets the highest new slot");
            Assert.IsTrue(builder.positions.Length == 80 && builder.indices.Length == 120 && builder.weights.Length == 80, "every array grew");
            Assert.AreEqual(new Vector3(1f, -1f, 0f), builder.positions[4 * 9 + 2], "the first sprite's corner survived the growth");
            Assert.AreEqual(9, builder.weights[4 * 9 + 3].boneIndex0, "one bone per slot");
            Assert.IsTrue(builder.boneTransforms[9] == sprites[0].transform, "the bone is the sprite's transform");

            Assert.IsTrue(ReferenceEquals(sprites[0].quadMesh, builder.Attach(sprites[0])), "attaching twice changes nothing");
            BatchedQuadMesh freed = (BatchedQuadMesh)sprites[4].quadMesh;
            builder.Detach(sprites[4]);
            Assert.IsTrue(sprites[4].quadMesh == null && builder.boneTransforms[freed.index] == builder.transform, "the slot is free again");
            BatchedProbeSprite next = SpriteFixture.Batched(builder);
            Assert.IsTrue(ReferenceEquals(freed, next.quadMesh), "a freed slot is handed out next");
            Assert.IsNull(builder.SlotAt(20));
        }

        [Test]
        public void SpritesThatAskBeforeStartUpJoinInOrderWhenTheBuilderStarts()
        {
            GameObject go = SpriteFixture.Keep(new GameObject("Late batch"));
            go.AddComponent(typeof(SkinnedMeshRenderer));
            SpriteMeshBuilder builder = (SpriteMeshBuilder)go.AddComponent(typeof(SpriteMeshBuilder));
            BatchedProbeSprite first = SpriteFixture.Batched(builder), second = SpriteFixture.Batched(builder);
            Assert.IsTrue(first.quadMesh == null && !builder.IsReady(), "queued, no slot yet");
            Native.RunFrame();
            Assert.IsTrue(builder.IsReady());
            Assert.AreEqual(9, ((BatchedQuadMesh)first.quadMesh).index);
            Assert.AreEqual(8, ((BatchedQuadMesh)second.quadMesh).index);
            Assert.AreEqual(new Vector3(1f, -1f, 0f), builder.positions[4 * 8 + 2], "and written");
        }

        // The six indices drawn at a position of the draw order.
        static string Block(int[] indices, int position)
        {
            var parts = new string[6];
            for (int k = 0; k < 6; k++)
                parts[k] = indices[6 * position + k].ToString();
            return string.Join(" ", parts);
        }

        [Test]
        public void TheDrawOrderFollowsSortLayersAndTheWinding()
        {
            SpriteMeshBuilder builder = SpriteFixture.Builder();
            int zeroAt = builder.layerOrder.IndexOf(builder.SlotAt(0));
            Assert.AreEqual("0 3 1 3 2 1", Block(builder.indices, zeroAt), "Clockwise");
            builder.faceWinding = SpriteRoot.FACE_WINDING.CounterClockwise;
            builder.Resort();
            zeroAt = builder.layerOrder.IndexOf(builder.SlotAt(0));
            Assert.AreEqual("0 1 3 3 1 2", Block(builder.indices, zeroAt), "CounterClockwise");

            BatchedProbeSprite upper = SpriteFixture.Batched(builder), lower = SpriteFixture.Batched(builder);
            upper.SetSortLayer(5);
            lower.SetSortLayer(1);
            BatchedQuadMesh upperSlot = (BatchedQuadMesh)upper.quadMesh, lowerSlot = (BatchedQuadMesh)lower.quadMesh;
            Func<BatchedQuadMesh, int> drawn = slot => builder.layerOrder.IndexOf(slot);
            Assert.IsTrue(drawn(lowerSlot) < drawn(upperSlot), "layer 1 draws before layer 5");
            Assert.AreEqual(4 * lowerSlot.index, builder.indices[6 * drawn(lowerSlot)], "the indices follow the list");

            builder.BringToTop(lowerSlot);
            Assert.AreEqual(builder.layerOrder.Count - 1, drawn(lowerSlot), "brought to the top it draws last");
            Assert.AreEqual(4 * lowerSlot.index, builder.indices[6 * (builder.layerOrder.Count - 1)], "its indices moved with it");
            builder.PlaceAbove(lowerSlot, upperSlot);
            Assert.AreEqual(builder.layerOrder.Count - 1, drawn(lowerSlot), "already after the other: nothing moves");
            builder.PlaceBelow(lowerSlot, upperSlot);
            Assert.AreEqual(drawn(upperSlot) - 1, drawn(lowerSlot), "placed right below the other");
            builder.SendToBottom(upperSlot);
            Assert.AreEqual(0, drawn(upperSlot));
            builder.Resort();
            Assert.IsTrue(drawn(lowerSlot) < drawn(upperSlot), "Resort orders by layer again");
        }

        [Test]
        public void AHiddenSpriteCollapsesAndIgnoresWritesUntilShown()
        {
            SpriteMeshBuilder builder = SpriteFixture.Builder();
            BatchedProbeSprite sprite = SpriteFixture.Batched(builder, 2f);
            int at = 4 * ((BatchedQuadMesh)sprite.quadMesh).index;
            builder.FlushToMesh();
            sprite.SetHidden(true);
            Assert.IsTrue(sprite.quadMesh.IsHidden && builder.positionsDirty);
            for (int k = 0; k < 4; k++)
                Assert.AreEqual(Vector3.zero, builder.positions[at + k], "hidden positions are zero");
            sprite.Resize(3f, 3f);
            Assert.AreEqual(Vector3.zero, builder.positions[at + 2], "a write while hidden is ignored");
            Assert.AreEqual(3f, sprite.quadWidth, "the size is kept");
            sprite.SetHidden(false);
            Assert.AreEqual(new Vector3(3f, -3f, 0f), builder.positions[at + 2], "shown, it is sized again");
        }

        [Test]
        public void OneFlushAFrameUploadsWhatChanged()
        {
            SpriteMeshBuilder builder = SpriteFixture.Builder();
            BatchedProbeSprite sprite = SpriteFixture.Batched(builder, 2f);
            Native.RunFrame();
            Assert.IsFalse(builder.layoutDirty || builder.positionsDirty || builder.texCoordsDirty || builder.tintsDirty, "the late stage flushed");
            Assert.AreEqual(40, builder.batchMesh.vertexCount);
            Assert.AreEqual(60, builder.batchMesh.triangles.Length);

            sprite.Resize(5f, 5f);
            sprite.SetTint(Color.red);
            Assert.IsTrue(builder.positionsDirty && builder.tintsDirty && !builder.layoutDirty, "the slot marked what changed");
            Native.RunFrame();
            int at = 4 * ((BatchedQuadMesh)sprite.quadMesh).index;
            Assert.AreEqual(new Vector3(5f, -5f, 0f), builder.batchMesh.vertices[at + 2], "positions uploaded");
            Assert.AreEqual(Color.red, builder.batchMesh.colors[at], "colours uploaded");
            Assert.AreEqual(5f, builder.batchMesh.bounds.size.x, "bounds follow the vertices");
        }

        [Test]
        public void AFrameBlendedSlotGetsASecondUVSetThatGrowsAndUploadsWithTheBatch()
        {
            SpriteMeshBuilder builder = SpriteFixture.Builder(2);
            BatchedProbeSprite sprite = SpriteFixture.Batched(builder);
            Assert.IsNull(builder.texCoords2, "no second set until a slot draws one");
            sprite.quadMesh.UseSecondUVs = true;
            Vector2[] second = sprite.quadMesh.SecondUVs;
            second[2] = new Vector2(0.5f, 0.25f);
            sprite.RefreshUVs();
            int at = 4 * ((BatchedQuadMesh)sprite.quadMesh).index;
            Assert.AreEqual(8, builder.texCoords2.Length, "four per slot");
            Assert.AreEqual(new Vector2(0.5f, 0.25f), builder.texCoords2[at + 2]);

            SpriteFixture.Batched(builder);
            SpriteFixture.Batched(builder);
            Assert.AreEqual(16, builder.texCoords2.Length, "it grows with the other arrays");
            Assert.AreEqual(new Vector2(0.5f, 0.25f), builder.texCoords2[at + 2], "keeping what was written");
            builder.FlushToMesh();
            Assert.AreEqual(new Vector2(0.5f, 0.25f), builder.batchMesh.uv2[at + 2], "and is uploaded");
        }

        [Test]
        public void AGrowthStepBelowOneCountsAsOneWithOneWarning()
        {
            Native.StartLogCapture();
            SpriteMeshBuilder builder = SpriteFixture.Builder(0);
            for (int i = 0; i < 3; i++)
                Assert.IsTrue(SpriteFixture.Batched(builder).quadMesh is BatchedQuadMesh, "sprite " + i + " gets a slot");
            string log = Native.TakeLog();
            Assert.AreEqual(3, builder.slots.Length, "one slot a growth");
            int first = log.IndexOf("grows by 0", StringComparison.Ordinal);
            Assert.IsTrue(first >= 0 && log.IndexOf("'Batch'", StringComparison.Ordinal) >= 0, "the warning names the builder: " + log);
            Assert.IsTrue(log.IndexOf("grows by 0", first + 1, StringComparison.Ordinal) < 0, "once: " + log);
        }

        [Test]
        public void PixelConversionsUseTheBatchTexture()
        {
            SpriteMeshBuilder builder = SpriteFixture.Builder();
            Assert.AreEqual(Vector2.zero, builder.PixelToUVPoint(0, 0), "no texture");
            builder.atlasTexture = SpriteFixture.Keep(new Texture2D(256, 256));
            Assert.AreEqual(new Vector2(0f, 1f), builder.PixelToUVPoint(0, 0));
            Assert.AreEqual(new Vector2(0.5f, 0.25f), builder.PixelsToUVSize(128, 64));
        }
    }

    public class SpriteSnapshotTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        [Test]
        public void TheSnapshotSeesEveryWatchedChangeAndCarriesOutTheStructuralOnes()
        {
            QuadProbeSprite sprite = SpriteFixture.Sprite(1f, 1f, SpriteRoot.PIVOT.Middle);
            var snapshot = new SpriteSettingsSnapshot();
            snapshot.Capture(sprite);
            Assert.IsFalse(snapshot.Changed(sprite), "nothing changed");

            sprite.tint.a = 0.5f;
            Assert.IsTrue(snapshot.Changed(sprite), "an alpha-only tint change");
            snapshot.Capture(sprite);

            sprite.sortLayer = 4;
            Assert.IsTrue(snapshot.Changed(sprite), "sort layer");
            Assert.AreEqual(0, sprite.sortLayer, "on an unbatched sprite it reverts to 0");

            sprite.matchScreenPixels = true;
            Assert.IsTrue(snapshot.Normalize(sprite) && sprite.sizeFromFrame, "pixel-perfect ticks size-from-frame");

            snapshot.Capture(sprite);
            sprite.startHidden = true;
            Assert.IsTrue(snapshot.Changed(sprite) && sprite.IsHidden(), "start-hidden hides at once");

            snapshot.Capture(sprite);
            sprite.batched = true;
            Assert.IsTrue(snapshot.Changed(sprite), "batched ticked");
            Assert.IsTrue(sprite.Batched() && sprite.GetComponent(typeof(MeshRenderer)) == null, "through SetBatched: the renderer is gone");

            SpriteMeshBuilder from = SpriteFixture.Builder(), to = SpriteFixture.Builder();
            from.Attach(sprite);
            snapshot.Capture(sprite);
            sprite.batcher = to;
            Assert.IsTrue(snapshot.Changed(sprite), "moved to another batch");
            Assert.IsTrue(!from.HoldsSprite(sprite) && to.HoldsSprite(sprite) && sprite.batcher == to, "it left the old batch and joined the new");
        }
    }

    public class ScreenPlacementTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        static ScreenPlacement Placement(string name, Camera camera)
        {
            GameObject go = SpriteFixture.Keep(new GameObject(name));
            ScreenPlacement placement = (ScreenPlacement)go.AddComponent(typeof(ScreenPlacement));
            placement.UseCamera(camera);
            return placement;
        }

        static void Near(Vector3 expected, Vector3 actual, string what)
        {
            Assert.IsTrue((expected - actual).magnitude < 1e-3f, what + ": expected " + expected + ", got " + actual);
        }

        [Test]
        public void AnchorsPlaceTheObjectAndAWorldPointGivesTheOffsetBack()
        {
            Camera camera = SpriteFixture.Camera();
            ScreenPlacement placement = Placement("Placed", camera);
            Near(camera.ScreenToWorldPoint(new Vector3(0f, 320f, 1f)), placement.transform.position, "defaults: top-left, one unit out");

            // x anchor, y anchor, offset → screen point of the placed object.
            object[][] rows =
            {
                new object[] { HorizontalAnchor.RightEdge, VerticalAnchor.BottomEdge, new Vector3(-10f, 20f, 5f), new Vector3(470f, 20f, 5f) },
                new object[] { HorizontalAnchor.ScreenMiddle, VerticalAnchor.ScreenMiddle, new Vector3(4f, -6f, 2f), new Vector3(244f, 154f, 2f) },
                new object[] { HorizontalAnchor.LeftEdge, VerticalAnchor.TopEdge, new Vector3(30f, -40f, 3f), new Vector3(30f, 280f, 3f) },
            };
            foreach (object[] row in rows)
            {
                placement.anchor.horizontal = (HorizontalAnchor)row[0];
                placement.anchor.vertical = (VerticalAnchor)row[1];
                placement.SetScreenOffset((Vector3)row[2]);
                Near((Vector3)row[3], camera.WorldToScreenPoint(placement.transform.position), row[0] + " " + row[1]);
            }

            placement.anchor.horizontal = HorizontalAnchor.RightEdge;
            placement.anchor.vertical = VerticalAnchor.TopEdge;
            placement.SetScreenOffset(new Vector3(-10f, -10f, 4f));
            Vector3 world = placement.transform.position;
            placement.screenOffset = Vector3.zero;
            placement.PlaceAtWorldPoint(world);
            Near(new Vector3(-10f, -10f, 4f), placement.screenOffset, "the offset comes back");
            Near(world, placement.transform.position, "and places at the same point");

            Vector3 before = placement.transform.position;
            placement.anchor.horizontal = HorizontalAnchor.Free;
            placement.SetScreenOffset(new Vector3(100f, -10f, 4f));
            Near(before, placement.transform.position, "Free keeps the screen x whatever the offset");

            placement.UseCamera(null);
            Assert.IsTrue(placement.viewCamera == camera, "a null camera changes nothing");
        }

        [Test]
        public void AReferenceIsPlacedFirstAndAReferenceLoopLogsOneError()
        {
            Camera camera = SpriteFixture.Camera();
            ScreenPlacement reference = Placement("Reference", camera);
            reference.anchor.horizontal = HorizontalAnchor.LeftEdge;
            reference.anchor.vertical = VerticalAnchor.BottomEdge;
            reference.screenOffset = new Vector3(100f, 50f, 5f);
            ScreenPlacement follower = Placement("Follower", camera);
            follower.anchor.horizontal = HorizontalAnchor.FromObject;
            follower.anchor.vertical = VerticalAnchor.FromObject;
            follower.referenceObject = reference.transform;
            follower.screenOffset = new Vector3(10f, 20f, 5f);
            follower.PlaceChain();
            Near(new Vector3(100f, 50f, 5f), camera.WorldToScreenPoint(reference.transform.position), "the reference is placed first");
            Near(new Vector3(110f, 70f, 5f), camera.WorldToScreenPoint(follower.transform.position), "then the follower from it");

            reference.anchor.horizontal = HorizontalAnchor.FromObject;
            reference.referenceObject = follower.transform;
            Assert.IsFalse(follower.ReferenceChainValid());
            Native.StartLogCapture();
            follower.PlaceChain();
            string log = Native.TakeLog();
            int first = log.IndexOf("'Follower' -> 'Reference' -> 'Follower'", StringComparison.Ordinal);
            Assert.IsTrue(first >= 0, "the error names the chain: " + log);
            Assert.IsTrue(log.IndexOf("The screen placement chain", first + 1, StringComparison.Ordinal) < 0, "one error: " + log);

            Native.StartLogCapture();
            follower.snapshot.Normalize(follower);
            Assert.IsNull(follower.referenceObject, "at edit time the loop loses its reference");
            Assert.Contains("'Follower' refers to 'Reference'", Native.TakeLog());
        }

        [Test]
        public void WithoutACameraPlacingLogsAndLeavesTheObject()
        {
            GameObject go = SpriteFixture.Keep(new GameObject("Blind"));
            ScreenPlacement placement = (ScreenPlacement)go.AddComponent(typeof(ScreenPlacement));
            placement.viewCamera = null;
            go.transform.position = new Vector3(1f, 2f, 3f);
            Native.StartLogCapture();
            placement.Place();
            Assert.Contains("'Blind' has no camera", Native.TakeLog());
            Assert.AreEqual(new Vector3(1f, 2f, 3f), go.transform.position);
            placement.PlaceAtWorldPoint(Vector3.zero);
            Assert.AreEqual(new Vector3(0f, 0f, 1f), placement.screenOffset, "no camera: the offset stays");
        }

        [Test]
        public void ASpriteHandsItsCameraToItsPlacementAndSizesForIt()
        {
            Camera camera = SpriteFixture.Camera();
            GameObject go = SpriteFixture.Keep(new GameObject("Placed sprite"));
            ScreenPlacement placement = (ScreenPlacement)go.AddComponent(typeof(ScreenPlacement));
            placement.screenOffset = new Vector3(0f, 0f, 10f);
            QuadProbeSprite sprite = Native.AddScriptTo<QuadProbeSprite>(go.transform);
            sprite.ViewCamera = camera;
            Assert.AreEqual(0f, sprite.worldPerScreenPixel, "before Start the camera is stored, nothing sized");
            Native.RunFrame();
            Assert.IsTrue(sprite.screenPlacer == placement && placement.viewCamera == camera, "the placement took the sprite's camera");
            Assert.AreEqual(new Vector2(480f, 320f), sprite.screenPixels);
            Vector3 oneUp = camera.ScreenToWorldPoint(new Vector3(0f, 1f, 10f)) - camera.ScreenToWorldPoint(new Vector3(0f, 0f, 10f));
            SpriteFixture.Near(oneUp.magnitude, sprite.worldPerScreenPixel, "one screen pixel at the sprite's depth");
        }
    }
}
