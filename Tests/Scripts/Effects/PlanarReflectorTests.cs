// The planar reflector: which surface it reflects, the mirror camera and texture it makes, the
// reflection and oblique-projection mathematics, the detail level's material and companions, and a
// surface without a renderer.
using System;
using System.Reflection;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class PlanarReflectorTests
    {
        static Mesh s_Quad;
        // Assets a test made (materials, meshes, textures): game objects go with the test's scene.
        static readonly System.Collections.Generic.List<Object> s_Made = new System.Collections.Generic.List<Object>();

        static T Keep<T>(T asset) where T : Object
        {
            s_Made.Add(asset);
            return asset;
        }

        [TearDown]
        public static void ReleaseAssets()
        {
            foreach (Object asset in s_Made)
                if (asset)
                    Object.DestroyImmediate(asset);
            s_Made.Clear();
            s_Quad = null;
        }

        // A one-unit floor tile facing up.
        static Mesh Quad()
        {
            if (s_Quad)
                return s_Quad;
            s_Quad = Keep(new Mesh());
            s_Quad.vertices = new[] { new Vector3(-0.5f, 0f, -0.5f), new Vector3(-0.5f, 0f, 0.5f), new Vector3(0.5f, 0f, 0.5f), new Vector3(0.5f, 0f, -0.5f) };
            s_Quad.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            s_Quad.RecalculateBounds();
            return s_Quad;
        }

        // A drawn surface at the position.
        static Transform Surface(string name, Vector3 position)
        {
            var go = new GameObject(name);
            go.transform.position = position;
            go.AddComponent<MeshFilter>().sharedMesh = Quad();
            go.AddComponent<MeshRenderer>().sharedMaterial = Keep(new Material("Shader \"Tests/Tile\" { SubShader { Pass { Color (1, 1, 1, 1) } } }"));
            return go.transform;
        }

        // The test of "seen this frame" the tests choose with: the renderer draws.
        static bool Drawn(Renderer surfaceRenderer)
        {
            return surfaceRenderer.enabled;
        }

        static void Wake(PlanarReflector reflector)
        {
            typeof(PlanarReflector).GetMethod("Awake", BindingFlags.Instance | BindingFlags.NonPublic).Invoke(reflector, null);
        }

        [Test]
        public void TheNearestVisibleSurfaceIsChosenAndTheEarlierOfEqualsWins()
        {
            EffectTestKit.SetUp();
            // (x of each surface, which are visible, the index chosen from the origin; -1 none)
            object[,] cases =
            {
                { new[] { 2f, -2f }, new[] { true, true }, 0 },
                { new[] { -2f, 2f }, new[] { true, true }, 0 },
                { new[] { 3f, -2f }, new[] { true, true }, 1 },
                { new[] { 1f, 3f, -3f }, new[] { false, true, true }, 1 },
                { new[] { 1f, 2f }, new[] { false, false }, -1 },
            };
            PlanarReflector reflector = Native.AddScriptToNewGameObject<PlanarReflector>();
            var made = new System.Collections.Generic.List<Transform>();
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                var xs = (float[])cases[i, 0];
                var visible = (bool[])cases[i, 1];
                reflector.surfaces = new Transform[xs.Length];
                for (int s = 0; s < xs.Length; s++)
                {
                    // An unseen surface is one that does not draw (the player's test is Renderer.isVisible).
                    Transform surface = Surface("Floor" + i + "_" + s, new Vector3(xs[s], 0f, 0f));
                    surface.renderer.enabled = visible[s];
                    made.Add(surface);
                }
            }
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                var xs = (float[])cases[i, 0];
                reflector.surfaces = new Transform[xs.Length];
                for (int s = 0; s < xs.Length; s++)
                    reflector.surfaces[s] = made[s];
                made.RemoveRange(0, xs.Length);
                int expected = (int)cases[i, 2];
                Transform chosen = reflector.NearestSurface(Vector3.zero, Drawn);
                Assert.IsTrue(chosen == (expected < 0 ? null : reflector.surfaces[expected]), "case " + i);
            }
        }

        [Test]
        public void ASurfaceWithoutARendererIsReportedOnceByNameAndSkipped()
        {
            EffectTestKit.SetUp();
            PlanarReflector reflector = Native.AddScriptToNewGameObject<PlanarReflector>();
            reflector.gameObject.name = "Mirror";
            var bare = new GameObject("BarePanel");
            Transform floor = Surface("Floor", new Vector3(5f, 0f, 0f));
            reflector.surfaces = new[] { bare.transform, null, floor };
            Native.StartLogCapture();
            for (int frame = 0; frame < 3; frame++)
                Assert.IsTrue(reflector.NearestSurface(Vector3.zero, Drawn) == floor, "the surface with a renderer");
            string log = Native.TakeLog();
            Assert.AreEqual("PlanarReflector on Mirror: the surface BarePanel has no renderer; it is not reflected\n", log);
        }

        [Test]
        public void TheMirrorTextureIsHalfOrThreeQuartersOfTheCameraAndEverySurfaceMaterialShowsIt()
        {
            EffectTestKit.SetUp();
            var viewObject = new GameObject("View", typeof(Camera));
            viewObject.transform.position = new Vector3(0f, 2f, -5f);
            Camera view = viewObject.camera;
            view.enabled = false;
            view.targetTexture = Keep(new RenderTexture(1136, 640, 16));
            Assert.AreEqual(1136f, view.pixelWidth, "the camera's pixel size is its target's");
            Assert.AreEqual(640f, view.pixelHeight);
            // (large texture, width, height, format 4 supported, format)
            // (format -1: the device's default format, which code 7 asks for)
            object[,] cases = { { false, 568, 320, true, 4 }, { true, 852, 480, false, -1 } };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                bool was = GraphicsNative.SetRenderTextureFormatSupported(4, (bool)cases[i, 3]);
                try
                {
                    PlanarReflector reflector = Native.AddScriptToNewGameObject<PlanarReflector>();
                    reflector.gameObject.name = "Pool" + i;
                    reflector.reflectLayers = 1 << 3;
                    if ((bool)cases[i, 0])
                        reflector.UseLargeTexture();
                    var shared = Keep(new Material("Shader \"Tests/Floor\" { Properties { _ReflectionTex (\"R\", 2D) = \"black\" { } } SubShader { Pass { } } }"));
                    reflector.surfaceMaterials = new[] { shared, null };
                    reflector.surfaces = new[] { Surface("Floor" + i, Vector3.zero) };
                    reflector.RenderForSurface(reflector.surfaces[0], view);
                    Camera mirror = reflector.reflectionCamera;
                    Assert.IsTrue(mirror != null, "a mirror camera");
                    Assert.AreEqual("Pool" + i + GameTags.ReflectionTag + "View", mirror.name);
                    Assert.IsFalse(mirror.enabled, "it renders only when told");
                    Assert.AreEqual(1 << 3, mirror.cullingMask);
                    RenderTexture texture = mirror.targetTexture;
                    Assert.AreEqual(cases[i, 1], texture.width, "case " + i);
                    Assert.AreEqual(cases[i, 2], texture.height, "case " + i);
                    if ((int)cases[i, 4] >= 0)
                        Assert.AreEqual(cases[i, 4], texture.format, "case " + i);
                    else
                        Assert.AreEqual(Keep(new RenderTexture(4, 4, 0, 7)).format, texture.format, "case " + i);
                    Assert.AreEqual(HideFlags.DontSave, texture.hideFlags);
                    Assert.IsTrue(shared.GetTexture(GameTexts.ReflectionTextureProperty) == texture, "the material shows it");
                    // The mirror's view is the camera's reflected in the floor plane (y = 0, lifted by the offset).
                    Matrix4x4 expected = view.worldToCameraMatrix *
                                         PlanarReflector.ReflectionMatrix(new Vector4(0f, 1f, 0f, -reflector.clipPlaneOffset));
                    Matrix4x4 actual = mirror.worldToCameraMatrix;
                    for (int k = 0; k < 16; k++)
                        Assert.IsTrue(Math.Abs(expected[k] - actual[k]) < 1e-4f, "view element " + k);
                    Assert.AreEqual(view.transform.position, reflector.sourcePosition);
                    // Rendering again reuses the camera and its texture (the size stays).
                    reflector.largeTexture = !reflector.largeTexture;
                    reflector.RenderForSurface(reflector.surfaces[0], view);
                    Assert.IsTrue(reflector.reflectionCamera == mirror && mirror.targetTexture == texture, "kept");
                    Keep(texture);
                }
                finally
                {
                    GraphicsNative.SetRenderTextureFormatSupported(4, was);
                }
            }
        }

        static Vector3 Transformed(Matrix4x4 m, Vector3 p)
        {
            return m.MultiplyPoint(p);
        }

        [Test]
        public void TheReflectionMatrixMirrorsInThePlaneAndIsItsOwnInverse()
        {
            Matrix4x4 ground = PlanarReflector.ReflectionMatrix(new Vector4(0f, 1f, 0f, 0f));
            Vector3[] points = { new Vector3(1f, 2f, 3f), new Vector3(-4f, -0.5f, 7f), Vector3.zero };
            foreach (Vector3 p in points)
                Assert.AreEqual(new Vector3(p.x, -p.y, p.z), Transformed(ground, p), "mirrored " + p);

            Vector3 n = new Vector3(0.3f, 0.9f, -0.2f).normalized;
            Matrix4x4 tilted = PlanarReflector.ReflectionMatrix(new Vector4(n.x, n.y, n.z, -1.5f));
            Matrix4x4 twice = tilted * tilted;
            for (int k = 0; k < 16; k++)
                Assert.IsTrue(Math.Abs(twice[k] - Matrix4x4.identity[k]) < 1e-5f, "its own inverse, element " + k);
            // A point on the plane stays; one above it goes as far below.
            Vector3 onPlane = n * 1.5f;
            Assert.IsTrue((Transformed(tilted, onPlane) - onPlane).magnitude < 1e-5f, "the plane stays");
            Vector3 above = onPlane + n * 2f;
            Assert.IsTrue((Transformed(tilted, above) - (onPlane - n * 2f)).magnitude < 1e-5f, "above goes below");
            Assert.AreEqual(-1f, PlanarReflector.Sign(-0.1f));
            Assert.AreEqual(0f, PlanarReflector.Sign(0f));
            Assert.AreEqual(1f, PlanarReflector.Sign(3f));
        }

        [Test]
        public void TheObliqueNearPlaneSitsTheOffsetAboveATiltedSurface()
        {
            EffectTestKit.SetUp();
            Native.SetScreenSize(480, 320);
            var viewObject = new GameObject("ObliqueView", typeof(Camera));
            viewObject.transform.position = new Vector3(0f, 3f, -6f);
            viewObject.transform.LookAt(Vector3.zero, Vector3.up);
            Camera view = viewObject.camera;
            PlanarReflector reflector = Native.AddScriptToNewGameObject<PlanarReflector>();
            var surface = new GameObject("Ramp").transform;
            surface.position = new Vector3(0.5f, 0.2f, 1f);
            surface.rotation = Quaternion.Euler(20f, 0f, 10f);
            Vector3 n = surface.up;
            Vector4 plane = reflector.CameraSpacePlane(view, surface.position, n, 1f);
            Matrix4x4 oblique = PlanarReflector.ObliqueProjection(view.projectionMatrix, plane);
            Matrix4x4 w = view.worldToCameraMatrix;
            Vector3 along = Vector3.Cross(n, Vector3.right).normalized;
            // (offset along the surface, height above it, expected depth; NaN: only "beyond -1")
            float[,] cases = { { 0f, 0.07f, -1f }, { 0.8f, 0.07f, -1f }, { -1.3f, 0.07f, -1f }, { 0f, 0.5f, float.NaN } };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                Vector3 point = surface.position + along * cases[i, 0] + n * cases[i, 1];
                Vector3 eye = w.MultiplyPoint(point);
                Vector4 clip = oblique * new Vector4(eye.x, eye.y, eye.z, 1f);
                float depth = clip.z / clip.w;
                if (float.IsNaN(cases[i, 2]))
                    Assert.IsTrue(depth > -1f, "above the clip plane is drawn, depth " + depth);
                else
                    Assert.IsTrue(Math.Abs(depth - cases[i, 2]) < 1e-3f, "case " + i + ": depth " + depth);
                Vector4 plain = view.projectionMatrix * new Vector4(eye.x, eye.y, eye.z, 1f);
                Assert.IsTrue(Math.Abs(plain.x / plain.w - clip.x / clip.w) < 1e-4f, "x stays where the camera puts it");
            }
        }

        [Test]
        public void TheDetailLevelPicksTheFirstSurfacesMaterialAndRemovesTheCompanionsItCannotAfford()
        {
            EffectTestKit.SetUp();
            GamePrefs prefs = Native.AddScriptToNewGameObject<GamePrefs>();
            prefs.gameObject.tag = GameTags.GamePrefsTag;
            // (detail level, glint light kept, sparkle emitter and hum sound kept, material applied: A, B, C or none)
            object[,] cases =
            {
                { GameTexts.SkinA, false, false, "A" }, { GameTexts.SkinB, true, false, "B" },
                { GameTexts.SkinC, true, false, "C" }, { "other", true, true, "" },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                prefs.detailLevel = (string)cases[i, 0];
                var holder = new GameObject("Water" + i);
                holder.AddComponent<Light>();
                holder.AddComponent("EllipsoidParticleEmitter");
                holder.AddComponent<AudioSource>();
                PlanarReflector reflector = Native.AddScriptTo<PlanarReflector>(holder.transform);
                var materials = new Material[3];
                for (int m = 0; m < 3; m++)
                    materials[m] = Keep(new Material("Shader \"Tests/Skin" + m + "\" { SubShader { Pass { } } }"));
                reflector.skinMaterialA = materials[0];
                reflector.skinMaterialB = materials[1];
                reflector.skinMaterialC = materials[2];
                Material original = Keep(new Material("Shader \"Tests/Original\" { SubShader { Pass { } } }"));
                reflector.surfaceMaterials = new[] { original };
                Transform floor = Surface("Basin" + i, Vector3.zero);
                floor.renderer.sharedMaterial = original;
                reflector.surfaces = new[] { floor };
                Wake(reflector);
                Native.RunFrame();
                string kind = (string)cases[i, 3];
                Material expected = kind == "" ? original : materials["ABC".IndexOf(kind, StringComparison.Ordinal)];
                Assert.IsTrue(reflector.surfaceMaterials[0] == expected, "the first material, case " + i);
                Assert.IsTrue(floor.renderer.sharedMaterial == expected, "the first surface's material, case " + i);
                Assert.AreEqual(cases[i, 1], holder.GetComponent<Light>() != null, "light, case " + i);
                Assert.AreEqual(cases[i, 2], holder.GetComponent<ParticleEmitter>() != null, "emitter, case " + i);
                Assert.AreEqual(cases[i, 2], holder.GetComponent<AudioSource>() != null, "sound, case " + i);
            }
        }
    }
}
