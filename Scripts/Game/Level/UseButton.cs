using TalmarEngine;

// The context button of the play screen: names the usable object in reach and uses it when pressed.
// A failed purchase flashes the display of its currency red for a second.
public class UseButton : MonoBehaviour
{
    public GameObject currentObject;
    public GameObject captionObject;
    public GameObject useButton;
    public GameObject cameraRigObject;
    public GameObject pauseObject;
    public GameObject levelObject;
    public GameObject playerObject;
    public GameObject prefsObject;
    public GameObject cashDisplay;
    public GameObject creditsDisplay;
    public Material creditsMaterial;
    public Material cashMaterial;
    public GameObject useSoundObject;
    public GameObject failSoundObject;
    public Vector2 referenceSize;
    public Vector2 scale;
    public Color failColor = new Color(1f, 0f, 0f, 1f);
    public Color normalColor = new Color(1f, 1f, 1f, 1f);
    public Color normalColorSecond = new Color(0.52f, 0.52f, 0.52f, 1f);
    public float flashTimer;
    public bool flashing;
    public bool creditStyle;

    public const float FlashSeconds = 1f;

    void Start()
    {
        levelObject = GameObject.FindWithTag(GameTags.ManagerTag);
        PlatformScreenInfo info = levelObject ? levelObject.GetComponent<PlatformScreenInfo>() : null;
        if (info)
        {
            referenceSize = info.referenceResolution;
            if (referenceSize.x > 0f && referenceSize.y > 0f)
                scale = new Vector2(Screen.width / referenceSize.x, Screen.height / referenceSize.y);
        }
        cameraRigObject = GameObject.FindWithTag(GameTags.PadSchemeTag);
        captionObject = GameObject.FindWithTag(GameTags.UseCaptionTag);
        pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        cashDisplay = GameObject.FindWithTag(GameTags.ScoreLabelTag);
        creditsDisplay = GameObject.FindWithTag(GameTags.MoneyLabelTag);
        prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        useButton = GameObject.FindWithTag(GameTags.UseButtonTag);
        IUIObject control = Control();
        if (control != null)
            control.AddInputDelegate(OnUseButtonInput);
        SetCurrentObject(null);
    }

    IUIObject Control()
    {
        return useButton ? (IUIObject)useButton.GetComponent(typeof(IUIObject)) : null;
    }

    // The player is spawned at start as well: look it up again while it is missing.
    GameController Player()
    {
        if (!playerObject)
            playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        return playerObject ? playerObject.GetComponent<GameController>() : null;
    }

    bool IsPaused()
    {
        PauseController pause = pauseObject ? pauseObject.GetComponent<PauseController>() : null;
        return pause && pause.isPaused;
    }

    bool IsPlayerDead()
    {
        GameController player = Player();
        return player && player.dead;
    }

    static bool Is(GameObject obj, string tag) { return obj && obj.tag == tag; }

    // A score trigger that is on, or a trap switch that is open, has nothing more to sell.
    static bool IsDone(GameObject obj)
    {
        if (Is(obj, GameTags.ScoreTriggerReachTag))
        {
            ScoreTrigger set = ScoreTriggerOf(obj);
            return set && set.active;
        }
        if (Is(obj, GameTags.EventRelayReachTag))
        {
            TrapSwitch trapSwitch = obj.GetComponent<TrapSwitch>();
            return trapSwitch && trapSwitch.open;
        }
        return false;
    }

    // The switch group behind a score-trigger reach: on the reach object itself or on its parent
    // (the group keeps the selector tag its trap switches look for, its reach child the reach tag).
    public static ScoreTrigger ScoreTriggerOf(GameObject reach)
    {
        if (!reach)
            return null;
        ScoreTrigger set = reach.GetComponent<ScoreTrigger>();
        Transform parent = reach.transform.parent;
        if (!set && parent)
            set = parent.GetComponent<ScoreTrigger>();
        return set;
    }

    static PurchasableGate GateOf(GameObject obj)
    {
        Transform parent = obj.transform.parent;
        return parent ? parent.GetComponent<PurchasableGate>() : null;
    }

    public void SetCurrentObject(GameObject obj)
    {
        currentObject = obj;
        if (!obj || !useButton)
        {
            HideUseButton();
            SetCaption("", false);
            return;
        }
        if (IsDone(obj))
        {
            HideUseButton();
            SetCaption("", false);
            currentObject = null;
            return;
        }
        ShowUseButton();
        if (!captionObject)
            return;
        string caption = null;
        bool credits = false;
        if (Is(obj, GameTags.GateReachTag))
        {
            PurchasableGate gate = GateOf(obj);
            caption = gate ? gate.GetLabel() : null;
        }
        else if (Is(obj, GameTags.WeaponStationReachTag))
        {
            WeaponStation station = obj.GetComponent<WeaponStation>();
            caption = station ? station.GetPrompt() : null;
            credits = station && station.IsLocked();
        }
        else if (Is(obj, GameTags.WeaponCrateReachTag))
        {
            WeaponCrate crate = obj.GetComponent<WeaponCrate>();
            caption = crate ? crate.GetLabel() : null;
            credits = Application.loadedLevelName != GameTexts.CrateCashLevelName;
        }
        else if (Is(obj, GameTags.AnimatedPartReachTag))
        {
            ShopItem item = obj.GetComponent<ShopItem>();
            caption = item ? item.GetItemKey() : null;
            credits = true;
        }
        else if (Is(obj, GameTags.EventRelayReachTag))
        {
            TrapSwitch trapSwitch = obj.GetComponent<TrapSwitch>();
            caption = trapSwitch ? trapSwitch.GetPrompt() : null;
            credits = true;
        }
        else if (Is(obj, GameTags.ScoreTriggerReachTag))
        {
            ScoreTrigger set = ScoreTriggerOf(obj);
            caption = set ? set.GetLabel() : null;
            credits = true;
        }
        if (caption == null)
            return;
        SetCaption(caption, true);
        SetCreditStyle(credits);
    }

    public void Use()
    {
        GameObject obj = currentObject;
        if (IsPaused() || IsPlayerDead() || !obj)
            return;
        bool sold;
        if (Is(obj, GameTags.GateReachTag))
        {
            PurchasableGate gate = GateOf(obj);
            sold = gate && gate.TryBuy();
        }
        else if (Is(obj, GameTags.WeaponStationReachTag))
        {
            WeaponStation station = obj.GetComponent<WeaponStation>();
            sold = station && station.Use();
        }
        else if (Is(obj, GameTags.WeaponCrateReachTag))
        {
            WeaponCrate crate = obj.GetComponent<WeaponCrate>();
            sold = crate && crate.TryBuy();
        }
        else if (Is(obj, GameTags.AnimatedPartReachTag))
        {
            ShopItem item = obj.GetComponent<ShopItem>();
            sold = item && item.Buy();
        }
        else if (Is(obj, GameTags.EventRelayReachTag))
        {
            TrapSwitch trapSwitch = obj.GetComponent<TrapSwitch>();
            sold = trapSwitch && trapSwitch.TryBuy();
        }
        else if (Is(obj, GameTags.ScoreTriggerReachTag))
        {
            ScoreTrigger set = ScoreTriggerOf(obj);
            sold = set && set.TryBuy();
        }
        else
            return;
        // The purchase ran scripts: this button may be gone.
        if (!this)
            return;
        if (sold)
        {
            PlayUseSound(GameTexts.UseSuccessText);
            return;
        }
        flashing = true;
        flashTimer = FlashSeconds;
        GameObject display = creditStyle && creditsDisplay ? creditsDisplay : cashDisplay;
        SetDisplayColors(display, failColor, failColor);
        PlaySound(failSoundObject);
    }

    static void SetDisplayColors(GameObject display, Color first, Color second)
    {
        Renderer shown = display ? display.renderer : null;
        Material material = shown ? shown.material : null;
        if (!material)
            return;
        material.SetColor(GameTexts.FlashColorProperty, first);
        material.SetColor(GameTexts.FlashColorPropertySecond, second);
    }

    static void PlaySound(GameObject holder)
    {
        AudioSource source = holder ? holder.GetComponent<AudioSource>() : null;
        if (source)
            source.Play();
    }

    public void OnUseButtonInput(ref POINTER_INFO ptr)
    {
        if (PointerEvents.Acts(ref ptr))
            Use();
    }

    public void RefreshPrompt()
    {
        if (!Is(currentObject, GameTags.WeaponStationReachTag))
            return;
        WeaponStation station = currentObject.GetComponent<WeaponStation>();
        if (station)
            SetCaption(station.GetPrompt(), true);
    }

    public void SetCreditStyle(bool credits)
    {
        Renderer shown = useButton ? useButton.renderer : null;
        Material look = credits ? creditsMaterial : cashMaterial;
        if (shown && look)
            shown.material = look;
        creditStyle = credits;
    }

    void SetButtonShown(bool shown)
    {
        if (!useButton)
            return;
        if (useButton.renderer)
            useButton.renderer.enabled = shown;
        IUIObject control = Control();
        if (control != null)
            control.inputEnabled = shown;
    }

    ChildToggleList HintList()
    {
        GameObject hints = GameObject.FindWithTag(GameTags.ToggleListTag);
        return hints ? hints.GetComponent<ChildToggleList>() : null;
    }

    public void ShowUseButton()
    {
        if (!useButton)
            return;
        LevelState level = levelObject ? levelObject.GetComponent<LevelState>() : null;
        if ((level && level.levelFinished) || IsPaused() || IsPlayerDead())
        {
            SetButtonShown(false);
            SetCaptionVisible(false);
            return;
        }
        PlayerPadScheme pad = cameraRigObject ? cameraRigObject.GetComponent<PlayerPadScheme>() : null;
        if (!pad || !pad.controllerConnected)
        {
            SetButtonShown(true);
            SetCaptionVisible(true);
            return;
        }
        // A pad is connected: its interact button uses the object, the caption still names it.
        SetButtonShown(false);
        SetCaptionVisible(true);
        ChildToggleList hints = HintList();
        if (hints)
            hints.ShowOnly(GameTexts.UseHintLabel, GameTexts.UseHintPadEntry);
    }

    public void HideUseButton()
    {
        SetButtonShown(false);
        ChildToggleList hints = HintList();
        if (hints)
            hints.HideAll();
    }

    public void SetCaption(string text, bool visible)
    {
        SpriteText label = captionObject ? captionObject.GetComponent<SpriteText>() : null;
        if (label)
            label.Text = text;
        SetCaptionVisible(visible);
    }

    public void SetCaptionVisible(bool visible)
    {
        if (!captionObject)
            return;
        if (captionObject.renderer)
            captionObject.renderer.enabled = visible;
        Transform first = captionObject.transform.childCount > 0 ? captionObject.transform.GetChild(0) : null;
        if (first && first.renderer)
            first.renderer.enabled = visible;
    }

    public Vector2 ScaleSize(Vector2 size)
    {
        return new Vector2(size.x * scale.x, size.y * scale.y);
    }

    public void PlayUseSound(string text)
    {
        if (text == GameTexts.UseSuccessText)
            PlaySound(useSoundObject);
    }

    // A game pad was connected or disconnected: the button is shown again under the pad rule.
    public void OnPadConnected(bool connected)
    {
        if (currentObject)
            ShowUseButton();
    }

    void Update()
    {
        if (flashing)
        {
            flashTimer -= Time.deltaTime;
            if (flashTimer <= 0f)
            {
                flashing = false;
                SetDisplayColors(cashDisplay, normalColor, normalColorSecond);
                SetDisplayColors(creditsDisplay, normalColor, normalColorSecond);
            }
        }
        if (currentObject && Input.GetKeyDown(GameTexts.UseKey))
            Use();
    }
}
