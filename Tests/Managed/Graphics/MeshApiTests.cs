// The mesh and mesh filter script API: empty channels, byte colours, sub-meshes, null arrays, the
// out-of-range message, bind poses, combining, the filter's shared and own meshes, the skinned
// renderer's mesh, bones, quality and box, and the BoneWeight value type's two equalities.
using System;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class MeshApiTests
    {
        static Mesh Quad()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(1, 1, 0), new Vector3(0, 1, 0) };
            mesh.triangles = new int[] { 0, 1, 2, 0, 2, 3 };
            return mesh;
        }

        [Test]
        public void ANewMeshHasEmptyChannelsAndAQuadOnlyItsPositions()
        {
            foreach (Mesh mesh in new Mesh[] { new Mesh(), Quad() })
            {
                string what = mesh.vertexCount + " vertices";
                Assert.IsTrue(mesh.normals != null && mesh.normals.Length == 0, "normals of " + what);
                Assert.AreEqual(0, mesh.tangents.Length, "tangents of " + what);
                Assert.AreEqual(0, mesh.uv.Length, "uv of " + what);
                Assert.AreEqual(0, mesh.uv2.Length, "uv2 of " + what);
                Assert.AreEqual(0, mesh.colors.Length, "colors of " + what);
                Assert.AreEqual(0, mesh.boneWeights.Length, "bone weights of " + what);
                Assert.AreEqual(0, mesh.bindposes.Length, "bind poses of " + what);
            }
            Mesh empty = new Mesh();
            Assert.AreEqual(0, empty.vertexCount);
            Assert.AreEqual(0, empty.vertices.Length);
            Assert.AreEqual(0, empty.triangles.Length);
            Mesh quad = Quad();
            Assert.AreEqual(4, quad.vertexCount);
            Assert.AreEqual(new Vector3(1, 1, 0), quad.vertices[2]);
            Assert.AreEqual(6, quad.triangles.Length);
        }

        [Test]
        public void ColoursAreStoredAsBytes()
        {
            Mesh mesh = Quad();
            Color c = new Color(1, 0, 128 / 255.0F, 1);
            mesh.colors = new Color[] { c, c, c, new Color(0.3F, 2, -1, 0) };
            Color[] read = mesh.colors;
            Assert.AreEqual(4, read.Length);
            Assert.IsTrue(read[0].r == 1 && read[0].g == 0 && read[0].b == 128 / 255.0F && read[0].a == 1, read[0].ToString());
            Assert.AreEqual(77 / 255.0F, read[3].r, "rounded to the nearest byte");
            Assert.IsTrue(read[3].g == 1 && read[3].b == 0, "kept within a byte");
        }

        [Test]
        public void NullArraysRaiseForPositionsAndTangentsAndEmptyTheOthers()
        {
            Mesh mesh = Quad();
            mesh.normals = new Vector3[4];
            mesh.uv = new Vector2[4];
            Assert.Throws<NullReferenceException>(() => mesh.vertices = null);
            Assert.Throws<NullReferenceException>(() => mesh.tangents = null);
            Assert.AreEqual(4, mesh.vertexCount, "positions kept");
            mesh.normals = null;
            mesh.uv = null;
            Assert.AreEqual(0, mesh.normals.Length, "normals removed");
            Assert.AreEqual(0, mesh.uv.Length, "uv removed");
            mesh.uv1 = new Vector2[] { new Vector2(1, 2), Vector2.zero, Vector2.zero, Vector2.zero };
            Assert.AreEqual(new Vector2(1, 2), mesh.uv2[0], "uv1 is uv2");
            Assert.AreEqual(new Vector2(1, 2), mesh.uv1[0]);

            Object.DestroyImmediate(mesh);
            Assert.Throws<NullReferenceException>(() => { int n = mesh.vertexCount; });
            Assert.Throws<NullReferenceException>(() => mesh.normals = null);
        }

        [Test]
        public void SubMeshesAreSetAndReadOneByOne()
        {
            Mesh mesh = Quad();
            mesh.subMeshCount = 3;
            mesh.SetTriangles(new int[] { 0, 1, 2 }, 0);
            mesh.SetTriangles(new int[] { 0, 2, 3 }, 1);
            mesh.SetTriangleStrip(new int[] { 0, 1, 3, 2 }, 2);
            Assert.AreEqual(3, mesh.subMeshCount);
            Assert.AreEqual(3, mesh.GetTriangles(1).Length);
            Assert.AreEqual(4, mesh.GetTriangleStrip(2).Length);
            Assert.AreEqual(0, mesh.GetTriangleStrip(0).Length, "a list has no strip");
            Assert.AreEqual(6, mesh.GetTriangles(2).Length, "the strip as a list");
            Assert.AreEqual(12, mesh.triangles.Length, "all sub-meshes");

            foreach (int index in new int[] { 3, -1 })
            {
                Native.StartLogCapture();
                Assert.AreEqual(0, mesh.GetTriangles(index).Length);
                Assert.Contains("Failed getting triangles. Submesh index is out of bounds.", Native.TakeLog(), "sub-mesh " + index);
                Native.StartLogCapture();
                Assert.AreEqual(0, mesh.GetTriangleStrip(index).Length);
                Assert.Contains("Failed getting triangles. Submesh index is out of bounds.", Native.TakeLog());
            }
            mesh.SetTrianglesDontRebuildCollisionTriangles(new int[] { 3, 2, 1 }, false, 0);
            Assert.AreEqual(3, mesh.GetTriangles(0)[0]);
            mesh.triangles = new int[] { 0, 1, 2 };
            Assert.AreEqual(1, mesh.subMeshCount, "one sub-mesh left");
        }

        [Test]
        public void BoundsBindPosesAndBoneWeightsRoundTrip()
        {
            Mesh mesh = Quad();
            Assert.AreEqual(new Bounds(new Vector3(0.5F, 0.5F, 0), new Vector3(1, 1, 0)), mesh.bounds);
            mesh.bounds = new Bounds(Vector3.one, new Vector3(4, 4, 4));
            Assert.AreEqual(new Bounds(Vector3.one, new Vector3(4, 4, 4)), mesh.bounds);
            mesh.RecalculateBounds();
            Assert.AreEqual(new Vector3(1, 1, 0), mesh.bounds.size);

            Matrix4x4 pose = Matrix4x4.identity;
            pose[0, 3] = 2;
            mesh.bindposes = new Matrix4x4[] { pose, Matrix4x4.identity };
            Assert.AreEqual(2, mesh.bindposes.Length, "their own count");
            Assert.AreEqual(pose, mesh.bindposes[0]);
            BoneWeight weight = new BoneWeight();
            weight.weight0 = 0.75F;
            weight.weight1 = 0.25F;
            weight.boneIndex1 = 1;
            mesh.boneWeights = new BoneWeight[] { weight, weight, weight, weight };
            BoneWeight[] read = mesh.boneWeights;
            Assert.AreEqual(4, read.Length);
            Assert.IsTrue(read[3].Equals(weight), "the record crosses whole");

            mesh.RecalculateNormals();
            Assert.AreEqual(4, mesh.normals.Length);
            mesh.Clear();
            Assert.AreEqual(0, mesh.vertexCount);
        }

        [Test]
        public void BoneWeightEqualityIsApproximateAndEqualsExact()
        {
            BoneWeight a = new BoneWeight();
            a.weight0 = 0.5F;
            a.boneIndex2 = 3;
            BoneWeight b = a;
            b.weight0 = 0.5F + 1e-6F;
            Assert.IsTrue(a == b, "==");
            Assert.IsFalse(a != b, "!=");
            Assert.IsFalse(a.Equals(b), "Equals");
            Assert.IsTrue(a.Equals((object)a));
            Assert.IsFalse(a.Equals("not a weight"));
            b = a;
            b.boneIndex2 = 4;
            Assert.IsFalse(a == b, "another bone");
            Assert.AreEqual(a.GetHashCode(), ((BoneWeight)(object)a).GetHashCode());
        }

        [Test]
        public void CombiningPlacesEachInstanceAndSkipsMissingMeshes()
        {
            Mesh quad = Quad();
            Mesh gone = Quad();
            Object.DestroyImmediate(gone);
            CombineInstance first = new CombineInstance();
            first.mesh = quad;
            first.transform = Matrix4x4.identity;
            CombineInstance second = first;
            Matrix4x4 moved = Matrix4x4.identity;
            moved[0, 3] = 10;
            second.transform = moved;
            CombineInstance missing = first;
            missing.mesh = gone;
            Mesh combined = new Mesh();
            combined.CombineMeshes(new CombineInstance[] { first, missing, second });
            Assert.AreEqual(8, combined.vertexCount, "two quads");
            Assert.AreEqual(1, combined.subMeshCount, "merged");
            Assert.AreEqual(new Vector3(11, 1, 0), combined.vertices[6]);
            Mesh separate = new Mesh();
            separate.CombineMeshes(new CombineInstance[] { first, second }, false, false);
            Assert.AreEqual(2, separate.subMeshCount);
            Assert.AreEqual(new Vector3(1, 1, 0), separate.vertices[6], "without the matrices");
            combined.CombineMeshes(null);
        }

        [Test]
        public void TheFilterSharesItsMeshOrMakesItsOwnCopy()
        {
            MeshNative.UseDefaultResources();
            GameObject go = new GameObject("Filtered");
            MeshFilter filter = (MeshFilter)go.AddComponent("MeshFilter");
            Assert.IsNull(filter.sharedMesh);
            Mesh quad = Quad();
            filter.sharedMesh = quad;
            Assert.IsTrue(filter.sharedMesh == quad);
            Mesh own = filter.mesh;
            Assert.IsTrue(own != quad, "a copy");
            Assert.AreEqual(4, own.vertexCount);
            Assert.IsTrue(filter.mesh == own && filter.sharedMesh == own, "installed and kept");
            filter.mesh = quad;
            Assert.IsTrue(filter.sharedMesh == quad);
            filter.sharedMesh = null;
            Assert.IsNull(filter.sharedMesh);
        }

        [Test]
        public void TheSkinnedRendererKeepsItsMeshBonesAndBoxAsScriptsGiveThem()
        {
            GraphicsNative.SetUp();
            MeshNative.UseDefaultResources();
            GameObject go = new GameObject("Skinned");
            SkinnedMeshRenderer skinned = (SkinnedMeshRenderer)go.AddComponent("SkinnedMeshRenderer");
            Renderer asRenderer = skinned;
            asRenderer.castShadows = false;
            Assert.IsFalse(skinned.castShadows, "the renderer's calls reach it");

            Assert.IsNull(skinned.sharedMesh);
            Mesh quad = Quad(), gone = Quad();
            skinned.sharedMesh = quad;
            Assert.IsTrue(skinned.sharedMesh == quad);
            Object.DestroyImmediate(gone);
            skinned.sharedMesh = gone;
            Assert.IsNull(skinned.sharedMesh, "a destroyed mesh resolves to none");

            // Bones: a null element stores 0; a destroyed transform keeps its ID but reads back null.
            Transform a = new GameObject("A").transform, b = new GameObject("B").transform;
            int goneID = b.GetInstanceID();
            Object.DestroyImmediate(b.gameObject);
            skinned.bones = new Transform[] { a, null, b };
            int[] stored = GraphicsNative.BoneInstanceIDs(skinned);
            Assert.AreEqual(3, stored.Length);
            Assert.IsTrue(stored[0] == a.GetInstanceID() && stored[1] == 0 && stored[2] == goneID, string.Join(",", stored));
            Transform[] bones = skinned.bones;
            Assert.AreEqual(3, bones.Length);
            Assert.IsTrue(bones[0] == a && (object)bones[1] == null && (object)bones[2] == null, "null where none resolves");
            skinned.bones = null;
            Assert.AreEqual(0, skinned.bones.Length, "a null array leaves no bones");

            skinned.quality = 2;
            Assert.AreEqual(2, skinned.quality);
            skinned.updateWhenOffscreen = true;
            Assert.IsTrue(skinned.updateWhenOffscreen);
            skinned.updateWhenOffscreen = false;
            Assert.IsFalse(skinned.updateWhenOffscreen);
            skinned.skinFlag = false;
            Assert.IsTrue(skinned.skinFlag, "always true");

            Bounds box = new Bounds(new Vector3(1, 2, 3), new Vector3(4, 6, 8));
            skinned.localBounds = box;
            Assert.AreEqual(box, skinned.localBounds, "kept as given");

            Object.DestroyImmediate(skinned);
            Assert.Throws<NullReferenceException>(() => { Transform[] none = skinned.bones; });
            Assert.Throws<NullReferenceException>(() => skinned.localBounds = box);
            Assert.Throws<NullReferenceException>(() => skinned.quality = 1);
        }
    }
}
