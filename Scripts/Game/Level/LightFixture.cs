using TalmarEngine;

// A light fixture that registers with the level's lighting switcher and sparks when the lights change.
public class LightFixture : MonoBehaviour
{
    public GameObject effectPrefab;
    public GameObject effect;

    void Start()
    {
        if (effectPrefab)
        {
            effect = Instantiate(effectPrefab, transform.position, transform.rotation) as GameObject;
            if (effect)
                effect.transform.parent = transform;
        }
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        LightingSwitcher switcher = manager ? manager.GetComponent<LightingSwitcher>() : null;
        if (switcher)
            switcher.RegisterToggled(gameObject);
    }

    public void Spark()
    {
        EmitterBurst burst = effect ? effect.GetComponent<EmitterBurst>() : null;
        if (burst)
            burst.Trigger(true);
    }
}
