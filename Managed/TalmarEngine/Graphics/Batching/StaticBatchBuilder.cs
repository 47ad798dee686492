// Static batching: mesh-rendering objects ordered by material and lightmap are merged, in the space
// of a root object, into combined meshes of at most 64,000 vertices; each renderer then draws its
// own sub-meshes of its batch's combined mesh.
using System.Collections;
using System.Collections.Generic;

namespace TalmarEngine
{
    internal static class StaticBatchBuilder
    {
        // Vertices of one combined mesh: below the 16-bit index range with room to spare.
        internal const int kMaxBatchVertices = 64000;

        internal static void CombineRoot(GameObject root, bool useStrips)
        {
            CombineScene(root, false, useStrips);
        }

        // Every loaded game object under root (or in the scene without one), only the static ones when
        // onlyStatic is set.
        internal static void CombineScene(GameObject root, bool onlyStatic, bool useStrips)
        {
            Object[] all = Object.FindObjectsOfType(typeof(GameObject));
            Transform rootTransform = root != null ? root.transform : null;
            List<GameObject> kept = new List<GameObject>(all.Length);
            foreach (Object o in all)
            {
                GameObject go = o as GameObject;
                if (go == null)
                    continue;
                if (rootTransform != null && !go.transform.IsChildOf(rootTransform))
                    continue;
                if (onlyStatic && !go.isStatic)
                    continue;
                kept.Add(go);
            }
            CombineObjects(kept.ToArray(), root, useStrips);
        }

        // Null and destroyed game objects in the array are skipped like objects without a mesh.
        internal static void CombineObjects(GameObject[] gameObjects, GameObject root, bool useStrips)
        {
            if (gameObjects == null)
                return;
            Matrix4x4 rootMatrix = Matrix4x4.identity;
            Transform rootTransform = null;
            if (root != null)
            {
                rootMatrix = root.transform.worldToLocalMatrix;
                rootTransform = root.transform;
            }
            System.Array.Sort(gameObjects, new StaticBatchOrder());

            int batchVertices = 0;
            int batchIndex = 0;
            List<SourceMeshEntry> meshes = new List<SourceMeshEntry>();
            List<SourceSubsetEntry> subsets = new List<SourceSubsetEntry>();
            foreach (GameObject go in gameObjects)
            {
                if (go == null)
                    continue;
                MeshFilter filter = go.GetComponent(typeof(MeshFilter)) as MeshFilter;
                if (filter == null)
                    continue;
                Mesh mesh = filter.sharedMesh;
                if (mesh == null)
                    continue;
                Renderer renderer = filter.renderer;
                if (renderer == null || !renderer.enabled || renderer.staticBatchIndex != 0)
                    continue;

                int vertexCount = mesh.vertexCount;
                if (batchVertices + vertexCount > kMaxBatchVertices)
                {
                    BuildBatch(meshes, subsets, rootTransform, batchIndex, useStrips);
                    batchIndex++;
                    meshes.Clear();
                    subsets.Clear();
                    batchVertices = 0;
                }

                SourceMeshEntry meshEntry = new SourceMeshEntry();
                meshEntry.mesh = mesh;
                meshEntry.renderer = renderer;
                meshEntry.transform = rootMatrix * filter.transform.localToWorldMatrix;
                meshEntry.lightmapTilingOffset = renderer.lightmapTilingOffset;
                meshes.Add(meshEntry);

                bool mirrored = HasMirroredScale(filter.transform);
                Material[] materials = renderer.sharedMaterials;
                int subMeshCount = mesh.subMeshCount;
                if (materials.Length > subMeshCount)
                    Debug.LogWarning("Static batching: '" + go.name + "' has " + materials.Length + " materials but " +
                                     subMeshCount + " sub-meshes; the extra materials are not batched", go);
                int slots = System.Math.Min(materials.Length, subMeshCount);
                for (int j = 0; j < slots; j++)
                {
                    SourceSubsetEntry subset = new SourceSubsetEntry();
                    subset.mesh = mesh;
                    subset.vertexOffset = batchVertices;
                    subset.gameObject = go;
                    subset.subMeshIndex = j;
                    subset.mirrored = mirrored;
                    subsets.Add(subset);
                }
                batchVertices += vertexCount;
            }
            BuildBatch(meshes, subsets, rootTransform, batchIndex, useStrips);
        }

        // One combined mesh from the batch's meshes, handed to the renderers of its sub-meshes. A batch
        // of fewer than two meshes is left as it is.
        internal static void BuildBatch(List<SourceMeshEntry> meshes, List<SourceSubsetEntry> subsets, Transform rootTransform,
                                        int batchIndex, bool useStrips)
        {
            if (meshes.Count < 2)
                return;
            SourceMeshEntry[] meshArray = meshes.ToArray();
            SourceSubsetEntry[] subsetArray = subsets.ToArray();
            string name = "Static batch" + " (" + (rootTransform != null ? rootTransform.name : "world") + ")";
            if (batchIndex > 0)
                name += " #" + (batchIndex + 1);

            Mesh combined = MeshSubsetMerger.MergeVertexData(meshArray, name);
            MeshSubsetMerger.MergeSubsets(subsetArray, useStrips, combined);
            for (int k = 0; k < subsetArray.Length; k++)
            {
                SourceSubsetEntry entry = subsetArray[k];
                Renderer r = entry.gameObject.renderer;
                r.SetSubsetIndex(entry.subMeshIndex, k);
                r.staticBatchRootTransform = rootTransform;
                MeshFilter filter = entry.gameObject.GetComponent(typeof(MeshFilter)) as MeshFilter;
                filter.sharedMesh = combined;
                r.enabled = false;
                r.enabled = true;
            }
        }

        // An odd number of negative scale components turns the object inside out (NaN is not negative).
        internal static bool HasMirroredScale(Transform t)
        {
            Vector3 s = t.lossyScale;
            return ((double)s.x < 0.0) ^ ((double)s.y < 0.0) ^ ((double)s.z < 0.0);
        }
    }

    // Orders game objects by the instance ID of their first material, then by lightmap index, so
    // objects drawn alike sit next to each other in a batch.
    internal sealed class StaticBatchOrder : IComparer
    {
        public int Compare(object a, object b)
        {
            if (ReferenceEquals(a, b))
                return 0;
            Renderer ra = RendererOf(a as GameObject);
            Renderer rb = RendererOf(b as GameObject);
            int c = MaterialKey(ra).CompareTo(MaterialKey(rb));
            if (c == 0)
                c = LightmapKey(ra).CompareTo(LightmapKey(rb));
            return System.Math.Sign(c);
        }

        static Renderer RendererOf(GameObject go)
        {
            if (go == null)
                return null;
            MeshFilter filter = go.GetComponent(typeof(MeshFilter)) as MeshFilter;
            return filter != null ? filter.renderer : null;
        }

        static int MaterialKey(Renderer r)
        {
            if (r == null)
                return 0;
            Material material = r.sharedMaterial;
            return material != null ? material.GetInstanceID() : 0;
        }

        static int LightmapKey(Renderer r)
        {
            return r != null ? r.lightmapIndex : -1;
        }
    }
}
