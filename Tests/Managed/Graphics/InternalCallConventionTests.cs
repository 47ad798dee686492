// How values cross into the graphics calls: a wrapper of another class counts as missing, property
// names of any length or script convert alike, and bools are read as one byte.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class InternalCallConventionTests
    {
        [Test]
        public void AWrapperOfAnotherClassActsAsMissing()
        {
            GraphicsNative.SetUp();
            Material material = new Material(GraphicsNative.ShaderSource);
            Texture2D real = new Texture2D(2, 2);
            material.mainTexture = real;
            // A Texture2D wrapper whose header names the material.
            Texture2D wrong = (Texture2D)GraphicsNative.WrapperOfTypeFor(typeof(Texture2D), material);
            material.mainTexture = wrong;
            Assert.IsNull(material.mainTexture, "passed on as null");
            Assert.Throws<NullReferenceException>(() => wrong.GetPixel(0, 0));
            Assert.Throws<NullReferenceException>(() => { int w = wrong.width; });
        }

        [Test]
        public void LongAndNonAsciiPropertyNamesConvert()
        {
            GraphicsNative.SetUp();
            Material material = new Material(GraphicsNative.ShaderSource);
            string[] names = { new string('p', 255), new string('p', 256), new string('p', 257), "_Farbe\u00fc", "_\u4e2d\u6587" };
            for (int i = 0; i < names.Length; i++)
            {
                material.SetFloat(names[i], i + 1);
                Assert.AreEqual(Shader.PropertyToID(names[i]), Shader.PropertyToID(string.Copy(names[i])), names[i]);
            }
            for (int i = 0; i < names.Length; i++)
                Assert.AreEqual((float)(i + 1), material.GetFloat(names[i]), "name of " + names[i].Length + " units");
            Assert.IsTrue(Shader.PropertyToID("_Farbe\u00fc") != Shader.PropertyToID("_Farbe"), "the non-ASCII unit counts");
        }
    }
}
