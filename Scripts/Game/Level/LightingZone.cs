using TalmarEngine;

// A lit zone of the level: its light and a spark effect; registers with the lighting switcher.
public class LightingZone : MonoBehaviour
{
    public GameObject effectPrefab;
    public GameObject effectInstance;
    public GameObject lightObject;

    void Start()
    {
        if (effectPrefab)
            effectInstance = EmitterEffects.SpawnChild(effectPrefab, transform);
        LightingSwitcher switcher = LightingSwitcher.OfLevel();
        if (switcher)
            switcher.RegisterZone(gameObject);
    }

    public void Burst() { EmitterEffects.Burst(effectInstance); }
}
