using TalmarEngine;

// The promotion scene's screen: the downloaded image over the whole screen, a store button in the
// bottom-right corner and a close button to its left. Sizes are given for a 1024 × 720 screen and
// scaled to the real one, laid out again whenever the screen's size changes (a first level starts
// before the view turns to landscape).
public class PromoScreen : MonoBehaviour
{
    public GameObject loaderObject;
    public Texture promoImage;
    public GUISkin skin;
    public AudioClip clickSound;
    public Vector2 referenceSize = new Vector2(1024f, 720f);
    public Rect imageRect;
    public Vector2 storeButtonSize = new Vector2(180f, 90f);
    public Rect storeButtonRect;
    public Vector2 closeButtonSize = new Vector2(150f, 60f);
    public Rect closeButtonRect;
    public Vector2 scale;
    // The screen size the buttons were placed for.
    Vector2 laidOutFor;

    void Awake()
    {
        scale = new Vector2(Screen.width / referenceSize.x, Screen.height / referenceSize.y);
    }

    void Start()
    {
        Layout();
        loaderObject = GameObject.FindWithTag(GameTags.LoaderTag);
        PromotionLoader loader = Loader();
        if (loader != null)
            promoImage = loader.GetPromoTexture();
    }

    // The sizes stay as authored; the rectangles take them scaled to the screen as it is now.
    public void Layout()
    {
        scale = new Vector2(Screen.width / referenceSize.x, Screen.height / referenceSize.y);
        laidOutFor = new Vector2(Screen.width, Screen.height);
        Vector2 margin = ScaleSize(new Vector2(10f, 10f));
        imageRect = new Rect(0f, 0f, Screen.width, Screen.height);
        Vector2 store = ScaleSize(storeButtonSize);
        storeButtonRect = new Rect(Screen.width - store.x - margin.x, Screen.height - store.y - margin.y, store.x, store.y);
        Vector2 close = ScaleSize(closeButtonSize);
        closeButtonRect = new Rect(storeButtonRect.x - margin.x - close.x, storeButtonRect.y + (store.y - close.y) * 0.5f,
                                   close.x, close.y);
    }

    PromotionLoader Loader()
    {
        return loaderObject == null ? null : (PromotionLoader)loaderObject.GetComponent(typeof(PromotionLoader));
    }

    public Vector2 GetScale() { return scale; }
    public Vector2 ScaleSize(Vector2 size) { return new Vector2(size.x * scale.x, size.y * scale.y); }
    public float ScaleX(float value) { return value * scale.x; }
    public float ScaleY(float value) { return value * scale.y; }

    void OnGUI()
    {
        if (new Vector2(Screen.width, Screen.height) != laidOutFor)
            Layout();
        if (promoImage != null)
            GUI.PaintTexture(imageRect, promoImage);
        if (skin != null)
            GUI.activeSkin = skin;
        if (GUI.PushButton(storeButtonRect, GameTexts.PromoStoreCaption))
            OpenStore();
        if (GUI.PushButton(closeButtonRect, GameTexts.PromoCloseCaption))
            Close();
    }

    void Click()
    {
        AudioSource source = audio;
        if (clickSound != null && source != null)
            source.PlayOneShot(clickSound);
    }

    // The store address came from the promotion text: it is opened only when the loader allows it.
    public void OpenStore()
    {
        PromotionLoader loader = Loader();
        if (loader == null)
            return;
        Click();
        string address = loader.GetStoreUrl();
        if (loader.IsAllowed(address))
            Application.OpenURL(address);
        else
            Debug.Log("PromoScreen: the store address is not allowed: " + address);
    }

    // Back to the level the promotion was shown over; a screen opened by itself (started at this
    // level) goes to the menu, where there is no level to go back to.
    public void Close()
    {
        PromotionLoader loader = Loader();
        if (loader == null)
            return;
        Click();
        string back = loader.GetReturnScene();
        Application.LoadLevel(string.IsNullOrEmpty(back) ? GameTexts.MenuSceneName : back);
    }
}
