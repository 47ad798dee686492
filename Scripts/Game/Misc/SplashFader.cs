using TalmarEngine;

// The splash picture: fades its material in, holds it, then loads the next level (or stops).
public class SplashFader : MonoBehaviour
{
    public string nextLevel = GameTexts.FirstLevelName;
    public string switchLevel = "";
    public float holdTime = 3.0f;
    public bool stopWhenDone = true;
    public bool running = true;
    public float fadeSpeed = 2.0f;
    public float holdTimer;
    public Color tint = new Color(1f, 1f, 1f, 0f);
    public float startAlpha;

    void Start()
    {
        Material picture = Picture();
        tint.a = startAlpha;
        if (picture)
        {
            tint = picture.GetColor(GameTexts.GlowColorProperty);
            tint.a = startAlpha;
            picture.SetColor(GameTexts.GlowColorProperty, tint);
        }
        Screen.showCursor = false;
    }

    void Update()
    {
        if (!running)
            return;
        float dt = Time.deltaTime;
        tint.a += fadeSpeed * dt;
        if (tint.a > 1.0f)
        {
            tint.a = 1.0f;
            holdTimer += dt;
            if (holdTimer > holdTime)
            {
                if (!string.IsNullOrEmpty(switchLevel))
                {
                    Application.LoadLevel(nextLevel);
                    return;
                }
                if (stopWhenDone)
                    running = false;
            }
        }
        Material picture = Picture();
        if (picture)
            picture.SetColor(GameTexts.GlowColorProperty, tint);
    }

    // The splash's material; without a renderer or material the fader only keeps time.
    Material Picture()
    {
        return renderer ? renderer.material : null;
    }
}
