// Building a static batch's combined mesh: the source meshes' vertex channels moved into the batch's
// space (lightmap coordinates placed by each renderer's tiling), then one sub-mesh per source
// sub-mesh with its indices moved to the source mesh's place and mirrored objects' winding reversed.
namespace TalmarEngine
{
    // One source mesh of a batch, with the renderer that draws it.
    internal struct SourceMeshEntry
    {
        public Mesh mesh;
        public Renderer renderer;
        // Source mesh space to batch space.
        public Matrix4x4 transform;
        // x, y: scale of the lightmap coordinates; z, w: their offset.
        public Vector4 lightmapTilingOffset;
    }

    // One sub-mesh that is to draw from the combined mesh.
    internal struct SourceSubsetEntry
    {
        public Mesh mesh;
        // The source mesh's first vertex in the combined vertex arrays.
        public int vertexOffset;
        public GameObject gameObject;
        // Sub-mesh of the source mesh, also the renderer's material slot.
        public int subMeshIndex;
        // The object's scale mirrors it: its triangles are flipped.
        public bool mirrored;
    }

    internal static class MeshSubsetMerger
    {
        static readonly Vector4 kIdentityTiling = new Vector4(1, 1, 0, 0);

        // A new mesh holding the entries' vertex channels in entry order. Every channel array is made
        // once at its final size; a channel no source mesh has stays empty.
        internal static Mesh MergeVertexData(SourceMeshEntry[] meshes, string name)
        {
            int vertexCount = 0;
            bool hasNormals = false, hasTangents = false, hasUV = false, hasUV2 = false, hasColors = false;
            foreach (SourceMeshEntry entry in meshes)
            {
                Mesh mesh = entry.mesh;
                vertexCount += mesh.vertexCount;
                hasNormals |= mesh.normals.Length != 0;
                hasTangents |= mesh.tangents.Length != 0;
                hasUV |= mesh.uv.Length != 0;
                hasUV2 |= mesh.uv2.Length != 0 || !entry.lightmapTilingOffset.Equals(kIdentityTiling);
                hasColors |= mesh.colors.Length != 0;
            }

            Vector3[] positions = new Vector3[vertexCount];
            Vector3[] normals = new Vector3[hasNormals ? vertexCount : 0];
            Vector4[] tangents = new Vector4[hasTangents ? vertexCount : 0];
            Vector2[] uv = new Vector2[hasUV ? vertexCount : 0];
            Vector2[] uv2 = new Vector2[hasUV2 ? vertexCount : 0];
            Color[] colors = new Color[hasColors ? vertexCount : 0];

            int offset = 0;
            foreach (SourceMeshEntry entry in meshes)
                TransformPositions(entry.mesh.vertexCount, entry.mesh.vertices, positions, ref offset, entry.transform);
            if (hasNormals)
            {
                offset = 0;
                foreach (SourceMeshEntry entry in meshes)
                    TransformNormals(entry.mesh.vertexCount, entry.mesh.normals, normals, ref offset, NormalMatrix(entry.transform));
            }
            if (hasTangents)
            {
                offset = 0;
                foreach (SourceMeshEntry entry in meshes)
                    TransformTangents(entry.mesh.vertexCount, entry.mesh.tangents, tangents, ref offset, NormalMatrix(entry.transform));
            }
            if (hasUV)
            {
                offset = 0;
                foreach (SourceMeshEntry entry in meshes)
                    CopyUVs(entry.mesh.vertexCount, entry.mesh.uv, uv, ref offset);
            }
            if (hasUV2)
            {
                offset = 0;
                foreach (SourceMeshEntry entry in meshes)
                {
                    Mesh mesh = entry.mesh;
                    Vector2[] source = mesh.uv2;
                    if (source.Length == 0)
                        source = mesh.uv;
                    if (source.Length == 0)
                    {
                        Debug.LogError("Static batching: mesh '" + mesh.name + "' has no UVs for its lightmap coordinates", mesh);
                        offset += mesh.vertexCount;
                    }
                    else if (!entry.lightmapTilingOffset.Equals(kIdentityTiling))
                        TransformLightmapUVs(mesh.vertexCount, source, uv2, entry.lightmapTilingOffset, ref offset);
                    else
                        CopyUVs(mesh.vertexCount, source, uv2, ref offset);
                }
            }
            if (hasColors)
            {
                offset = 0;
                foreach (SourceMeshEntry entry in meshes)
                    CopyColors(entry.mesh.vertexCount, entry.mesh.colors, colors, ref offset);
            }

            Mesh combined = new Mesh();
            combined.name = name;
            combined.vertices = positions;
            combined.normals = normals;
            combined.colors = colors;
            combined.uv = uv;
            combined.uv2 = uv2;
            combined.tangents = tangents;
            return combined;
        }

        // One sub-mesh of the combined mesh per entry, in entry order. A single sub-mesh without a strip
        // turns strips off for all of them.
        internal static void MergeSubsets(SourceSubsetEntry[] subsets, bool useStrips, Mesh combined)
        {
            if (useStrips)
                foreach (SourceSubsetEntry entry in subsets)
                    if (entry.mesh.GetTriangleStrip(entry.subMeshIndex).Length == 0)
                        useStrips = false;
            combined.subMeshCount = subsets.Length;
            for (int i = 0; i < subsets.Length; i++)
            {
                SourceSubsetEntry entry = subsets[i];
                int[] src = useStrips ? entry.mesh.GetTriangleStrip(entry.subMeshIndex) : entry.mesh.GetTriangles(entry.subMeshIndex);
                int n = src.Length;
                int o = entry.vertexOffset;
                int[] dst;
                if (!entry.mirrored)
                {
                    dst = new int[n];
                    for (int k = 0; k < n; k++)
                        dst[k] = src[k] + o;
                }
                else if (useStrips)
                {
                    // The first index repeated shifts the strip's alternation: every triangle turns over.
                    dst = new int[n + 1];
                    if (n > 0)
                        dst[0] = src[0] + o;
                    for (int k = 0; k < n; k++)
                        dst[k + 1] = src[k] + o;
                }
                else
                {
                    dst = new int[n];
                    for (int k = 0; k < n; k++)
                        dst[k] = src[n - 1 - k] + o;
                }
                combined.SetTrianglesDontRebuildCollisionTriangles(dst, useStrips, i);
            }
        }

        // Normals and tangents move with the inverse transpose, so a non-uniform scale keeps them upright.
        static Matrix4x4 NormalMatrix(Matrix4x4 m)
        {
            return m.inverse.transpose;
        }

        // Each channel operation writes at most count elements from offset on and moves offset by count.
        internal static void TransformPositions(int count, Vector3[] src, Vector3[] dst, ref int offset, Matrix4x4 m)
        {
            int n = System.Math.Min(count, src.Length);
            for (int i = 0; i < n; i++)
                dst[offset + i] = m.MultiplyPoint(src[i]);
            offset += count;
        }

        internal static void TransformNormals(int count, Vector3[] src, Vector3[] dst, ref int offset, Matrix4x4 m)
        {
            int n = System.Math.Min(count, src.Length);
            for (int i = 0; i < n; i++)
                dst[offset + i] = Vector3.Normalize(m.MultiplyVector(src[i]));
            for (int i = n; i < count; i++)
                dst[offset + i] = new Vector3(0, 1, 0);
            offset += count;
        }

        internal static void TransformTangents(int count, Vector4[] src, Vector4[] dst, ref int offset, Matrix4x4 m)
        {
            int n = System.Math.Min(count, src.Length);
            for (int i = 0; i < n; i++)
            {
                Vector4 t = src[i];
                Vector3 v = Vector3.Normalize(m.MultiplyVector(new Vector3(t.x, t.y, t.z)));
                dst[offset + i] = new Vector4(v.x, v.y, v.z, t.w);
            }
            for (int i = n; i < count; i++)
                dst[offset + i] = new Vector4(0, 0, 1, 0);
            offset += count;
        }

        internal static void CopyUVs(int count, Vector2[] src, Vector2[] dst, ref int offset)
        {
            int n = System.Math.Min(count, src.Length);
            System.Array.Copy(src, 0, dst, offset, n);
            offset += count;
        }

        // (u.x * s.x + s.z, u.y * s.y + s.w) in double precision, rounded once.
        internal static void TransformLightmapUVs(int count, Vector2[] src, Vector2[] dst, Vector4 s, ref int offset)
        {
            int n = System.Math.Min(count, src.Length);
            for (int i = 0; i < n; i++)
            {
                Vector2 u = src[i];
                dst[offset + i] = new Vector2((float)((double)u.x * s.x + s.z), (float)((double)u.y * s.y + s.w));
            }
            offset += count;
        }

        internal static void CopyColors(int count, Color[] src, Color[] dst, ref int offset)
        {
            int n = System.Math.Min(count, src.Length);
            System.Array.Copy(src, 0, dst, offset, n);
            for (int i = n; i < count; i++)
                dst[offset + i] = new Color(1, 1, 1, 1);
            offset += count;
        }
    }
}
