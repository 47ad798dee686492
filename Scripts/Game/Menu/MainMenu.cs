using TalmarEngine;

// The start screen: wires the menu buttons, switches pages and camera views, slides the menu and
// starts the levels.
public class MainMenu : MonoBehaviour
{
    public GameObject cameraRigObject;
    public GameObject levelButtonA;
    public GameObject levelButtonIdle;
    public GameObject levelButtonB;
    public GameObject homeButton;
    public GameObject backButton;
    public GameObject nextButton;
    public GameObject infoPanel;
    public GameObject optionsPanelA;
    public GameObject optionsPanelB;
    public GameObject linkButton2;
    public GameObject linkButton3;
    public GameObject linkButton4;
    public GameObject linkButton1;
    public GameObject playPageButton;
    public GameObject extrasPageButton;
    public GameObject optionsPageButton;
    public GameObject infoPageButton;
    public GameObject extrasPanelA;
    public GameObject extrasPanelB;
    public GameObject nextButtonAlt;
    public GameObject detailSelectorObject;
    public GameObject scoresPageButton;
    public GameObject scoresPanel;
    public GameObject scoresLoaderObject;
    public GameObject achievementsButton;
    public GameObject creditsLabelObject;
    public GameObject prefsObject;
    public Vector3 slidePositionA;
    public Vector3 slidePositionB;
    public Vector3 slidePositionC;
    public Vector3 slideTarget;
    public float slideSpeed = 18f;
    public int menuState;
    public bool prefsRefreshPending = true;
    public float shownDepth = -0.4f;
    public float hiddenDepth = -0.3f;
    public bool hideExtrasPending;
    public bool hideScoresPending;
    public float hideDelay;
    public bool pendingPageCheck = true;
    public float pendingPageTimer;
    public float pendingPageDelay = 0.75f;
    public float offerWallTimer = 15f;
    public float offerWallInterval = 15f;
    public bool registerPending = true;
    public int frameCount;
    public int registerAfterFrames = 10;
    // The page ShowPage showed last (-1 before any); the play log's "menuPage".
    [System.NonSerialized] public int shownPage = -1;

    public const int Home = 0, Play = 1, PlayNext = 2, Scores = 3, Options = 4, Info = 5, Extras = 6, ExtrasNext = 7;
    public const int PlayPage = 0, ExtrasPage = 1, OptionsPage = 2, InfoPage = 3, ScoresPage = 4;
    const float HideDelay = 0.2f;
    const float RaisedPanelLift = 0.2f;

    void Start()
    {
        FindMenuObjects();
        SetUpMenu();
    }

    public void FindMenuObjects()
    {
        GameObject achievements = GameObject.FindWithTag(GameTags.AchievementStoreTag);
        AchievementRecorder recorder = achievements ? achievements.GetComponent<AchievementRecorder>() : null;
        if (recorder && achievementsButton)
        {
            recorder.achievementsButton = achievementsButton;
            recorder.Init();
            if (recorder)
                recorder.RestoreButtonMaterial();
        }
        GamePrefs prefs = ServiceLookup.Prefs();
        if (prefs && creditsLabelObject)
            prefs.creditsLabel = creditsLabelObject;
        prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
    }

    public void SetUpMenu()
    {
        Screen.showCursor = true;
        slideTarget = transform.position;
        Wire(levelButtonA, OnLevelButtonA);
        Wire(levelButtonIdle, OnLevelButtonIdle);
        Wire(levelButtonB, OnLevelButtonB);
        Wire(homeButton, OnHome);
        Wire(backButton, OnBack);
        Wire(nextButton, OnNext);
        Wire(nextButtonAlt, OnNext);
        Wire(playPageButton, OnPlayPage);
        Wire(extrasPageButton, OnExtrasPage);
        Wire(optionsPageButton, OnOptionsPage);
        Wire(infoPageButton, OnInfoPage);
        Wire(linkButton2, OnLink2);
        Wire(linkButton3, OnLink3);
        Wire(linkButton4, OnLink4);
        Wire(linkButton1, OnLink1);
        Wire(scoresPageButton, OnScoresPage);
        SetPanelVisible(extrasPanelA, false);
        SetPanelVisible(extrasPanelB, false);
        ShowStepButtons();
        HideExtrasSoon();
        GamePrefs prefs = ServiceLookup.Prefs();
        if (prefs)
            prefs.RefreshCreditsLabel();
        cameraRigObject = GameObject.FindWithTag(GameTags.CameraRigTag);
        NativeDialogBinding.AskForReview(GameTexts.RatingLaunches, GameTexts.RatingHours, GameTexts.RatingTitle,
                                         GameTexts.RatingMessage, GameTexts.RatingStoreUrl);
    }

    static IUIObject Control(GameObject button)
    {
        return button ? (IUIObject)button.GetComponent(typeof(IUIObject)) : null;
    }

    static void Wire(GameObject button, InputDelegate handler)
    {
        IUIObject control = Control(button);
        if (control != null)
            control.AddInputDelegate(handler);
    }

    void Update()
    {
        if (prefsRefreshPending && prefsObject)
        {
            GamePrefs prefs = prefsObject.GetComponent<GamePrefs>();
            if (prefs)
                prefs.LoadCredits();
            prefsRefreshPending = false;
            if (!this)
                return;
        }
        offerWallTimer += Time.deltaTime;
        if (offerWallInterval < offerWallTimer)
        {
            GameObject wall = GameObject.FindWithTag(GameTags.OfferWallTag);
            OfferWallService service = wall ? wall.GetComponent<OfferWallService>() : null;
            offerWallTimer = 0f;
            if (service)
                service.CheckPoints();
            if (!this)
                return;
        }
        Slide();
        if (hideExtrasPending)
        {
            hideDelay -= Time.deltaTime;
            if (hideDelay < 0f)
            {
                SetPanelVisible(extrasPanelA, false);
                SetPanelVisible(extrasPanelB, false);
                hideExtrasPending = false;
            }
            DetailLevelSelector selector = detailSelectorObject ? detailSelectorObject.GetComponent<DetailLevelSelector>() : null;
            if (selector)
                selector.RestoreButtonPositions();
        }
        if (pendingPageCheck)
        {
            pendingPageTimer += Time.deltaTime;
            if (pendingPageDelay < pendingPageTimer)
            {
                pendingPageCheck = false;
                if (PlayerPrefs.HasKey(GameTexts.MenuPendingPageKey) && nextButtonAlt)
                {
                    int wanted = PlayerPrefs.GetInt(GameTexts.MenuPendingPageKey);
                    PlayerPrefs.DeleteKey(GameTexts.MenuPendingPageKey);
                    IUIObject control = Control(extrasPageButton);
                    if (wanted == 1 && control != null)
                        control.OnInput(new POINTER_INFO { inputEvent = POINTER_INFO.EVENT_KIND.Tap });
                    if (!this)
                        return;
                }
            }
        }
        if (hideScoresPending)
        {
            hideDelay -= Time.deltaTime;
            if (hideDelay < 0f)
            {
                SetPanelVisible(scoresPanel, false);
                hideScoresPending = false;
            }
        }
        if (registerPending)
        {
            frameCount++;
            if (frameCount > registerAfterFrames)
            {
                GamePrefs prefs = ServiceLookup.Prefs();
                if (prefs)
                    prefs.backQuitObject = gameObject;
                registerPending = false;
            }
        }
    }

    // Moves the menu along x towards the slide target without passing it.
    void Slide()
    {
        Vector3 position = transform.position;
        if (slideTarget == position)
            return;
        float step = slideSpeed * Time.deltaTime;
        bool left = slideTarget.x < position.x;
        if (left)
            step = -step;
        float x = position.x + step;
        if ((left && x < slideTarget.x) || (!left && x > slideTarget.x))
            x = slideTarget.x;
        transform.position = new Vector3(x, position.y, position.z);
    }

    public void SetSlideTarget(Vector3 target) { slideTarget = target; }
    public void SlideToA() { slideTarget = slidePositionA; }
    public void SlideToB() { slideTarget = slidePositionB; }
    public void SlideToC() { slideTarget = slidePositionC; }

    public void HideExtrasSoon()
    {
        hideExtrasPending = true;
        hideDelay = HideDelay;
    }

    public void HideScoresSoon()
    {
        hideScoresPending = true;
        hideDelay = HideDelay;
    }

    // Shows one page's objects and hides the others'. Opening a page cancels a pending hide of its
    // own panels, so a page opened within 0.2 s of leaving it stays open. BACK and NEXT follow the
    // view instead (ShowStepButtons).
    public void ShowPage(int page)
    {
        if (page < PlayPage || page > ScoresPage)
            return;
        shownPage = page;
        foreach (GameObject button in new[] { levelButtonA, levelButtonIdle, levelButtonB })
            SetPanelVisible(button, page == PlayPage);
        SetPanelVisible(extrasPanelA, page == ExtrasPage);
        SetPanelVisible(extrasPanelB, page == ExtrasPage);
        if (page == ExtrasPage)
            hideExtrasPending = false;
        else
            HideExtrasSoon();
        SetPanelVisible(infoPanel, page == InfoPage);
        foreach (GameObject item in new[] { optionsPanelA, optionsPanelB, linkButton2, linkButton3, linkButton4, linkButton1 })
            SetPanelVisible(item, page == OptionsPage);
        DetailLevelSelector selector = detailSelectorObject ? detailSelectorObject.GetComponent<DetailLevelSelector>() : null;
        if (selector)
            selector.SetShown(page == OptionsPage);
        if (!this)
            return;
        if (page != ScoresPage)
        {
            SetPanelVisible(scoresPanel, false);
            HideScoresSoon();
            return;
        }
        hideScoresPending = false;
        ScoreBoardLoader loader = scoresLoaderObject ? scoresLoaderObject.GetComponent<ScoreBoardLoader>() : null;
        if (loader)
            StartCoroutine(loader.LoadScores(1));
        ShowPanel(scoresPanel);
    }

    public void ShowPanel(GameObject panel) { SetPanelVisible(panel, true); }

    public void SetPanelVisible(GameObject panel, bool visible)
    {
        if (panel == null)
            return;
        float z = hiddenDepth;
        if (visible)
        {
            z = shownDepth;
            PanelDepthOffset offset = panel.GetComponent<PanelDepthOffset>();
            if (offset)
                z += offset.depthOffset;
        }
        if (panel.tag == GameTags.RaisedPanelTag)
            z += RaisedPanelLift;
        Vector3 position = panel.transform.position;
        panel.transform.position = new Vector3(position.x, position.y, z);
        if (!TreeVisibility.SetNode(panel, visible))
            return;
        Transform node = panel.transform;
        for (int i = 0; i < node.childCount; i++)
        {
            Transform child = node.GetChild(i);
            if (child == null)
                break;
            SetPanelVisible(child.gameObject, visible);
        }
    }

    void Prepare(int page)
    {
        slideTarget = slidePositionA;
        ShowPage(page);
    }

    public void PreparePlayPage() { Prepare(PlayPage); }
    public void PrepareExtrasPage() { Prepare(ExtrasPage); }
    public void PrepareOptionsPage() { Prepare(OptionsPage); }
    public void PrepareInfoPage() { Prepare(InfoPage); }
    public void PrepareScoresPage() { Prepare(ScoresPage); }

    public void LoadLevelA()
    {
        Application.LoadLevel(iPhoneSettings.generation == PluginPlatform.FirstTabletGeneration ? GameTexts.MenuLevelATabletName : GameTexts.MenuLevelAName);
    }

    public void LoadLevelB()
    {
        Application.LoadLevel(iPhoneSettings.generation == PluginPlatform.FirstTabletGeneration ? GameTexts.MenuLevelBTabletName : GameTexts.MenuLevelBName);
    }

    void GoTo(int state)
    {
        menuState = state;
        ShowStepButtons();
        CameraRigB rig = cameraRigObject ? cameraRigObject.GetComponent<CameraRigB>() : null;
        if (rig)
            rig.GoToView(menuState);
    }

    // NEXT shows on the Play view, whose second view it opens; BACK on the two second views, which
    // it leaves. Anywhere else they would only move the slide target, which the player cannot see,
    // so they are hidden there. (The Extras view has its own MORE.)
    public void ShowStepButtons()
    {
        SetPanelVisible(nextButton, menuState == Play);
        SetPanelVisible(backButton, menuState == PlayNext || menuState == ExtrasNext);
    }

    public void OnLevelButtonA(ref POINTER_INFO ptr) { if (PointerEvents.Acts(ref ptr)) LoadLevelA(); }
    public void OnLevelButtonIdle(ref POINTER_INFO ptr) { }
    public void OnLevelButtonB(ref POINTER_INFO ptr) { if (PointerEvents.Acts(ref ptr)) LoadLevelB(); }

    public void OnHome(ref POINTER_INFO ptr)
    {
        if (!PointerEvents.Acts(ref ptr))
            return;
        slideTarget = slidePositionC;
        GoTo(Home);
    }

    public void OnBack(ref POINTER_INFO ptr)
    {
        if (!PointerEvents.Acts(ref ptr))
            return;
        slideTarget = slidePositionA;
        if (menuState == PlayNext)
            GoTo(Play);
        else if (menuState == ExtrasNext)
            GoTo(Extras);
    }

    public void OnNext(ref POINTER_INFO ptr)
    {
        if (!PointerEvents.Acts(ref ptr))
            return;
        if (menuState == Play)
            GoTo(PlayNext);
        else if (menuState == Extras)
            GoTo(ExtrasNext);
        if (this)
            slideTarget = slidePositionB;
    }

    public void OnPlayPage(ref POINTER_INFO ptr) { if (PointerEvents.Acts(ref ptr)) { PreparePlayPage(); GoTo(Play); } }
    public void OnExtrasPage(ref POINTER_INFO ptr) { if (PointerEvents.Acts(ref ptr)) { PrepareExtrasPage(); GoTo(Extras); } }
    public void OnOptionsPage(ref POINTER_INFO ptr) { if (PointerEvents.Acts(ref ptr)) { PrepareOptionsPage(); GoTo(Options); } }
    public void OnInfoPage(ref POINTER_INFO ptr) { if (PointerEvents.Acts(ref ptr)) { PrepareInfoPage(); GoTo(Info); } }

    // The Scores page needs the network: without it the notice says so and the page stays.
    public void OnScoresPage(ref POINTER_INFO ptr)
    {
        if (!PointerEvents.Acts(ref ptr))
            return;
        GamePrefs prefs = ServiceLookup.Prefs();
        if (prefs)
        {
            prefs.CheckInternet();
            if (prefs && !prefs.internetAvailable)
            {
                ServiceLookup.ShowNotice(GameTexts.NoConnectionText, 5f);
                return;
            }
        }
        PrepareScoresPage();
        GoTo(Scores);
    }

    public void OnLink1(ref POINTER_INFO ptr) { if (PointerEvents.Acts(ref ptr)) Application.OpenURL(GameTexts.MenuLinkUrls[0]); }
    public void OnLink2(ref POINTER_INFO ptr) { if (PointerEvents.Acts(ref ptr)) Application.OpenURL(GameTexts.MenuLinkUrls[1]); }
    public void OnLink3(ref POINTER_INFO ptr) { if (PointerEvents.Acts(ref ptr)) Application.OpenURL(GameTexts.MenuLinkUrls[2]); }
    public void OnLink4(ref POINTER_INFO ptr) { if (PointerEvents.Acts(ref ptr)) Application.OpenURL(GameTexts.MenuLinkUrls[3]); }
}
