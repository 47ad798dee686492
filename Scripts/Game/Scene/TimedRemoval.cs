using TalmarEngine;

// The step the timed destroyers share: the elapsed time grows by the frame time, and in the first
// frame after it passes the lifetime the object and the behaviour are removed.
public static class TimedRemoval
{
    public static void Step(MonoBehaviour owner, ref float elapsed, float lifetime)
    {
        elapsed += Time.deltaTime;
        if (elapsed <= lifetime)
            return;
        Object.Destroy(owner.gameObject);
        Object.Destroy(owner);
    }
}
