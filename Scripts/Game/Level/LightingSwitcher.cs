using System.Collections;
using TalmarEngine;

// Applies the level's lighting presets and makes the lights flicker while the player is in a flicker area.
[ContractShell]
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

    public void SwitchLighting(string preset) { ContractShellAttribute.NotBuilt("LightingSwitcher.SwitchLighting"); }
    public void SetZoneLights(float intensity, Color tint, int range) { ContractShellAttribute.NotBuilt("LightingSwitcher.SetZoneLights"); }
    public void SetToggledRenderers(bool lit) { ContractShellAttribute.NotBuilt("LightingSwitcher.SetToggledRenderers"); }
    public void PlaySwitchEffects(bool lit) { ContractShellAttribute.NotBuilt("LightingSwitcher.PlaySwitchEffects"); }
    public void RegisterZone(GameObject zone) { ContractShellAttribute.NotBuilt("LightingSwitcher.RegisterZone"); }
    public void RegisterToggled(GameObject toggled) { ContractShellAttribute.NotBuilt("LightingSwitcher.RegisterToggled"); }
    public void RegisterSparkPoint(GameObject point) { ContractShellAttribute.NotBuilt("LightingSwitcher.RegisterSparkPoint"); }
    public void SetFlickerEnabled(bool value) { ContractShellAttribute.NotBuilt("LightingSwitcher.SetFlickerEnabled"); }
    public void StopFlicker() { ContractShellAttribute.NotBuilt("LightingSwitcher.StopFlicker"); }
    public void StartFlickerNow() { ContractShellAttribute.NotBuilt("LightingSwitcher.StartFlickerNow"); }
    public void ResetLighting() { ContractShellAttribute.NotBuilt("LightingSwitcher.ResetLighting"); }
    public void DarkenZones(bool unused) { ContractShellAttribute.NotBuilt("LightingSwitcher.DarkenZones"); }
    void Update() { ContractShellAttribute.NotBuilt("LightingSwitcher.Update"); }
}
