// The renderer, skybox and occlusion area script API: material slots and their instances, sub-mesh
// indices, lightmap indices, the world bounds' fallbacks, immediate drawing without a pass, and
// the stores of the projector, the lens flare, the skybox's material and the occlusion area's box.
using System;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class RendererApiTests
    {
        static Renderer NewRenderer(string name)
        {
            GraphicsNative.SetUp();
            MeshNative.UseDefaultResources();
            return (Renderer)new GameObject(name).AddComponent("MeshRenderer");
        }

        static Material NewMaterial()
        {
            return new Material(GraphicsNative.ShaderSource);
        }

        [Test]
        public void MaterialInstancesAreMadeOnceAndSharedSlotsStayShared()
        {
            Renderer renderer = NewRenderer("Slots");
            renderer.sharedMaterials = new Material[0];
            Assert.IsNull(renderer.sharedMaterial, "no slots");
            int before = GraphicsNative.LiveObjectCount(GraphicsNative.MaterialClassID);
            Material instance = renderer.material;
            Assert.IsTrue(instance != null, "an instance of the default material");
            Assert.AreEqual("Default-Diffuse.mat (Instance)", instance.name);
            Assert.AreEqual(1, renderer.sharedMaterials.Length, "one slot");
            Assert.IsTrue(renderer.sharedMaterial == instance, "stored in slot 0");
            Assert.IsTrue(renderer.material == instance, "the same instance again");
            Assert.AreEqual(before + 1, GraphicsNative.LiveObjectCount(GraphicsNative.MaterialClassID), "made once");

            Material a = NewMaterial(), b = NewMaterial(), c = NewMaterial(), d = NewMaterial();
            renderer.sharedMaterials = new Material[] { a, b, c };
            renderer.material = d;
            Material[] slots = renderer.sharedMaterials;
            Assert.AreEqual(3, slots.Length, "three slots kept");
            Assert.IsTrue(slots[0] == d && slots[1] == b && slots[2] == c, "only slot 0 changed");
            renderer.sharedMaterial = null;
            Assert.IsNull(renderer.sharedMaterials[0], "null empties the slot");
            Assert.AreEqual(3, renderer.sharedMaterials.Length);

            Material[] instances = renderer.materials;
            Assert.AreEqual(3, instances.Length);
            Assert.AreEqual(b.name + " (Instance)", instances[1].name);
            Assert.IsTrue(renderer.materials[1] == instances[1], "the slots' instances are kept");
            Assert.IsTrue(renderer.sharedMaterials[2] == instances[2]);
        }

        [Test]
        public void AllMaterialsAtOnceRefuseNullAndResolveEachElement()
        {
            Renderer renderer = NewRenderer("All");
            Material a = NewMaterial(), gone = NewMaterial();
            renderer.sharedMaterials = new Material[] { a, a };
            NullReferenceException e = Assert.Throws<NullReferenceException>(() => renderer.sharedMaterials = null);
            Assert.AreEqual("material array is null", e.Message);
            Assert.Throws<NullReferenceException>(() => renderer.materials = null);
            Assert.AreEqual(2, renderer.sharedMaterials.Length, "nothing changed");

            Object.DestroyImmediate(gone);
            renderer.materials = new Material[] { null, gone, a };
            Material[] slots = renderer.sharedMaterials;
            Assert.AreEqual(3, slots.Length);
            Assert.IsTrue(slots[0] == null && slots[1] == null && slots[2] == a, "null and destroyed leave empty slots");
            renderer.sharedMaterials = new Material[0];
            Assert.AreEqual(0, renderer.sharedMaterials.Length, "an empty array leaves no slots");
        }

        [Test]
        public void SubsetIndicesGrowTheSlotsAndANegativeSlotIsRefused()
        {
            Renderer renderer = NewRenderer("Subsets");
            renderer.sharedMaterials = new Material[] { NewMaterial() };
            renderer.SetSubsetIndex(2, 7);
            Assert.AreEqual(3, renderer.sharedMaterials.Length, "three slots");
            int[] indices = GraphicsNative.SubsetIndices(renderer);
            Assert.AreEqual(3, indices.Length);
            Assert.IsTrue(indices[0] == 0 && indices[1] == 1 && indices[2] == 7, string.Join(",", indices));

            Native.StartLogCapture();
            renderer.SetSubsetIndex(-1, 4);
            Assert.Contains("material slot -1 is negative", Native.TakeLog());
            Assert.AreEqual(3, renderer.sharedMaterials.Length, "nothing changed");
            Assert.AreEqual(7, GraphicsNative.SubsetIndices(renderer)[2]);
        }

        [Test]
        public void LightmapIndicesOutsideTheByteReadAsNone()
        {
            Renderer renderer = NewRenderer("Lightmapped");
            int[,] cases = { { 3, 3, 0 }, { -1, -1, 0 }, { 255, -1, 0 }, { 300, -1, 1 }, { -2, -1, 1 } };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                Native.StartLogCapture();
                renderer.lightmapIndex = cases[i, 0];
                string log = Native.TakeLog();
                Assert.AreEqual(cases[i, 1], renderer.lightmapIndex, "index " + cases[i, 0]);
                int messages = log.Split(new[] { "Lightmap index must be less than 256" }, StringSplitOptions.None).Length - 1;
                Assert.AreEqual(cases[i, 2], messages, "messages for " + cases[i, 0]);
            }
            renderer.lightmapTilingOffset = new Vector4(0.5F, 0.25F, 0.1F, 0.2F);
            Assert.AreEqual(new Vector4(0.5F, 0.25F, 0.1F, 0.2F), renderer.lightmapTilingOffset);
        }

        [Test]
        public void SwitchesAndMatricesFollowTheComponentAndItsTransform()
        {
            Renderer renderer = NewRenderer("Switches");
            renderer.castShadows = false;
            renderer.receiveShadows = true;
            renderer.enabled = false;
            Assert.IsFalse(renderer.castShadows);
            Assert.IsTrue(renderer.receiveShadows);
            Assert.IsFalse(renderer.enabled);
            Assert.IsFalse(renderer.isVisible, "never culled");
            Assert.IsFalse(renderer.isPartOfStaticBatch);
            renderer.transform.position = new Vector3(1, 2, 3);
            Assert.AreEqual(new Vector3(1, 2, 3), renderer.localToWorldMatrix.MultiplyPoint(Vector3.zero));
            Assert.AreEqual(Vector3.zero, renderer.worldToLocalMatrix.MultiplyPoint(new Vector3(1, 2, 3)));
            Transform root = new GameObject("Root").transform;
            renderer.staticBatchRootTransform = root;
            Assert.IsTrue(renderer.staticBatchRootTransform == root);
        }

        [Test]
        public void BoundsFallBackFromTheRendererToTheMeshFilterToNothing()
        {
            Renderer renderer = NewRenderer("Bounded");
            GameObject go = renderer.gameObject;
            Mesh mesh = new Mesh();
            mesh.vertices = new Vector3[] { new Vector3(-1, -1, -1), new Vector3(1, 1, 1), new Vector3(1, -1, 0) };
            mesh.triangles = new int[] { 0, 1, 2 };
            MeshFilter filter = (MeshFilter)go.AddComponent("MeshFilter");
            filter.sharedMesh = mesh;
            go.transform.position = new Vector3(10, 0, 0);
            go.transform.localScale = new Vector3(2, 2, 2);
            Bounds world = new Bounds(new Vector3(10, 0, 0), new Vector3(4, 4, 4));

            // Visible and enabled or not: the renderer's own box.
            Assert.AreEqual(world, renderer.bounds, "the renderer's box");
            renderer.enabled = false;
            Assert.AreEqual(world, renderer.bounds, "enabled does not count");
            // Visible flag cleared: the mesh filter's mesh in world space.
            GraphicsNative.SetRendererVisible(renderer, false);
            go.transform.position = new Vector3(20, 0, 0);
            Assert.AreEqual(new Bounds(new Vector3(20, 0, 0), new Vector3(4, 4, 4)), renderer.bounds, "the mesh's box");
            // Inactive and without a filter: nothing.
            Object.DestroyImmediate(filter);
            Native.SetGameObjectActive(renderer, false);
            GraphicsNative.SetRendererVisible(renderer, true);
            Assert.AreEqual(new Bounds(Vector3.zero, Vector3.zero), renderer.bounds, "an empty box");
        }

        [Test]
        public void RenderWithoutAPassIsRefusedAndAMissingRendererRaises()
        {
            GraphicsNative.ForgetAppliedPass(); // a pass an earlier test applied is not this test's
            Renderer renderer = NewRenderer("Immediate");
            Native.StartLogCapture();
            renderer.Render(0);
            Assert.Contains("Render requires material.SetPass before!", Native.TakeLog());

            Object.DestroyImmediate(renderer);
            Assert.Throws<NullReferenceException>(() => renderer.lightmapIndex = 2);
            Assert.Throws<NullReferenceException>(() => { Material m = renderer.material; });
        }

        [Test]
        public void RenderDrawsWithTheLastPassAndRefusesANegativeIndex()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            Renderer renderer = NewRenderer("Drawn");
            Material material = NewMaterial();
            Assert.IsTrue(material.SetPass(0));
            Native.StartLogCapture();
            renderer.Render(0);
            Assert.AreEqual("", Native.TakeLog(), "drawn without a message");
            Native.StartLogCapture();
            renderer.Render(-1);
            Assert.Contains("material index -1 is negative", Native.TakeLog());
        }

        [Test]
        public void SkyboxAndOcclusionAreaStoreWhatScriptsGiveThem()
        {
            GraphicsNative.SetUp();
            GameObject go = new GameObject("Sky");
            Skybox skybox = (Skybox)go.AddComponent("Skybox");
            Assert.IsNull(skybox.material);
            Material sky = NewMaterial(), gone = NewMaterial();
            skybox.material = sky;
            Assert.IsTrue(skybox.material == sky);
            Object.DestroyImmediate(gone);
            skybox.material = gone;
            Assert.IsNull(skybox.material, "a destroyed material clears it");

            OcclusionArea area = (OcclusionArea)go.AddComponent("OcclusionArea");
            Assert.AreEqual(new Vector3(1, 1, 1), area.size, "after reset");
            Assert.AreEqual(Vector3.zero, area.center);
            area.center = new Vector3(1, 2, 3);
            area.size = new Vector3(-4, 0, 6);
            Assert.AreEqual(new Vector3(1, 2, 3), area.center);
            Assert.AreEqual(new Vector3(-4, 0, 6), area.size, "stored as given");
        }

        [Test]
        public void TheProjectorStoresEveryValueAsGiven()
        {
            GraphicsNative.SetUp();
            Projector projector = (Projector)new GameObject("Projector").AddComponent("Projector");
            Assert.AreEqual(0.1F, projector.nearClipPlane, "after reset");
            Assert.AreEqual(100.0F, projector.farClipPlane);
            Assert.AreEqual(60.0F, projector.fieldOfView);
            Assert.AreEqual(1.0F, projector.aspectRatio);
            Assert.IsFalse(projector.orthographic);
            Assert.AreEqual(10.0F, projector.orthographicSize);
            Assert.AreEqual(0, projector.ignoreLayers);

            // Out-of-range values are neither clamped nor mixed up with each other.
            projector.fieldOfView = -30;
            projector.nearClipPlane = -1;
            projector.farClipPlane = 0;
            projector.aspectRatio = 0;
            projector.orthographicSize = -2;
            projector.ignoreLayers = -1;
            float[,] cases = {
                { projector.fieldOfView, -30 }, { projector.nearClipPlane, -1 }, { projector.farClipPlane, 0 },
                { projector.aspectRatio, 0 }, { projector.orthographicSize, -2 } };
            for (int i = 0; i < cases.GetLength(0); i++)
                Assert.AreEqual(cases[i, 1], cases[i, 0], "value " + i);
            Assert.AreEqual(-1, projector.ignoreLayers, "every layer bit");

            projector.orthographic = true;
            Assert.IsTrue(projector.orthographicAlias);
            projector.orthographicAlias = false;
            Assert.IsFalse(projector.orthographic);
            projector.orthographicSizeAlias = 7;
            Assert.AreEqual(7.0F, projector.orthographicSize);
            Assert.AreEqual(7.0F, projector.orthographicSizeAlias);

            Assert.IsNull(projector.material);
            Material material = NewMaterial();
            projector.material = material;
            Assert.IsTrue(projector.material == material);
            projector.material = null;
            Assert.IsNull(projector.material);

            Object.DestroyImmediate(projector);
            Assert.Throws<NullReferenceException>(() => projector.fieldOfView = 1);
            Assert.Throws<NullReferenceException>(() => { bool o = projector.orthographicAlias; });
        }

        [Test]
        public void TheLensFlareUpdatesItsFlareSlotOnlyWhileItHoldsOne()
        {
            GraphicsNative.SetUp();
            LensFlare lensFlare = (LensFlare)new GameObject("Flared").AddComponent("LensFlare");
            int slot = GraphicsNative.FlareHandle(lensFlare);
            Assert.IsTrue(slot >= 0, "enabled and active: registered");
            Assert.IsNull(lensFlare.flare);
            Flare flare = GraphicsNative.NewFlare();
            lensFlare.flare = flare;
            lensFlare.brightness = 3;
            lensFlare.color = new Color(0.25F, 0.5F, 1, 0.75F);
            Assert.IsTrue(lensFlare.flare == flare);
            Assert.AreEqual(3.0F, lensFlare.brightness);
            Assert.AreEqual(new Color(0.25F, 0.5F, 1, 0.75F), lensFlare.color);
            Assert.IsTrue(GraphicsNative.FlareSlotFlare(slot) == flare, "the slot follows");
            Assert.AreEqual(3.0F, GraphicsNative.FlareSlotBrightness(slot));

            lensFlare.enabled = false;
            Assert.AreEqual(-1, GraphicsNative.FlareHandle(lensFlare));
            lensFlare.brightness = 5;
            Assert.AreEqual(5.0F, lensFlare.brightness, "stored");
            Assert.AreEqual(3.0F, GraphicsNative.FlareSlotBrightness(slot), "the released slot is left alone");
            lensFlare.enabled = true;
            Assert.AreEqual(5.0F, GraphicsNative.FlareSlotBrightness(GraphicsNative.FlareHandle(lensFlare)), "registered again");

            // A wrapper without a native flare, and a destroyed flare, resolve to none.
            lensFlare.flare = new Flare();
            Assert.IsNull(lensFlare.flare);
            Flare gone = GraphicsNative.NewFlare();
            Object.DestroyImmediate(gone);
            lensFlare.flare = flare;
            lensFlare.flare = gone;
            Assert.IsNull(lensFlare.flare);

            Object.DestroyImmediate(lensFlare);
            Assert.Throws<NullReferenceException>(() => lensFlare.brightness = 1);
            Assert.Throws<NullReferenceException>(() => { Color c = lensFlare.color; });
        }

        [Test]
        public void TheMeshRendererIsItsOwnClassInComponentQueries()
        {
            GraphicsNative.SetUp();
            GameObject bare = new GameObject("Bare");
            Assert.IsNull(bare.GetComponent(typeof(MeshRenderer)), "none without one");
            Assert.IsNull(bare.GetComponent<MeshRenderer>());

            GameObject go = new GameObject("Drawn");
            Component added = go.AddComponent(typeof(MeshRenderer));
            Assert.AreEqual(typeof(MeshRenderer), added.GetType(), "AddComponent answers the class itself");
            MeshRenderer found = (MeshRenderer)go.GetComponent(typeof(MeshRenderer));
            Assert.IsTrue(found == added, "found by its class");
            Assert.IsTrue(go.GetComponent<Renderer>() == found, "and as a renderer");
            Assert.IsTrue(go.renderer == found && go.renderer is MeshRenderer, "the renderer shortcut");
            GameObject named = new GameObject("Named");
            Assert.IsTrue(named.AddComponent("MeshRenderer") is MeshRenderer, "by class name");

            GameObject skinned = new GameObject("Skinned");
            skinned.AddComponent(typeof(SkinnedMeshRenderer));
            Assert.IsNull(skinned.GetComponent(typeof(MeshRenderer)), "a skinned renderer is no mesh renderer");
            Object.DestroyImmediate(bare);
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(skinned);
            Object.DestroyImmediate(named);
        }
    }
}
