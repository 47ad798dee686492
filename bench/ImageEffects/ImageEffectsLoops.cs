// The managed side of the camera-effect benchmarks: every effect on a camera object with the game's
// shaders (read from their files), drawn from a source into a destination of the asked size, next to
// a plain Graphics.Blit of that size; the bokeh cache built and reused; the colour-grading ramps baked.
// The first-pass screen filters likewise, with the shaders and textures of the game's screen filter
// data (GameData/ScreenFilters), each on a camera object as the level camera carries them.
// Each frame ends by reading one pixel back, so that the device's work is inside the timing.
// PlainPasses is each effect's and filter's reference: the passes its frame drew (their target
// sizes, as the benchmark recorded them from the device's draws), made as plain copies, each from the
// pass before into a temporary of the pass's size and the last into the destination.
using System;
using TalmarEngine;

namespace Bench
{
    public static class ImageEffectsLoops
    {
        static CameraEffectBase[] effects;
        static string[] names;
        static RenderTexture source;
        static RenderTexture destination;
        static Texture2D readBack;
        static CurveColorGradingEffect grading;
        static MonoBehaviour[] filters;
        static Action<RenderTexture, RenderTexture>[] filterFrames;
        static int[] passWidths = new int[0], passHeights = new int[0];
        static RenderTexture[] passTargets = new RenderTexture[0];

        static Shader Load(string folder, string name)
        {
            return new Material(System.IO.File.ReadAllText(folder + "/" + name + ".shader")).shader;
        }

        static AnimationCurve Line(float from, float to)
        {
            return new AnimationCurve(new Keyframe(0, from, to - from, to - from), new Keyframe(1, to, to - from, to - from));
        }

        static BloomFlareEffect Bloom(GameObject eye, string folder)
        {
            BloomFlareEffect bloom = eye.AddComponent<BloomFlareEffect>();
            bloom.flareColorShader = Load(folder, "FlareGhosts");
            bloom.vignetteShader = Load(folder, "Vignette");
            bloom.blurShader = Load(folder, "SeparableBlur");
            bloom.addShader = Load(folder, "BloomAdd");
            bloom.compositeShader = Load(folder, "BloomComposite");
            bloom.stretchShader = Load(folder, "FlareStretch");
            bloom.brightPassShader = Load(folder, "BrightPass");
            return bloom;
        }

        // Makes the effects once; answers their names, '|' between them.
        public static string SetUp(string folder)
        {
            GameObject eye = new GameObject("Bench eye", typeof(Camera));
            AntialiasEffect aa = eye.AddComponent<AntialiasEffect>();
            aa.shader1 = Load(folder, "AntialiasSmooth");
            aa.shader2 = Load(folder, "AntialiasMasked");
            aa.shader3 = Load(folder, "AntialiasSpan");
            aa.shader4 = Load(folder, "AntialiasRotatedGrid");
            aa.shader5 = Load(folder, "AntialiasDirectional");
            aa.shader6 = Load(folder, "AntialiasEdgeBlend");
            EdgeDetectEffect edges = eye.AddComponent<EdgeDetectEffect>();
            edges.edgeShader = Load(folder, "EdgeDetect");
            OffsetBlurEffect blur = eye.AddComponent<OffsetBlurEffect>();
            blur.blurShader = Load(folder, "OffsetBlur");
            BloomFlareEffect bloom = Bloom(eye, folder);
            BloomFlareEffect streaks = Bloom(eye, folder);
            streaks.flaresEnabled = true;
            streaks.flareMode = 2;
            grading = eye.AddComponent<CurveColorGradingEffect>();
            grading.redCurve = Line(0, 1.2f);
            grading.greenCurve = Line(0, 1);
            grading.blueCurve = Line(0.2f, 0.8f);
            grading.depthCurve = grading.depthRedCurve = grading.depthGreenCurve = grading.depthBlueCurve = Line(0, 1);
            grading.gradingShader = Load(folder, "CurveGrading");
            grading.depthGradingShader = Load(folder, "CurveGradingDepth");
            grading.selectiveShader = Load(folder, "SelectiveColor");
            effects = new CameraEffectBase[] { aa, edges, blur, bloom, streaks, grading };
            names = new[] { "Antialias", "EdgeDetect", "OffsetBlur", "Bloom", "BloomStreaks", "CurveGrading" };
            readBack = new Texture2D(1, 1);
            return string.Join("|", names);
        }

        static Texture2D Picture(string folder, string name)
        {
            Texture2D texture = new Texture2D(2, 2);
            if (!texture.LoadImage(System.IO.File.ReadAllBytes(folder + "/Textures/" + name + ".png")))
                throw new InvalidOperationException("the filter texture " + name + " could not be read");
            return texture;
        }

        static T Filter<T>(GameObject eye, string folder, string shader) where T : ScreenFilterBase
        {
            T filter = eye.AddComponent<T>();
            filter.shader = Load(folder + "/Shaders", shader);
            return filter;
        }

        // Makes every first-pass screen filter once, with its settings left at their defaults, from
        // the screen filter data folder; answers their names, '|' between them.
        public static string FilterSetUp(string folder)
        {
            string shaders = folder + "/Shaders";
            GameObject eye = new GameObject("Bench filter eye", typeof(Camera));
            Texture2D ramp = Picture(folder, "FilterRamp");
            TextureParamFilter colorRamp = Filter<TextureParamFilter>(eye, folder, "ColorRamp");
            colorRamp.texture = ramp;
            FloatParamFilter desaturate = Filter<FloatParamFilter>(eye, folder, "Desaturate");
            TextureFloatParamFilter rampBlend = Filter<TextureFloatParamFilter>(eye, folder, "RampBlend");
            rampBlend.texture = ramp;
            PlainScreenFilter sepia = Filter<PlainScreenFilter>(eye, folder, "Sepia");
            WarpFilterA twirl = Filter<WarpFilterA>(eye, folder, "Twirl");
            WarpFilterB vortex = Filter<WarpFilterB>(eye, folder, "Vortex");
            BlurFilter blur = eye.AddComponent<BlurFilter>();
            GlowFilter glow = eye.AddComponent<GlowFilter>();
            glow.downsampleShader = Load(shaders, "GlowDownsample");
            glow.blurShader = Load(shaders, "GlowBlur");
            glow.compositeShader = Load(shaders, "GlowComposite");
            AdaptiveContrastFilter contrast = eye.AddComponent<AdaptiveContrastFilter>();
            contrast.luminanceShader = Load(shaders, "Luminance");
            contrast.reduceShader = Load(shaders, "LuminanceReduce");
            contrast.adaptShader = Load(shaders, "Adapt");
            contrast.applyShader = Load(shaders, "AdaptApply");
            AccumulationBlurFilter trails = Filter<AccumulationBlurFilter>(eye, folder, "Accumulate");
            Texture2D grainTexture = Picture(folder, "FilmGrain");
            Texture2D scratchTexture = Picture(folder, "FilmScratch");
            FilmGrainFilter[] grains = new FilmGrainFilter[2];
            for (int i = 0; i < grains.Length; i++)
            {
                grains[i] = eye.AddComponent<FilmGrainFilter>();
                grains[i].basicShader = Load(shaders, "FilmGrain");
                grains[i].colorShader = Load(shaders, "FilmGrainColor");
                grains[i].grainTexture = grainTexture;
                grains[i].scratchTexture = scratchTexture;
            }
            grains[1].monochrome = false;
            AmbientOcclusionFilter occlusion = eye.AddComponent<AmbientOcclusionFilter>();
            occlusion.occlusionShader = Load(shaders, "AmbientOcclusion");
            occlusion.randomTexture = Picture(folder, "OcclusionNoise");
            filters = new MonoBehaviour[] { colorRamp, desaturate, rampBlend, sepia, twirl, vortex, blur, glow, contrast,
                                            trails, grains[0], grains[1], occlusion };
            string[] filterNames = { "ColorRamp", "Desaturate", "RampBlend", "Sepia", "TwirlWarp", "VortexWarp", "Blur",
                                     "Glow", "AdaptiveContrast", "AccumulationBlur", "FilmGrain", "FilmGrainColor",
                                     "AmbientOcclusion" };
            filterFrames = new Action<RenderTexture, RenderTexture>[filters.Length];
            for (int i = 0; i < filters.Length; i++)
            {
                // What the filter's start does: a filter the device cannot run switches itself off,
                // and its figure would only be a copy.
                filters[i].GetType().GetMethod("CheckSupport").Invoke(filters[i], null);
                if (!filters[i].enabled)
                    throw new InvalidOperationException("the " + filterNames[i] + " filter switched itself off");
                filterFrames[i] = (Action<RenderTexture, RenderTexture>)Delegate.CreateDelegate(
                    typeof(Action<RenderTexture, RenderTexture>), filters[i], "OnRenderImage");
            }
            return string.Join("|", filterNames);
        }

        // One filter's image; a filter that switched itself off on the way is reported, since its
        // figure would only be a copy.
        public static void FilterFrame(int index)
        {
            filterFrames[index](source, destination);
            Finish();
            if (!filters[index].enabled)
                throw new InvalidOperationException("the " + filters[index].GetType().Name + " at " + index + " switched itself off");
        }

        // Source and destination of the size (made again only when it changes).
        public static void Size(int width, int height)
        {
            if (source != null && source.width == width && source.height == height)
                return;
            if (source != null)
            {
                RenderTexture.active = null;
                Destroy(source);
                Destroy(destination);
            }
            source = new RenderTexture(width, height, 0);
            destination = new RenderTexture(width, height, 0);
            RenderTexture.active = source;
            GL.Clear(true, true, new Color(0.7f, 0.5f, 0.3f, 1));
        }

        static void Destroy(TalmarEngine.Object thing)
        {
            TalmarEngine.Object.DestroyImmediate(thing);
        }

        static void Finish()
        {
            RenderTexture.active = destination;
            readBack.ReadPixels(new Rect(0, 0, 1, 1), 0, 0, false);
        }

        public static void EffectFrame(int index)
        {
            effects[index].GetType().GetMethod("OnRenderImage").Invoke(effects[index], new object[] { source, destination });
            Finish();
        }

        // The passes PlainPasses draws: their count, then each one's size.
        public static void SetPassCount(int count)
        {
            passWidths = new int[count];
            passHeights = new int[count];
            passTargets = new RenderTexture[count];
        }

        public static void SetPass(int index, int width, int height)
        {
            passWidths[index] = width;
            passHeights[index] = height;
        }

        public static void PlainPasses()
        {
            int last = passWidths.Length - 1;
            Texture from = source;
            for (int i = 0; i < last; i++)
            {
                passTargets[i] = RenderTexture.GetTemporary(passWidths[i], passHeights[i], 0);
                Graphics.Blit(from, passTargets[i]);
                from = passTargets[i];
            }
            if (last >= 0)
                Graphics.Blit(from, destination);
            for (int i = 0; i < last; i++)
                RenderTexture.ReleaseTemporary(passTargets[i]);
            Finish();
        }

        public static void BlitFrame()
        {
            Graphics.Blit(source, destination);
            Finish();
        }

        public static void BokehBuild()
        {
            BokehQuadMeshCache.ReleaseMeshes();
            BokehQuadMeshCache.GetMeshes(160, 120);
        }

        // Bytes the managed heap grew by over the reuses of the built cache (0 when nothing is made).
        public static double BokehReuse(int calls)
        {
            if (!BokehQuadMeshCache.HasMeshes())
                BokehQuadMeshCache.GetMeshes(160, 120);
            long before = GC.GetTotalMemory(false);
            for (int i = 0; i < calls; i++)
                BokehQuadMeshCache.GetMeshes(160, 120);
            return GC.GetTotalMemory(false) - before;
        }

        // A plain build of the same vertex arrays, without meshes or the cache.
        public static void BokehArraysOnly()
        {
            Vector3[] vertices = new Vector3[19200 * 4];
            for (int i = 0; i < vertices.Length; i++)
                vertices[i] = new Vector3(i % 160, i / 160, 1);
            GC.KeepAlive(vertices);
        }

        public static void RampBake()
        {
            grading.RequestRebuild();
        }

        // The same 7 x 256 curve evaluations into a plain array, without textures.
        public static double RampCurvesOnly()
        {
            AnimationCurve[] curves = { grading.redCurve, grading.greenCurve, grading.blueCurve, grading.depthCurve,
                                        grading.depthRedCurve, grading.depthGreenCurve, grading.depthBlueCurve };
            float[] values = new float[curves.Length * 256];
            for (int c = 0; c < curves.Length; c++)
                for (int x = 0; x < 256; x++)
                    values[c * 256 + x] = Mathf.Clamp(curves[c].Evaluate(x / 255.0f), 0, 1);
            return values[values.Length - 1];
        }

        // Grading frames with nothing changed: answers how many bakes they made (0 expected).
        public static int GradingFramesBakes(int frames)
        {
            int before = grading.bakeCount;
            for (int i = 0; i < frames; i++)
                EffectFrame(Array.IndexOf(effects, grading));
            return grading.bakeCount - before;
        }
    }
}
