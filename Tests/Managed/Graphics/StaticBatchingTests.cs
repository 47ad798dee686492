// Static batching from scripts: which objects are batched, the 64,000-vertex limit, batching twice,
// the root's space, mirrored objects' winding, lightmap tiling and channel defaults in the combined
// vertices, and strips turned off by one sub-mesh without a strip.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class StaticBatchingTests
    {
        const int MeshClassID = 43;

        static Material sharedMaterial;

        static Material SharedMaterial()
        {
            GraphicsNative.SetUp();
            if (sharedMaterial == null)
                sharedMaterial = new Material(GraphicsNative.ShaderSource);
            return sharedMaterial;
        }

        static Mesh NewMesh(int vertexCount, int[] triangles)
        {
            Mesh mesh = new Mesh();
            Vector3[] vertices = new Vector3[vertexCount];
            for (int i = 0; i < vertexCount; i++)
                vertices[i] = new Vector3(i % 100, i / 100, 0);
            mesh.vertices = vertices;
            mesh.triangles = triangles;
            return mesh;
        }

        // A game object drawing a mesh of vertexCount vertices (one triangle) with one material slot.
        static GameObject NewProp(string name, int vertexCount, Vector3 position)
        {
            Material material = SharedMaterial();
            GameObject go = new GameObject(name);
            MeshFilter filter = (MeshFilter)go.AddComponent("MeshFilter");
            Renderer renderer = (Renderer)go.AddComponent("MeshRenderer");
            filter.sharedMesh = NewMesh(vertexCount, new int[] { 0, 1, 2 });
            renderer.sharedMaterials = new Material[] { material };
            go.transform.position = position;
            return go;
        }

        static Mesh MeshOf(GameObject go)
        {
            return ((MeshFilter)go.GetComponent(typeof(MeshFilter))).sharedMesh;
        }

        static string Join(int[] values)
        {
            return string.Join(", ", Array.ConvertAll(values, v => v.ToString()));
        }

        [Test]
        public void NoneOrOneEligibleObjectChangesNothing()
        {
            GameObject bare = new GameObject("Bare");
            GameObject filterOnly = new GameObject("FilterOnly");
            ((MeshFilter)filterOnly.AddComponent("MeshFilter")).sharedMesh = NewMesh(3, new int[] { 0, 1, 2 });
            GameObject disabled = NewProp("Disabled", 3, Vector3.zero);
            disabled.renderer.enabled = false;
            GameObject lone = NewProp("Lone", 3, Vector3.zero);
            Mesh loneMesh = MeshOf(lone);
            GameObject gone = NewProp("Gone", 3, Vector3.zero);
            TalmarEngine.Object.DestroyImmediate(gone);

            int meshes = GraphicsNative.LiveObjectCount(MeshClassID);
            StaticBatching.Combine(new GameObject[0], null);
            StaticBatching.Combine(new GameObject[] { bare, null, gone, filterOnly, disabled, lone }, null);
            Assert.AreEqual(meshes, GraphicsNative.LiveObjectCount(MeshClassID), "no combined mesh");
            Assert.IsTrue(MeshOf(lone) == loneMesh, "a lone mesh keeps drawing from its own mesh");
            Assert.IsFalse(lone.renderer.isPartOfStaticBatch);
            Assert.IsFalse(disabled.renderer.isPartOfStaticBatch);
        }

        [Test]
        public void ExactlySixtyFourThousandVerticesFitABatchAndASecondRunChangesNothing()
        {
            // One vertex more and each mesh sits alone in its batch: nothing is combined.
            GameObject c = NewProp("C", 40000, Vector3.zero), d = NewProp("D", 24001, Vector3.zero);
            Mesh cMesh = MeshOf(c), dMesh = MeshOf(d);
            StaticBatching.Combine(new GameObject[] { c, d }, null);
            Assert.IsTrue(MeshOf(c) == cMesh && MeshOf(d) == dMesh, "64,001 vertices are two batches of one");

            GameObject a = NewProp("A", 40000, Vector3.zero), b = NewProp("B", 24000, Vector3.zero);
            StaticBatching.Combine(new GameObject[] { a, b }, null);
            Mesh combined = MeshOf(a);
            Assert.IsTrue(combined == MeshOf(b), "both draw from one combined mesh");
            Assert.AreEqual(64000, combined.vertexCount);
            Assert.AreEqual("Static batch (world)", combined.name);
            Assert.AreEqual(2, combined.subMeshCount);
            Assert.IsTrue(a.renderer.isPartOfStaticBatch && b.renderer.isPartOfStaticBatch);
            Assert.IsNull(a.renderer.staticBatchRootTransform, "world space");

            int meshes = GraphicsNative.LiveObjectCount(MeshClassID);
            StaticBatching.Combine(new GameObject[] { a, b }, null);
            Assert.AreEqual(meshes, GraphicsNative.LiveObjectCount(MeshClassID), "already batched: no new mesh");
            Assert.IsTrue(MeshOf(a) == combined && MeshOf(b) == combined);
        }

        [Test]
        public void TheRootEntryPointBatchesItsChildrenInTheRootsSpace()
        {
            GameObject root = new GameObject("BatchRoot");
            root.transform.position = new Vector3(10, 0, 0);
            GameObject first = NewProp("First", 3, Vector3.zero);
            GameObject second = NewProp("Second", 3, Vector3.zero);
            GameObject outside = NewProp("Outside", 3, Vector3.zero);
            first.transform.parent = root.transform;
            second.transform.parent = root.transform;
            first.transform.position = new Vector3(11, 0, 0);
            second.transform.position = new Vector3(12, 0, 0);
            Mesh outsideMesh = MeshOf(outside);

            StaticBatching.Combine(root);
            Mesh combined = MeshOf(first);
            Assert.IsTrue(combined == MeshOf(second), "the children share the combined mesh");
            Assert.IsTrue(MeshOf(outside) == outsideMesh, "objects outside the root are left alone");
            Assert.AreEqual("Static batch (BatchRoot)", combined.name);
            Vector3[] vertices = combined.vertices;
            Assert.AreEqual(6, vertices.Length);
            float x0 = vertices[0].x, x3 = vertices[3].x;
            Assert.IsTrue(Math.Min(x0, x3) == 1.0f && Math.Max(x0, x3) == 2.0f, "first vertices in the root's space: " + x0 + ", " + x3);
            Assert.IsTrue(first.renderer.staticBatchRootTransform == root.transform, "the root is the batch root");
        }

        [Test]
        public void OneNegativeScaleMirrorsAndTwoDoNot()
        {
            var cases = new[] {
                new { scale = new Vector3(1, 1, 1), mirrored = false },
                new { scale = new Vector3(-1, 1, 1), mirrored = true },
                new { scale = new Vector3(1, -2, 1), mirrored = true },
                new { scale = new Vector3(-1, -1, 1), mirrored = false },
                new { scale = new Vector3(1, -1, -1), mirrored = false },
                new { scale = new Vector3(-1, -1, -1), mirrored = true },
            };
            GameObject parent = new GameObject("MirrorParent");
            GameObject go = new GameObject("Mirror");
            go.transform.parent = parent.transform;
            foreach (var c in cases)
            {
                go.transform.localScale = c.scale;
                Assert.AreEqual(c.mirrored, StaticBatchBuilder.HasMirroredScale(go.transform), c.scale.ToString());
            }
            // The lossy scale counts: a mirrored parent mirrors an unmirrored child.
            go.transform.localScale = Vector3.one;
            parent.transform.localScale = new Vector3(1, 1, -1);
            Assert.IsTrue(StaticBatchBuilder.HasMirroredScale(go.transform), "through the parent");
        }

        static SourceSubsetEntry Subset(Mesh mesh, int offset, bool mirrored)
        {
            SourceSubsetEntry entry = new SourceSubsetEntry();
            entry.mesh = mesh;
            entry.vertexOffset = offset;
            entry.subMeshIndex = 0;
            entry.mirrored = mirrored;
            return entry;
        }

        static Mesh StripMesh(int[] strip)
        {
            Mesh mesh = NewMesh(4, new int[] { 0, 1, 2 });
            mesh.SetTrianglesDontRebuildCollisionTriangles(strip, true, 0);
            return mesh;
        }

        [Test]
        public void MirroredSubsetsReverseTheirWindingAtTheirOffset()
        {
            GraphicsNative.SetUp();
            Mesh list = NewMesh(4, new int[] { 0, 1, 2, 2, 1, 3 });
            Mesh strip = StripMesh(new int[] { 0, 1, 2, 3 });
            var cases = new[] {
                new { mesh = list, useStrips = false, mirrored = true, expected = new[] { 13, 11, 12, 12, 11, 10 } },
                new { mesh = list, useStrips = false, mirrored = false, expected = new[] { 10, 11, 12, 12, 11, 13 } },
                new { mesh = strip, useStrips = true, mirrored = true, expected = new[] { 10, 10, 11, 12, 13 } },
                new { mesh = strip, useStrips = true, mirrored = false, expected = new[] { 10, 11, 12, 13 } },
            };
            foreach (var c in cases)
            {
                Mesh combined = NewMesh(14, new int[0]);
                MeshSubsetMerger.MergeSubsets(new[] { Subset(c.mesh, 10, c.mirrored) }, c.useStrips, combined);
                int[] stored = c.useStrips ? combined.GetTriangleStrip(0) : combined.GetTriangles(0);
                string what = (c.useStrips ? "strip" : "list") + (c.mirrored ? " mirrored" : "");
                Assert.AreEqual(Join(c.expected), Join(stored), what);
            }
        }

        [Test]
        public void OneSubMeshWithoutAStripTurnsStripsOffForAll()
        {
            GraphicsNative.SetUp();
            Mesh strip = StripMesh(new int[] { 0, 1, 2, 3 });
            Mesh list = NewMesh(4, new int[] { 0, 1, 2 });
            Mesh combined = NewMesh(8, new int[0]);
            MeshSubsetMerger.MergeSubsets(new[] { Subset(strip, 0, true), Subset(list, 4, false) }, true, combined);
            Assert.AreEqual(2, combined.subMeshCount);
            Assert.AreEqual(0, combined.GetTriangleStrip(0).Length, "the strip is stored as a list");
            Assert.AreEqual(0, combined.GetTriangleStrip(1).Length);
            int[] stripAsList = strip.GetTriangles(0);
            Array.Reverse(stripAsList);
            Assert.AreEqual(Join(stripAsList), Join(combined.GetTriangles(0)), "the mirrored strip's list, reversed");
            Assert.AreEqual("4, 5, 6", Join(combined.GetTriangles(1)));
        }

        [Test]
        public void LightmapTilingAndMissingChannelsFillTheCombinedVertices()
        {
            GraphicsNative.SetUp();
            Mesh tiled = NewMesh(3, new int[] { 0, 1, 2 });
            tiled.name = "Tiled";
            tiled.uv = new Vector2[] { new Vector2(0.25f, 0.75f), Vector2.zero, Vector2.one };
            Mesh bare = NewMesh(3, new int[] { 0, 1, 2 });
            bare.name = "NoUVs";
            bare.normals = new Vector3[] { Vector3.forward, Vector3.forward, Vector3.forward };
            bare.colors = new Color[] { Color.red, Color.red, Color.red };

            SourceMeshEntry a = new SourceMeshEntry(), b = new SourceMeshEntry();
            a.mesh = tiled;
            a.transform = Matrix4x4.identity;
            a.lightmapTilingOffset = new Vector4(2, 2, 0.5f, 0.5f);
            b.mesh = bare;
            // A non-uniform scale: normals move with the inverse transpose and stay unit length.
            b.transform = Matrix4x4.Scale(new Vector3(1, 1, 4));
            b.lightmapTilingOffset = new Vector4(1, 1, 0, 0);

            Native.StartLogCapture();
            Mesh combined = MeshSubsetMerger.MergeVertexData(new[] { a, b }, "Merged");
            Assert.Contains("NoUVs", Native.TakeLog(), "the mesh without any UVs is named");
            Assert.AreEqual("Merged", combined.name);
            Vector2[] uv2 = combined.uv2;
            Assert.AreEqual(6, uv2.Length);
            Assert.IsTrue(uv2[0] == new Vector2(1.0f, 2.0f), "(0.25, 0.75) tiled by (2, 2, 0.5, 0.5): " + uv2[0]);
            Assert.IsTrue(uv2[2] == new Vector2(2.5f, 2.5f));
            Assert.IsTrue(uv2[3] == Vector2.zero && uv2[5] == Vector2.zero, "no UVs: zero");
            Assert.IsTrue(combined.uv[3] == Vector2.zero && combined.uv[0] == new Vector2(0.25f, 0.75f), "first UVs copied");
            Vector3[] normals = combined.normals;
            Assert.IsTrue(normals[0] == Vector3.up && normals[2] == Vector3.up, "up normals where a mesh has none");
            Assert.IsTrue(Math.Abs(normals[3].z - 1.0f) < 1e-6f && Math.Abs(normals[3].magnitude - 1.0f) < 1e-6f, "unit length");
            Color[] colors = combined.colors;
            Assert.IsTrue(colors[0] == Color.white && colors[3] == Color.red, "white colours where a mesh has none");
            Assert.AreEqual(0, combined.tangents.Length, "a channel no mesh has stays empty");
            Assert.IsTrue(combined.vertices[4] == new Vector3(1, 0, 0), "positions through the matrix");
        }

        [Test]
        public void MoreMaterialsThanSubMeshesWarnWithTheObjectsName()
        {
            GameObject a = NewProp("TwoSlots", 3, Vector3.zero), b = NewProp("OneSlot", 3, Vector3.zero);
            a.renderer.sharedMaterials = new Material[] { SharedMaterial(), SharedMaterial() };
            Native.StartLogCapture();
            StaticBatching.Combine(new GameObject[] { a, b }, null);
            string log = Native.TakeLog();
            Assert.Contains("TwoSlots", log);
            Assert.Contains("2 materials but 1 sub-meshes", log);
            Assert.IsTrue(MeshOf(a) == MeshOf(b), "batched all the same");
            Assert.AreEqual(2, MeshOf(a).subMeshCount, "the extra slot gets no sub-mesh");
        }
    }
}
