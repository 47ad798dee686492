using System;
using System.Collections;
using TalmarEngine;

// Reads the remote promotion text on each entry into the title scene: it may announce a newer
// version (an update notice, a few times) and a promotion (an image and a store address), shown
// once per promotion id in the promotion scene. Addresses taken from the text are used only when
// their host is one the scene allows. The text and the image are outside data: each may hold only
// what it can need (a larger one ends its request while it downloads), a new fetch starts only once
// the last one has ended, and what the text says reaches the log without control characters.
public class PromotionLoader : MonoBehaviour
{
    public string configUrl = "";
    public string promoId = "";
    public string imageUrlThird = "";
    public string imageUrl = "";
    public string imageUrlSecond = "";
    public string storeUrlSecond = "";
    public string storeUrl = "";
    public string storeUrlThird = "";
    public Texture2D promoTexture;
    public string returnScene = "";
    public string promoScene = GameTexts.PromoSceneName;
    public string titleScene = GameTexts.TitleSceneName;
    public bool logEnabled = true;
    public bool showPromo;
    public bool promoDone;
    public bool armed = true;
    public bool internetAvailable;
    // The hosts whose https addresses the promotion may open or fetch, and whether plain http to
    // 127.0.0.1 is allowed too (test bundles).
    public string[] allowedHosts = new string[0];
    public bool allowLoopbackHttp;

    const int AcceptedWidth = 1024;
    const int AcceptedHeight = 720;

    // The most bytes the promotion text and its image may hold: a few keys and addresses, and a
    // 1024 x 720 picture.
    public const int MaxTextBytes = 16 * 1024;
    public const int MaxImageBytes = 4 * 1024 * 1024;
    // The longest value of the text that is kept.
    public const int MaxValueLength = 2048;

    // A fetch is running: the title scene starts no other until it has ended.
    [System.NonSerialized] public bool fetching;

    static PromotionLoader s_Instance;

    // The loader's object survives level loads; the copy that loading its scene again brings is
    // dropped with its object (the services it carries run in the kept one).
    void Awake()
    {
        if (s_Instance != null && s_Instance != this)
        {
            Destroy(gameObject);
            return;
        }
        s_Instance = this;
        DontDestroyOnLoad(gameObject);
    }

    void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    void Start()
    {
        Log("starting");
        CheckInternet();
    }

    void Update()
    {
        bool inTitle = Application.loadedLevelName == titleScene;
        if (!promoDone && inTitle && armed && !fetching)
        {
            // Checked again every frame in the title scene until the device is online; logged only
            // when it comes online.
            if (!internetAvailable && Reachable())
                CheckInternet();
            if (internetAvailable)
            {
                returnScene = Application.loadedLevelName;
                armed = false;
                StartCoroutine(FetchPromotion());
            }
        }
        if (!inTitle)
            armed = true;
    }

    void Log(string text)
    {
        if (logEnabled)
            Debug.Log("PromotionLoader: " + text);
    }

    public Texture2D GetPromoTexture() { return promoTexture; }
    public string GetReturnScene() { return returnScene; }
    public bool IsInternetAvailable() { return internetAvailable; }

    // Set when the device reaches the internet by the carrier (1) or a local network (2); never
    // cleared.
    public void CheckInternet()
    {
        if (Reachable())
            internetAvailable = true;
        Log("internet " + (internetAvailable ? "available" : "not available"));
    }

    static bool Reachable()
    {
        int reach = iPhoneSettings.internetReachability;
        return reach == 1 || reach == 2;
    }

    public static string GetBuildVariant() { return GamePrefs.GetBuildVariant(); }

    public string GetStoreUrl()
    {
        Log("store address " + Shown(storeUrl));
        return storeUrl;
    }

    public bool IsAllowed(string address)
    {
        return WebReply.IsAllowedAddress(address, allowedHosts, allowLoopbackHttp || WebReply.TestServerOnLoopback());
    }

    public IEnumerator FetchPromotion()
    {
        fetching = true;
        try
        {
            IEnumerator steps = FetchSteps();
            while (steps.MoveNext())
                yield return steps.Current;
        }
        finally
        {
            fetching = false;
        }
    }

    IEnumerator FetchSteps()
    {
        configUrl = WebReply.ServiceAddress(configUrl, GameTexts.PromoTextPath);
        if (string.IsNullOrEmpty(configUrl))
        {
            Log("no promotion address");
            yield break;
        }
        Log("fetching " + configUrl);
        var request = new WWW(configUrl);
        request.sizeLimit = MaxTextBytes;
        yield return request;
        string why;
        string text = WebReply.TextOf(request, out why);
        if (text == null)
        {
            Log("the promotion text failed: " + why);
            yield break;
        }
        ReadPromotionText(text);
        if (!showPromo)
            yield break;
        if (!IsAllowed(storeUrl))
        {
            Log("the store address is not allowed: " + Shown(storeUrl));
            showPromo = false;
            yield break;
        }
        if (!IsAllowed(imageUrl))
        {
            Log("the image address is not allowed: " + Shown(imageUrl));
            showPromo = false;
            yield break;
        }
        if (PlayerPrefs.HasKey(GameTexts.PromoSeenKey) && PlayerPrefs.GetString(GameTexts.PromoSeenKey) == promoId)
        {
            Log("promotion " + Shown(promoId) + " was shown before");
            showPromo = false;
            yield break;
        }
        var image = new WWW(imageUrl);
        image.sizeLimit = MaxImageBytes;
        yield return image;
        string imageWhy;
        if (WebReply.Failed(image, out imageWhy))
        {
            // Not marked seen: a later entry into the title scene tries again.
            Log("the promotion image failed: " + imageWhy);
            showPromo = false;
            yield break;
        }
        promoTexture = image.texture;
        promoDone = true;
        int width = promoTexture == null ? 0 : promoTexture.width;
        int height = promoTexture == null ? 0 : promoTexture.height;
        if (width != AcceptedWidth && height != AcceptedHeight)
        {
            Log("the promotion image is " + width + " x " + height + "; not shown");
            showPromo = false;
            yield break;
        }
        // Seen once it is shown: each promotion id is shown once.
        PlayerPrefs.SetString(GameTexts.PromoSeenKey, promoId);
        Log("showing promotion " + Shown(promoId) + " (" + width + " x " + height + ")");
        Application.LoadLevel(promoScene);
    }

    // Walks the '^' tokens: a key (when none is pending) takes the next token as its value; any
    // other token is skipped. Logs one line saying what it read.
    public void ReadPromotionText(string text)
    {
        string pending = null;
        string[] tokens = WebReply.Tokens(text ?? "");
        foreach (string token in tokens)
        {
            if (pending == null)
            {
                if (IsKey(token))
                    pending = token;
                continue;
            }
            Apply(pending, token);
            pending = null;
        }
        Log("read " + tokens.Length + " tokens: promotion \"" + Shown(promoId) + "\" " + (showPromo ? "on" : "off"));
    }

    // A value of the text as the log shows it.
    static string Shown(string value) { return PrintableText.Of(value, 200); }

    static readonly string[] Keys =
    {
        GameTexts.PromoVersionKey, GameTexts.PromoReservedKey, GameTexts.PromoIdKey, GameTexts.PromoImageThirdKey,
        GameTexts.PromoStoreSecondKey, GameTexts.PromoImageKey, GameTexts.PromoStoreKey, GameTexts.PromoImageSecondKey,
        GameTexts.PromoStoreThirdKey, GameTexts.PromoShowKey,
    };

    static bool IsKey(string token) { return Array.IndexOf(Keys, token) >= 0; }

    void Apply(string key, string value)
    {
        if (value.Length > MaxValueLength)
            value = value.Substring(0, MaxValueLength);
        switch (key)
        {
            case GameTexts.PromoVersionKey: CheckVersion(value); break;
            case GameTexts.PromoIdKey: promoId = value; break;
            case GameTexts.PromoImageThirdKey: imageUrlThird = value; break;
            case GameTexts.PromoStoreSecondKey: storeUrlSecond = value; break;
            case GameTexts.PromoImageKey: imageUrl = value; break;
            case GameTexts.PromoStoreKey: storeUrl = value; break;
            case GameTexts.PromoImageSecondKey: imageUrlSecond = value; break;
            case GameTexts.PromoStoreThirdKey: storeUrlThird = value; break;
            case GameTexts.PromoShowKey:
                bool show;
                showPromo = bool.TryParse(value, out show) && show;
                break;
        }
    }

    // A differing announced version shows the update notice on the first five fetches; the same
    // version resets the count.
    void CheckVersion(string announced)
    {
        GamePrefs prefs = ServiceLookup.Prefs();
        if (prefs == null)
            return;
        string installed = PlayerPrefs.HasKey(GameTexts.PromoVersionKey)
            ? PlayerPrefs.GetString(GameTexts.PromoVersionKey)
            : prefs.versionText;
        if (installed == announced)
        {
            PlayerPrefs.SetFloat(GameTexts.UpdateNoticeCountKey, 0f);
            return;
        }
        float count = PlayerPrefs.GetFloat(GameTexts.UpdateNoticeCountKey, 0f) + 1f;
        PlayerPrefs.SetFloat(GameTexts.UpdateNoticeCountKey, count);
        if (count > GameTexts.UpdateNoticeLimit)
            return;
        Log("version " + Shown(announced) + " announced (installed " + Shown(installed) + "); notice " + count);
        ServiceLookup.ShowNotice(GameTexts.UpdateNoticeText, 5f);
    }
}
