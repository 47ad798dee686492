using TalmarEngine;

// Pauses and resumes the level through the time scale and owns the pause menu's buttons. Pausing
// keeps the time scale in force and sets it to 0; resuming gives the kept scale back, so a slow
// motion in force comes back too. Every level load it starts leaves the time running.
public class PauseController : MonoBehaviour
{
    public GameObject quitButton;
    public GameObject resumeButton;
    public GameObject pauseBackdrop;
    public GameObject swapButton;
    public GameObject pauseButton;
    public GameObject menuButton;
    public GameObject restartButton;
    public GameObject pauseLockObject;
    public bool isPaused;
    public float savedTimeScale = 1f;

    void Start()
    {
        SetUpPauseMenu();
    }

    public void SetUpPauseMenu()
    {
        pauseLockObject = GameObject.FindWithTag(GameTags.PauseLockTag);
        pauseBackdrop = GameObject.FindWithTag(GameTags.PauseBackdropTag);
        swapButton = Wire(GameTags.SwapButtonTag, OnSwapButton);
        pauseButton = Wire(GameTags.PauseButtonTag, OnPauseButton);
        menuButton = Wire(GameTags.MenuButtonTag, OnMenuButton);
        restartButton = Wire(GameTags.RestartButtonTag, OnRestartButton);
        quitButton = Wire(GameTags.QuitButtonTag, OnQuitButton);
        resumeButton = Wire(GameTags.ResumeButtonTag, OnResumeButton);
        // The menu's own pieces and the player: a level without one is told once, here, and the
        // steps that need it are skipped rather than failing every time.
        ReportMissing(quitButton, "quit button", GameTags.QuitButtonTag);
        ReportMissing(resumeButton, "resume button", GameTags.ResumeButtonTag);
        ReportMissing(pauseBackdrop, "pause backdrop", GameTags.PauseBackdropTag);
        ReportMissing(GameObject.FindWithTag(GameTags.PlayerTag), "player", GameTags.PlayerTag);
        ShowPauseMenu(false);
    }

    void ReportMissing(GameObject found, string role, string tag)
    {
        if (!found)
            Debug.LogError("PauseController on " + name + ": no " + role + " (tag " + tag + "); its step is skipped");
    }

    static GameObject Wire(string tag, InputDelegate handler)
    {
        GameObject button = GameObject.FindWithTag(tag);
        IUIObject control = button ? button.GetComponent(typeof(IUIObject)) as IUIObject : null;
        if (control != null)
            control.AddInputDelegate(handler);
        return button;
    }

    // The guards: the intermission screen is up, the player is dead, or (for the full toggle) the
    // help overlay is up.
    bool Blocked(bool withOverlay)
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        IntermissionScreen intermission = manager ? manager.GetComponent<IntermissionScreen>() : null;
        if (intermission && intermission.showing)
            return true;
        GameObject player = GameObject.FindWithTag(GameTags.PlayerTag);
        GameController controller = player ? player.GetComponent<GameController>() : null;
        if (controller && controller.dead)
            return true;
        if (!withOverlay)
            return false;
        HudController hud = manager ? manager.GetComponent<HudController>() : null;
        return hud && hud.helpShown;
    }

    static void ResetPad()
    {
        GameObject rig = GameObject.FindWithTag(GameTags.PadSchemeTag);
        PlayerPadScheme pad = rig ? rig.GetComponent<PlayerPadScheme>() : null;
        if (!pad)
            return;
        pad.ResetRightStick();
        pad.ResetLeftStick();
    }

    public void TogglePause()
    {
        if (Blocked(true))
            return;
        ResetPad();
        GameObject rightObject = GameObject.FindWithTag(GameTags.RightStickTag);
        GameObject leftObject = GameObject.FindWithTag(GameTags.LeftStickTag);
        VirtualStickRight right = rightObject ? rightObject.GetComponent<VirtualStickRight>() : null;
        VirtualStickLeft left = leftObject ? leftObject.GetComponent<VirtualStickLeft>() : null;
        if (isPaused)
        {
            isPaused = false;
            if (right)
                right.RefreshVisibility(false);
            if (left)
                left.RefreshVisibility();
            Time.timeScale = savedTimeScale;
            ShowPauseMenu(false);
        }
        else
        {
            if (right)
                right.HideStick();
            if (left)
                left.HideStick();
            isPaused = true;
            savedTimeScale = Time.timeScale;
            Time.timeScale = 0f;
            ShowPauseMenu(true);
        }
    }

    public void TogglePauseQuiet()
    {
        if (Blocked(false))
            return;
        ResetPad();
        if (isPaused)
        {
            isPaused = false;
            Time.timeScale = savedTimeScale;
        }
        else
        {
            isPaused = true;
            savedTimeScale = Time.timeScale;
            Time.timeScale = 0f;
        }
    }

    public void ShowPauseMenu(bool show)
    {
        ShowButton(quitButton, show);
        ShowButton(resumeButton, show);
        Renderer backdrop = pauseBackdrop ? pauseBackdrop.renderer : null;
        if (backdrop)
            backdrop.enabled = show;
        Screen.showCursor = show;
    }

    static void ShowButton(GameObject button, bool show)
    {
        if (!button)
            return;
        IntermissionScreen.SetControl(button, show);
        if (button.renderer)
            button.renderer.enabled = show;
        if (button.transform.childCount > 0)
        {
            Renderer child = button.transform.GetChild(0).renderer;
            if (child)
                child.enabled = show;
        }
    }

    // A level is never loaded with the time stopped: a paused game gets its kept scale back first.
    void Unpause()
    {
        if (!isPaused)
            return;
        isPaused = false;
        Time.timeScale = savedTimeScale;
    }

    public void QuitToMenu()
    {
        TogglePause();
        Unpause();
        Application.LoadLevel(GameTexts.MenuLevelName);
    }

    public void LoadMenuLevel()
    {
        Unpause();
        Application.LoadLevel(GameTexts.MenuLevelName);
    }

    public void LoadLevelOne() { Application.LoadLevel(GameTexts.LevelOneName); }
    public void LoadLevelTwo() { Application.LoadLevel(GameTexts.LevelTwoName); }

    public void SwapWeapons()
    {
        GameObject player = GameObject.FindWithTag(GameTags.PlayerTag);
        GameController controller = player ? player.GetComponent<GameController>() : null;
        if (controller)
            controller.SwapWeapons(true, false);
    }

    public GameObject QuitButton { get { return quitButton; } }
    public GameObject ResumeButton { get { return resumeButton; } }
    public GameObject MenuButton { get { return menuButton; } }
    public GameObject RestartButton { get { return restartButton; } }
    public bool IsPaused { get { return isPaused; } }

    public void OnPauseButton(ref POINTER_INFO ptr)
    {
        if (!PointerEvents.Acts(ref ptr))
            return;
        PauseLock pauseLock = pauseLockObject ? pauseLockObject.GetComponent<PauseLock>() : null;
        if (pauseLock && pauseLock.locked)
            return;
        TogglePause();
    }

    public void OnResumeButton(ref POINTER_INFO ptr)
    {
        if (PointerEvents.Acts(ref ptr))
            TogglePause();
    }

    public void OnQuitButton(ref POINTER_INFO ptr)
    {
        if (PointerEvents.Acts(ref ptr))
            QuitToMenu();
    }

    public void OnMenuButton(ref POINTER_INFO ptr)
    {
        if (PointerEvents.Acts(ref ptr))
            LoadMenuLevel();
    }

    public void OnRestartButton(ref POINTER_INFO ptr)
    {
        if (!PointerEvents.Acts(ref ptr))
            return;
        Unpause();
        Application.LoadLevel(Application.loadedLevel);
    }

    public void OnSwapButton(ref POINTER_INFO ptr)
    {
        if (ptr.inputEvent == POINTER_INFO.EVENT_KIND.Press)
            SwapWeapons();
    }

}
