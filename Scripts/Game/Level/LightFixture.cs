using TalmarEngine;

// A light fixture that registers with the level's lighting switcher and sparks when the lights change.
public class LightFixture : MonoBehaviour
{
    public GameObject effectPrefab;
    public GameObject effect;

    void Start()
    {
        if (effectPrefab)
            effect = EmitterEffects.SpawnChild(effectPrefab, transform);
        LightingSwitcher switcher = LightingSwitcher.OfLevel();
        if (switcher)
            switcher.RegisterToggled(gameObject);
    }

    public void Spark() { EmitterEffects.Burst(effect); }
}
