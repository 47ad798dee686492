using TalmarEngine;

// Locks the pause button while its flag is set; the pause controller reads the flag.
public class PauseLock : MonoBehaviour
{
    public bool locked;
}
