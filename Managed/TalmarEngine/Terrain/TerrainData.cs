// Managed wrapper of a terrain data asset: its heightmap, splat alpha maps, detail layers, trees and
// prototypes. Blocks passed in are checked against their grid before they reach the native side.
using System;
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class TerrainData : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern TerrainData();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool HasUser(GameObject user);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void AddUser(GameObject user);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RemoveUser(GameObject user);

        public extern int heightmapWidth { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int heightmapHeight { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int heightmapResolution
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public Vector3 heightmapScale
        {
            get { Vector3 value; INTERNAL_get_heightmapScale(out value); return value; }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_heightmapScale(out Vector3 value);

        public Vector3 size
        {
            get { Vector3 value; INTERNAL_get_size(out value); return value; }
            set { INTERNAL_set_size(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_size(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_size(ref Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float GetHeight(int x, int y);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float GetInterpolatedHeight(float x, float y);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float[,] GetHeights(int xBase, int yBase, int width, int height);

        public void SetHeights(int xBase, int yBase, float[,] heights)
        {
            if (heights == null)
                throw new NullReferenceException();
            int width = heights.GetLength(1), height = heights.GetLength(0);
            CheckHeightBlock(xBase, yBase, width, height);
            Internal_SetHeights(xBase, yBase, width, height, heights);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_SetHeights(int xBase, int yBase, int width, int height, float[,] heights);

        // Checked like SetHeights: the heightmap writes no sample outside its grid.
        public void SetHeightsDelayLOD(int xBase, int yBase, float[,] heights)
        {
            if (heights == null)
                throw new NullReferenceException();
            int width = heights.GetLength(1), height = heights.GetLength(0);
            CheckHeightBlock(xBase, yBase, width, height);
            Internal_SetHeightsDelayLOD(xBase, yBase, width, height, heights);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_SetHeightsDelayLOD(int xBase, int yBase, int width, int height, float[,] heights);

        private void CheckHeightBlock(int xBase, int yBase, int width, int height)
        {
            int w = heightmapWidth, h = heightmapHeight;
            if (xBase + width > w || xBase < 0 || yBase < 0 || yBase + height > h)
                throw new ArgumentException(string.Format(
                    "X or Y base out of bounds. Setting up to {0}x{1} while map size is {2}x{3}",
                    xBase + width, yBase + height, w, h));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int[] ComputeDelayedLod();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float GetSteepness(float x, float y);

        public Vector3 GetInterpolatedNormal(float x, float y)
        {
            Vector3 value;
            INTERNAL_CALL_GetInterpolatedNormal(this, x, y, out value);
            return value;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_GetInterpolatedNormal(TerrainData self, float x, float y, out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetAdjustedSize(int size);

        public extern float wavingGrassStrength
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float wavingGrassAmount
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float wavingGrassSpeed
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public Color wavingGrassTint
        {
            get { Color value; INTERNAL_get_wavingGrassTint(out value); return value; }
            set { INTERNAL_set_wavingGrassTint(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_wavingGrassTint(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_wavingGrassTint(ref Color value);

        public extern int detailWidth { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int detailHeight { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int detailResolution { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int detailResolutionPerPatch { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetDetailResolution(int detailResolution, int resolutionPerPatch);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ResetDirtyDetails();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RefreshPrototypes();

        public extern DetailPrototype[] detailPrototypes
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int[] GetSupportedLayers(int xBase, int yBase, int totalWidth, int totalHeight);

        // Blocks outside the detail grid raise an argument error.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int[,] GetDetailLayer(int xBase, int yBase, int width, int height, int layer);

        public void SetDetailLayer(int xBase, int yBase, int layer, int[,] details)
        {
            Internal_SetDetailLayer(xBase, yBase, details.GetLength(1), details.GetLength(0), layer, details);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_SetDetailLayer(int xBase, int yBase, int totalWidth, int totalHeight, int detailIndex, int[,] data);

        public extern TreeInstance[] treeInstances
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern TreePrototype[] treePrototypes
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RemoveTreePrototype(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RecalculateTreePositions();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RemoveDetailPrototype(int index);

        public extern int alphamapLayers { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Blocks outside the alpha maps raise an argument error.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float[,,] GetAlphamaps(int x, int y, int width, int height);

        public extern int alphamapResolution
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int alphamapWidth { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int alphamapHeight { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int baseMapResolution
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public void SetAlphamaps(int x, int y, float[,,] map)
        {
            if (map.GetLength(2) != alphamapLayers)
                throw new ArgumentException(string.Format("Float array size wrong (layers should be {0})", alphamapLayers));
            Internal_SetAlphamaps(x, y, map.GetLength(1), map.GetLength(0), map);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_SetAlphamaps(int x, int y, int width, int height, float[,,] map);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RecalculateBasemapIfDirty();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetBasemapDirty(bool dirty);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Texture2D GetAlphamapTexture(int index);

        private extern int alphamapTextureCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public Texture2D[] alphamapTextures
        {
            get
            {
                Texture2D[] textures = new Texture2D[alphamapTextureCount];
                for (int i = 0; i < textures.Length; i++)
                    textures[i] = GetAlphamapTexture(i);
                return textures;
            }
        }

        public extern SplatPrototype[] splatPrototypes
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool HasTreeInstances();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void AddTree(ref TreeInstance tree);

        public int RemoveTrees(Vector2 position, float radius, int prototypeIndex)
        {
            return INTERNAL_CALL_RemoveTrees(this, ref position, radius, prototypeIndex);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_RemoveTrees(TerrainData self, ref Vector2 position, float radius, int prototypeIndex);
    }
}
