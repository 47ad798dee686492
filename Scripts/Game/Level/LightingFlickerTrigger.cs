using TalmarEngine;

// A trigger volume of the level: the lights flicker while the player is inside it.
public class LightingFlickerTrigger : MonoBehaviour
{
    static LightingSwitcher Switcher()
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        return manager ? manager.GetComponent<LightingSwitcher>() : null;
    }

    void OnTriggerEnter(Collider other)
    {
        if (!other || other.gameObject.tag != GameTags.PlayerTag)
            return;
        LightingSwitcher switcher = Switcher();
        if (switcher)
            switcher.SetFlickerEnabled(true);
    }

    void OnTriggerExit(Collider other)
    {
        if (!other || other.gameObject.tag != GameTags.PlayerTag)
            return;
        LightingSwitcher switcher = Switcher();
        if (switcher)
            switcher.StopFlicker();
    }
}
