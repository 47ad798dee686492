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
        {
            effectInstance = Instantiate(effectPrefab, transform.position, transform.rotation) as GameObject;
            if (effectInstance)
                effectInstance.transform.parent = transform;
        }
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        LightingSwitcher switcher = manager ? manager.GetComponent<LightingSwitcher>() : null;
        if (switcher)
            switcher.RegisterZone(gameObject);
    }

    public void Burst()
    {
        EmitterBurst burst = effectInstance ? effectInstance.GetComponent<EmitterBurst>() : null;
        if (burst)
            burst.Trigger(true);
    }
}
