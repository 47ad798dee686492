// The bokeh sprite mesh caches: meshes split at the per-mesh limit, kept while the pixel count
// stays, rebuilt after a release, and every pixel's primitive at its grid position.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class BokehMeshCacheTests
    {
        [Test]
        public void TheQuadCacheSplitsAtItsLimitKeepsItsMeshesForThePixelCountAndRebuildsAfterARelease()
        {
            BokehQuadMeshCache.ReleaseMeshes();
            Mesh[] meshes = BokehQuadMeshCache.GetMeshes(160, 120);
            Assert.AreEqual(2, meshes.Length);
            Assert.AreEqual(10833 * 4, meshes[0].vertexCount);
            Assert.AreEqual(8367 * 4, meshes[1].vertexCount);
            Assert.AreEqual(8367 * 6, meshes[1].triangles.Length);
            Assert.IsTrue(ReferenceEquals(meshes, BokehQuadMeshCache.GetMeshes(120, 160)), "the same pixel count reuses the array");
            Assert.IsTrue(BokehQuadMeshCache.HasMeshes());

            Mesh[] other = BokehQuadMeshCache.GetMeshes(10, 10);
            Assert.IsTrue(meshes[0] == null && meshes[1] == null, "the meshes of the old count are destroyed");
            Assert.AreEqual(1, other.Length);

            BokehQuadMeshCache.ReleaseMeshes();
            Assert.IsFalse(BokehQuadMeshCache.HasMeshes());
            Assert.IsTrue(other[0] == null, "released meshes are destroyed");
            Mesh[] again = BokehQuadMeshCache.GetMeshes(10, 10);
            Assert.IsFalse(ReferenceEquals(other, again), "the same size builds again after a release");

            // A mesh destroyed behind the cache's back counts as missing.
            TalmarEngine.Object.DestroyImmediate(again[0]);
            Assert.IsFalse(BokehQuadMeshCache.HasMeshes());
            BokehQuadMeshCache.ReleaseMeshes();
        }

        [Test]
        public void TheTriangleCacheHoldsTwiceAsManyPixelsPerMesh()
        {
            BokehTriangleMeshCache.ReleaseMeshes();
            Mesh[] meshes = BokehTriangleMeshCache.GetMeshes(160, 120);
            Assert.AreEqual(1, meshes.Length);
            Assert.AreEqual(19200 * 3, meshes[0].vertexCount);
            Assert.AreEqual(2, BokehTriangleMeshCache.GetMeshes(200, 200).Length);
            BokehTriangleMeshCache.ReleaseMeshes();
        }

        [Test]
        public void EveryVertexOfAPixelSitsAtThePixelsGridPosition()
        {
            Mesh quads = BokehQuadMeshCache.BuildMesh(8, 0, 4, 2);
            Mesh triangles = BokehTriangleMeshCache.BuildMesh(2, 6, 4, 2);
            try
            {
                Assert.AreEqual(HideFlags.DontSave, quads.hideFlags);
                for (int v = 28; v < 32; v++)
                {
                    Assert.AreEqual(new Vector3(0.5f, 0, 1), quads.vertices[v], "pixel 7, vertex " + v);
                    Assert.AreEqual(new Vector2(0.75f, 0.5f), quads.uv2[v]);
                }
                Assert.AreEqual(new Vector2(1, 1), quads.uv[31]);
                int[] t = quads.triangles;
                Assert.AreEqual("28 29 30 29 30 31", t[42] + " " + t[43] + " " + t[44] + " " + t[45] + " " + t[46] + " " + t[47]);
                // Pixels 6 and 7 from the offset on: pixel 7 is the second.
                Assert.AreEqual(new Vector3(0.5f, 0, 1), triangles.vertices[3]);
                Assert.AreEqual("3 4 5", triangles.triangles[3] + " " + triangles.triangles[4] + " " + triangles.triangles[5]);
            }
            finally
            {
                TalmarEngine.Object.DestroyImmediate(quads);
                TalmarEngine.Object.DestroyImmediate(triangles);
            }
        }

        [Test]
        public void AnOverflowingPixelCountRaisesTheOverflowError()
        {
            Assert.Throws<OverflowException>(() => BokehQuadMeshCache.GetMeshes(70000, 70000));
            Assert.Throws<OverflowException>(() => BokehQuadMeshCache.BuildMesh(2, int.MaxValue, 4, 2));
        }
    }
}
