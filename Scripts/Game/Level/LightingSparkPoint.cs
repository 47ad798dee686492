using TalmarEngine;

// An effect that sparks whenever the level's lights go dark; registers with the lighting switcher.
public class LightingSparkPoint : MonoBehaviour
{
    void Start()
    {
        LightingSwitcher switcher = LightingSwitcher.OfLevel();
        if (switcher)
            switcher.RegisterSparkPoint(gameObject);
    }
}
