// The lighting switcher: its presets over one or two lightmap slots, the flicker episodes, stopping
// them, the end of the level, scenes it cannot light, and the fixtures and zones that register
// with it and spark.
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class LightingSwitcherTests
    {
        static Texture2D Map() { return new Texture2D(2, 2); }

        // A live player (so the level does not finish), the level object with a level state and a
        // switcher (three lightmap pairs), the scene's
        // lightmap array of the given length, and zones with lights (the first also with a renderer);
        // after one frame, so the zones have registered.
        static LightingSwitcher Level(int slots, int zones, out List<Light> lights)
        {
            GraphicsNative.SetUp();
            var maps = new LightmapData[slots];
            for (int i = 0; i < slots; i++)
                maps[i] = new LightmapData();
            LightmapSettings.lightmaps = maps;
            PlayerFixture.StartedPlayer(0).health = 100f;
            GameObject manager = PlayerFixture.Tagged("Level", GameTags.ManagerTag);
            manager.active = false;
            Native.AddScriptTo<LevelState>(manager.transform);
            LightingSwitcher switcher = Native.AddScriptTo<LightingSwitcher>(manager.transform);
            switcher.normalLightmap = Map();
            switcher.darkLightmap = Map();
            switcher.finishedLightmap = Map();
            switcher.normalLightmap2 = Map();
            switcher.darkLightmap2 = Map();
            switcher.finishedLightmap2 = Map();
            switcher.darkAmbient = new Color(0.1f, 0.1f, 0.2f, 1f);
            manager.active = true;
            lights = new List<Light>();
            for (int i = 0; i < zones; i++)
            {
                GameObject zoneObject = new GameObject("Zone" + i);
                zoneObject.active = false;
                if (i == 0)
                    UseFixture.Shown(zoneObject);
                LightingZone zone = Native.AddScriptTo<LightingZone>(zoneObject.transform);
                GameObject lamp = new GameObject("Lamp" + i);
                lights.Add((Light)lamp.AddComponent("Light"));
                zone.lightObject = lamp;
                zoneObject.active = true;
            }
            Native.RunFrame();
            return switcher;
        }

        // A light fixture and a zone each make their spark effect at their place as a child at
        // start, register with the level's switcher, and burst the effect when asked.
        [Test]
        public void AFixtureAndAZoneMakeTheirSparkOnThemselvesRegisterAndBurstIt()
        {
            List<Light> lights;
            LightingSwitcher switcher = Level(1, 0, out lights);
            GameObject prefab = new GameObject("Spark");
            EmitterBurst template = Native.AddScriptTo<EmitterBurst>(prefab.transform);
            foreach (bool zone in new[] { false, true })
            {
                GameObject holder = new GameObject(zone ? "Zone" : "Fixture");
                holder.transform.position = new Vector3(3f, 2f, -1f);
                holder.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
                holder.active = false;
                LightFixture fixture = zone ? null : Native.AddScriptTo<LightFixture>(holder.transform);
                LightingZone lit = zone ? Native.AddScriptTo<LightingZone>(holder.transform) : null;
                if (zone)
                    lit.effectPrefab = prefab;
                else
                    fixture.effectPrefab = prefab;
                holder.active = true;
                Native.RunFrame();
                GameObject effect = zone ? lit.effectInstance : fixture.effect;
                string what = holder.name;
                Assert.IsTrue(effect && effect != prefab && effect.transform.parent == holder.transform, what + ": its own spark, riding on it");
                Assert.IsTrue(Vector3.Distance(effect.transform.position, holder.transform.position) < 1e-4f, what + ": at its place");
                Assert.IsTrue(Quaternion.Angle(effect.transform.rotation, holder.transform.rotation) < 0.01f, what + ": turned as it is");
                Assert.IsTrue((zone ? switcher.zoneObjects : switcher.toggledObjects).Contains(holder), what + " registers");
                EmitterBurst burst = effect.GetComponent<EmitterBurst>();
                Assert.IsFalse(burst.busy || template.busy, what + ": no burst yet");
                if (zone)
                    lit.Burst();
                else
                    fixture.Spark();
                Assert.IsTrue(burst.busy && !template.busy, what + ": its own spark bursts");
            }
        }

        static Color ZoneTint(LightingSwitcher switcher)
        {
            return ((GameObject)switcher.zoneObjects[0]).renderer.sharedMaterial.GetColor(GameTexts.ZoneTintProperty);
        }

        static bool Near(float a, float b) { return Mathf.Abs(a - b) < 0.0001f; }

        [Test]
        public void APresetSetsSlotZeroAndSlotOneOnlyWhereTheSceneHasIt()
        {
            foreach (int slots in new[] { 1, 2 })
            {
                List<Light> lights;
                LightingSwitcher switcher = Level(slots, 2, out lights);
                switcher.SwitchLighting(GameTexts.DarkLightingPreset);
                LightmapData[] maps = LightmapSettings.lightmaps;
                Assert.AreEqual(slots, maps.Length, slots + " slots");
                Assert.IsTrue(maps[0].lightmap == switcher.darkLightmap, slots + " slots: slot 0");
                if (slots > 1)
                    Assert.IsTrue(maps[1].lightmap == switcher.darkLightmap2, "slot 1");
                Assert.AreEqual(switcher.darkAmbient, RenderSettings.ambientLight);
                foreach (Light light in lights)
                    Assert.IsTrue(Near(0.8f, light.intensity) && Near(70f, light.range), "every zone's light is dimmed");
                Assert.AreEqual(LightingSwitcher.DarkZoneTint, ZoneTint(switcher));
                Assert.AreEqual(GameTexts.DarkLightingPreset, switcher.CurrentPreset);
                foreach (GameObject o in Object.FindObjectsOfType(typeof(GameObject)))
                    Native.DestroyImmediate(o);
            }
        }

        // The presets the switcher applies, frame by frame: each change from the one before.
        static List<string> Changes(LightingSwitcher switcher, int frames, double seconds)
        {
            var changes = new List<string>();
            string last = switcher.CurrentPreset;
            for (int i = 0; i < frames; i++)
            {
                Native.StepTime(seconds);
                string now = switcher.CurrentPreset;
                if (now != last)
                    changes.Add(now);
                last = now;
            }
            return changes;
        }

        [Test]
        public void TheFirstEpisodeComesAfterAQuarterSecondAndTogglesFiveTimes()
        {
            List<Light> lights;
            LightingSwitcher switcher = Level(2, 1, out lights);
            Random.seed = 5;
            switcher.SetFlickerEnabled(true);
            Assert.AreEqual(0, Changes(switcher, 6, 0.05).Count, "nothing before 0.28 s of flicker");
            Native.StepTime(0.05);
            Assert.AreEqual(GameTexts.DarkLightingPreset, switcher.CurrentPreset, "dark once 0.28 s have passed");
            float interval = switcher.flickerInterval;
            Assert.IsTrue(interval >= 0.05f && interval <= 0.2f, "interval " + interval);
            List<string> changes = Changes(switcher, 200, 0.01);
            string n = GameTexts.NormalLightingPreset, d = GameTexts.DarkLightingPreset;
            Assert.AreEqual(string.Join(",", new[] { d, n, d, n, d, n }), d + "," + string.Join(",", changes.GetRange(0, 5).ToArray()),
                            "dark, then toggles to normal, dark, normal, dark, and back to normal");
            Assert.IsTrue(switcher.flickerDelay >= 8f && switcher.flickerDelay <= 25f, "the next delay is drawn anew: " + switcher.flickerDelay);
            Assert.AreEqual(0, switcher.toggleCount);
        }

        [Test]
        public void LeavingMidEpisodeLightsTheZonesGreyAndAFinishedLevelNeverFlickers()
        {
            List<Light> lights;
            LightingSwitcher switcher = Level(1, 2, out lights);
            switcher.SetFlickerEnabled(true);
            PlayerFixture.Frames(8, 0.05);
            Assert.AreEqual(GameTexts.DarkLightingPreset, switcher.CurrentPreset);
            switcher.StopFlicker();
            Assert.AreEqual(GameTexts.NormalLightingPreset, switcher.CurrentPreset, "normal at once");
            foreach (Light light in lights)
                Assert.IsTrue(Near(1.03f, light.intensity) && Near(85f, light.range), "intensity " + light.intensity);
            Assert.AreEqual(LightingSwitcher.StoppedZoneTint, ZoneTint(switcher), "the grey 0.69 tint");
            int toggles = switcher.toggleCount;
            PlayerFixture.Frames(20, 0.05);
            Assert.AreEqual(toggles, switcher.toggleCount, "the episode waits while the player is out");

            switcher.GetComponent<LevelState>().levelFinished = true;
            switcher.SetFlickerEnabled(true);
            float clock = switcher.flickerClock;
            Assert.AreEqual(0, Changes(switcher, 100, 0.05).Count, "no flicker after the level ends");
            Assert.AreEqual(clock, switcher.flickerClock, "its clocks stand still");
        }

        [Test]
        public void ScenesItCannotLightAreNamedOnceAndTheOtherZonesAreStillSet()
        {
            // No lightmaps: one error naming the level, and nothing changes.
            List<Light> lights;
            LightingSwitcher switcher = Level(0, 1, out lights);
            RenderSettings.ambientLight = Color.white;
            Native.StartLogCapture();
            switcher.SwitchLighting(GameTexts.DarkLightingPreset);
            string log = Native.TakeLog();
            Assert.AreEqual(1, log.Split('\n').Length - 1, log);
            Assert.Contains(Application.loadedLevelName, log);
            Assert.AreEqual(Color.white, RenderSettings.ambientLight);
            Assert.AreEqual("", switcher.CurrentPreset);
            Assert.IsTrue(Near(1f, lights[0].intensity), "the zone light is untouched");

            // A zone whose light object has no Light, before a good one: named once over two switches.
            LightmapSettings.lightmaps = new[] { new LightmapData() };
            GameObject broken = new GameObject("BrokenZone");
            LightingZone brokenZone = Native.AddScriptTo<LightingZone>(broken.transform);
            brokenZone.lightObject = new GameObject("NoLight");
            switcher.zoneObjects.Insert(0, broken);
            Native.StartLogCapture();
            switcher.SwitchLighting(GameTexts.DarkLightingPreset);
            switcher.SwitchLighting(GameTexts.NormalLightingPreset);
            log = Native.TakeLog();
            Assert.Contains("BrokenZone", log);
            Assert.AreEqual(2, log.Split('\n').Length - 1, "one line for its missing renderer, one for its light: " + log);
            Assert.IsTrue(Near(1.03f, lights[0].intensity), "the good zone is set: " + lights[0].intensity);
        }
    }
}
