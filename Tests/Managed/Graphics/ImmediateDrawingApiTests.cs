// GL, Graphics and GeometryUtility from scripts: the immediate-mode modes, the matrix save stacks,
// the pixel matrix outside rendering, drawing a mesh now with and without an applied pass, blits and
// their passes, the texture record handed to the GUI layer, meshes queued on a camera, the GPU
// projection and the frustum planes.
using System;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class ImmediateDrawingApiTests
    {
        static int Occurrences(string text, string part)
        {
            int count = 0;
            for (int at = text.IndexOf(part); at >= 0; at = text.IndexOf(part, at + part.Length))
                count++;
            return count;
        }

        static Matrix4x4 Translation(float x, float y, float z)
        {
            return Matrix4x4.TRS(new Vector3(x, y, z), Quaternion.identity, Vector3.one);
        }

        // Two sub-meshes of one triangle each.
        static Mesh TwoTriangles()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(1, 1, 0), new Vector3(0, 1, 0) };
            mesh.subMeshCount = 2;
            mesh.SetTriangles(new int[] { 0, 1, 2 }, 0);
            mesh.SetTriangles(new int[] { 0, 2, 3 }, 1);
            return mesh;
        }

        const string TwoPassShader =
            "Shader \"Tests/TwoPasses\" { SubShader { Pass { SetTexture [_MainTex] { combine primary } }" +
            " Pass { SetTexture [_MainTex] { combine primary } } } }";

        [Test]
        public void BeginOpensLinesTrianglesStripsAndQuadsAndRefusesEveryOtherMode()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            int[,] modes = { { 1, 3 }, { 4, 0 }, { 5, 1 }, { 7, 2 } };
            for (int i = 0; i < modes.GetLength(0); i++)
            {
                GL.Begin(modes[i, 0]);
                Assert.AreEqual(modes[i, 1], GraphicsNative.ImmediatePrimitive(), "mode " + modes[i, 0]);
                GL.End();
            }
            foreach (int bad in new int[] { 2, 0, 3, 6, 8, -1 })
            {
                TalmarException raised = Assert.Throws<TalmarException>(() => GL.Begin(bad));
                Assert.AreEqual("Invalid mode for GL.Begin", raised.Message, "mode " + bad);
                Assert.AreEqual(2, GraphicsNative.ImmediatePrimitive(), "no primitive opened by mode " + bad);
            }
        }

        static bool Near(Color expected, Color actual)
        {
            return Mathf.Abs(expected.r - actual.r) < 0.02f && Mathf.Abs(expected.g - actual.g) < 0.02f &&
                   Mathf.Abs(expected.b - actual.b) < 0.02f;
        }

        [Test]
        public void AQuadInTheUnitSquareDrawsItsColourOverTheClearedScreen()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            Material primary = new Material(
                "Shader \"Tests/Primary\" { SubShader { Pass { Cull Off ZTest Always SetTexture [_Dummy] { combine primary } } } }");
            GL.Viewport(new Rect(0, 0, 64, 64));
            GL.Clear(true, true, new Color(0, 0, 1, 1));
            Assert.IsTrue(primary.SetPass(0));
            GL.PushMatrix();
            GL.LoadOrtho();
            GL.Begin(7);
            GL.Color(new Color(1, 0, 0, 1));
            GL.Vertex3(0, 0, 0);
            GL.Vertex3(0, 0.5f, 0);
            GL.Vertex(new Vector3(0.5f, 0.5f, 0));
            GL.Vertex3(0.5f, 0, 0);
            GL.End();
            GL.PopMatrix();
            GL.Clear(false, false, new Color(0, 1, 0, 1));

            Texture2D screen = new Texture2D(64, 64);
            screen.ReadPixels(new Rect(0, 0, 64, 64), 0, 0, false);
            Color inside = screen.GetPixel(10, 10), outside = screen.GetPixel(50, 50);
            Assert.IsTrue(Near(new Color(1, 0, 0, 1), inside), "the quad: " + inside);
            Assert.IsTrue(Near(new Color(0, 0, 1, 1), outside), "the cleared screen, kept by a clear of nothing: " + outside);
        }

        [Test]
        public void SixteenPushesFillEachStackOnceAndThePopsRestoreInReverse()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            Native.StartLogCapture();
            for (int i = 1; i <= 16; i++)
            {
                GL.modelview = Translation(i, 0, 0);
                GL.MultMatrix(Translation(0, i, 0));
                GL.LoadProjectionMatrix(Translation(0, 0, i));
                GL.PushMatrix();
            }
            string log = Native.TakeLog();
            Assert.AreEqual(3, Occurrences(log, "Matrix stack full depth reached"), "once per stack: " + log);

            Matrix4x4 view, world, projection;
            for (int i = 15; i >= 1; i--)
            {
                Native.StartLogCapture();
                GL.PopMatrix();
                Assert.AreEqual("", Native.TakeLog(), "pop of push " + i);
                GraphicsNative.DeviceMatrices(out view, out world, out projection);
                Assert.AreEqual(Translation(i, 0, 0), view, "view of push " + i);
                Assert.AreEqual(Translation(0, i, 0), world, "world of push " + i);
                Assert.AreEqual(Translation(0, 0, i), projection, "projection of push " + i);
            }
            GL.modelview = Translation(9, 9, 9);
            Native.StartLogCapture();
            GL.PopMatrix();
            Assert.AreEqual(3, Occurrences(Native.TakeLog(), "Matrix stack empty"), "the sixteenth pop");
            GraphicsNative.DeviceMatrices(out view, out world, out projection);
            Assert.AreEqual(Translation(1, 0, 0), view, "still set, from the bottom entry");
            Assert.AreEqual(Translation(0, 0, 1), projection);
        }

        [Test]
        public void InvalidateStateKeepsTheMatricesAndModelviewIsViewTimesWorld()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            GL.modelview = Translation(1, 2, 3);
            GL.MultMatrix(Translation(0, 0, 5));
            GL.LoadProjectionMatrix(Translation(7, 0, 0));
            GL.InvalidateState();
            Matrix4x4 view, world, projection;
            GraphicsNative.DeviceMatrices(out view, out world, out projection);
            Assert.AreEqual(Translation(1, 2, 3), view);
            Assert.AreEqual(Translation(0, 0, 5), world);
            Assert.AreEqual(Translation(7, 0, 0), projection);
            Assert.AreEqual(Translation(1, 2, 8), GL.modelview);
            GL.LoadIdentity();
            Assert.AreEqual(Matrix4x4.identity, GL.modelview, "the identity view resets the world matrix too");
        }

        [Test]
        public void PixelMatricesLoadOnlyWithARectangleOrARenderingCamera()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            GL.modelview = Translation(1, 2, 3);
            GL.LoadProjectionMatrix(Translation(4, 5, 6));
            GL.LoadPixelMatrix();
            Matrix4x4 view, world, projection;
            GraphicsNative.DeviceMatrices(out view, out world, out projection);
            Assert.AreEqual(Translation(1, 2, 3), view, "no camera renders: nothing changes");
            Assert.AreEqual(Translation(4, 5, 6), projection);

            GL.LoadPixelMatrix(10, 74, 20, 52);
            GraphicsNative.DeviceMatrices(out view, out world, out projection);
            Assert.AreEqual(Matrix4x4.identity, view, "an identity view");
            Vector3 low = projection.MultiplyPoint(new Vector3(10, 20, 0)), high = projection.MultiplyPoint(new Vector3(74, 52, 0));
            Assert.AreEqual(new Vector2(-1, -1), new Vector2(low.x, low.y), "left, bottom");
            Assert.AreEqual(new Vector2(1, 1), new Vector2(high.x, high.y), "right, top");

            GL.LoadOrtho();
            GraphicsNative.DeviceMatrices(out view, out world, out projection);
            Vector3 corner = projection.MultiplyPoint(new Vector3(1, 1, 0));
            Assert.AreEqual(new Vector2(1, 1), new Vector2(corner.x, corner.y), "the unit square");

            Camera camera = (Camera)new GameObject("Pixels").AddComponent("Camera");
            camera.pixelRect = new Rect(8, 4, 32, 16);
            Rect pixels = camera.pixelRect;
            Assert.IsTrue(pixels.width > 0 && pixels.height > 0, "the camera has pixels: " + pixels);
            GraphicsNative.SetCurrentCamera(camera);
            GL.modelview = Translation(1, 2, 3);
            GL.LoadPixelMatrix();
            GraphicsNative.SetCurrentCamera(null);
            GraphicsNative.DeviceMatrices(out view, out world, out projection);
            Assert.AreEqual(Matrix4x4.identity, view, "the rendering camera's: an identity view");
            low = projection.MultiplyPoint(new Vector3(pixels.x, pixels.y, 0));
            high = projection.MultiplyPoint(new Vector3(pixels.x + pixels.width, pixels.y + pixels.height, 0));
            Assert.AreEqual(new Vector2(-1, -1), new Vector2(low.x, low.y), "its pixel rectangle's corner");
            Assert.AreEqual(new Vector2(1, 1), new Vector2(high.x, high.y), "and the opposite one");
        }

        [Test]
        public void ClearWithSkyboxDrawsOnlyACameraSkyWithTheCameraMatricesLoaded()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            Camera camera = (Camera)new GameObject("Sky").AddComponent("Camera");
            camera.transform.position = new Vector3(1, 2, 3);
            int before = GraphicsNative.DrawCallCount();
            GL.ClearWithSkybox(true, null);
            GL.ClearWithSkybox(true, camera);
            Assert.AreEqual(before, GraphicsNative.DrawCallCount(), "no camera, no sky: nothing");

            Skybox sky = (Skybox)camera.gameObject.AddComponent("Skybox");
            sky.material = new Material(GraphicsNative.ShaderSource);
            GL.modelview = Translation(9, 9, 9);
            GL.ClearWithSkybox(false, camera);
            Assert.AreEqual(before + 1, GraphicsNative.DrawCallCount(), "the sky of the camera's skybox");
            Matrix4x4 view, world, projection;
            GraphicsNative.DeviceMatrices(out view, out world, out projection);
            Assert.AreEqual(camera.worldToCameraMatrix, view, "the camera's view stays loaded");
            Assert.AreEqual(camera.projectionMatrix, projection);
        }

        [Test]
        public void DrawingAMeshNowNeedsAnAppliedPassBeforeTheMesh()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            GraphicsNative.ForgetAppliedPass(); // a pass an earlier test applied is not this test's
            Mesh mesh = TwoTriangles();
            int before = GraphicsNative.DrawCallCount();
            Action[] draws = {
                () => Graphics.DrawMeshNow(null, Vector3.zero, Quaternion.identity),
                () => Graphics.DrawMeshNow(mesh, Matrix4x4.identity, 0),
                () => Graphics.DrawMesh(mesh, Vector3.zero, Quaternion.identity),
                () => Graphics.DrawMesh(null, Matrix4x4.identity),
            };
            for (int i = 0; i < draws.Length; i++)
            {
                Native.StartLogCapture();
                draws[i]();
                Assert.Contains("DrawMesh requires material.SetPass before!", Native.TakeLog(), "draw " + i);
            }
            Assert.AreEqual(before, GraphicsNative.DrawCallCount(), "nothing drawn");

            Material material = new Material(GraphicsNative.ShaderSource);
            Assert.IsTrue(material.SetPass(0));
            Assert.Throws<NullReferenceException>(() => Graphics.DrawMeshNow(null, Vector3.zero, Quaternion.identity));
            Assert.Throws<NullReferenceException>(() => Graphics.DrawMesh(null, Matrix4x4.identity, 1));
            before = GraphicsNative.DrawCallCount();
            Graphics.DrawMeshNow(mesh, Vector3.zero, Quaternion.identity);
            Assert.AreEqual(before + 2, GraphicsNative.DrawCallCount(), "-1: every sub-mesh");
            Graphics.DrawMesh(mesh, Matrix4x4.identity, 1);
            Assert.AreEqual(before + 3, GraphicsNative.DrawCallCount(), "one sub-mesh");

            GL.modelview = Translation(1, 2, 3);
            GL.MultMatrix(Translation(0, 0, 4));
            Graphics.DrawMeshNow(mesh, Translation(5, 0, 0));
            Matrix4x4 view, world, projection;
            GraphicsNative.DeviceMatrices(out view, out world, out projection);
            Assert.AreEqual(Translation(1, 2, 3), view, "view restored");
            Assert.AreEqual(Translation(0, 0, 4), world, "world restored");
        }

        [Test]
        public void BlitsRefuseANullMaterialAndDrawEveryPassWithoutAPassNumber()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            Native.StartLogCapture();
            Graphics.Blit(null, null, null);
            Graphics.BlitMultiTap(null, null, null, new Vector2(1, 0));
            string log = Native.TakeLog();
            Assert.Contains("Graphics.Blit: material is null", log);
            Assert.Contains("Graphics.BlitMultiTap: material is null", log);

            Material twoPasses = new Material(TwoPassShader);
            Assert.AreEqual(2, twoPasses.passCount);
            int before = GraphicsNative.DrawCallCount();
            Graphics.Blit(null, null, twoPasses);
            Assert.AreEqual(before + 2, GraphicsNative.DrawCallCount(), "pass -1: both passes");
            Graphics.Blit(null, null, twoPasses, 1);
            Assert.AreEqual(before + 3, GraphicsNative.DrawCallCount(), "pass 1 alone");
            Graphics.BlitMultiTap(null, null, twoPasses, new Vector2(1, 0), new Vector2(-1, 0));
            Assert.AreEqual(before + 5, GraphicsNative.DrawCallCount(), "one quad per pass");

            // A plain texture as the source becomes the material's main texture; a null one keeps it.
            Material textured = new Material(GraphicsNative.ShaderSource);
            Texture2D texture = new Texture2D(4, 4);
            Graphics.Blit(texture, null, textured);
            Assert.IsTrue(textured.mainTexture == texture, "the plain source");
            Graphics.Blit(null, null, textured, 0);
            Assert.IsTrue(textured.mainTexture == texture, "kept by a null source");
        }

        [Test]
        public void DrawTextureDrawsThroughTheGuiLayersTextureQuad()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            MeshNative.UseDefaultResources();
            Texture2D red = new Texture2D(2, 2);
            red.SetPixels(new Color[] { Color.red, Color.red, Color.red, Color.red });
            red.Apply();
            GL.Viewport(new Rect(0, 0, 64, 64));
            GL.Clear(true, true, new Color(0, 0, 1, 1));
            GL.PushMatrix();
            GL.LoadPixelMatrix(0, 64, 0, 64);
            Graphics.DrawTexture(new Rect(0, 0, 32, 32), red);
            GL.PopMatrix();

            Texture2D screen = new Texture2D(64, 64);
            screen.ReadPixels(new Rect(0, 0, 64, 64), 0, 0, false);
            Color inside = screen.GetPixel(10, 10), outside = screen.GetPixel(50, 50);
            Assert.IsTrue(Near(new Color(1, 0, 0, 1), inside), "the texture at the neutral colour: " + inside);
            Assert.IsTrue(Near(new Color(0, 0, 1, 1), outside), "the rest: " + outside);
        }

        [Test]
        public void DrawTextureHandsTheGuiLayerTheWholeTextureInTheNeutralColour()
        {
            GraphicsNative.SetUp();
            GraphicsNative.TakeDrawnTextures();
            Texture2D texture = new Texture2D(4, 4);
            Material material = new Material(GraphicsNative.ShaderSource);
            Rect screen = new Rect(1, 2, 30, 40);
            int t = texture.GetInstanceID(), m = material.GetInstanceID();
            Graphics.DrawTexture(screen, texture);
            Graphics.DrawTexture(screen, null, material);
            Graphics.DrawTexture(screen, texture, 1, 2, 3, 4);
            Graphics.DrawTexture(screen, texture, new Rect(0.5f, 0, 0.5f, 1), 0, 0, 0, 0, new Color(1, 0.5f, -1, 2));
            Graphics.DrawTexture(screen, texture, new Rect(0, 0, 1, 1), 5, 6, 7, 8, new Color(0, 0, 0, 0), material);
            string expected =
                "screen (1, 2, 30, 40) texture " + t + " source (0, 0, 1, 1) borders (0, 0, 0, 0) color (128, 128, 128, 128) material 0\n" +
                "screen (1, 2, 30, 40) texture 0 source (0, 0, 1, 1) borders (0, 0, 0, 0) color (128, 128, 128, 128) material " + m + "\n" +
                "screen (1, 2, 30, 40) texture " + t + " source (0, 0, 1, 1) borders (1, 2, 3, 4) color (128, 128, 128, 128) material 0\n" +
                "screen (1, 2, 30, 40) texture " + t + " source (0.5, 0, 0.5, 1) borders (0, 0, 0, 0) color (255, 127, 0, 255) material 0\n" +
                "screen (1, 2, 30, 40) texture " + t + " source (0, 0, 1, 1) borders (5, 6, 7, 8) color (0, 0, 0, 0) material " + m + "\n";
            Assert.AreEqual(expected, GraphicsNative.TakeDrawnTextures());
        }

        [Test]
        public void QueuedMeshesJoinTheCameraWithTheirLayerSubMeshAndProperties()
        {
            GraphicsNative.SetUp();
            Camera camera = (Camera)new GameObject("Queue").AddComponent("Camera");
            Mesh mesh = TwoTriangles();
            Material material = new Material(GraphicsNative.ShaderSource);
            MaterialPropertyBlock block = new MaterialPropertyBlock();
            block.AddFloat("_Shininess", 0.25f);
            int me = mesh.GetInstanceID(), ma = material.GetInstanceID();
            int[,] layers = { { 5, 5 }, { 0, 0 }, { 31, 31 }, { 32, 0 }, { -1, 0 }, { 1000, 0 } };
            string expected = "";
            for (int i = 0; i < layers.GetLength(0); i++)
            {
                Graphics.DrawMesh(mesh, Vector3.zero, Quaternion.identity, material, layers[i, 0], camera, 1);
                expected += "layer " + layers[i, 1] + " submesh 1 mesh " + me + " material " + ma + " custom 0\n";
            }
            Graphics.DrawMesh(mesh, Matrix4x4.identity, material, 3, camera, 0, block, false, false);
            expected += "layer 3 submesh 0 mesh " + me + " material " + ma + " custom 1\n";
            Graphics.DrawMesh(null, Matrix4x4.identity, null, 2, camera);
            expected += "layer 2 submesh 0 mesh 0 material 0 custom 0\n";
            Assert.AreEqual(expected, GraphicsNative.QueuedOnCamera(camera));
        }

        [Test]
        public void TheGpuProjectionOfAnOpenGlesDeviceIsItsInput()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            Matrix4x4 projection = Matrix4x4.TRS(new Vector3(1, 2, 3), Quaternion.Euler(10, 20, 30), new Vector3(1, 2, -3));
            projection[3, 2] = -1;
            Assert.AreEqual(projection, GL.GetGPUProjectionMatrix(projection, false));
            Assert.AreEqual(projection, GL.GetGPUProjectionMatrix(projection, true));
        }

        [Test]
        public void FrustumPlanesAreSixAndTheBoxTestHonoursEachPlane()
        {
            GraphicsNative.SetUp();
            Bounds box = new Bounds(new Vector3(0, 0, 0), new Vector3(1, 1, 1));
            Assert.IsTrue(GeometryUtility.TestPlanesAABB(new Plane[0], box), "no planes");
            Assert.IsTrue(GeometryUtility.TestPlanesAABB(null, box), "null planes");

            Plane[] planes = GeometryUtility.CalculateFrustumPlanes(Matrix4x4.identity);
            Assert.AreEqual(6, planes.Length);
            Assert.AreEqual(new Vector3(1, 0, 0), planes[0].normal, "left");
            Assert.AreEqual(1f, planes[0].distance);
            Assert.AreEqual(new Vector3(0, 0, -1), planes[5].normal, "far");
            Assert.IsTrue(GeometryUtility.TestPlanesAABB(planes, box), "inside");
            Assert.IsTrue(GeometryUtility.TestPlanesAABB(planes, new Bounds(new Vector3(1.4f, 0, 0), new Vector3(1, 1, 1))), "across the right plane");
            Assert.IsFalse(GeometryUtility.TestPlanesAABB(planes, new Bounds(new Vector3(1.6f, 0, 0), new Vector3(1, 1, 1))), "behind the right plane");
            Assert.IsFalse(GeometryUtility.TestPlanesAABB(planes, new Bounds(new Vector3(0, 0, -3), new Vector3(1, 1, 1))), "behind the near plane");

            // One plane alone, and more planes than the six of a frustum.
            Plane[] one = { new Plane(new Vector3(0, 1, 0), 0) };
            Assert.IsFalse(GeometryUtility.TestPlanesAABB(one, new Bounds(new Vector3(0, -2, 0), Vector3.one)));
            Plane[] many = new Plane[40];
            for (int i = 0; i < many.Length; i++)
                many[i] = new Plane(new Vector3(0, 1, 0), 10);
            many[39] = new Plane(new Vector3(1, 0, 0), 0);
            Assert.IsFalse(GeometryUtility.TestPlanesAABB(many, new Bounds(new Vector3(-5, 0, 0), Vector3.one)), "the fortieth plane counts");

            Camera camera = (Camera)new GameObject("Frustum").AddComponent("Camera");
            Plane[] ofCamera = GeometryUtility.CalculateFrustumPlanes(camera);
            Plane[] ofMatrix = GeometryUtility.CalculateFrustumPlanes(camera.projectionMatrix * camera.worldToCameraMatrix);
            Assert.AreEqual(6, ofCamera.Length);
            for (int i = 0; i < 6; i++)
                Assert.AreEqual(ofMatrix[i], ofCamera[i], "plane " + i);
        }

        [Test]
        public void VertexLightsAcceptNullArraysAndElements()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            Light light = (Light)new GameObject("Lamp").AddComponent("Light");
            Light gone = (Light)new GameObject("Gone").AddComponent("Light");
            Object.DestroyImmediate(gone);
            Native.StartLogCapture();
            Graphics.SetupVertexLights(null);
            Graphics.SetupVertexLights(new Light[] { light, null, gone, light });
            Assert.AreEqual("", Native.TakeLog());
        }
    }
}
