// Terrain data made by script, a terrain collider's terrain data through its script property, and the
// terrain data's blocks, prototypes and trees as scripts reach them.
using System;
using Object = TalmarEngine.Object;
using TalmarEngine;

namespace TalmarTests
{
    public class TerrainScriptTests
    {
        [Test]
        public void TerrainDataMadeByScriptIsTheSmallestMapAndReachesColliders()
        {
            TerrainData data = new TerrainData();
            Assert.AreEqual(33, data.heightmapWidth);
            Assert.AreEqual(33, data.heightmapHeight);
            Assert.AreEqual(new Vector3(32, 1, 32), data.size);

            GameObject go = new GameObject("Terrain");
            TerrainCollider collider = (TerrainCollider)go.AddComponent(typeof(TerrainCollider));
            Assert.IsNull(collider.terrainData, "a new collider has no terrain data");
            collider.terrainData = data;
            Assert.IsTrue(collider.terrainData == data, "the collider hands back the same wrapper");
            collider.terrainData = null;
            Assert.IsNull(collider.terrainData, "null takes it away");

            Object.DestroyImmediate(data);
            Assert.Throws<System.NullReferenceException>(() => { int w = data.heightmapWidth; });
            Object.DestroyImmediate(go);
            Assert.Throws<System.NullReferenceException>(() => { TerrainData d = collider.terrainData; });
        }
    
        static void Near(float expected, float actual, string what)
        {
            Assert.IsTrue(Math.Abs(expected - actual) < 0.01F, what + ": " + actual);
        }

        static SplatPrototype[] Splats(int count)
        {
            SplatPrototype[] splats = new SplatPrototype[count];
            for (int i = 0; i < count; i++)
                splats[i] = new SplatPrototype();
            return splats;
        }

        [Test]
        public void HeightBlocksAreCheckedAgainstTheHeightmap()
        {
            TerrainData data = new TerrainData();
            data.size = new Vector3(64, 600, 64);
            Assert.AreEqual(new Vector3(2, 600, 2), data.heightmapScale, "33 samples span 32 cells");
            Assert.AreEqual(new Vector3(64, 600, 64), data.size);
            int w = data.heightmapWidth;
            TalmarException e = Assert.Throws<TalmarException>(() => data.GetHeights(-1, 0, 2, 2));
            Assert.AreEqual("Trying to access out-of-bounds terrain height information.", e.Message);
            Assert.Throws<TalmarException>(() => data.GetHeights(w - 1, 0, 2, 1));
            float[,] all = data.GetHeights(0, 0, w, w);
            Assert.AreEqual(w, all.GetLength(0));
            Assert.AreEqual(w, all.GetLength(1));

            data.SetHeights(w - 1, 3, new float[,] { { 0.5F } });
            Near(0.5F, data.GetHeights(w - 1, 3, 1, 1)[0, 0], "one sample at the last column");
            Assert.Throws<ArgumentException>(() => data.SetHeights(w - 1, 3, new float[,] { { 0.25F, 0.25F } }));
            Assert.Throws<ArgumentException>(() => data.SetHeights(0, -1, new float[,] { { 0.25F } }));
            Near(0.5F, data.GetHeights(w - 1, 3, 1, 1)[0, 0], "the refused block changed nothing");
            Assert.Throws<NullReferenceException>(() => data.SetHeights(0, 0, null));

            // The delayed write is checked the same way.
            Assert.Throws<ArgumentException>(() => data.SetHeightsDelayLOD(w - 1, 0, new float[,] { { 1, 1 } }));
            data.SetHeightsDelayLOD(0, 0, new float[,] { { 1 } });
            Assert.IsTrue(data.ComputeDelayedLod().Length > 0, "the delayed patch is recomputed on request");
        }

        [Test]
        public void AlphamapBlocksAndLayersAreChecked()
        {
            TerrainData data = new TerrainData();
            data.splatPrototypes = Splats(4);
            Assert.AreEqual(4, data.alphamapLayers);
            int r = data.alphamapResolution;
            float[,,] before = data.GetAlphamaps(0, 0, 2, 2);
            Assert.AreEqual(4, before.GetLength(2));
            float[,,] three = new float[2, 2, 3];
            three[0, 0, 0] = 0.25F;
            Assert.Throws<ArgumentException>(() => data.SetAlphamaps(0, 0, three));
            float[,,] after = data.GetAlphamaps(0, 0, 2, 2);
            for (int l = 0; l < 4; l++)
                Assert.AreEqual(before[0, 0, l], after[0, 0, l], "layer " + l + " unchanged");

            Assert.Throws<ArgumentException>(() => data.GetAlphamaps(r - 1, 0, 2, 1));
            Assert.Throws<ArgumentException>(() => data.GetAlphamaps(-1, 0, 1, 1));
            Assert.Throws<ArgumentException>(() => data.SetAlphamaps(r - 1, 0, new float[1, 2, 4]));
            float[,,] corner = new float[1, 1, 4];
            corner[0, 0, 2] = 1;
            data.SetAlphamaps(r - 1, r - 1, corner);
            Near(1F, data.GetAlphamaps(r - 1, r - 1, 1, 1)[0, 0, 2], "the corner texel");

            data.splatPrototypes = Splats(5);
            Texture2D[] textures = data.alphamapTextures;
            Assert.AreEqual(2, textures.Length, "four layers per texture");
            Assert.IsTrue(textures[0] != null && textures[1] != null);
        }

        [Test]
        public void DetailBlocksAreCheckedAgainstTheDetailGrid()
        {
            TerrainData data = new TerrainData();
            data.SetDetailResolution(64, 16);
            Assert.AreEqual(64, data.detailResolution);
            Assert.AreEqual(16, data.detailResolutionPerPatch);
            data.detailPrototypes = new DetailPrototype[] { new DetailPrototype() };
            data.SetDetailLayer(62, 62, 0, new int[,] { { 3, 4 }, { 5, 6 } });
            int[,] read = data.GetDetailLayer(62, 62, 2, 2, 0);
            Assert.AreEqual(6, read[1, 1]);
            int[] supported = data.GetSupportedLayers(0, 0, 64, 64);
            Assert.AreEqual(1, supported.Length);
            Assert.AreEqual(0, supported[0]);
            Assert.AreEqual(0, data.GetSupportedLayers(0, 0, 16, 16).Length, "the first patch holds none");
            Assert.Throws<ArgumentException>(() => data.SetDetailLayer(63, 0, 0, new int[,] { { 1, 1 } }));
            Assert.Throws<ArgumentException>(() => data.GetDetailLayer(64, 0, 1, 1, 0));
            Assert.Throws<ArgumentException>(() => data.GetDetailLayer(0, -1, 1, 1, 0));
            Assert.AreEqual(6, data.GetDetailLayer(62, 62, 2, 2, 0)[1, 1], "the refused blocks changed nothing");
        }

        [Test]
        public void PrototypesAndTreesCrossBothWays()
        {
            TerrainData data = new TerrainData();
            GameObject prefab = new GameObject("Tree prefab");
            TreePrototype tree = new TreePrototype();
            tree.prefab = prefab;
            tree.bendFactor = 0.5F;
            data.treePrototypes = new TreePrototype[] { tree };
            TreePrototype[] back = data.treePrototypes;
            Assert.AreEqual(1, back.Length);
            Assert.IsTrue(back[0].prefab == prefab, "the prefab's wrapper");
            Assert.AreEqual(0.5F, back[0].bendFactor);
            Assert.Throws<NullReferenceException>(() => data.treePrototypes = new TreePrototype[] { tree, null });
            Assert.AreEqual(1, data.treePrototypes.Length, "a null entry changes nothing");

            DetailPrototype grass = new DetailPrototype();
            grass.maxHeight = 3;
            grass.healthyColor = new Color(0.1F, 0.2F, 0.3F, 1);
            data.detailPrototypes = new DetailPrototype[] { grass };
            DetailPrototype grassBack = data.detailPrototypes[0];
            Assert.AreEqual(3F, grassBack.maxHeight);
            Assert.AreEqual(0.2F, grassBack.healthyColor.g);
            Assert.Throws<NullReferenceException>(() => data.detailPrototypes = null);

            TreeInstance high = new TreeInstance();
            high.position = new Vector3(0.5F, 0.75F, 0.5F);
            high.widthScale = high.heightScale = 1;
            high.color = Color.white;
            data.treeInstances = new TreeInstance[] { high };
            Assert.AreEqual(0.75F, data.treeInstances[0].position.y, "stored as given, above the ground");
            Assert.AreEqual(1F, data.treeInstances[0].color.r);
            TreeInstance added = high;
            added.position = new Vector3(0.25F, 0.75F, 0.25F);
            data.AddTree(ref added);
            Assert.AreEqual(0F, data.treeInstances[1].position.y, "AddTree puts the tree on the flat ground");
            Assert.IsTrue(data.HasTreeInstances());
            Assert.AreEqual(2, data.RemoveTrees(new Vector2(0.4F, 0.4F), 0.5F, -1), "every prototype within the radius");
            Assert.IsFalse(data.HasTreeInstances());
            Assert.Throws<NullReferenceException>(() => data.treeInstances = null);

            Native.StartLogCapture();
            data.RemoveTreePrototype(0);
            data.RemoveDetailPrototype(0);
            string log = Native.TakeLog();
            Assert.Contains("only implemented in editor", log);
            Assert.AreEqual(1, data.treePrototypes.Length, "nothing removed");
            Object.DestroyImmediate(prefab);
        }
    
        [Test]
        public void PrototypeRecordsStartWithTheirScriptDefaults()
        {
            Assert.AreEqual(0F, new TreePrototype().bendFactor, "not the native default of 1");
            DetailPrototype detail = new DetailPrototype();
            Assert.AreEqual(new Color(67 / 255F, 249 / 255F, 42 / 255F, 1), detail.healthyColor);
            Assert.AreEqual(new Color(205 / 255F, 188 / 255F, 26 / 255F, 1), detail.dryColor);
            Assert.AreEqual(0.1F, detail.noiseSpread);
            Assert.AreEqual(0.1F, detail.bendFactor);
            Assert.AreEqual(2, detail.renderMode);
            Assert.IsFalse(detail.usePrototypeMesh);
            detail.usePrototypeMesh = true;
            TerrainData data = new TerrainData();
            data.detailPrototypes = new DetailPrototype[] { detail };
            Assert.IsTrue(data.detailPrototypes[0].usePrototypeMesh, "stored as 1 and read back");
            Assert.AreEqual(new Vector2(15, 15), new SplatPrototype().tileSize);
            data.treePrototypes = new TreePrototype[] { new TreePrototype() };
            Assert.AreEqual(0F, data.treePrototypes[0].bendFactor, "handed over as the script made it");
        }

        [Test]
        public void WindZoneAndTreeScriptFaces()
        {
            GameObject go = new GameObject("Wind");
            WindZone zone = (WindZone)go.AddComponent(typeof(WindZone));
            Assert.AreEqual(0, zone.mode);
            Assert.AreEqual(20F, zone.radius);
            Assert.AreEqual(0.5F, zone.windPulseMagnitude);
            zone.mode = 1;
            zone.radius = -3;
            zone.windMain = 2;
            zone.windTurbulence = 0.25F;
            zone.windPulseFrequency = 0.5F;
            Assert.AreEqual(1, zone.mode);
            Assert.AreEqual(-3F, zone.radius, "stored unclamped");
            Assert.AreEqual(2F, zone.windMain);
            Assert.AreEqual(0.25F, zone.windTurbulence);
            Assert.AreEqual(0.5F, zone.windPulseFrequency);

            Tree tree = (Tree)go.AddComponent(typeof(Tree));
            tree.data = go;
            Assert.IsNull(tree.data, "a tree keeps no data");

            Object.DestroyImmediate(go);
            Assert.Throws<NullReferenceException>(() => { float r = zone.radius; });
            Assert.Throws<NullReferenceException>(() => { Object d = tree.data; });
        }
    
        [Test]
        public void RendererWrappersOwnOneNativeRendererUntilDisposed()
        {
            TerrainData data = new TerrainData();
            TerrainData other = new TerrainData();
            TerrainRenderer terrain = new TerrainRenderer(7, data, new Vector3(1, 2, 3), 4);
            Assert.IsTrue(terrain.terrainData == data, "the reference resolves to the same wrapper");
            Assert.AreEqual(4, terrain.lightmapIndex);
            terrain.lightmapIndex = 2;
            terrain.SetLightmapSize(512);
            Assert.AreEqual(2, terrain.lightmapIndex, "the lightmap size changes nothing");
            terrain.terrainData = other;
            Assert.IsTrue(terrain.terrainData == other);
            TerrainRenderer right = new TerrainRenderer(8, other, new Vector3(33, 2, 3), -1);
            terrain.SetNeighbors(null, null, right, null);
            right.SetNeighbors(terrain, null, null, null);
            Object.DestroyImmediate(other);
            Assert.IsNull(terrain.terrainData, "a destroyed terrain data no longer resolves");
            terrain.Dispose();
            right.Dispose();
            terrain.Dispose();
            Assert.IsNull(terrain.terrainData, "a disposed renderer answers nothing");

            DetailRenderer details = new DetailRenderer(data, Vector3.zero, 3);
            Assert.AreEqual(3, details.lightmapIndex);
            details.ReloadAllDetails();
            details.ReloadDirtyDetails();
            details.Dispose();
            details.Dispose();
            Assert.AreEqual(0, details.lightmapIndex);
        }
    }
}
