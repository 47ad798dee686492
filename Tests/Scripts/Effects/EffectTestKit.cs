// Shared pieces of the camera-effect tests: shaders that paint a known colour per pass (so the
// pixels tell which material and pass drew), render textures filled with a colour, pixel reads,
// and the clean-up of everything a test made.
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class EffectTestKit
    {
        readonly List<Object> made = new List<Object>();
        static bool ready;

        // A graphics device and the engine's built-in resources (the copy shader of plain blits); a
        // test without them fails here, never passes untried.
        public static void SetUp()
        {
            if (ready)
                return;
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            Assert.IsTrue(MeshNative.UseDefaultResources(), "the engine's built-in resources");
            ready = true;
        }

        public T Keep<T>(T thing) where T : Object
        {
            made.Add(thing);
            return thing;
        }

        // An effect on a game object of its own, both released with the rest.
        public T NewEffect<T>() where T : MonoBehaviour
        {
            T effect = Keep(Native.AddScriptToNewGameObject<T>());
            Keep(effect.gameObject);
            return effect;
        }

        public void Release()
        {
            RenderTexture.active = null;
            foreach (Object thing in made)
                if (thing)
                    Object.DestroyImmediate(thing);
            made.Clear();
        }

        static string Number(float f)
        {
            return f.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }

        const string FullScreen = "ZTest Always Cull Off ZWrite Off Fog { Mode Off } ";

        static string SolidPass(Color c, string state)
        {
            return "Pass { " + FullScreen + state + " SetTexture [_MainTex] { constantColor (" + Number(c.r) + "," +
                   Number(c.g) + "," + Number(c.b) + ",1) combine constant } } ";
        }

        // A shader whose passes paint the given colours, one pass each; properties may be declared
        // so that a test can read back what an effect set.
        public Shader SolidShader(string name, string properties, params Color[] passes)
        {
            string text = "Shader \"Tests/" + name + "\" { Properties { _MainTex (\"Source\", 2D) = \"white\" { } " +
                          properties + " } SubShader { ";
            foreach (Color c in passes)
                text += SolidPass(c, "");
            return Keep(new Material(text + "} }")).shader;
        }

        // A shader of passes that each add 0.125 to what is there.
        public Shader AddingShader(int passCount)
        {
            string text = "Shader \"Tests/Adding" + passCount + "\" { SubShader { ";
            for (int i = 0; i < passCount; i++)
                text += SolidPass(new Color(0.125f, 0.125f, 0.125f), "Blend One One");
            return Keep(new Material(text + "} }")).shader;
        }

        public Shader CopyShader()
        {
            return Keep(new Material("Shader \"Tests/Copy\" { SubShader { Pass { " + FullScreen +
                                     "SetTexture [_MainTex] { combine texture } } } }")).shader;
        }

        // A shader only desktop OpenGL could run.
        public Shader UnsupportedShader()
        {
            return Keep(new Material("Shader \"Tests/DesktopOnly\" { SubShader { Pass { Program \"vp\" { " +
                                     "SubProgram \"opengl \" { \"!!ARBvp1.0\nMOV result.position, vertex.position;\nEND\" } } " +
                                     "SetTexture [_MainTex] { combine texture } } } }")).shader;
        }

        public RenderTexture Target(int width, int height, Color fill)
        {
            RenderTexture target = Keep(new RenderTexture(width, height, 0));
            RenderTexture.active = target;
            GL.Clear(true, true, fill);
            return target;
        }

        public Color PixelOf(RenderTexture target, int x, int y)
        {
            RenderTexture.active = target;
            Texture2D read = Keep(new Texture2D(target.width, target.height));
            read.ReadPixels(new Rect(0, 0, target.width, target.height), 0, 0, false);
            return read.GetPixel(x, y);
        }

        public static bool Near(Color expected, Color actual)
        {
            return Mathf.Abs(expected.r - actual.r) < 0.02f && Mathf.Abs(expected.g - actual.g) < 0.02f &&
                   Mathf.Abs(expected.b - actual.b) < 0.02f;
        }

        public static int Lines(string log)
        {
            return log.Length == 0 ? 0 : log.Split('\n').Length - 1;
        }

        public static readonly Color Red = new Color(1, 0, 0, 1);
        public static readonly Color Green = new Color(0, 1, 0, 1);
        public static readonly Color Blue = new Color(0, 0, 1, 1);
        public static readonly Color Grey = new Color(0.5f, 0.5f, 0.5f, 1);
    }
}
