using TalmarEngine;

// A trigger volume of the level: the lights flicker while the player is inside it.
public class LightingFlickerTrigger : MonoBehaviour
{
    void OnTriggerEnter(Collider other)
    {
        if (!other || other.gameObject.tag != GameTags.PlayerTag)
            return;
        LightingSwitcher switcher = LightingSwitcher.OfLevel();
        if (switcher)
            switcher.SetFlickerEnabled(true);
    }

    void OnTriggerExit(Collider other)
    {
        if (!other || other.gameObject.tag != GameTags.PlayerTag)
            return;
        LightingSwitcher switcher = LightingSwitcher.OfLevel();
        if (switcher)
            switcher.StopFlicker();
    }
}
