using System.Collections;
using TalmarEngine;

// The level's help overlay: shows help pages one at a time in chains and pauses the game meanwhile.
// Opening the overlay pauses the game (unless it is paused already) and closing it gives back the
// state from before, so a chain leaves the game paused exactly when it was before it began; a page
// shown while the overlay is up changes nothing of the pause.
public class HudController : MonoBehaviour
{
    public GameObject overlayObject;
    public GameObject labelObject;
    public GameObject nextButtonObject;
    public string currentPage = "";
    public GameObject padSchemeObject;
    public GameObject rightStickObject;
    public GameObject leftStickObject;
    public GameObject pageDisplayObject;
    public Texture[] pageTextures;
    public ArrayList shownPages = new ArrayList();
    public GameObject managerObject;
    public GameObject pauseObject;
    public GameObject playerObject;
    public bool helpShown;
    public bool initialised;
    public int pendingFrames;
    public int framesToWait = 2;
    public bool stickRefreshPending;
    public int pagesAdvanced;
    public bool milestonePending = true;
    public float playTime;
    public float playTimeLimit = 300.0f;
    public bool playTimePageShown;

    // Whether the overlay's opening paused the game (and its closing should resume it).
    bool m_PausedByOverlay;

    // One page: its image with and without a pad (the same when the page needs no pad scheme),
    // whether the image needs the pad scheme, whether it clears the label, whether it is recorded.
    struct Page
    {
        public string name;
        public int padImage, image;
        public bool needsPad, clearsLabel, recorded;
        public Page(string name, int padImage, int image, bool needsPad, bool clearsLabel, bool recorded)
        {
            this.name = name; this.padImage = padImage; this.image = image;
            this.needsPad = needsPad; this.clearsLabel = clearsLabel; this.recorded = recorded;
        }
    }

    static readonly Page[] s_Pages =
    {
        new Page(GameTexts.HelpPageA1, 18, 18, false, false, true),
        new Page(GameTexts.HelpPageA2, 19, 0, true, true, true),
        new Page(GameTexts.HelpPageA3, 1, 1, false, false, false),
        new Page(GameTexts.HelpPageA4, 20, 2, true, false, false),
        new Page(GameTexts.HelpPageB1, 3, 3, true, true, false),
        new Page(GameTexts.HelpPageB2, 21, 4, true, false, false),
        new Page(GameTexts.HelpPageB3, 5, 5, false, false, false),
        new Page(GameTexts.HelpPageB4, 6, 6, false, false, false),
        new Page(GameTexts.PracticeHelpPage, 7, 7, false, true, false),
        new Page(GameTexts.HelpPageC2, 8, 8, false, false, false),
        new Page(GameTexts.HelpPageC3, 9, 9, false, false, false),
        new Page(GameTexts.HelpPageD1, 10, 10, false, false, false),
        new Page(GameTexts.HelpPageD2, 22, 11, true, false, false),
        new Page(GameTexts.HelpPageD3, 12, 12, false, false, false),
        new Page(GameTexts.HelpPageE1, 13, 13, false, false, false),
        new Page(GameTexts.HelpPageE2, 14, 14, false, false, false),
        new Page(GameTexts.HelpPageF1, 15, 15, false, true, false),
        new Page(GameTexts.HelpPageF2, 16, 16, false, false, false),
        new Page(GameTexts.MilestoneHelpPage, 17, 17, false, false, false),
        new Page(GameTexts.PlayTimeHelpPage, 23, 23, false, false, false),
    };

    // The chains in the order NextHelpPage compares them.
    static readonly string[][] s_Chains =
    {
        new[] { GameTexts.HelpPageA1, GameTexts.HelpPageA2, GameTexts.HelpPageA3, GameTexts.HelpPageA4 },
        new[] { GameTexts.HelpPageB1, GameTexts.HelpPageB2, GameTexts.HelpPageB3, GameTexts.HelpPageB4 },
        new[] { GameTexts.PracticeHelpPage, GameTexts.HelpPageC2, GameTexts.HelpPageC3 },
        new[] { GameTexts.HelpPageD1, GameTexts.HelpPageD2, GameTexts.HelpPageD3 },
        new[] { GameTexts.HelpPageE1, GameTexts.HelpPageE2 },
        new[] { GameTexts.HelpPageF1, GameTexts.HelpPageF2 },
    };

    public bool HelpShown { get { return helpShown; } }

    void Start()
    {
        padSchemeObject = GameObject.FindWithTag(GameTags.PadSchemeTag);
        rightStickObject = GameObject.FindWithTag(GameTags.RightStickTag);
        leftStickObject = GameObject.FindWithTag(GameTags.LeftStickTag);
        pageDisplayObject = GameObject.FindWithTag(GameTags.HelpDisplayTag);
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        IUIObject next = nextButtonObject ? nextButtonObject.GetComponent(typeof(IUIObject)) as IUIObject : null;
        if (next != null)
            next.AddInputDelegate(OnNextButtonInput);
    }

    public void OnNextButtonInput(ref POINTER_INFO ptr)
    {
        if (PointerEvents.Acts(ref ptr))
            NextHelpPage();
    }

    bool PadConnected()
    {
        PlayerPadScheme pad = padSchemeObject ? padSchemeObject.GetComponent<PlayerPadScheme>() : null;
        return pad && pad.controllerConnected;
    }

    public void ShowHelpPage(string page, bool force)
    {
        currentPage = page;
        if (WasShown(page) && !force)
            return;
        // A fallen player's level ends on the results panel: no page opens after the fall (the
        // body sliding into a help trigger, a page the count brings), where it would lie hidden
        // under the panel. A chain already up steps on to its end.
        if (!helpShown && PlayerDead())
            return;
        int at = System.Array.FindIndex(s_Pages, p => p.name == page);
        if (at >= 0)
        {
            Page entry = s_Pages[at];
            if (pageDisplayObject && (!entry.needsPad || padSchemeObject))
            {
                int image = entry.needsPad && PadConnected() ? entry.padImage : entry.image;
                Renderer display = pageDisplayObject.renderer;
                if (display && display.material && pageTextures != null && image < pageTextures.Length)
                    display.material.SetTexture(GameTexts.PageTextureProperty, pageTextures[image]);
            }
            if (entry.clearsLabel && labelObject)
            {
                SpriteText label = labelObject.GetComponent<SpriteText>();
                if (label)
                    label.Text = "";
            }
            if (entry.recorded)
                shownPages.Add(page);
        }
        ShowHelp();
    }

    bool PlayerDead()
    {
        GameController player = playerObject ? playerObject.GetComponent<GameController>() : null;
        return player && player.dead;
    }

    public void NextHelpPage()
    {
        bool matched = false;
        foreach (string[] chain in s_Chains)
        {
            int at = System.Array.IndexOf(chain, currentPage);
            if (at < 0)
                continue;
            matched = true;
            if (at + 1 < chain.Length)
            {
                ShowHelpPage(chain[at + 1], false);
            }
            else
            {
                currentPage = "";
                SetHelpShown(false);
            }
            break;
        }
        if (!matched)
            SetHelpShown(false);
        pagesAdvanced += 1;
    }

    public void ShowHelp()
    {
        SetHelpShown(true);
    }

    public void SetHelpShown(bool shown)
    {
        bool wasShown = helpShown;
        Screen.showCursor = shown;
        helpShown = shown;
        SetRenderer(overlayObject, shown);
        SetRenderer(pageDisplayObject, shown);
        SetRenderer(labelObject, shown);
        if (nextButtonObject)
        {
            IUIObject button = nextButtonObject.GetComponent(typeof(IUIObject)) as IUIObject;
            if (button != null)
                button.inputEnabled = shown;
            SetRenderer(nextButtonObject, shown);
            if (nextButtonObject.transform.childCount > 0)
                SetRenderer(nextButtonObject.transform.GetChild(0).gameObject, shown);
        }
        // Closing gives the pause back first, so the sticks shown again are not held off by it.
        if (initialised && !shown && wasShown)
            FollowPause(false);
        VirtualStickRight right = rightStickObject ? rightStickObject.GetComponent<VirtualStickRight>() : null;
        VirtualStickLeft left = leftStickObject ? leftStickObject.GetComponent<VirtualStickLeft>() : null;
        if (right && left)
        {
            if (shown)
            {
                right.HideStick();
                left.HideStick();
            }
            else if (padSchemeObject)
            {
                stickRefreshPending = true;
            }
            else
            {
                right.RefreshVisibility(false);
                left.RefreshVisibility();
            }
        }
        if (initialised && shown && !wasShown)
            FollowPause(true);
    }

    // Opening pauses a running game; closing resumes it only when the opening paused it.
    void FollowPause(bool opening)
    {
        GameObject pauseHolder = GameObject.FindWithTag(GameTags.PauseTag);
        PauseController pause = pauseHolder ? pauseHolder.GetComponent<PauseController>() : null;
        if (!pause)
            return;
        if (opening)
        {
            m_PausedByOverlay = false;
            if (!pause.isPaused)
            {
                pause.TogglePauseQuiet();
                m_PausedByOverlay = pause.isPaused;
            }
        }
        else if (m_PausedByOverlay)
        {
            m_PausedByOverlay = false;
            if (pause.isPaused)
                pause.TogglePauseQuiet();
        }
    }

    public bool WasShown(string page)
    {
        return shownPages.Contains(page);
    }

    void Update()
    {
        if (!initialised)
        {
            currentPage = "";
            SetHelpShown(false);
            initialised = true;
        }
        if (pagesAdvanced >= 17 && milestonePending)
        {
            ShowHelpPage(GameTexts.MilestoneHelpPage, false);
            milestonePending = false;
        }
        if (managerObject && pauseObject && playerObject)
        {
            IntermissionScreen intermission = managerObject.GetComponent<IntermissionScreen>();
            PauseController pause = pauseObject.GetComponent<PauseController>();
            GameController player = playerObject.GetComponent<GameController>();
            bool menuShown = intermission && intermission.showing;
            bool paused = pause && pause.isPaused;
            bool dead = player && player.dead;
            if (!menuShown && !paused && !dead && !milestonePending && !playTimePageShown)
            {
                playTime += 1.0f * Time.deltaTime;
                if (playTime > playTimeLimit)
                {
                    ShowHelpPage(GameTexts.PlayTimeHelpPage, false);
                    playTimePageShown = true;
                }
            }
        }
        if (stickRefreshPending)
        {
            if (pendingFrames > framesToWait)
            {
                VirtualStickRight right = rightStickObject ? rightStickObject.GetComponent<VirtualStickRight>() : null;
                VirtualStickLeft left = leftStickObject ? leftStickObject.GetComponent<VirtualStickLeft>() : null;
                if (padSchemeObject && right && left)
                {
                    if (PadConnected())
                    {
                        right.HideStick();
                        left.HideStick();
                    }
                    else
                    {
                        right.RefreshVisibility(false);
                        left.RefreshVisibility();
                    }
                }
                stickRefreshPending = false;
            }
            pendingFrames += 1;
        }
    }

    static void SetRenderer(GameObject target, bool shown)
    {
        Renderer r = target ? target.renderer : null;
        if (r)
            r.enabled = shown;
    }
}
