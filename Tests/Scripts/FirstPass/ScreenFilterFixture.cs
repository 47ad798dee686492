// Helpers of the screen filter tests: the filters' shaders read from the game's data folder (as
// the device compiles them), solid-colour render textures, read-back of a pixel, and the headless
// device's draw counter.
using System;
using System.Collections.Generic;
using System.IO;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public static class ScreenFilterFixture
    {
        static bool s_Ready;

        // The headless device with the built-in resources, once per run.
        public static void SetUp()
        {
            if (s_Ready)
                return;
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless device");
            Assert.IsTrue(MeshNative.UseDefaultResources(), "the built-in resources");
            s_Ready = true;
        }

        static readonly Dictionary<string, Shader> s_Shaders = new Dictionary<string, Shader>();
        static readonly List<Material> s_Holders = new List<Material>();

        // The shader of GameData/ScreenFilters/Shaders/<name>.shader, made once per run.
        public static Shader Load(string name)
        {
            Shader shader;
            if (s_Shaders.TryGetValue(name, out shader) && shader != null)
                return shader;
            string root = Environment.GetEnvironmentVariable("TALMAR_SOURCE_DIR") ?? ".";
            string text = File.ReadAllText(Path.Combine(root, "GameData/ScreenFilters/Shaders/" + name + ".shader"));
            Material holder = new Material(text);
            s_Holders.Add(holder);
            shader = holder.shader;
            Assert.IsTrue(shader != null && shader.isSupported, name + " runs on the device");
            s_Shaders[name] = shader;
            return shader;
        }

        // A shader the device cannot run: its only program is for another renderer.
        public static Shader Unsupported()
        {
            Material holder = new Material(
                "Shader \"Tests/OtherRendererOnly\" { SubShader { Pass { Program \"vp\" { SubProgram \"opengl \" { \"!!ARBvp1.0\nEND\n\" } } } } Fallback Off }");
            s_Holders.Add(holder);
            return holder.shader;
        }

        public static Texture2D Solid(int width, int height, Color colour)
        {
            Texture2D texture = new Texture2D(width, height, 5, false);
            for (int y = 0; y < height; y++)
                for (int x = 0; x < width; x++)
                    texture.SetPixel(x, y, colour);
            texture.Apply();
            return texture;
        }

        // A render texture filled with one colour.
        public static RenderTexture Filled(int width, int height, Color colour)
        {
            RenderTexture target = new RenderTexture(width, height, 0);
            Texture2D texture = Solid(width, height, colour);
            Graphics.Blit(texture, target);
            Object.DestroyImmediate(texture);
            return target;
        }

        public static Color Pixel(RenderTexture source, int x, int y)
        {
            RenderTexture.active = source;
            Texture2D readBack = new Texture2D(source.width, source.height, 5, false);
            readBack.ReadPixels(new Rect(0, 0, source.width, source.height), 0, 0, false);
            RenderTexture.active = null;
            Color colour = readBack.GetPixel(x, y);
            Object.DestroyImmediate(readBack);
            return colour;
        }

        public static void AreClose(Color expected, Color actual, string what)
        {
            const float tolerance = 3f / 255f;
            bool close = Math.Abs(expected.r - actual.r) <= tolerance && Math.Abs(expected.g - actual.g) <= tolerance &&
                         Math.Abs(expected.b - actual.b) <= tolerance;
            Assert.IsTrue(close, what + ": expected " + expected + ", saw " + actual);
        }

        public static void AreClose(float expected, float actual, string what)
        {
            Assert.IsTrue(Math.Abs(expected - actual) <= 1e-4f, what + ": expected " + expected + ", saw " + actual);
        }

        // Draws the action makes on the device.
        public static int DrawsOf(Action action)
        {
            int before = GraphicsNative.DrawCallCount();
            action();
            return GraphicsNative.DrawCallCount() - before;
        }

        public static void Release(params Object[] objects)
        {
            foreach (Object target in objects)
                if (target != null)
                    Object.DestroyImmediate(target);
        }
    }
}
