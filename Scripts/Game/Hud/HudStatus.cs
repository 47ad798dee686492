using TalmarEngine;

// On the HUD object: the HUD's hidden flag and the value the trap launcher writes.
public class HudStatus : MonoBehaviour
{
    public bool hidden;
    public float value;
}
