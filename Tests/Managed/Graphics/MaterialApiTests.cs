// The material, shader and property-block script API against the engine: properties by name,
// passes, queues, blending, copying, keywords and the 192-byte block.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class MaterialApiTests
    {
        static Material NewMaterial()
        {
            GraphicsNative.SetUp();
            return new Material(GraphicsNative.ShaderSource);
        }

        [Test]
        public void PropertiesRoundTripByName()
        {
            Material material = NewMaterial();
            Assert.AreEqual("Tests/ScriptMaterial", material.shader.name);
            Assert.AreEqual(new Color(1, 0.5F, 0.25F, 1), material.color, "the shader's default");
            material.SetVector("_Color", new Vector4(0.1F, 0.2F, 0.3F, 0.4F));
            Assert.AreEqual(new Vector4(0.1F, 0.2F, 0.3F, 0.4F), material.GetVector("_Color"));
            material.SetFloat("_Shininess", 0.75F);
            Assert.AreEqual(0.75F, material.GetFloat("_Shininess"));
            Assert.AreEqual(0.0F, material.GetFloat("_Absent"));
            Assert.IsTrue(material.HasProperty("_MainTex"));
            Assert.IsFalse(material.HasProperty("_Absent"));
            Assert.AreEqual(Matrix4x4.identity, material.GetMatrix("_Absent"));
            Matrix4x4 m = Matrix4x4.identity;
            m[0, 3] = 5;
            material.SetMatrix("_Transform", m);
            Assert.AreEqual(m, material.GetMatrix("_Transform"));

            Texture2D texture = new Texture2D(2, 2);
            material.mainTexture = texture;
            Assert.IsTrue(material.mainTexture == texture, "the texture");
            material.mainTextureScale = new Vector2(2, 3);
            material.mainTextureOffset = new Vector2(0.5F, 0.25F);
            Assert.AreEqual(new Vector2(2, 3), material.mainTextureScale);
            Assert.AreEqual(new Vector2(0.5F, 0.25F), material.mainTextureOffset);
            Assert.AreEqual(new Vector2(1, 1), material.GetTextureScale("_Shininess"), "not a texture property");
            Assert.AreEqual(new Vector2(0, 0), material.GetTextureOffset("_Absent"));
            material.SetTexture("_MainTex", null);
            Assert.IsNull(material.GetTexture("_MainTex"));
        }

        [Test]
        public void PassesOutsideTheShaderAreLoggedAndRefused()
        {
            Material material = NewMaterial();
            Assert.AreEqual(1, material.passCount);
            Native.StartLogCapture();
            Assert.IsFalse(material.SetPass(1));
            Assert.Contains("Trying to access pass 1, but material 'Tests/ScriptMaterial' subshader (0) has only 1 valid passes.", Native.TakeLog());
            Native.StartLogCapture();
            Assert.IsFalse(material.SetPass(-1), "a negative pass");
            Assert.AreEqual("", Native.TakeLog());
        }

        [Test]
        public void APassNeedingSoftVegetationRunsOnlyAtALevelThatOffersIt()
        {
            Assert.IsTrue(GraphicsNative.SetUp(), "a headless graphics device");
            Material material = new Material(
                "Shader \"Tests/SoftVegetationPass\" { SubShader { Pass { SetTexture [_Dummy] { combine primary } }" +
                " Pass { Tags { \"RequireOptions\" = \"SoftVegetation\" } SetTexture [_Dummy] { combine primary } } } }");
            Assert.AreEqual(2, material.passCount);
            QualitySettings.softVegetation = false;
            Native.StartLogCapture();
            Assert.IsFalse(material.SetPass(1), "refused");
            Assert.AreEqual("", Native.TakeLog(), "without a message");
            QualitySettings.softVegetation = true;
            Assert.IsTrue(material.SetPass(1), "applied");
            Assert.IsTrue(material.SetPass(0), "a pass without requirements");
        }

        [Test]
        public void AScriptQueueIsKept()
        {
            Material material = NewMaterial();
            Assert.AreEqual(2000, material.renderQueue, "the shader's queue");
            material.renderQueue = 3000;
            Assert.AreEqual(3000, material.renderQueue);
            Assert.AreEqual(2000, material.shader.renderQueue);
        }

        [Test]
        public void LerpClampsAndBlendsFloatsAndVectors()
        {
            Material start = NewMaterial(), end = NewMaterial(), blended = NewMaterial();
            start.SetFloat("_Shininess", 0);
            end.SetFloat("_Shininess", 1);
            start.color = new Color(0, 0, 0, 0);
            end.color = new Color(1, 1, 1, 1);
            blended.Lerp(start, end, 2);
            Assert.AreEqual(1.0F, blended.GetFloat("_Shininess"), "t = 2 is the end");
            Assert.AreEqual(new Color(1, 1, 1, 1), blended.color);
            blended.Lerp(start, end, 0.25F);
            Assert.AreEqual(0.25F, blended.GetFloat("_Shininess"));
            Assert.Throws<NullReferenceException>(() => blended.Lerp(null, end, 0.5F));
        }

        [Test]
        public void CopiesAndConstructorsRefuseNullSources()
        {
            Material material = NewMaterial();
            material.SetFloat("_Shininess", 0.125F);
            Material copy = new Material(material);
            Assert.AreEqual(0.125F, copy.GetFloat("_Shininess"));
            Material other = new Material(material.shader);
            other.CopyPropertiesFromMaterial(material);
            Assert.AreEqual(0.125F, other.GetFloat("_Shininess"));

            Native.StartLogCapture();
            other.CopyPropertiesFromMaterial(null);
            Assert.Contains("Trying to copy properties from null material.", Native.TakeLog());
            Assert.Throws<NullReferenceException>(() => new Material((Shader)null));
            Assert.Throws<NullReferenceException>(() => new Material((Material)null));
            Native.DestroyImmediate(copy);
            Assert.Throws<NullReferenceException>(() => copy.CopyPropertiesFromMaterial(null));
        }

        [Test]
        public void AProceduralMaterialFromScriptIsAPlainMaterialOverItsBuiltInShader()
        {
            GraphicsNative.SetUp();
            ProceduralMaterial first = new ProceduralMaterial();
            ProceduralMaterial second = new ProceduralMaterial();
            Assert.IsTrue(first.shader != null, "the fixed shader text compiled");
            Assert.AreEqual("Hidden/ProceduralMaterial", first.shader.name);
            Assert.IsTrue(first.GetInstanceID() != second.GetInstanceID(), "one native material each");
            ProceduralMaterial.StopRebuilds();
        }

        [Test]
        public void PropertyBlocksKeepWhatFitsIn192Bytes()
        {
            GraphicsNative.SetUp();
            MaterialPropertyBlock block = new MaterialPropertyBlock();
            block.AddMatrix("_A", Matrix4x4.identity);
            block.AddMatrix("_B", Matrix4x4.identity);
            block.AddVector("_C", new Vector4(1, 2, 3, 4));
            Assert.AreEqual(168, GraphicsNative.PropertyBlockSize(block));
            block.AddFloat("_D", 1);
            Assert.AreEqual(180, GraphicsNative.PropertyBlockSize(block));
            Native.StartLogCapture();
            block.AddColor("_E", Color.red);
            block.AddColor("_E", Color.red);
            string log = Native.TakeLog();
            Assert.AreEqual(180, GraphicsNative.PropertyBlockSize(block), "the vector is dropped");
            Assert.Contains("MaterialPropertyBlock is full", log);
            Assert.AreEqual(log.IndexOf("MaterialPropertyBlock"), log.LastIndexOf("MaterialPropertyBlock"), "logged once");
            block.Clear();
            Assert.AreEqual(0, GraphicsNative.PropertyBlockSize(block));
        }

        [Test]
        public void KeywordsSetAndClearTheirBit()
        {
            GraphicsNative.SetUp();
            Shader.EnableKeyword("TESTS_SCRIPT_KEYWORD");
            int mask = GraphicsNative.KeywordMask();
            Assert.IsTrue(mask != 0, "a bit is set");
            Shader.DisableKeyword("TESTS_SCRIPT_KEYWORD");
            int cleared = GraphicsNative.KeywordMask();
            Assert.AreEqual(mask & ~(mask ^ cleared), cleared);
            Assert.IsTrue(cleared != mask, "the bit is cleared again");
        }

        [Test]
        public void ShaderLookupsAndGlobalsRefuseWhatIsMissing()
        {
            Material material = NewMaterial();
            Assert.IsNull(Shader.Find("Tests/NoSuchShader"));
            Assert.IsTrue(material.shader.isSupported, "supported");
            Assert.AreEqual(Shader.PropertyToID("_Color"), Shader.PropertyToID("_Color"));
            Assert.IsTrue(Shader.PropertyToID("_Color") != Shader.PropertyToID("_MainTex"));
            Assert.Throws<NullReferenceException>(() => Shader.SetGlobalTexture("_GlobalTex", null));
            Shader.SetGlobalTextureMatrixName("_NeverSet", "_AlsoNeverSet");
            Shader.SetGlobalTexGenMode("_NeverSet", 1);
        }
    }
}
