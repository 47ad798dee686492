// The terrain behaviour: puts a terrain data asset into the scene, keeps its drawing settings, and owns
// one set of native renderers (patches, trees, detail objects) per camera that draws it. Camera culling
// calls CullAllTerrains once per camera; the level-of-detail steps of all culled terrains run in lock
// step so that linked neighbours stitch their borders before anything is drawn.
using System;
using System.Collections.Generic;

namespace TalmarEngine
{
    [Flags]
    public enum TerrainChangedFlags
    {
        Heightmap = 1,
        TreeInstances = 2,
        DelayedHeightmapUpdate = 4,
        TreePrototypes = 8,
        DetailData = 16,
        WillBeDestroyed = 256,
    }

    // The renderers one camera uses for one terrain.
    public class PerCameraRenderers
    {
        public Camera camera;
        public TerrainRenderer terrainRenderer;
        public TreeRenderer treeRenderer;
        public DetailRenderer detailRenderer;
        public int lastUsedFrame;
    }

    public sealed class Terrain : MonoBehaviour
    {
        private const int kRenderPatches = 1;
        private const int kRenderTrees = 2;
        private const int kRenderDetails = 4;
        private const int kUnusedFramesKept = 100;

        [SerializeField] private TerrainData m_TerrainData;
        private Terrain m_LeftNeighbor;
        private Terrain m_RightNeighbor;
        private Terrain m_BottomNeighbor;
        private Terrain m_TopNeighbor;
        private List<PerCameraRenderers> m_Renderers = new List<PerCameraRenderers>();
        [SerializeField] private float m_TreeDrawDistance = 5000.0F;
        [SerializeField] private float m_TreeMeshDistance = 50.0F;
        [SerializeField] private float m_TreeFadeLength = 5.0F;
        [SerializeField] private int m_TreeMaxMeshCount = 50;
        [SerializeField] private float m_DetailDistance = 80.0F;
        [SerializeField] private float m_DetailDensity = 1.0F;
        [SerializeField] private float m_PixelError = 5.0F;
        [SerializeField] private float m_BaseMapDistance = 1000.0F;
        [SerializeField] private int m_MaxLodLevel = 0;
        [SerializeField] private bool m_CastShadows = true;
        [SerializeField] private int m_LightmapIndex = -1;
        [SerializeField] private int m_LightmapSize = 1024;
        private Vector3 m_LastPosition = Vector3.zero;
        [SerializeField] private bool m_DrawTreesAndDetails = true;
        [SerializeField] private int m_RenderFlags = kRenderPatches | kRenderTrees | kRenderDetails;
        private TerrainChangedFlags m_PendingChanges = 0;

        private static List<Terrain> s_EnabledTerrains = new List<Terrain>();
        private static List<Terrain> s_CulledTerrains = new List<Terrain>();
        private static Terrain s_LastEnabledTerrain;

        public TerrainData terrainData { get { return m_TerrainData; } set { m_TerrainData = value; } }

        public float treeDistance { get { return m_TreeDrawDistance; } set { m_TreeDrawDistance = value; } }
        public float treeBillboardDistance { get { return m_TreeMeshDistance; } set { m_TreeMeshDistance = value; } }
        public float treeCrossFadeLength { get { return m_TreeFadeLength; } set { m_TreeFadeLength = value; } }
        public int treeMaximumFullLODCount { get { return m_TreeMaxMeshCount; } set { m_TreeMaxMeshCount = value; } }
        public float detailObjectDistance { get { return m_DetailDistance; } set { m_DetailDistance = value; } }
        public float heightmapPixelError { get { return m_PixelError; } set { m_PixelError = value; } }
        public int heightmapMaximumLOD { get { return m_MaxLodLevel; } set { m_MaxLodLevel = value; } }
        public bool castShadows { get { return m_CastShadows; } set { m_CastShadows = value; } }
        public int renderFlags { get { return m_RenderFlags; } set { m_RenderFlags = value; } }

        // Aliases named after the table's fields.
        public float treeDrawDistance { get { return m_TreeDrawDistance; } set { m_TreeDrawDistance = value; } }
        public float treeMeshDistance { get { return m_TreeMeshDistance; } set { m_TreeMeshDistance = value; } }
        public float treeFadeLength { get { return m_TreeFadeLength; } set { m_TreeFadeLength = value; } }
        public int treeMaxMeshCount { get { return m_TreeMaxMeshCount; } set { m_TreeMaxMeshCount = value; } }
        public float detailDistance { get { return m_DetailDistance; } set { m_DetailDistance = value; } }
        public float pixelError { get { return m_PixelError; } set { m_PixelError = value; } }
        public int maxLodLevel { get { return m_MaxLodLevel; } set { m_MaxLodLevel = value; } }

        public float baseMapDistance { get { return m_BaseMapDistance; } set { m_BaseMapDistance = value; } }
        public float splatDrawDistance { get { return m_BaseMapDistance; } set { m_BaseMapDistance = value; } }

        public float detailDensity
        {
            get { return m_DetailDensity; }
            set
            {
                float clamped = Mathf.Clamp01(value);
                if (clamped == m_DetailDensity)
                    return;
                m_DetailDensity = clamped;
                foreach (PerCameraRenderers r in m_Renderers.ToArray())
                    r.detailRenderer.ReloadAllDetails();
            }
        }

        public int lightmapIndex
        {
            get { return m_LightmapIndex; }
            set
            {
                m_LightmapIndex = value;
                foreach (PerCameraRenderers r in m_Renderers.ToArray())
                {
                    r.terrainRenderer.lightmapIndex = value;
                    r.treeRenderer.lightmapIndex = value;
                    r.detailRenderer.lightmapIndex = value;
                }
            }
        }

        public void ShiftLightmapIndex(int offset) { m_LightmapIndex += offset; }

        public int lightmapSize
        {
            get { return m_LightmapSize; }
            set
            {
                m_LightmapSize = value > 0 ? value : 1;
                foreach (PerCameraRenderers r in m_Renderers.ToArray())
                    r.terrainRenderer.SetLightmapSize(m_LightmapSize);
            }
        }

        public static Terrain lastEnabledTerrain { get { return s_LastEnabledTerrain; } }
        public static Terrain activeTerrain { get { return s_LastEnabledTerrain; } }

        public void SetNeighbors(Terrain left, Terrain top, Terrain right, Terrain bottom)
        {
            m_LeftNeighbor = left;
            m_TopNeighbor = top;
            m_RightNeighbor = right;
            m_BottomNeighbor = bottom;
        }

        public Vector3 GetWorldPosition() { return transform.position; }

        void OnEnable()
        {
            if (m_TerrainData != null)
                m_TerrainData.AddUser(gameObject);
            s_LastEnabledTerrain = this;
            if (!s_EnabledTerrains.Contains(this))
                s_EnabledTerrains.Add(this);
        }

        void OnDisable()
        {
            s_EnabledTerrains.Remove(this);
            if (s_LastEnabledTerrain == this)
                s_LastEnabledTerrain = null;
            if (m_TerrainData != null)
                m_TerrainData.RemoveUser(gameObject);
            DisposeRenderers();
        }

        static bool CullingMaskHasLayer(int mask, int layer) { return (mask & (1 << (layer & 31))) != 0; }

        public PerCameraRenderers GetCameraRenderers()
        {
            Camera camera = Camera.current;
            if (camera == null || !CullingMaskHasLayer(camera.cullingMask, gameObject.layer))
                return null;
            int frame = Time.renderedFrameCount;
            foreach (PerCameraRenderers r in m_Renderers)
            {
                if (r.camera != camera)
                    continue;
                if (r.terrainRenderer.terrainData == null)
                {
                    DisposeRenderers();
                    break;
                }
                r.lastUsedFrame = frame;
                return r;
            }
            if (m_TerrainData == null)
                return null;
            Vector3 position = GetWorldPosition();
            PerCameraRenderers entry = new PerCameraRenderers();
            entry.camera = camera;
            entry.terrainRenderer = new TerrainRenderer(gameObject.GetInstanceID(), m_TerrainData, position, m_LightmapIndex);
            entry.terrainRenderer.SetLightmapSize(m_LightmapSize);
            entry.treeRenderer = new TreeRenderer(m_TerrainData, position, m_LightmapIndex);
            entry.detailRenderer = new DetailRenderer(m_TerrainData, position, m_LightmapIndex);
            entry.lastUsedFrame = frame;
            m_Renderers.Add(entry);
            return entry;
        }

        public TerrainRenderer FindTerrainRenderer()
        {
            Camera camera = Camera.current;
            if (camera == null || !CullingMaskHasLayer(camera.cullingMask, gameObject.layer))
                return null;
            foreach (PerCameraRenderers r in m_Renderers)
                if (r.camera == camera)
                    return r.terrainRenderer;
            return null;
        }

        static TerrainRenderer FindTerrainRendererOf(Terrain terrain)
        {
            return terrain != null ? terrain.FindTerrainRenderer() : null;
        }

        bool Has(int flag) { return (m_RenderFlags & flag) != 0; }

        public static void CullAllTerrains(int cullingMask)
        {
            s_CulledTerrains.Clear();
            foreach (Terrain t in s_EnabledTerrains.ToArray())
            {
                // A script run from the renderers may have destroyed the terrain.
                if (t == null || !CullingMaskHasLayer(cullingMask, t.gameObject.layer))
                    continue;
                s_CulledTerrains.Add(t);
                Vector3 p = t.GetWorldPosition();
                if (p != t.m_LastPosition)
                {
                    t.m_LastPosition = p;
                    t.DisposeRenderers();
                }
                t.ReleaseUnusedRenderers();
                t.ProcessPendingChanges();
                PerCameraRenderers r = t.GetCameraRenderers();
                if (r == null)
                    continue;
                t.m_TerrainData.RecalculateBasemapIfDirty();
                if (t.Has(kRenderPatches))
                {
                    float basemapDistance = t.m_RenderFlags == kRenderPatches ? float.PositiveInfinity : t.m_BaseMapDistance;
                    r.terrainRenderer.RenderStep1(r.camera, t.m_MaxLodLevel, t.m_PixelError, basemapDistance, t.gameObject.layer);
                }
            }
            foreach (Terrain t in s_CulledTerrains)
            {
                if (t == null)
                    continue;
                TerrainRenderer tr = t.FindTerrainRenderer();
                if (tr != null && t.Has(kRenderPatches))
                    tr.SetNeighbors(FindTerrainRendererOf(t.m_LeftNeighbor), FindTerrainRendererOf(t.m_TopNeighbor),
                                    FindTerrainRendererOf(t.m_RightNeighbor), FindTerrainRendererOf(t.m_BottomNeighbor));
            }
            foreach (Terrain t in s_CulledTerrains)
            {
                if (t == null)
                    continue;
                TerrainRenderer tr = t.FindTerrainRenderer();
                if (tr != null && t.Has(kRenderPatches))
                    tr.RenderStep2();
            }
            foreach (Terrain t in s_CulledTerrains.ToArray())
            {
                if (t == null)
                    continue;
                PerCameraRenderers r = t.GetCameraRenderers();
                if (r == null)
                    continue;
                int layer = t.gameObject.layer;
                Light[] lights = Light.GetLights(1, layer);
                if (t.Has(kRenderPatches))
                    r.terrainRenderer.RenderStep3(r.camera, layer, t.m_CastShadows);
                if (t.Has(kRenderDetails) && t.m_DrawTreesAndDetails && t.m_DetailDistance > 0.001F)
                    r.detailRenderer.Render(r.camera, t.m_DetailDistance, layer, t.m_DetailDensity);
                if (t.Has(kRenderTrees) && t.m_DrawTreesAndDetails && t.m_TreeDrawDistance > 0.001F)
                    r.treeRenderer.Render(r.camera, lights, t.m_TreeMeshDistance, t.m_TreeDrawDistance, t.m_TreeFadeLength,
                                          t.m_TreeMaxMeshCount, layer);
            }
        }

        public static void CullAllTerrainsShadowCaster(Light light)
        {
            foreach (Terrain t in s_EnabledTerrains.ToArray())
            {
                if (t == null)
                    continue;
                PerCameraRenderers r = t.GetCameraRenderers();
                if (r != null && t.Has(kRenderTrees) && t.m_DrawTreesAndDetails && t.m_TreeDrawDistance > 0.001F)
                    r.treeRenderer.RenderShadowCasters(light, r.camera, Mathf.Min(t.m_TreeMeshDistance, t.m_TreeDrawDistance),
                                                       t.m_TreeMaxMeshCount, t.gameObject.layer);
            }
        }

        static void Release(PerCameraRenderers r)
        {
            r.treeRenderer.Cleanup();
            r.terrainRenderer.Dispose();
            r.detailRenderer.Dispose();
        }

        public void DisposeRenderers()
        {
            List<PerCameraRenderers> old = m_Renderers;
            m_Renderers = new List<PerCameraRenderers>();
            foreach (PerCameraRenderers r in old)
                Release(r);
        }

        public void ReleaseUnusedRenderers()
        {
            int frame = Time.renderedFrameCount;
            for (int i = m_Renderers.Count - 1; i >= 0; i--)
            {
                PerCameraRenderers r = m_Renderers[i];
                int age = frame - r.lastUsedFrame;
                if (age > kUnusedFramesKept || age < 0 || r.camera == null)
                {
                    m_Renderers.RemoveAt(i);
                    Release(r);
                }
            }
        }

        void OnTerrainChanged(TerrainChangedFlags flags)
        {
            if ((flags & TerrainChangedFlags.DetailData) != 0)
                foreach (PerCameraRenderers r in m_Renderers.ToArray())
                    r.detailRenderer.ReloadDirtyDetails();
            if ((flags & TerrainChangedFlags.TreePrototypes) != 0)
                DisposeRenderers();
            else
                m_PendingChanges |= flags;
        }

        public void ProcessPendingChanges()
        {
            TerrainChangedFlags f = m_PendingChanges;
            m_PendingChanges = 0;
            bool reloadTrees = (f & (TerrainChangedFlags.Heightmap | TerrainChangedFlags.TreeInstances)) != 0;
            bool heightmap = (f & TerrainChangedFlags.Heightmap) != 0;
            PerCameraRenderers[] entries = m_Renderers.ToArray();
            if ((f & TerrainChangedFlags.DelayedHeightmapUpdate) != 0)
                foreach (PerCameraRenderers r in entries)
                    r.terrainRenderer.ReloadPrecomputedError();
            if (reloadTrees)
                foreach (PerCameraRenderers r in entries)
                    r.treeRenderer.ReloadTrees();
            if (heightmap)
                foreach (PerCameraRenderers r in entries)
                    r.detailRenderer.ReloadAllDetails();
            if (heightmap)
                foreach (PerCameraRenderers r in entries)
                    r.terrainRenderer.ReloadAll();
        }

        public float SampleHeight(Vector3 worldPosition) { return GetHeightAt(worldPosition); }

        public float GetHeightAt(Vector3 worldPosition)
        {
            Vector3 local = worldPosition - GetWorldPosition();
            Vector3 size = m_TerrainData.size;
            return m_TerrainData.GetInterpolatedHeight(local.x / size.x, local.z / size.z);
        }

        public void AddTree(TreeInstance tree)
        {
            bool hadTrees = m_TerrainData.HasTreeInstances();
            m_TerrainData.AddTree(ref tree);
            foreach (PerCameraRenderers r in m_Renderers.ToArray())
            {
                if (hadTrees)
                {
                    r.treeRenderer.InjectTree(tree);
                }
                else
                {
                    r.treeRenderer.Cleanup();
                    r.treeRenderer = new TreeRenderer(m_TerrainData, GetWorldPosition(), m_LightmapIndex);
                }
            }
        }

        public void RemoveTrees(Vector2 position, float radius, int prototypeIndex)
        {
            if (m_TerrainData.RemoveTrees(position, radius, prototypeIndex) == 0)
                return;
            Vector3 at = new Vector3(position.x, position.y, 0);
            foreach (PerCameraRenderers r in m_Renderers.ToArray())
                r.treeRenderer.RemoveTrees(at, radius, prototypeIndex);
        }

        public void ApplyDelayedHeightChanges()
        {
            int[] patches = m_TerrainData.ComputeDelayedLod();
            if (patches.Length == 0)
                return;
            m_TerrainData.RecalculateTreePositions();
            foreach (PerCameraRenderers r in m_Renderers.ToArray())
            {
                r.terrainRenderer.ReloadPrecomputedError();
                r.terrainRenderer.ReloadBounds();
                r.detailRenderer.ReloadAllDetails();
            }
        }

        public static GameObject CreateTerrainObject(TerrainData assignTerrain)
        {
            GameObject go = new GameObject("Terrain", typeof(Terrain), typeof(TerrainCollider));
            go.isStatic = true;
            Terrain terrain = (Terrain)go.GetComponent(typeof(Terrain));
            TerrainCollider collider = (TerrainCollider)go.GetComponent(typeof(TerrainCollider));
            collider.terrainData = assignTerrain;
            terrain.terrainData = assignTerrain;
            terrain.OnEnable();
            return go;
        }

        public static void RefreshTerrainUsers()
        {
            foreach (Terrain t in s_EnabledTerrains.ToArray())
            {
                if (t == null)
                    continue;
                if (t.m_TerrainData == null)
                {
                    t.OnDisable();
                }
                else if (!t.m_TerrainData.HasUser(t.gameObject))
                {
                    t.OnDisable();
                    t.OnEnable();
                }
            }
        }

        public static void SetLightmapIndexOfAll(int lightmapIndex)
        {
            foreach (Terrain t in s_EnabledTerrains.ToArray())
                if (t != null)
                    t.lightmapIndex = lightmapIndex;
        }
    }
}
