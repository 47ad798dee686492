// The game bundle as built: its assemblies reference each other only the allowed way, and its
// TagManager holds every tag the game's scripts name.
using System;
using System.Collections.Generic;
using System.Reflection;
using TalmarEngine;

namespace TalmarTests
{
    public class GameBundleTests
    {
        static List<FieldInfo> StringConstants(Type type)
        {
            var constants = new List<FieldInfo>();
            foreach (FieldInfo field in type.GetFields(BindingFlags.Public | BindingFlags.Static))
                if (field.IsLiteral && field.FieldType == typeof(string))
                    constants.Add(field);
            return constants;
        }

        [Test]
        public void EveryGameTagIsATagOfTheBundleAndNoTwoRolesShareOne()
        {
            List<FieldInfo> tags = StringConstants(typeof(GameTags));
            Assert.IsTrue(tags.Count > 40, "GameTags holds the roles' tags, found " + tags.Count);
            var roleOfText = new Dictionary<string, string>();
            foreach (FieldInfo field in tags)
            {
                string text = (string)field.GetRawConstantValue();
                Assert.IsTrue(Native.TagNumber(text) >= 0, "GameTags." + field.Name + " \"" + text + "\" is a tag of the bundle");
                Assert.IsFalse(roleOfText.ContainsKey(text),
                               "GameTags." + field.Name + " and GameTags." + (roleOfText.ContainsKey(text) ? roleOfText[text] : "") + " share \"" + text + "\"");
                roleOfText[text] = field.Name;
            }
            Assert.IsTrue(Native.TagNumber("NoSuchGameTag") < 0, "a text the game does not name is no tag");
        }

        [Test]
        public void TheKitLayerIsNamedInTheBundle()
        {
            Assert.AreEqual(GameTexts.KitLayer, Native.LayerNumber(GameTexts.KitLayerName));
        }

        [Test]
        public void TheFirstPassReferencesNoGameOrDialectAssembly()
        {
            Assembly firstPass = typeof(ContractShellAttribute).Assembly;
            Assert.AreEqual("Assembly-CSharp-firstpass", firstPass.GetName().Name);
            foreach (AssemblyName reference in firstPass.GetReferencedAssemblies())
                Assert.IsFalse(reference.Name == "Assembly-CSharp" || reference.Name.StartsWith("Assembly-TalmarScript"),
                               "the first pass references " + reference.Name);
            Assert.AreEqual("Assembly-CSharp", typeof(GameTags).Assembly.GetName().Name);
            foreach (AssemblyName reference in typeof(GameTags).Assembly.GetReferencedAssemblies())
                Assert.IsFalse(reference.Name.StartsWith("Assembly-TalmarScript"), "the game references " + reference.Name);
        }
    }

    // Finds the object of the manager's tag when it starts, and logs what it found each frame.
    public class TagProbe : MonoBehaviour
    {
        public int frames;
        void Start()
        {
            GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
            Debug.Log("probe found " + (manager != null ? manager.name : "nothing"));
        }
        void Update() { frames++; }
    }

    public class GameScriptHostTests
    {
        [Test]
        public void ABehaviourFindsAnObjectByAGameTagAfterAFrame()
        {
            TagProbe probe = Native.AddScriptToNewGameObject<TagProbe>();
            GameObject manager = new GameObject("Level object");
            manager.tag = GameTags.ManagerTag;
            Native.StartLogCapture();
            Native.RunFrame();
            Native.RunFrame();
            string log = Native.TakeLog();
            Assert.Contains("probe found Level object", log);
            Assert.AreEqual(2, probe.frames);
            Assert.IsTrue(manager.CompareTag(GameTags.ManagerTag), "the tag stays set");
            DestroyBoth(manager, probe);
        }

        static void DestroyBoth(GameObject manager, TagProbe probe)
        {
            Native.DestroyImmediate(probe.gameObject);
            Native.DestroyImmediate(manager);
        }

        [Test]
        public void AShellMemberLogsItsNotBuiltLineOnceAndAnswersTheDefault()
        {
            Native.StartLogCapture();
            int first = ContractShellAttribute.NotBuilt<int>("ProbeShell.Count");
            int second = ContractShellAttribute.NotBuilt<int>("ProbeShell.Count");
            ContractShellAttribute.NotBuilt("ProbeShell.Reset");
            string log = Native.TakeLog();
            Assert.AreEqual(0, first + second);
            Assert.AreEqual("ProbeShell.Count: not built\nProbeShell.Reset: not built\n", log);
        }
    }
}
