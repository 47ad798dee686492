using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Applies the level's lighting presets (normal, dark, finished: lightmaps, ambient colour and the
// zone lights) and makes the lights flicker at random moments while the player is in a flicker area.
public class LightingSwitcher : MonoBehaviour
{
    public Texture2D normalLightmap;
    public Texture2D darkLightmap;
    public Texture2D finishedLightmap;
    public Texture2D normalLightmap2;
    public Texture2D darkLightmap2;
    public Texture2D finishedLightmap2;
    public GameObject soundObject;
    public ArrayList zoneObjects = new ArrayList();
    public ArrayList toggledObjects = new ArrayList();
    public ArrayList sparkObjects = new ArrayList();
    public Color normalAmbient;
    public Color finishedAmbient;
    public Color darkAmbient;
    public bool soundPending = true;
    public bool flickerEnabled;
    public float flickerInterval;
    public float flickerClock;
    public float stepClock;
    public float flickerDelay = 0.28f;
    public int toggleCount;
    public bool flickerLit = true;

    // The zone lights of the presets and of a stopped flicker.
    public static readonly Color NormalZoneTint = new Color(1.5f, 1.5f, 1.5f, 1f);
    public static readonly Color DarkZoneTint = new Color(0.19f, 0.19f, 0.19f, 1f);
    public static readonly Color FinishedZoneTint = new Color(1.3f, 1.3f, 1.3f, 1f);
    public static readonly Color StoppedZoneTint = new Color(0.69f, 0.69f, 0.69f, 1f);

    string m_Preset = "";
    readonly Dictionary<string, bool> m_ReportedZones = new Dictionary<string, bool>();

    // The preset applied last ("" before the first switch).
    public string CurrentPreset { get { return m_Preset; } }

    public void SwitchLighting(string preset)
    {
        LightmapData[] maps = LightmapSettings.lightmaps;
        if (maps == null || maps.Length == 0)
        {
            Debug.LogError("lighting of level \"" + Application.loadedLevelName + "\" (" + name +
                           "): the scene has no lightmaps; preset \"" + preset + "\" not applied");
            return;
        }
        if (preset == GameTexts.NormalLightingPreset)
        {
            SetSlots(maps, normalLightmap, normalLightmap2);
            RenderSettings.ambientLight = normalAmbient;
            Apply(preset, 1.03f, NormalZoneTint, 85, true);
        }
        else if (preset == GameTexts.DarkLightingPreset)
        {
            SetSlots(maps, darkLightmap, darkLightmap2);
            RenderSettings.ambientLight = darkAmbient;
            Apply(preset, 0.8f, DarkZoneTint, 70, false);
        }
        else if (preset == GameTexts.FinishedLightingPreset)
        {
            SetSlots(maps, finishedLightmap, finishedLightmap2);
            RenderSettings.ambientLight = finishedAmbient;
            Apply(preset, 1.03f, FinishedZoneTint, 85, true);
        }
        LightmapSettings.lightmaps = maps;
    }

    static void SetSlots(LightmapData[] maps, Texture2D first, Texture2D second)
    {
        maps[0].lightmap = first;
        if (maps.Length > 1)
            maps[1].lightmap = second;
    }

    void Apply(string preset, float intensity, Color tint, int range, bool lit)
    {
        m_Preset = preset;
        SetZoneLights(intensity, tint, range);
        SetToggledRenderers(lit);
        PlaySwitchEffects(lit);
    }

    // A zone that cannot be lit is named once for each fault; the other zones are still set.
    void ReportZone(GameObject zone, string what)
    {
        string id = (zone ? zone.GetInstanceID() : 0) + what;
        if (m_ReportedZones.ContainsKey(id))
            return;
        m_ReportedZones[id] = true;
        Debug.LogError("lighting of level \"" + Application.loadedLevelName + "\": zone \"" +
                       (zone ? zone.name : "(destroyed)") + "\" has " + what);
    }

    public void SetZoneLights(float intensity, Color tint, int range)
    {
        for (int i = 0; i < zoneObjects.Count; i++)
        {
            GameObject zoneObject = zoneObjects[i] as GameObject;
            if (!zoneObject)
            {
                ReportZone(zoneObject, "been destroyed");
                continue;
            }
            if (i == 0)
            {
                Renderer shown = zoneObject.renderer;
                if (shown && shown.sharedMaterial)
                    shown.sharedMaterial.SetColor(GameTexts.ZoneTintProperty, tint);
                else
                    ReportZone(zoneObject, "no renderer with a material");
            }
            LightingZone zone = zoneObject.GetComponent<LightingZone>();
            if (zone)
                zone.Burst();
            // The burst ran a script: the zone may be gone.
            if (!zoneObject || !zone)
                continue;
            Light light = zone.lightObject ? zone.lightObject.GetComponent<Light>() : null;
            if (!light)
            {
                ReportZone(zoneObject, "no light object with a Light");
                continue;
            }
            light.intensity = intensity;
            light.range = range;
        }
    }

    public void SetToggledRenderers(bool lit)
    {
        for (int i = 0; i < toggledObjects.Count; i++)
        {
            GameObject toggled = toggledObjects[i] as GameObject;
            if (!toggled)
                continue;
            if (toggled.renderer)
                toggled.renderer.enabled = lit;
            LightFixture fixture = toggled.GetComponent<LightFixture>();
            if (fixture)
                fixture.Spark();
        }
    }

    public void PlaySwitchEffects(bool lit)
    {
        if (soundPending)
        {
            RandomSoundPlayer player = soundObject ? soundObject.GetComponent<RandomSoundPlayer>() : null;
            if (player)
                player.PlayRandom();
            soundPending = false;
        }
        if (lit)
            return;
        for (int i = 0; i < sparkObjects.Count; i++)
            EmitterEffects.Burst(sparkObjects[i] as GameObject);
    }

    // The level's switcher: on the object with the manager tag; none without one.
    public static LightingSwitcher OfLevel()
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        return manager ? manager.GetComponent<LightingSwitcher>() : null;
    }

    public void RegisterZone(GameObject zone) { zoneObjects.Add(zone); }
    public void RegisterToggled(GameObject toggled) { toggledObjects.Add(toggled); }
    public void RegisterSparkPoint(GameObject point) { sparkObjects.Add(point); }

    public void SetFlickerEnabled(bool value) { flickerEnabled = value; }

    public void StopFlicker()
    {
        flickerEnabled = false;
        SwitchLighting(GameTexts.NormalLightingPreset);
        SetZoneLights(1.03f, StoppedZoneTint, 85);
    }

    public void StartFlickerNow()
    {
        flickerClock = flickerDelay + 1f;
    }

    public void ResetLighting()
    {
        SwitchLighting(GameTexts.NormalLightingPreset);
        flickerLit = true;
        flickerInterval = 0.15f;
    }

    public void DarkenZones(bool unused)
    {
        for (int i = 0; i < zoneObjects.Count; i++)
        {
            GameObject zoneObject = zoneObjects[i] as GameObject;
            if (!zoneObject)
                continue;
            if (i == 0 && zoneObject.renderer && zoneObject.renderer.sharedMaterial)
                zoneObject.renderer.sharedMaterial.SetColor(GameTexts.ZoneTintProperty, new Color(0f, 0f, 0f, 1f));
            LightingZone zone = zoneObject.GetComponent<LightingZone>();
            if (zone)
                zone.Burst();
        }
    }

    void Update()
    {
        LevelState level = GetComponent<LevelState>();
        if (level && level.levelFinished)
            return;
        if (!flickerEnabled)
            return;
        float dt = Time.deltaTime;
        if (flickerDelay <= 0f)
            flickerDelay = Random.Range(8.0f, 25.0f);
        if (flickerDelay < flickerClock)
        {
            if (flickerInterval <= 0f)
            {
                SwitchLighting(GameTexts.DarkLightingPreset);
                flickerLit = false;
                flickerInterval = Random.Range(0.05f, 0.2f);
            }
            if (toggleCount <= 4 && flickerInterval < stepClock)
            {
                if (flickerLit)
                {
                    SwitchLighting(GameTexts.NormalLightingPreset);
                    flickerLit = false;
                }
                else
                {
                    SwitchLighting(GameTexts.DarkLightingPreset);
                    flickerLit = true;
                }
                stepClock = 0f;
                toggleCount++;
            }
            if (flickerInterval < stepClock && toggleCount > 4)
            {
                SwitchLighting(GameTexts.NormalLightingPreset);
                flickerLit = true;
                stepClock = 0f;
                flickerClock = 0f;
                flickerInterval = 0f;
                flickerDelay = 0f;
                toggleCount = 0;
                soundPending = true;
            }
            stepClock += dt;
        }
        flickerClock += dt;
    }
}
