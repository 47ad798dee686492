using TalmarEngine;

// Switches on what enters its trigger and switches off what leaves it.
public class TriggerActivator : MonoBehaviour
{
    void OnTriggerEnter(Collider other)
    {
        if (other)
            other.gameObject.active = true;
    }

    void OnTriggerExit(Collider other)
    {
        if (other)
            other.gameObject.active = false;
    }
}
