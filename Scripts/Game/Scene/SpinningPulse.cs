using TalmarEngine;

// Makes its object breathe and turn: the scale pulses forth and back on the real clock (so it keeps
// pulsing while the game is paused) while the object spins about the world up axis at one radian a
// second of game time.
public class SpinningPulse : MonoBehaviour
{
    public Vector3 restScale = new Vector3(1f, 1f, 1f);
    public Vector3 pulseScale = new Vector3(1.15f, 1.15f, 1.15f);
    public bool useCurrentScale;
    public float pulseDuration = 0.75f;

    void Awake()
    {
        if (useCurrentScale)
            restScale = transform.localScale;
    }

    void Start()
    {
        var table = Tweener.BuildTable(Tweener.KeyResize, pulseScale, Tweener.KeyDuration, pulseDuration,
            Tweener.KeyCurve, TweenCurve.CircularOut, Tweener.KeyRepeat, RepeatMode.BackAndForth,
            Tweener.KeyRealClock, true);
        Tweener.HaltTweens(gameObject);
        transform.localScale = restScale;
        Tweener.ResizeToward(gameObject, table);
    }

    void Update()
    {
        transform.RotateAround(Vector3.up, 1.0f * Time.deltaTime);
    }
}
