using System.Globalization;
using TalmarEngine;

// The pause between two waves: backdrop, countdown, intermission button and a banner ad. The wave
// spawner shows it when a wave ends, reports the break's elapsed time and hides it when the next
// wave starts. A player who owns the no-ads unlock sees neither the screen nor a banner.
public class IntermissionScreen : MonoBehaviour
{
    public string publisherId = "a14e0000000000a";
    public string noAdsKey = GameTexts.NoAdsKey;
    public GameObject backdrop;
    public Texture[] backdropTextures;
    public string labelOriginalText = "";
    public string labelText = "";
    public bool useSystemBanner = true;
    public bool showing;
    public float countdownLength = 20f;
    public bool adReady;
    public Vector2 bannerPosition;
    public bool hideAtStart = true;
    public bool landscape = true;
    public bool autoRefresh = true;
    public float refreshInterval = 10f;
    public float refreshTimer;
    public float uiScale = 1f;
    public float elapsed;
    public Vector2 referenceSize;
    public Vector2 scale;

    // Banner widths in points of the two landscape banner types.
    const int PhoneBannerWidth = 320;
    const int WideBannerWidth = 728;

    GameObject m_Prefs;
    GameObject m_Level;
    GameObject m_Overlay;
    GameObject m_Label;
    GameObject m_Button;
    GameObject m_SecondControl;
    GameObject m_PadScheme;
    GameObject m_RightStick;
    GameObject m_LeftStick;

    public bool IsShowing() { return showing; }
    public float GetCountdownLength() { return countdownLength; }
    public void SetLabelText(string text) { labelText = text; }
    public Vector2 ScaleSize(Vector2 size) { return new Vector2(size.x * scale.x, size.y * scale.y); }
    public bool IsWideScreen() { return Screen.width > 999; }

    void FindPartners()
    {
        m_Prefs = GameObject.FindWithTag(GameTags.GamePrefsTag);
        m_Level = GameObject.FindWithTag(GameTags.ManagerTag);
        backdrop = GameObject.FindWithTag(GameTags.IntermissionBackdropTag);
        m_Overlay = GameObject.FindWithTag(GameTags.IntermissionOverlayTag);
        m_Label = GameObject.FindWithTag(GameTags.CountdownLabelTag);
        m_Button = GameObject.FindWithTag(GameTags.IntermissionButtonTag);
        m_SecondControl = GameObject.FindWithTag(GameTags.PauseButtonTag);
        m_PadScheme = GameObject.FindWithTag(GameTags.PadSchemeTag);
        m_RightStick = GameObject.FindWithTag(GameTags.RightStickTag);
        m_LeftStick = GameObject.FindWithTag(GameTags.LeftStickTag);
    }

    void Start()
    {
        FindPartners();
        Debug.Log("intermission screen: start");
        PlatformScreenInfo info = Info();
        referenceSize = info ? info.referenceResolution : new Vector2(Screen.width, Screen.height);
        scale = new Vector2(referenceSize.x > 0f ? Screen.width / referenceSize.x : 1f,
                            referenceSize.y > 0f ? Screen.height / referenceSize.y : 1f);
        SetRenderer(m_Button, false);
        SetControl(m_Button, false);
        SpriteText label = Label();
        if (label)
            labelOriginalText = label.Text ?? "";
        if (NoAdsOwned())
            return;
        if (!OnAndroid())
        {
            if (useSystemBanner)
            {
                AdBinding.CreateAdBanner(false);
            }
            else
            {
                AdMobBinding.Init(publisherId);
                Debug.Log("intermission screen: banner service initialised");
            }
        }
        ComputeBannerLayout();
        if (hideAtStart)
            HideIntermission(false);
        backdrop = GameObject.FindWithTag(GameTags.IntermissionBackdropTag);
        Debug.Log("intermission screen: ready");
    }

    // The banner's top-left corner: centred across the screen (in points) for the banner the screen
    // gets, never from the screen's middle.
    public void ComputeBannerLayout()
    {
        int width = IsWideScreen() ? WideBannerWidth : PhoneBannerWidth;
        bannerPosition = new Vector2((float)((Screen.width - width) / 2), 0f);
    }

    public void ShowIntermission()
    {
        if (NoAdsOwned())
        {
            Debug.Log("intermission screen: no ads owned, not shown");
            return;
        }
        showing = true;
        SetRenderer(backdrop, true);
        SetRenderer(m_Overlay, true);
        SetRenderer(m_Label, true);
        labelText = labelOriginalText;
        SetRenderer(m_Button, true);
        SetControl(m_Button, true);
        SetControl(m_SecondControl, false);
        PlayerPadScheme pad = m_PadScheme ? m_PadScheme.GetComponent<PlayerPadScheme>() : null;
        if (pad)
        {
            pad.ResetRightStick();
            pad.ResetLeftStick();
        }
        VirtualStickRight right = m_RightStick ? m_RightStick.GetComponent<VirtualStickRight>() : null;
        if (right)
            right.HideStick();
        VirtualStickLeft left = m_LeftStick ? m_LeftStick.GetComponent<VirtualStickLeft>() : null;
        if (left)
            left.HideStick();
        if (OnAndroid())
            return;
        if (!useSystemBanner)
        {
            if (!landscape)
                AdMobBinding.CreateBanner(iPhoneSettings.generation == PluginPlatform.FirstTabletGeneration ? 2 : 0, 0f, 0f);
            else
                AdMobBinding.CreateBanner(IsWideScreen() ? 1 : 0, bannerPosition.x, bannerPosition.y);
            AdMobBinding.RotateToOrientation(3);
            Screen.orientation = 3;
        }
        else
        {
            AdBinding.CreateAdBanner(false);
            AdBinding.RotateToOrientation(Input.deviceOrientation);
        }
    }

    public void HideIntermission(bool force)
    {
        if (!force && NoAdsOwned())
        {
            Debug.Log("intermission screen: no ads owned, nothing to hide");
            return;
        }
        ComputeBannerLayout();
        showing = false;
        PickBackdrop();
        SetRenderer(backdrop, false);
        SetRenderer(m_Overlay, false);
        SetRenderer(m_Label, false);
        labelText = labelOriginalText;
        SetControl(m_SecondControl, true);
        SetRenderer(m_Button, false);
        SetControl(m_Button, false);
        VirtualStickRight right = m_RightStick ? m_RightStick.GetComponent<VirtualStickRight>() : null;
        if (right)
            right.RefreshVisibility(false);
        VirtualStickLeft left = m_LeftStick ? m_LeftStick.GetComponent<VirtualStickLeft>() : null;
        if (left)
            left.RefreshVisibility();
        if (useSystemBanner)
            AdBinding.DestroyAdBanner();
        else
            AdMobBinding.DestroyBanner();
        refreshTimer = 0f;
        Debug.Log("intermission screen: hidden");
    }

    public void UpdateCountdown(float elapsed)
    {
        if (!showing)
            return;
        if (NoAdsOwned())
        {
            HideIntermission(true);
            Debug.Log("intermission screen: no ads owned, hidden");
            return;
        }
        this.elapsed = elapsed;
        SpriteText label = Label();
        if (label)
            label.Text = labelText + GameTexts.CountdownSeparator
                + Mathf.Ceil(countdownLength - elapsed).ToString(CultureInfo.InvariantCulture);
    }

    void Update()
    {
        if (showing && autoRefresh)
        {
            refreshTimer += Time.deltaTime;
            if (refreshTimer > refreshInterval)
            {
                HideIntermission(false);
                ShowIntermission();
            }
        }
        int device = Input.deviceOrientation;
        if (Screen.orientation == device)
            return;
        bool accepted = landscape ? device == 3 || device == 4 : device == 1 || device == 2;
        if (!accepted)
            return;
        AdMobBinding.RotateToOrientation(device);
        Screen.orientation = device;
    }

    void OnGUI()
    {
        if (showing)
            adReady = AdMobBinding.IsInterstitialAdReady();
    }

    public void PickBackdrop()
    {
        if (backdropTextures == null || backdropTextures.Length == 0 || !backdrop)
            return;
        Renderer shown = backdrop.renderer;
        if (!shown)
            return;
        Texture picture = backdropTextures[Random.Range(0, backdropTextures.Length)];
        if (shown.material)
            shown.material.mainTexture = picture;
    }

    public void OnBannerReceived()
    {
        Debug.Log("intermission screen: banner received");
        adReady = true;
    }

    public void OnBannerFailed(string error)
    {
        Debug.Log("intermission screen: banner failed: " + error);
        adReady = false;
    }

    PlatformScreenInfo Info()
    {
        return m_Level ? m_Level.GetComponent<PlatformScreenInfo>() : null;
    }

    SpriteText Label()
    {
        return m_Label ? m_Label.GetComponent<SpriteText>() : null;
    }

    bool OnAndroid()
    {
        PlatformScreenInfo info = Info();
        return info && info.IsAndroidPlatform();
    }

    bool NoAdsOwned()
    {
        GamePrefs prefs = m_Prefs ? m_Prefs.GetComponent<GamePrefs>() : null;
        return prefs && prefs.IsUnlocked(noAdsKey);
    }

    static void SetRenderer(GameObject target, bool shown)
    {
        Renderer r = target ? target.renderer : null;
        if (r)
            r.enabled = shown;
    }

    // A kit control's enabled flag: every control on the object takes it.
    internal static void SetControl(GameObject target, bool enabled)
    {
        if (!target)
            return;
        foreach (Component c in target.GetComponents(typeof(IUIObject)))
        {
            IUIObject control = c as IUIObject;
            if (control != null && c)
                control.inputEnabled = enabled;
        }
    }
}
