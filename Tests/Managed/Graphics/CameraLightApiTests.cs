// The camera and light script API: the main camera, the camera list, layer distances, copying,
// cube-map targets and the faces rendered into them, pixel rectangles against a target texture,
// conversions, the old names, and the light's clamps, list by type and layer, and inert properties.
using System;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class CameraLightApiTests
    {
        // The cameras and lights a test makes: the render manager lists them for the whole process,
        // so they go after each test (with the pixel light count it may have changed).
        static readonly List<GameObject> s_Made = new List<GameObject>();
        static int s_PixelLightCount = -1;

        [TearDown]
        public static void DestroyWhatTheTestMade()
        {
            foreach (GameObject made in s_Made)
                if (made != null)
                    Object.DestroyImmediate(made);
            s_Made.Clear();
            if (s_PixelLightCount >= 0)
                Light.pixelLightCount = s_PixelLightCount;
        }

        static GameObject Make(string name)
        {
            GraphicsNative.SetUp();
            if (s_PixelLightCount < 0)
                s_PixelLightCount = Light.pixelLightCount;
            GameObject made = new GameObject(name);
            s_Made.Add(made);
            return made;
        }

        static Camera NewCamera(string name)
        {
            return (Camera)Make(name).AddComponent("Camera");
        }

        static Light NewLight(string name, int type, int cullingMask)
        {
            Light light = (Light)Make(name).AddComponent("Light");
            light.type = type;
            light.cullingMask = cullingMask;
            return light;
        }

        [Test]
        public void TheMainCameraIsTheFirstEnabledTaggedCameraOfAnActiveObject()
        {
            Camera untagged = NewCamera("Untagged");
            Assert.IsNull(Camera.main, "no tagged camera");
            Camera tagged = NewCamera("Tagged");
            tagged.gameObject.tag = "MainCamera";
            Assert.IsTrue(Camera.main == tagged);
            Assert.IsTrue(Camera.mainCamera == tagged, "the older name");
            Assert.IsTrue(tagged.gameObject.camera == tagged && tagged.camera == tagged, "the shortcuts are typed");
            tagged.enabled = false;
            Assert.IsNull(Camera.main, "disabled");
            tagged.enabled = true;
            Native.SetGameObjectActive(tagged, false);
            Assert.IsNull(Camera.main, "inactive");
            Native.SetGameObjectActive(tagged, true);
            Assert.IsTrue(Camera.main == tagged);
            Assert.IsTrue(Array.IndexOf(Camera.allCameras, untagged) >= 0, "listed by the render manager");
            Assert.IsNull(Camera.current, "none renders now");
            Assert.IsTrue(Camera.IsFiltered());
        }

        [Test]
        public void LayerCullDistancesAreExactlyThirtyTwoFloats()
        {
            Camera camera = NewCamera("Layers");
            Assert.AreEqual(32, camera.layerCullDistances.Length);
            float[] distances = new float[32];
            distances[8] = 50;
            camera.layerCullDistances = distances;
            Assert.AreEqual(50.0F, camera.layerCullDistances[8]);
            TalmarException e = Assert.Throws<TalmarException>(() => camera.layerCullDistances = new float[31]);
            Assert.AreEqual(" Array needs to contain exactly 32 floats for layerCullDistances.", e.Message);
            Assert.Throws<NullReferenceException>(() => camera.layerCullDistances = null);
            Object.DestroyImmediate(camera);
            // The array is checked before the camera.
            Assert.Throws<TalmarException>(() => camera.layerCullDistances = new float[33]);
            Assert.Throws<NullReferenceException>(() => camera.layerCullDistances = distances);
        }

        [Test]
        public void MissingSourcesAndTargetsAreLoggedAndNothingHappens()
        {
            Camera camera = NewCamera("Copier");
            camera.fieldOfView = 33;
            Native.StartLogCapture();
            camera.CopyFrom(null);
            Assert.Contains("Camera to copy from must not be null", Native.TakeLog());
            Assert.AreEqual(33.0F, camera.fieldOfView);
            Native.StartLogCapture();
            Assert.IsFalse(camera.RenderToCubemap((Cubemap)null));
            Assert.Contains("Cubemap must not be null", Native.TakeLog());
            Native.StartLogCapture();
            Assert.IsFalse(camera.RenderToCubemap((RenderTexture)null, 1));
            Assert.Contains("Cubemap must not be null", Native.TakeLog());
            Native.StartLogCapture();
            Assert.IsFalse(camera.RenderToCubemap(new RenderTexture(16, 16, 0)));
            Assert.Contains("Render texture must be a cubemap", Native.TakeLog());

            Camera source = NewCamera("Source");
            source.fieldOfView = 70;
            source.backgroundColor = new Color(0.25F, 0.5F, 0.75F, 1);
            camera.CopyFrom(source);
            Assert.AreEqual(70.0F, camera.fieldOfView);
            Assert.AreEqual(new Color(0.25F, 0.5F, 0.75F, 1), camera.backgroundColor);
            Camera.SetupCurrent(null);
            Assert.IsNull(Camera.current, "null hands the screen back");
        }

        static bool IsRed(Color c) { return c.r > 0.9F && c.g < 0.1F && c.b < 0.1F; }

        // A camera that sees nothing and clears to red: every face it renders becomes red.
        static Camera RedCamera(string name)
        {
            Camera camera = NewCamera(name);
            camera.clearFlags = 2;
            camera.backgroundColor = new Color(1, 0, 0, 1);
            camera.cullingMask = 0;
            return camera;
        }

        static Cubemap BlackCubemap(int size)
        {
            Cubemap cubemap = new Cubemap(size, 5, false);
            Color[] black = new Color[size * size];
            for (int i = 0; i < black.Length; i++)
                black[i] = new Color(0, 0, 0, 1);
            for (int face = 0; face < 6; face++)
                cubemap.SetPixels(black, face);
            cubemap.Apply();
            return cubemap;
        }

        [Test]
        public void ACubemapAssetGetsTheFacesOfTheMaskAndAllSixWithoutOne()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            Camera camera = RedCamera("CubeAsset");
            int[] masks = { -1, 63, 1 << 3, 0x24, 0 };
            foreach (int mask in masks)
            {
                Cubemap cubemap = BlackCubemap(8);
                Native.StartLogCapture();
                bool rendered = mask == -1 ? camera.RenderToCubemap(cubemap) : camera.RenderToCubemap(cubemap, mask);
                Assert.AreEqual("", Native.TakeLog(), "mask " + mask);
                Assert.IsTrue(rendered, "mask " + mask);
                int faces = mask == -1 ? 63 : mask;
                for (int face = 0; face < 6; face++)
                    Assert.AreEqual((faces & (1 << face)) != 0, IsRed(cubemap.GetPixel(face, 4, 4)),
                                    "mask " + mask + " face " + face);
            }
            Assert.IsNull(camera.targetTexture, "the camera's own target again");
            Assert.AreEqual(60.0F, camera.fieldOfView, "and its own field of view");
        }

        [Test]
        public void ACubeRenderTextureGetsTheFacesOfTheMaskAndAllSixWithoutOne()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            Camera camera = RedCamera("CubeTexture");
            Texture2D readBack = new Texture2D(8, 8, 5, false);
            int[] masks = { -1, 1 << 4 };
            foreach (int mask in masks)
            {
                RenderTexture cube = new RenderTexture(8, 8, 16);
                cube.isCubemap = true;
                // Black faces first, so that only the faces rendered below turn red.
                Camera black = RedCamera("Black" + mask);
                black.backgroundColor = new Color(0, 0, 0, 1);
                Assert.IsTrue(black.RenderToCubemap(cube, 63));
                Object.DestroyImmediate(black.gameObject);

                bool rendered = mask == -1 ? camera.RenderToCubemap(cube) : camera.RenderToCubemap(cube, mask);
                Assert.IsTrue(rendered, "mask " + mask);
                int faces = mask == -1 ? 63 : mask;
                for (int face = 0; face < 6; face++)
                {
                    Assert.IsTrue(GraphicsNative.ActivateCubeFace(cube, face));
                    readBack.ReadPixels(new Rect(0, 0, 8, 8), 0, 0);
                    Assert.AreEqual((faces & (1 << face)) != 0, IsRed(readBack.GetPixel(4, 4)), "mask " + mask + " face " + face);
                }
                RenderTexture.active = null;
            }
        }

        [Test]
        public void TheCubeTargetIsCheckedBeforeTheCamera()
        {
            Camera camera = NewCamera("GoneCamera");
            Cubemap cubemap = new Cubemap(8, 5, false);
            Object.DestroyImmediate(camera);
            Native.StartLogCapture();
            Assert.IsFalse(camera.RenderToCubemap((Cubemap)null));
            Assert.Contains("Cubemap must not be null", Native.TakeLog());
            Assert.Throws<NullReferenceException>(() => camera.RenderToCubemap(cubemap));
            Object.DestroyImmediate(cubemap);
            Native.StartLogCapture();
            Assert.IsFalse(camera.RenderToCubemap(cubemap, 63));
            Assert.Contains("Cubemap must not be null", Native.TakeLog(), "a destroyed cubemap is missing too");
        }

        [Test]
        public void ThePixelRectIsRelativeToTheTargetTexture()
        {
            Camera camera = NewCamera("Target");
            RenderTexture target = new RenderTexture(256, 128, 16);
            camera.targetTexture = target;
            Assert.IsTrue(camera.targetTexture == target);
            camera.pixelRect = new Rect(0, 0, 128, 32);
            Assert.AreEqual(new Rect(0, 0, 0.5F, 0.25F), camera.rect);
            Assert.AreEqual(new Rect(0, 0, 128, 32), camera.pixelRect);
            Assert.AreEqual(128.0F, camera.pixelWidth);
            Assert.AreEqual(32.0F, camera.pixelHeight);
            camera.targetTexture = null;
            Assert.IsNull(camera.targetTexture);
        }

        [Test]
        public void OldNamesReadAndWriteTheSameState()
        {
            Camera camera = NewCamera("Aliases");
            camera.fov = 42;
            Assert.AreEqual(42.0F, camera.fieldOfView);
            camera.nearClipPlane = 0.5F;
            Assert.AreEqual(0.5F, camera.near);
            camera.far = 500;
            Assert.AreEqual(500.0F, camera.farClipPlane);
            camera.isOrthoGraphic = true;
            Assert.IsTrue(camera.orthographic);
            camera.orthographic = false;
            Assert.IsFalse(camera.isOrthoGraphic);
        }

        [Test]
        public void PointsConvertBackAndForthAndScriptMatricesStayUntilReset()
        {
            Camera camera = NewCamera("Eye");
            camera.aspect = 1;
            Vector3 world = new Vector3(1, 2, 10);
            Vector3 screen = camera.WorldToScreenPoint(world);
            Vector3 back = camera.ScreenToWorldPoint(screen);
            Assert.IsTrue((back - world).magnitude < 1e-3F, back.ToString());
            Vector3 viewport = camera.WorldToViewportPoint(world);
            Assert.IsTrue((camera.ViewportToScreenPoint(viewport) - screen).magnitude < 1e-3F);
            Assert.IsTrue((camera.ScreenToViewportPoint(screen) - viewport).magnitude < 1e-4F);
            Assert.IsTrue((camera.ViewportToWorldPoint(viewport) - world).magnitude < 1e-3F);
            Ray ray = camera.ViewportPointToRay(new Vector3(0.5F, 0.5F, 0));
            Assert.IsTrue((ray.direction - Vector3.forward).magnitude < 1e-4F, ray.direction.ToString());
            Assert.IsTrue((camera.ScreenPointToRay(screen).GetPoint(10) - world).magnitude < 0.2F);

            Matrix4x4 projection = Matrix4x4.identity;
            camera.projectionMatrix = projection;
            camera.fieldOfView = 90;
            Assert.AreEqual(projection, camera.projectionMatrix, "kept while set by a script");
            camera.ResetProjectionMatrix();
            Assert.IsTrue(camera.projectionMatrix != projection, "computed again");
            camera.ResetAspect();
            camera.ResetWorldToCameraMatrix();
            Assert.AreEqual(Vector3.zero, camera.velocity);
        }

        [Test]
        public void LightValuesAreClampedWhereTheLightSaysSo()
        {
            Light light = NewLight("Lamp", 2, -1);
            float[,] intensities = { { 9, 8 }, { -1, 0 }, { 0.5F, 0.5F } };
            for (int i = 0; i < intensities.GetLength(0); i++)
            {
                light.intensity = intensities[i, 0];
                Assert.AreEqual(intensities[i, 1], light.intensity, "intensity " + intensities[i, 0]);
            }
            light.range = -5;
            Assert.AreEqual(0.0F, light.range);
            light.range = 12;
            Assert.AreEqual(12.0F, light.range);
            light.spotAngle = 500;
            Assert.AreEqual(179.0F, light.spotAngle, "the consistency check applies");
            light.shadowStrength = 0.25F;
            light.shadowBias = 0.5F;
            Assert.AreEqual(0.25F, light.shadowStrength);
            Assert.AreEqual(0.5F, light.shadowBias);
            light.color = new Color(1, 0, 0, 1);
            Assert.AreEqual(new Color(1, 0, 0, 1), light.color);
            Assert.IsTrue(light.gameObject.light == light, "the shortcut is typed");

            // Three properties of older scripts: they read 0, 0 and true whatever is written.
            light.shadowConstantBias = 3;
            light.shadowObjectSizeBias = 4;
            light.attenuate = false;
            Assert.AreEqual(0.0F, light.shadowConstantBias);
            Assert.AreEqual(0.0F, light.shadowObjectSizeBias);
            Assert.IsTrue(light.attenuate);

            Light.pixelLightCount = 3;
            Assert.AreEqual(3, Light.pixelLightCount);
        }

        [Test]
        public void LightsAreListedByTypeAndLayer()
        {
            Light point = NewLight("Point", 2, 1 << 4);
            Light other = NewLight("OtherLayer", 2, 1 << 5);
            Light spot = NewLight("Spot", 0, -1);
            Light[] found = Light.GetLights(2, 4);
            Assert.AreEqual(1, found.Length);
            Assert.IsTrue(found[0] == point);
            Assert.AreEqual(1, Light.GetLights(0, 31).Length);
            Assert.IsTrue(Light.GetLights(0, 31)[0] == spot);
            Assert.AreEqual(0, Light.GetLights(2, 32).Length, "layer 32");
            Assert.AreEqual(0, Light.GetLights(2, -1).Length, "layer -1");
            Assert.IsTrue(other != null);
        }
    }
}
