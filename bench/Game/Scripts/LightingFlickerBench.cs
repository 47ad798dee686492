using System;
using System.Reflection;
using TalmarEngine;

// One frame of a flicker episode and the power-ups: the lighting switcher toggles its preset (three
// lightmap slots, eight zone lights, twenty fixtures shown or hidden) and three pickups spin and
// blink; beside a plain loop writing the same lightmaps, ambient colour, lights, renderers, turns
// and material colours.
[GameBenchmark(2000)]
public static class LightingFlickerBench
{
    const int kSlots = 3, kZones = 8, kFixtures = 20, kPickups = 3;
    static LightingSwitcher s_Switcher;
    static Light[] s_Lights;
    static Renderer[] s_Fixtures;
    static Renderer s_FirstZone;
    static PowerUpPickup[] s_Pickups;
    static Action[] s_PickupSteps;
    static Texture2D s_Normal, s_Dark;
    const string TintShader =
        "Shader \"Bench/Tinted\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) } " +
        "SubShader { Pass { Lighting Off Color [_Color] } } }";

    static Renderer Shown(GameObject on)
    {
        Renderer shown = (Renderer)on.AddComponent("MeshRenderer");
        shown.sharedMaterial = new Material(TintShader);
        return shown;
    }

    static void SetUp()
    {
        if (s_Switcher)
            return;
        var maps = new LightmapData[kSlots];
        for (int i = 0; i < kSlots; i++)
            maps[i] = new LightmapData();
        LightmapSettings.lightmaps = maps;
        s_Normal = new Texture2D(4, 4);
        s_Dark = new Texture2D(4, 4);
        GameObject manager = new GameObject("Level Manager");
        manager.tag = GameTags.ManagerTag;
        s_Switcher = manager.AddComponent<LightingSwitcher>();
        s_Switcher.normalLightmap = s_Switcher.normalLightmap2 = s_Normal;
        s_Switcher.darkLightmap = s_Switcher.darkLightmap2 = s_Dark;
        s_Lights = new Light[kZones];
        for (int i = 0; i < kZones; i++)
        {
            GameObject zoneObject = new GameObject("Zone" + i);
            if (i == 0)
                s_FirstZone = Shown(zoneObject);
            LightingZone zone = zoneObject.AddComponent<LightingZone>();
            zone.lightObject = new GameObject("Lamp" + i);
            s_Lights[i] = (Light)zone.lightObject.AddComponent("Light");
            s_Switcher.RegisterZone(zoneObject);
        }
        s_Fixtures = new Renderer[kFixtures];
        for (int i = 0; i < kFixtures; i++)
        {
            GameObject fixture = new GameObject("Fixture" + i);
            s_Fixtures[i] = Shown(fixture);
            fixture.AddComponent<LightFixture>();
            s_Switcher.RegisterToggled(fixture);
        }
        s_Pickups = new PowerUpPickup[kPickups];
        s_PickupSteps = new Action[kPickups];
        MethodInfo update = typeof(PowerUpPickup).GetMethod("Update", BindingFlags.NonPublic | BindingFlags.Instance);
        for (int i = 0; i < kPickups; i++)
        {
            GameObject pickup = new GameObject("Pickup" + i);
            Shown(pickup);
            s_Pickups[i] = pickup.AddComponent<PowerUpPickup>();
            // Blinking from the start, expiring never.
            s_Pickups[i].lifetime = s_Pickups[i].warningTime = 1e7f;
            s_Pickups[i].age = 1f;
            s_PickupSteps[i] = (Action)Delegate.CreateDelegate(typeof(Action), s_Pickups[i], update);
        }
    }

    public static double Measured(int iterations)
    {
        SetUp();
        double sum = 0;
        for (int i = 0; i < iterations; i++)
        {
            s_Switcher.SwitchLighting((i & 1) == 0 ? GameTexts.DarkLightingPreset : GameTexts.NormalLightingPreset);
            for (int k = 0; k < kPickups; k++)
                s_PickupSteps[k]();
            sum += s_Lights[kZones - 1].intensity + s_Pickups[0].color.a;
        }
        return sum;
    }

    public static double Reference(int iterations)
    {
        SetUp();
        double sum = 0;
        Color pickupColor = new Color(1f, 0.27f, 0f, 1f);
        for (int i = 0; i < iterations; i++)
        {
            bool lit = (i & 1) != 0;
            LightmapData[] maps = LightmapSettings.lightmaps;
            for (int s = 0; s < maps.Length; s++)
                maps[s].lightmap = lit ? s_Normal : s_Dark;
            LightmapSettings.lightmaps = maps;
            RenderSettings.ambientLight = lit ? Color.white : Color.black;
            s_FirstZone.sharedMaterial.SetColor(GameTexts.ZoneTintProperty, lit ? LightingSwitcher.NormalZoneTint : LightingSwitcher.DarkZoneTint);
            foreach (Light light in s_Lights)
            {
                light.intensity = lit ? 1.03f : 0.8f;
                light.range = lit ? 85f : 70f;
            }
            foreach (Renderer fixture in s_Fixtures)
                fixture.enabled = lit;
            float dt = Time.deltaTime;
            pickupColor.a = pickupColor.a > 0f ? pickupColor.a - dt : 1f;
            foreach (PowerUpPickup pickup in s_Pickups)
            {
                pickup.transform.Rotate(Vector3.up, 15f * dt);
                pickup.renderer.material.SetColor(GameTexts.PickupBlinkProperty, pickupColor);
            }
            sum += s_Lights[kZones - 1].intensity + pickupColor.a;
        }
        return sum;
    }
}
