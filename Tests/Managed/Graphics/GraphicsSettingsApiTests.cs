// The settings script API against the engine: quality clamps and level changes, queued frames, the
// sleep timeout, the screen's resolutions, lightmap arrays and the skybox reference.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class GraphicsSettingsApiTests
    {
        [Test]
        public void QualitySettersClampAsTheLevelsAllow()
        {
            GraphicsNative.SetUp();
            int[,] cascades = { { 3, 2 }, { 9, 4 }, { 0, 1 }, { 2, 2 } };
            for (int i = 0; i < cascades.GetLength(0); i++)
            {
                QualitySettings.shadowCascades = cascades[i, 0];
                Assert.AreEqual(cascades[i, 1], QualitySettings.shadowCascades, "cascades " + cascades[i, 0]);
            }
            int[,] frames = { { -5, -1 }, { 25, 10 }, { 0, 0 }, { 3, 3 } };
            for (int i = 0; i < frames.GetLength(0); i++)
            {
                QualitySettings.maxQueuedFrames = frames[i, 0];
                Assert.AreEqual(frames[i, 1], QualitySettings.maxQueuedFrames, "queued frames " + frames[i, 0]);
            }
            QualitySettings.antiAliasing = 3;
            Assert.AreEqual(2, QualitySettings.antiAliasing);
            QualitySettings.vSyncCount = 5;
            Assert.AreEqual(2, QualitySettings.vSyncCount);
            QualitySettings.shadowDistance = -3;
            Assert.AreEqual(0.0F, QualitySettings.shadowDistance);
            QualitySettings.shadowProjection = 7;
            Assert.AreEqual(1, QualitySettings.shadowProjection);
            QualitySettings.pixelLightCount = -2;
            Assert.AreEqual(-2, QualitySettings.pixelLightCount, "stored unchecked");
            QualitySettings.softVegetation = true;
            Assert.IsTrue(QualitySettings.softVegetation);
            QualitySettings.anisotropicFiltering = 2;
            Assert.AreEqual(2, Texture.anisotropicFiltering, "one global mode");
            Texture.anisotropicFiltering = 1;
            Assert.AreEqual(1, QualitySettings.anisotropicFiltering);
            QualitySettings.masterTextureLimit = 1;
            Assert.AreEqual(1, Texture.masterTextureLimit);
            Texture.masterTextureLimit = 0;
        }

        [Test]
        public void LevelChangesClampAndAreSaved()
        {
            GraphicsNative.SetUp();
            QualitySettings.currentLevel = 2;
            QualitySettings.currentLevel = 9;
            Assert.AreEqual(5, QualitySettings.currentLevel);
            Assert.AreEqual(5, PlayerPrefs.GetInt("TalmarGraphicsQuality", -1));
            QualitySettings.IncreaseLevel();
            Assert.AreEqual(5, QualitySettings.currentLevel);
            QualitySettings.currentLevel = 0;
            QualitySettings.DecreaseLevel();
            Assert.AreEqual(0, QualitySettings.currentLevel, "nothing below level 0");
            QualitySettings.IncreaseLevel();
            Assert.AreEqual(1, QualitySettings.currentLevel);
            Assert.AreEqual(1, PlayerPrefs.GetInt("TalmarGraphicsQuality", -1));
        }

        [Test]
        public void ASleepTimeoutOfZeroKeepsTheScreenOn()
        {
            GraphicsNative.SetUp();
            Screen.sleepTimeout = 0;
            Assert.AreEqual(0.0F, Screen.sleepTimeout);
            Assert.IsFalse(GraphicsNative.IdleTimerEnabled());
            Screen.sleepTimeout = 30;
            Assert.AreEqual(15.0F, Screen.sleepTimeout);
            Assert.IsTrue(GraphicsNative.IdleTimerEnabled());
        }

        [Test]
        public void TheScreenReportsItsResolutionAndAutorotation()
        {
            GraphicsNative.SetUp();
            Resolution current = Screen.currentResolution;
            Assert.AreEqual(Screen.width, current.width);
            Assert.AreEqual(Screen.height, current.height);
            Assert.AreEqual(60, current.refreshRate);
            Assert.AreEqual(Screen.width + " x " + Screen.height + " at 60 Hz", current.ToString(), "a log line names the size");
            Assert.AreEqual(0, Screen.resolutions.Length, "the device lists no resolutions");
            Assert.AreEqual(0, Screen.resolutionsAlias.Length);
            Screen.autorotateToLandscapeLeft = true;
            Screen.autorotateToPortraitUpsideDown = false;
            Assert.IsTrue(Screen.autorotateToLandscapeLeft);
            Assert.IsFalse(Screen.autorotateToPortraitUpsideDown);
            Screen.autorotateToLandscapeLeft = false;
            Assert.IsFalse(Screen.autorotateToLandscapeLeft);
            Assert.IsTrue(Screen.showCursor);
            Screen.lockCursor = true;
            Assert.IsFalse(Screen.lockCursor, "the device has no cursor lock");
        }

        [Test]
        public void LightmapArraysRoundTripAndRefuseNullElements()
        {
            GraphicsNative.SetUp();
            LightmapSettings.lightmaps = new LightmapData[0];
            Assert.AreEqual(0, LightmapSettings.lightmaps.Length);

            Texture2D near = new Texture2D(4, 4), far = new Texture2D(4, 4);
            LightmapData first = new LightmapData();
            first.lightmap = near;
            first.indirectLightmap = far;
            LightmapData second = new LightmapData();
            second.lightmapAlias = far;
            LightmapSettings.lightmaps = new LightmapData[] { first, second };
            LightmapData[] read = LightmapSettings.lightmaps;
            Assert.AreEqual(2, read.Length);
            Assert.IsTrue(read[0].lightmap == near && read[0].indirectLightmap == far, "first pair");
            Assert.IsTrue(read[1].lightmap == far && read[1].indirectLightmap == null, "second pair");
            Assert.IsFalse(ReferenceEquals(read, LightmapSettings.lightmaps), "a new array on every read");

            Assert.Throws<NullReferenceException>(() => LightmapSettings.lightmaps = new LightmapData[] { first, null });
            Assert.Throws<NullReferenceException>(() => LightmapSettings.lightmaps = null);
            Assert.AreEqual(2, LightmapSettings.lightmaps.Length, "a refused list changes nothing");
            LightmapSettings.lightmapsMode = 1;
            Assert.AreEqual(1, LightmapSettings.lightmapsMode);
        }

        [Test]
        public void TheSkyboxAndFogAreTheScenes()
        {
            GraphicsNative.SetUp();
            Material sky = new Material(GraphicsNative.ShaderSource);
            RenderSettings.skybox = sky;
            Assert.IsTrue(RenderSettings.skybox == sky, "the skybox");
            RenderSettings.skybox = null;
            Assert.IsNull(RenderSettings.skybox);
            RenderSettings.fogColor = new Color(0.25F, 0.5F, 0.75F, 1);
            Assert.AreEqual(new Color(0.25F, 0.5F, 0.75F, 1), RenderSettings.fogColor);
            RenderSettings.fog = true;
            RenderSettings.fogDensity = 0.125F;
            Assert.IsTrue(RenderSettings.fog);
            Assert.AreEqual(0.125F, RenderSettings.fogDensity);
        }
    }
}
