using TalmarEngine;

// An effect that sparks whenever the level's lights go dark; registers with the lighting switcher.
public class LightingSparkPoint : MonoBehaviour
{
    void Start()
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        LightingSwitcher switcher = manager ? manager.GetComponent<LightingSwitcher>() : null;
        if (switcher)
            switcher.RegisterSparkPoint(gameObject);
    }
}
