// The distance fog: the frustum-corner rays it hands its shader, and its own quad drawn with the one
// pass of the fog mode.
using TalmarEngine;

namespace TalmarTests
{
    public class DistanceFogTests
    {
        static bool Near(Vector4 expected, Vector4 actual)
        {
            return (expected - actual).magnitude < 0.01f;
        }

        [Test]
        public void TheCornerRaysReachTheFarPlaneCornersInTheirRowOrder()
        {
            float scale;
            Matrix4x4 corners = DistanceFogEffect.FrustumCorners(new Vector3(1, 0, 0), new Vector3(0, 1, 0), new Vector3(0, 0, 1),
                                                                 1, 100, 60, 1.5f, out scale);
            Assert.IsTrue(Mathf.Abs(scale - 144.34f) < 0.01f, "scale " + scale);
            Vector3 topLeft = new Vector3(-0.866f, 0.57735f, 1).normalized * 144.34f;
            Vector4[] expected =
            {
                new Vector4(topLeft.x, topLeft.y, topLeft.z, 0), new Vector4(-topLeft.x, topLeft.y, topLeft.z, 0),
                new Vector4(-topLeft.x, -topLeft.y, topLeft.z, 0), new Vector4(topLeft.x, -topLeft.y, topLeft.z, 0),
            };
            for (int row = 0; row < 4; row++)
                Assert.IsTrue(Near(expected[row], corners.GetRow(row)), "row " + row + ": " + corners.GetRow(row));
        }

        [Test]
        public void TheFogModeChoosesTheOnePassThatDraws()
        {
            EffectTestKit.SetUp();
            var kit = new EffectTestKit();
            // Like the fog shader, each pass keeps the quad in front whatever its corner index in z.
            string pass = "Pass {{ ZTest Always Cull Off ZWrite Off Blend One One Program \"vp\" {{ SubProgram \"gles \" {{ \"!!GLES\n" +
                          "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform mat4 glstate_matrix_mvp;\n" +
                          "void main() {{ gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.1, 1.0); }}\n#endif\n" +
                          "#ifdef FRAGMENT\nvoid main() {{ gl_FragColor = vec4({0}); }}\n#endif\n\" }} }} }} ";
            Material passes = kit.Keep(new Material("Shader \"Tests/ThreeKinds\" { SubShader { " + string.Format(pass, "0.5,0.0,0.0,1.0") +
                                                    string.Format(pass, "0.0,0.5,0.0,1.0") + string.Format(pass, "0.0,0.0,0.5,1.0") + "} }"));
            Assert.AreEqual(3, passes.passCount);
            Texture2D source = kit.Keep(new Texture2D(1, 1));
            foreach (int mode in new[] { 0, 2 })
            {
                RenderTexture target = kit.Target(6, 4, new Color(0, 0, 0, 1));
                DistanceFogEffect.DrawFrustumQuad(source, target, passes, mode);
                Color seen = kit.PixelOf(target, 3, 2);
                Color expected = mode == 0 ? new Color(0.5f, 0, 0) : new Color(0, 0, 0.5f);
                Assert.IsTrue(EffectTestKit.Near(expected, seen), "fog mode " + mode + ": " + seen);
                Assert.IsTrue(EffectTestKit.Near(expected, kit.PixelOf(target, 0, 0)), "the quad fills the target");
            }
            kit.Release();
        }
    }
}
