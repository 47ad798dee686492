// The per-camera renderers of a terrain: its patches, and its grass and detail meshes. Each script
// object owns one native renderer from its constructor until Dispose.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class TerrainRenderer
    {
#pragma warning disable 0649
        internal IntPtr m_Ptr;
#pragma warning restore 0649

        public TerrainRenderer(int instanceID, TerrainData terrainData, Vector3 position, int lightmapIndex)
        {
            INTERNAL_CALL_TerrainRenderer(this, instanceID, terrainData, ref position, lightmapIndex);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_TerrainRenderer(TerrainRenderer self, int instanceID, TerrainData terrainData, ref Vector3 position, int lightmapIndex);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Dispose();

        public void RenderStep1(Camera camera, int maxLodLevel, float pixelError, float basemapDistance, int layer)
        {
            Internal_RenderStep1(camera, maxLodLevel, pixelError, basemapDistance, layer);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_RenderStep1(Camera camera, int maxLodLevel, float pixelError, float basemapDistance, int layer);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RenderStep2();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RenderStep3(Camera camera, int layer, bool castShadows);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetNeighbors(TerrainRenderer left, TerrainRenderer top, TerrainRenderer right, TerrainRenderer bottom);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ReloadAll();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ReloadBounds();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ReloadPrecomputedError();

        public extern TerrainData terrainData
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int lightmapIndex
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetLightmapSize(int lightmapSize);
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class DetailRenderer
    {
#pragma warning disable 0649
        internal IntPtr m_Ptr;
#pragma warning restore 0649

        public DetailRenderer(TerrainData terrainData, Vector3 position, int lightmapIndex)
        {
            INTERNAL_CALL_DetailRenderer(this, terrainData, ref position, lightmapIndex);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DetailRenderer(DetailRenderer self, TerrainData terrainData, ref Vector3 position, int lightmapIndex);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Dispose();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Render(Camera camera, float viewDistance, int layer, float detailDensity);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ReloadAllDetails();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ReloadDirtyDetails();

        public extern int lightmapIndex
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}

namespace TalmarEngine
{
    // The arguments of TreeRenderer.Render, handed to the native renderer as one record.
    [StructLayout(LayoutKind.Sequential)]
    internal struct TreeRenderArguments
    {
        public Camera camera;
        public Light[] lights;
        public float meshTreeDistance;
        public float billboardTreeDistance;
        public float crossFadeLength;
        public int maxMeshTrees;
        public int layer;
    }

    // A terrain's trees for one camera; the script object owns one native renderer from its
    // constructor until Cleanup.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class TreeRenderer
    {
#pragma warning disable 0649
        internal IntPtr m_Ptr;
#pragma warning restore 0649

        public TreeRenderer(TerrainData terrainData, Vector3 position, int lightmapIndex)
        {
            INTERNAL_CALL_TreeRenderer(this, terrainData, ref position, lightmapIndex);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_TreeRenderer(TreeRenderer self, TerrainData terrainData, ref Vector3 position, int lightmapIndex);

        public void Render(Camera camera, Light[] lights, float meshTreeDistance, float billboardTreeDistance,
                           float crossFadeLength, int maxMeshTrees, int layer)
        {
            TreeRenderArguments arguments = new TreeRenderArguments();
            arguments.camera = camera;
            arguments.lights = lights;
            arguments.meshTreeDistance = meshTreeDistance;
            arguments.billboardTreeDistance = billboardTreeDistance;
            arguments.crossFadeLength = crossFadeLength;
            arguments.maxMeshTrees = maxMeshTrees;
            arguments.layer = layer;
            INTERNAL_CALL_Render(this, ref arguments);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Render(TreeRenderer self, ref TreeRenderArguments arguments);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RenderShadowCasters(Light light, Camera camera, float meshTreeDistance, int maxMeshTrees, int layer);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void InjectTree(TreeInstance tree);

        public void RemoveTrees(Vector3 position, float radius, int prototypeIndex)
        {
            INTERNAL_CALL_RemoveTrees(this, ref position, radius, prototypeIndex);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_RemoveTrees(TreeRenderer self, ref Vector3 position, float radius, int prototypeIndex);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ReloadTrees();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void InvalidateImposters();

        public extern int lightmapIndex
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Cleanup();
    }
}
