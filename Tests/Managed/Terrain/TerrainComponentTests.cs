// The terrain behaviour: its renderers per camera, made by the camera's cull and aged out after 100
// unused frames, and the settings and change notifications that reach them.
using System;
using System.Collections.Generic;
using System.Reflection;
using Object = TalmarEngine.Object;
using TalmarEngine;

namespace TalmarTests
{
    public class TerrainComponentTests
    {
        const BindingFlags kPrivate = BindingFlags.NonPublic | BindingFlags.Instance;

        static List<PerCameraRenderers> Renderers(Terrain terrain)
        {
            return (List<PerCameraRenderers>)typeof(Terrain).GetField("m_Renderers", kPrivate).GetValue(terrain);
        }

        static void SendChanged(Terrain terrain, TerrainChangedFlags flags)
        {
            typeof(Terrain).GetMethod("OnTerrainChanged", kPrivate).Invoke(terrain, new object[] { flags });
        }

        static Camera NewCamera()
        {
            GameObject go = new GameObject("Eye", typeof(Camera));
            go.transform.position = new Vector3(16, 10, -20);
            return (Camera)go.GetComponent(typeof(Camera));
        }

        static Terrain NewTerrain(out TerrainData data)
        {
            data = new TerrainData();
            GameObject go = Terrain.CreateTerrainObject(data);
            Assert.IsTrue(data.HasUser(go), "it became a user of its terrain data");
            return (Terrain)go.GetComponent(typeof(Terrain));
        }

        [Test]
        public void TheCamerasCullMakesRenderersThatLastOneHundredUnusedFrames()
        {
            GraphicsNative.SetUp();
            TerrainData data;
            Terrain terrain = NewTerrain(out data);
            Assert.IsTrue(Terrain.lastEnabledTerrain == terrain);
            Camera camera = NewCamera();
            camera.Render();
            List<PerCameraRenderers> renderers = Renderers(terrain);
            Assert.AreEqual(1, renderers.Count, "the cull made the camera's renderers");
            PerCameraRenderers entry = renderers[0];
            Assert.IsTrue(entry.camera == camera);
            camera.Render();
            Assert.IsTrue(Renderers(terrain)[0] == entry, "the next frame reuses them");

            int frame = Time.renderedFrameCount;
            entry.lastUsedFrame = frame - 100;
            terrain.ReleaseUnusedRenderers();
            Assert.AreEqual(1, Renderers(terrain).Count, "100 unused frames keep them");
            entry.lastUsedFrame = frame - 101;
            terrain.ReleaseUnusedRenderers();
            Assert.AreEqual(0, Renderers(terrain).Count, "the 101st removes them");
            Assert.IsNull(entry.terrainRenderer.terrainData, "and disposes the native renderer");

            camera.Render();
            entry = Renderers(terrain)[0];
            entry.lastUsedFrame = frame + 1;
            terrain.ReleaseUnusedRenderers();
            Assert.AreEqual(0, Renderers(terrain).Count, "a use in the future is stale too");

            camera.Render();
            Assert.AreEqual(1, Renderers(terrain).Count);
            terrain.transform.position = new Vector3(5, 0, 0);
            PerCameraRenderers before = Renderers(terrain)[0];
            camera.Render();
            Assert.IsFalse(Renderers(terrain)[0] == before, "a moved terrain gets new renderers");

            camera.cullingMask = 0;
            terrain.DisposeRenderers();
            camera.Render();
            Assert.AreEqual(0, Renderers(terrain).Count, "a camera culling nothing makes none");

            Object.DestroyImmediate(camera.gameObject);
            Object.DestroyImmediate(terrain.gameObject);
            Object.DestroyImmediate(data);
        }

        [Test]
        public void SettingsReachTheRenderersAndAreClamped()
        {
            GraphicsNative.SetUp();
            TerrainData data;
            Terrain terrain = NewTerrain(out data);
            Camera camera = NewCamera();
            camera.Render();

            terrain.detailDensity = 1.5F;
            Assert.AreEqual(1.0F, terrain.detailDensity);
            terrain.detailDensity = -1.0F;
            Assert.AreEqual(0.0F, terrain.detailDensity);
            // A new density reloads the details of every camera once; the same value again nothing.
            PerCameraRenderers first = Renderers(terrain)[0];
            TerrainNative.StartRecording();
            terrain.detailDensity = 0.5F;
            terrain.detailDensity = 0.5F;
            Assert.AreEqual("DetailRenderer.ReloadAllDetails@" + TerrainNative.Key(first.detailRenderer), TerrainNative.StopRecording());
            terrain.lightmapSize = 0;
            Assert.AreEqual(1, terrain.lightmapSize);
            terrain.lightmapSize = -7;
            Assert.AreEqual(1, terrain.lightmapSize);

            terrain.lightmapIndex = 3;
            PerCameraRenderers entry = Renderers(terrain)[0];
            Assert.AreEqual(3, entry.terrainRenderer.lightmapIndex);
            Assert.AreEqual(3, entry.treeRenderer.lightmapIndex);
            Assert.AreEqual(3, entry.detailRenderer.lightmapIndex);
            terrain.ShiftLightmapIndex(2);
            Assert.AreEqual(5, terrain.lightmapIndex);
            Assert.AreEqual(3, entry.terrainRenderer.lightmapIndex, "a shift changes the field only");

            terrain.baseMapDistance = 12;
            Assert.AreEqual(12.0F, terrain.splatDrawDistance);
            camera.Render();
            Assert.AreEqual(12.0F, TerrainNative.BasemapDistance(entry.terrainRenderer), "flags 7 draw the base map beyond it");
            terrain.renderFlags = 1;
            camera.Render();
            Assert.IsTrue(float.IsPositiveInfinity(TerrainNative.BasemapDistance(entry.terrainRenderer)), "patches only: splats everywhere");
            terrain.renderFlags = 3;
            camera.Render();
            Assert.AreEqual(12.0F, TerrainNative.BasemapDistance(entry.terrainRenderer), "patches and trees: the distance again");

            Object.DestroyImmediate(camera.gameObject);
            Object.DestroyImmediate(terrain.gameObject);
            Object.DestroyImmediate(data);
        }

        [Test]
        public void ChangeNotificationsDisposeOrWaitForTheNextCull()
        {
            GraphicsNative.SetUp();
            TerrainData data;
            Terrain terrain = NewTerrain(out data);
            Camera camera = NewCamera();
            camera.Render();
            FieldInfo pending = typeof(Terrain).GetField("m_PendingChanges", kPrivate);

            PerCameraRenderers entry = Renderers(terrain)[0];
            SendChanged(terrain, TerrainChangedFlags.TreePrototypes);
            Assert.AreEqual(0, Renderers(terrain).Count, "prototype changes dispose at once");
            Assert.IsNull(entry.terrainRenderer.terrainData);
            Assert.AreEqual(0, (int)pending.GetValue(terrain), "and are not kept");

            camera.Render();
            entry = Renderers(terrain)[0];
            SendChanged(terrain, TerrainChangedFlags.Heightmap);
            Assert.IsTrue(Renderers(terrain)[0] == entry, "a heightmap change keeps the renderers");
            Assert.AreEqual(1, (int)pending.GetValue(terrain), "and waits");
            camera.Render();
            Assert.AreEqual(0, (int)pending.GetValue(terrain), "the next cull processed it");
            Assert.IsTrue(Renderers(terrain)[0] == entry);

            // A tree added to a terrain without trees replaces the tree renderer; later ones go in.
            data.treePrototypes = new TreePrototype[] { new TreePrototype() };
            Assert.AreEqual(0, Renderers(terrain).Count, "new prototypes dispose the renderers");
            camera.Render();
            entry = Renderers(terrain)[0];
            TreeRenderer first = entry.treeRenderer;
            TreeInstance tree = new TreeInstance();
            tree.position = new Vector3(0.5F, 0, 0.5F);
            tree.widthScale = 1;
            tree.heightScale = 1;
            tree.color = Color.white;
            tree.lightmapColor = Color.white;
            terrain.AddTree(tree);
            Assert.IsFalse(entry.treeRenderer == first, "the first tree replaces the tree renderer");
            TreeRenderer second = entry.treeRenderer;
            terrain.AddTree(tree);
            Assert.IsTrue(entry.treeRenderer == second, "a further tree is injected");
            Assert.AreEqual(2, data.treeInstances.Length);

            Object.DestroyImmediate(camera.gameObject);
            Object.DestroyImmediate(terrain.gameObject);
            Object.DestroyImmediate(data);
        }

        [Test]
        public void LinkedTerrainsStitchTheirRenderersOnTheCull()
        {
            GraphicsNative.SetUp();
            TerrainData leftData, rightData;
            Terrain left = NewTerrain(out leftData);
            Terrain right = NewTerrain(out rightData);
            right.transform.position = new Vector3(32, 0, 0);
            left.SetNeighbors(null, null, right, null);
            right.SetNeighbors(left, null, null, null);
            Camera camera = NewCamera();
            camera.Render();
            TerrainRenderer l = Renderers(left)[0].terrainRenderer;
            TerrainRenderer r = Renderers(right)[0].terrainRenderer;
            Assert.IsTrue(TerrainNative.NeighborIs(l, 1, r), "the left terrain's +x neighbour");
            Assert.IsTrue(TerrainNative.NeighborIs(r, 0, l), "the right terrain's -x neighbour");
            Assert.IsTrue(TerrainNative.NeighborIs(l, 0, null), "no -x neighbour");

            // Without patches the neighbours are not set again; unlinked, the next cull clears them.
            left.SetNeighbors(null, null, null, null);
            left.renderFlags = 6;
            camera.Render();
            Assert.IsTrue(TerrainNative.NeighborIs(l, 1, r), "patches off: left as it was");
            left.renderFlags = 7;
            camera.Render();
            Assert.IsTrue(TerrainNative.NeighborIs(l, 1, null), "unlinked");

            Object.DestroyImmediate(camera.gameObject);
            Object.DestroyImmediate(left.gameObject);
            Object.DestroyImmediate(right.gameObject);
            Object.DestroyImmediate(leftData);
            Object.DestroyImmediate(rightData);
        }

        [Test]
        public void CullAllTerrainsRunsItsFourPassesInOrderOverLinkedTerrains()
        {
            GraphicsNative.SetUp();
            TerrainData leftData, rightData;
            Terrain left = NewTerrain(out leftData);
            Terrain right = NewTerrain(out rightData);
            right.transform.position = new Vector3(32, 0, 0);
            left.SetNeighbors(null, null, right, null);
            right.SetNeighbors(left, null, null, null);
            Camera camera = NewCamera();
            camera.Render();
            PerCameraRenderers l = Renderers(left)[0];
            PerCameraRenderers r = Renderers(right)[0];

            TerrainNative.StartRecording();
            camera.Render();
            string record = TerrainNative.StopRecording();
            // Every level-of-detail step 1, then every terrain's neighbours, every step 2, and per
            // terrain its patches, details and trees.
            string[] expected = {
                "TerrainRenderer.RenderStep1@" + TerrainNative.Key(l.terrainRenderer),
                "TerrainRenderer.RenderStep1@" + TerrainNative.Key(r.terrainRenderer),
                "TerrainRenderer.SetNeighbors@" + TerrainNative.Key(l.terrainRenderer),
                "TerrainRenderer.SetNeighbors@" + TerrainNative.Key(r.terrainRenderer),
                "TerrainRenderer.RenderStep2@" + TerrainNative.Key(l.terrainRenderer),
                "TerrainRenderer.RenderStep2@" + TerrainNative.Key(r.terrainRenderer),
                "TerrainRenderer.RenderStep3@" + TerrainNative.Key(l.terrainRenderer),
                "DetailRenderer.Render@" + TerrainNative.Key(l.detailRenderer),
                "TreeRenderer.Render@" + TerrainNative.Key(l.treeRenderer),
                "TerrainRenderer.RenderStep3@" + TerrainNative.Key(r.terrainRenderer),
                "DetailRenderer.Render@" + TerrainNative.Key(r.detailRenderer),
                "TreeRenderer.Render@" + TerrainNative.Key(r.treeRenderer),
            };
            Assert.AreEqual(string.Join(";", expected), record);

            Object.DestroyImmediate(camera.gameObject);
            Object.DestroyImmediate(left.gameObject);
            Object.DestroyImmediate(right.gameObject);
            Object.DestroyImmediate(leftData);
            Object.DestroyImmediate(rightData);
        }

        [Test]
        public void TreeRendererCallsCheckTheirObjects()
        {
            GraphicsNative.SetUp();
            Assert.Throws<NullReferenceException>(() => new TreeRenderer(null, Vector3.zero, -1));
            TerrainData data = new TerrainData();
            TreeRenderer trees = new TreeRenderer(data, Vector3.zero, 2);
            Assert.AreEqual(2, trees.lightmapIndex);
            Camera camera = NewCamera();
            GameObject lightObject = new GameObject("Sun", typeof(Light));
            Light light = (Light)lightObject.GetComponent(typeof(Light));
            Light[] many = new Light[20];
            for (int i = 0; i < many.Length; i++)
                many[i] = light;
            trees.Render(camera, many, 50, 5000, 5, 50, 0);
            Assert.AreEqual(16, TerrainNative.TreeLightCount(trees), "20 lights: the native renderer is handed 16");
            trees.Render(camera, null, 50, 5000, 5, 50, 0);
            Assert.AreEqual(0, TerrainNative.TreeLightCount(trees), "no array: none");
            Assert.Throws<NullReferenceException>(() => trees.Render(null, many, 50, 5000, 5, 50, 0));
            trees.RenderShadowCasters(light, camera, 50, 50, 0);
            Object.DestroyImmediate(lightObject);
            Assert.Throws<NullReferenceException>(() => trees.RenderShadowCasters(light, null, 50, 50, 0));
            trees.InjectTree(new TreeInstance());
            trees.RemoveTrees(new Vector3(0.5F, 0.5F, 0), 0.1F, -1);
            trees.InvalidateImposters();
            trees.Cleanup();
            trees.Cleanup();
            Assert.AreEqual(-1, trees.lightmapIndex, "a cleaned-up renderer answers the no-lightmap value");
            Object.DestroyImmediate(camera.gameObject);
            Object.DestroyImmediate(data);
        }
    }
}
