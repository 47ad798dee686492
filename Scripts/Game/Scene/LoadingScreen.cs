using TalmarEngine;

// A timed loading screen: cycles its loading texts, then loads the next level.
public class LoadingScreen : MonoBehaviour
{
    public string loadingText = GameTexts.LoadingTexts[0];
    public float loadingClock;
    public float loadingDuration = 6.0f;

    void Start()
    {
        Resources.UnloadUnusedAssets();
        Time.timeScale = 1f;
    }

    void Update()
    {
        loadingClock += Time.deltaTime;
        if (loadingClock > 0f && loadingClock < 6f)
            loadingText = GameTexts.LoadingTexts[(int)loadingClock % 3];
        SpriteText text = GetComponent<SpriteText>();
        if (text)
            text.Text = loadingText;
        if (loadingClock > loadingDuration)
            Application.LoadLevel(GameTexts.LoadingNextLevel);
    }
}
