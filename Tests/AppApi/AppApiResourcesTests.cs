// Resources and AssetBundle: lookups by path or name and type, folders for LoadAll, null types,
// background requests, bundle unloading, and the operations these calls hand out.
using System;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class AppApiResourcesTests
    {
        static bool sAdded;
        static TextAsset sHero;
        static GameObject sHeroObject;
        static TextAsset sTexVillain;

        // One container for every case here: the engine's container only ever grows.
        static void AddResources()
        {
            if (sAdded)
                return;
            sAdded = true;
            sHero = AppApiNative.AddTextResource("textures/hero", "hero text");
            sHeroObject = AppApiNative.AddGameObjectResource("Textures/Hero");
            AppApiNative.AddTextResource("textures/sub/tile", "tile");
            sTexVillain = AppApiNative.AddTextResource("tex/villain", "villain");
            AppApiNative.AddTextResource("texturesextra", "not in the folder");
        }

        [Test]
        public void LoadFindsThePathWithoutCaseAndByType()
        {
            AddResources();
            Assert.IsTrue(ReferenceEquals(sHero, Resources.Load("Textures/Hero", typeof(TextAsset))), "text asset");
            Assert.AreEqual("hero text", ((TextAsset)Resources.Load("TEXTURES/HERO", typeof(TextAsset))).text);
            Assert.AreEqual("hero text", sHero.ToString(), "a text asset prints as its text");
            // the entries are tried in order: the game object answers for a game-object type, and its
            // component for a component type
            Assert.IsTrue(ReferenceEquals(sHeroObject, Resources.Load("textures/hero", typeof(GameObject))), "game object");
            Assert.IsTrue(Resources.Load("textures/hero", typeof(Transform)) is Transform, "its component");
            Assert.IsTrue(ReferenceEquals(sHero, Resources.Load("textures/hero")), "Object: the first entry");
            Assert.IsNull(Resources.Load("Textures/Hero", typeof(AssetBundle)), "no asset of that type");
            Assert.IsNull(Resources.Load("textures/nobody", typeof(TextAsset)), "missing path");
            Assert.IsNull(Resources.Load("textures", typeof(Object)), "a folder is no asset");
            Assert.IsNull(Resources.LoadAssetAtPath("Assets/Resources/textures/hero.txt", typeof(TextAsset)));
        }

        static string Names(Object[] found)
        {
            string[] names = new string[found.Length];
            for (int i = 0; i < found.Length; i++)
                names[i] = found[i].GetType().Name + (found[i] is TextAsset ? ":" + ((TextAsset)found[i]).text : "");
            Array.Sort(names, StringComparer.Ordinal);
            return string.Join(",", names);
        }

        [Test]
        public void LoadAllTakesWholeFolderNames()
        {
            AddResources();
            Assert.AreEqual("TextAsset:hero text,TextAsset:tile",
                            Names(Resources.LoadAll("Textures", typeof(TextAsset))), "textures and below");
            Assert.AreEqual("TextAsset:villain", Names(Resources.LoadAll("tex", typeof(TextAsset))),
                            "tex is not the start of textures");
            Assert.AreEqual("TextAsset:villain", Names(Resources.LoadAll("Tex/Villain", typeof(TextAsset))), "one asset");
            // a game object gives itself and, for the type, its first component
            Assert.AreEqual("GameObject,TextAsset:hero text,Transform",
                            Names(Resources.LoadAll("textures/hero")), "both the object and its component");
            Object[] all = Resources.LoadAll("", typeof(Object));
            Assert.AreEqual(6, all.Length, "everything, the game object's transform too");
            Assert.AreEqual(typeof(Object[]), all.GetType(), "an Object array");
            Assert.AreEqual(0, Resources.LoadAll("nothing/here", typeof(Object)).Length);
        }

        [Test]
        public void NullTypesThrowNullReference()
        {
            AddResources();
            Assert.Throws<NullReferenceException>(() => Resources.Load("textures/hero", null));
            Assert.Throws<NullReferenceException>(() => Resources.LoadAll("textures", null));
            AssetBundle bundle = AppApiNative.MakeTextBundle(new string[] { "Main" });
            Assert.Throws<NullReferenceException>(() => bundle.Load("main", null));
            Assert.Throws<NullReferenceException>(() => bundle.LoadAll(null));
        }

        [Test]
        public void FindObjectsOfTypeAllSeesAssets()
        {
            AddResources();
            bool found = false;
            foreach (Object o in Resources.FindObjectsOfTypeAll(typeof(TextAsset)))
                found |= ReferenceEquals(o, sTexVillain);
            Assert.IsTrue(found, "a loaded asset is found");
            Assert.IsNull(Resources.GetBuiltinResource(typeof(TextAsset), "no such resource"));
        }

        [Test]
        public void UnloadUnusedAssetsGivesAnOperationThatCompletes()
        {
            AsyncOperation op = Resources.UnloadUnusedAssets();
            Assert.IsTrue(op != null, "an operation");
            AppApiNative.FinishLoading();
            Assert.IsTrue(op.isDone, "done after the loading queue ran");
            Assert.AreEqual(1.0f, op.progress);
        }

        [Test]
        public void BundleLookupsByNameAndType()
        {
            AssetBundle bundle = AppApiNative.MakeTextBundle(new string[] { "Intro", "levels/One", "levels/Two" });
            Assert.AreEqual("text of Intro", ((TextAsset)bundle.mainAsset).text);
            Assert.IsTrue(bundle.Contains("LEVELS/ONE"), "names compared lower-cased");
            Assert.IsFalse(bundle.Contains("levels"));
            Assert.AreEqual("text of levels/One", ((TextAsset)bundle.Load("levels/one", typeof(TextAsset))).text);
            Assert.AreEqual("text of levels/Two", ((TextAsset)bundle.Load("Levels/Two")).text, "Object type");
            Assert.IsNull(bundle.Load("levels/one", typeof(GameObject)), "wrong type");
            Assert.IsNull(bundle.Load("levels/three", typeof(TextAsset)), "missing name");
            Assert.AreEqual(3, bundle.LoadAll().Length);
            Assert.AreEqual(0, bundle.LoadAll(typeof(GameObject)).Length);
        }

        [Test]
        public void BundleRequestReadsTheAssetByNameAndType()
        {
            AssetBundle bundle = AppApiNative.MakeTextBundle(new string[] { "Intro", "Song" });
            AssetBundleRequest request = bundle.LoadAsync("song", typeof(TextAsset));
            AsyncOperation asOperation = request;
            Assert.IsTrue(asOperation.isDone, "the asset is already in memory: finished at once");
            Object first = request.asset;
            Assert.AreEqual("text of Song", ((TextAsset)first).text);
            Assert.IsTrue(ReferenceEquals(first, request.asset), "read again, the same asset");
            Assert.IsNull(bundle.LoadAsync("song", typeof(GameObject)).asset, "the stored type counts");
            Assert.IsTrue(bundle.LoadAsync("nothing", typeof(TextAsset)).isDone, "a missing name finishes too");
        }

        [Test]
        public void UnloadedBundleIsGone()
        {
            AssetBundle bundle = AppApiNative.MakeTextBundle(new string[] { "Kept" });
            Object kept = bundle.Load("kept");
            bundle.Unload(false);
            Assert.IsFalse(bundle, "the bundle is destroyed");
            Assert.IsTrue(kept, "its loaded objects stay without the flag");
            Assert.Throws<NullReferenceException>(() => bundle.Contains("kept"));
        }

        [Test]
        public void BundlesFromMemory()
        {
            Assert.IsNull(AssetBundle.CreateFromMemory(null), "null bytes: no request, no exception");
            AppApiNative.StartLogCapture();
            AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(new byte[] { 1, 2, 3, 4, 5 });
            Assert.IsTrue(request != null, "a request");
            AppApiNative.FinishLoading();
            Assert.IsTrue(request.isDone, "finished");
            Assert.IsNull(request.assetBundle, "bytes that are no bundle give no bundle");
            AppApiNative.TakeLog();
        }
    }
}
