using System.Collections;
using TalmarEngine;

// The control scheme through which a game pad drives the player and the pause and death menus: the
// direction buttons and the left stick move the player, the right stick turns it and fires, the
// buttons pause, act, interact and swap weapons, and in a menu the directions move a pulsing focus
// between the menu's two items. While a pad is connected the on-screen sticks are hidden.
public class PlayerPadScheme : MonoBehaviour, IControlScheme
{
    public string lastEvent1 = "";
    public string lastEvent2 = "";
    public string lastEvent3 = "";
    public string lastEvent4 = "";
    public string lastEvent5 = "";
    public string padText = "";
    public string leftStickText = "";
    public string rightStickText = "";
    public GameObject playerObject;
    public GameObject rightStickObject;
    public GameObject leftStickObject;
    public GameObject managerObject;
    public GameObject pauseObject;
    public GameObject highlighted;
    public GameObject menuButtonObject;
    public AudioClip connectSound;
    public AudioClip disconnectSound;
    public bool debugLog;
    public bool actionHeld;
    public bool button6Held;
    public bool button7Held;
    public bool button8Held;
    public bool pauseHeld;
    public float upPressed;
    public float downPressed;
    public float leftPressed;
    public float rightPressed;
    public bool fireHeld;
    public float fireInterval;
    public float fireTimer;
    public Vector2 leftStick;
    public Vector2 rightStick;
    public Vector2 restStick;
    public Vector2 leftStickCentre;
    public Vector2 rightStickCentre;
    public Quaternion aimRotation;
    public bool leftStickActive;
    public bool rightStickActive;
    public bool controllerConnected;
    public Vector3 highlightScale;
    public int highlightIndex;
    public bool notifiedBefore;

    // The focused menu item pulses between its size and this, in x and y.
    static readonly Vector3 HighlightPulse = new Vector3(1.15f, 1.15f, 1.0f);
    const float HighlightPulseTime = 0.2f;
    const float DirectionStep = 10f;
    const float MoveInputFactor = 20f;

    public bool LeftStickActive { get { return leftStickActive; } }
    public bool RightStickActive { get { return rightStickActive; } }
    public bool ControllerConnected { get { return controllerConnected; } }
    public float FireInterval { set { fireInterval = value; } }

    void Start()
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        PlatformScreenInfo screen = manager ? manager.GetComponent<PlatformScreenInfo>() : null;
        if (!screen || !screen.IsHandheldPlatform())
            return;
        rightStickObject = GameObject.FindWithTag(GameTags.RightStickTag);
        leftStickObject = GameObject.FindWithTag(GameTags.LeftStickTag);
        playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        menuButtonObject = GameObject.FindWithTag(GameTags.MenuButtonTag);
        managerObject = manager;
        Screen.showCursor = false;
    }

    GameController Player() { return playerObject ? playerObject.GetComponent<GameController>() : null; }
    PauseController Pause() { return pauseObject ? pauseObject.GetComponent<PauseController>() : null; }
    LevelState Level() { return managerObject ? managerObject.GetComponent<LevelState>() : null; }
    HudController Hud() { return managerObject ? managerObject.GetComponent<HudController>() : null; }

    bool Paused() { return PlayHalt.Paused(pauseObject); }

    bool PlayerDead()
    {
        GameController player = Player();
        return player && player.dead;
    }

    // The in-level menu screen shows: only its menu button answers the pad.
    bool Blocked() { return PlayHalt.MenuShown(managerObject); }

    // The pause menu or the death menu is up.
    bool MenuMode()
    {
        return pauseObject && playerObject && (Paused() || PlayerDead());
    }

    bool HelpShown()
    {
        HudController hud = Hud();
        return hud && hud.helpShown;
    }

    void Update()
    {
        if (!controllerConnected)
            return;
        PlatformScreenInfo screen = managerObject ? managerObject.GetComponent<PlatformScreenInfo>() : null;
        if (!screen || !screen.IsAndroidPlatform())
            return;
        if (pauseObject && (Paused() || PlayerDead()))
            return;
        LevelState level = Level();
        if ((level && level.levelFinished) || !playerObject)
            return;
        GameController player = Player();
        if (!player)
            return;
        if (debugLog)
            Debug.Log("pad update: move stick held " + player.leftStickActive);
        if (leftStick != restStick || player.leftStickActive)
            return;

        float s = DirectionStep * 1.0f * Time.deltaTime;
        float x = upPressed > 0f ? -s : (downPressed > 0f ? s : 0f);
        float z = leftPressed > 0f ? s : (rightPressed > 0f ? -s : 0f);
        if (x != 0f || z != 0f)
        {
            Vector3 position = playerObject.transform.position;
            Vector3 delta = position - (position + new Vector3(-1000f * x, 0f, -1000f * z));
            player.moveVector = delta.normalized;
            player.SetMoveInput(delta * MoveInputFactor * 1.0f);
        }
        else
            player.SetMoveInput(Vector3.zero);
        if (!this || !playerObject)
            return;
        BodyRelativeAction(player, new Vector3(x, 0f, z).normalized);
        if (!this || !playerObject)
            return;
        if (x == 0f && z == 0f)
            player.PlayAction(GameTexts.IdleAction);
        if (!this || !playerObject)
            return;
        if (debugLog)
            Debug.Log("pad update: aim stick held " + player.rightStickActive);
        if (rightStick != restStick && !player.rightStickActive)
            playerObject.transform.forward = new Vector3(rightStick.x, 0f, rightStick.y).normalized;
    }

    // The run or strafe for a movement w against the player's own axes.
    void BodyRelativeAction(GameController player, Vector3 w)
    {
        Transform body = player.transform;
        float r = Vector3.Dot(body.right, w);
        float f = Vector3.Dot(body.forward, w);
        string action = ThumbStick.DirectionalAction(r, f);
        if (debugLog)
            Debug.Log(action == GameTexts.RunBackwardAction ? "pad action backward" : "pad action " + action + " r " + r);
        player.PlayAction(action);
    }

    // The yaw of q as given (not normalised again); the rotation setter makes it unit length, and a
    // degenerate one the identity.
    static Quaternion YawOnly(Quaternion q)
    {
        return new Quaternion(0f, q.y, 0f, q.w);
    }

    public void ResetRightStick()
    {
        fireHeld = false;
        fireTimer = 0f;
        rightStick = restStick;
        LevelState level = Level();
        if (level)
            level.fireReleased = true;
        rightStickActive = false;
        if (debugLog)
            Debug.Log("pad right stick reset");
    }

    public void ResetLeftStick()
    {
        if (debugLog)
            Debug.Log("pad left stick reset");
        leftStick = restStick;
        GameController player = Player();
        if (player)
        {
            player.SetMoveInput(new Vector3(restStick.x, restStick.y, 0f));
            player.moveVector = Vector3.zero;
            player.PlayAction(GameTexts.IdleAction);
        }
        leftStickActive = false;
        upPressed = 0f;
        downPressed = 0f;
        leftPressed = 0f;
        rightPressed = 0f;
    }

    void SetHighlight(int index)
    {
        ClearHighlight();
        if (index == -1)
            return;
        if (pauseObject && playerObject)
        {
            PauseController pause = Pause();
            if (pause && pause.isPaused)
            {
                if (index == 0)
                    highlighted = pause.ResumeButton;
                else if (index == 1)
                    highlighted = pause.QuitButton;
            }
            else if (PlayerDead() && pause)
            {
                if (index == 0)
                    highlighted = pause.RestartButton;
                else if (index == 1)
                    highlighted = pause.MenuButton;
            }
        }
        if (!highlighted || !controllerConnected)
            return;
        highlightScale = highlighted.transform.localScale;
        Hashtable args = Tweener.BuildTable(Tweener.KeyResize, HighlightPulse, Tweener.KeyDuration, HighlightPulseTime,
                                            Tweener.KeyCurve, (int)TweenCurve.CircularOut,
                                            Tweener.KeyRepeat, (int)RepeatMode.BackAndForth, Tweener.KeyRealClock, true);
        Tweener.HaltTweens(highlighted);
        highlighted.transform.localScale = Vector3.one;
        Tweener.ResizeToward(highlighted, args);
    }

    void HighlightNext()
    {
        highlightIndex = highlightIndex + 1 == 2 ? 0 : highlightIndex + 1;
        SetHighlight(highlightIndex);
    }

    void HighlightPrevious()
    {
        highlightIndex = highlightIndex - 1 == -1 ? 1 : highlightIndex - 1;
        SetHighlight(highlightIndex);
    }

    void ClearHighlight()
    {
        if (!highlighted)
            return;
        Tweener.HaltTweens(highlighted);
        highlighted.transform.localScale = highlightScale;
    }

    // A tap on the focused item: its push button, else its first kit control.
    void ActivateHighlighted()
    {
        if (highlighted)
            Tap(highlighted);
        SetHighlight(-1);
    }

    static void Tap(GameObject target)
    {
        var tap = new POINTER_INFO { inputEvent = POINTER_INFO.EVENT_KIND.Tap };
        UIPushButton button = target.GetComponent<UIPushButton>();
        if (button)
        {
            button.OnInput(tap);
            return;
        }
        IUIObject control = (IUIObject)target.GetComponent(typeof(IUIObject));
        if (control != null)
            control.OnInput(tap);
    }

    void LogEvent(string text)
    {
        if (!debugLog || text == null)
            return;
        lastEvent5 = lastEvent4;
        lastEvent4 = lastEvent3;
        lastEvent3 = lastEvent2;
        lastEvent2 = lastEvent1;
        lastEvent1 = text;
    }

    // The button's pressed or released text, followed by the held flag's text when it has one.
    void LogButton(int button, PadButtonState state, string flag)
    {
        string text = PadEventLog.ButtonText(button, state);
        LogEvent(flag == null || text == null ? text : text + " " + flag);
    }

    static string Flag(bool held) { return held ? "true" : "false"; }

    public void OnControllerConnected(bool connected)
    {
        controllerConnected = connected;
        LogEvent(PadEventLog.ConnectionText(connected));
        if (connected)
        {
            if (rightStickObject && leftStickObject && managerObject)
            {
                VirtualStickRight right = rightStickObject.GetComponent<VirtualStickRight>();
                if (right)
                    right.HideStick();
                VirtualStickLeft left = leftStickObject ? leftStickObject.GetComponent<VirtualStickLeft>() : null;
                if (left)
                    left.HideStick();
                UseButton use = managerObject ? managerObject.GetComponent<UseButton>() : null;
                if (use)
                    use.OnPadConnected(true);
            }
            if (!this)
                return;
            if (MenuMode())
                SetHighlight(0);
            PlayNotice(connectSound);
        }
        else
        {
            if (rightStickObject && leftStickObject)
            {
                VirtualStickRight right = rightStickObject.GetComponent<VirtualStickRight>();
                if (right)
                    right.RefreshVisibility(false);
                VirtualStickLeft left = leftStickObject ? leftStickObject.GetComponent<VirtualStickLeft>() : null;
                if (left)
                    left.RefreshVisibility();
            }
            if (!this)
                return;
            GameObject toggles = GameObject.FindWithTag(GameTags.ToggleListTag);
            ChildToggleList list = toggles ? toggles.GetComponent<ChildToggleList>() : null;
            if (list)
                list.HideAll();
            if (!this)
                return;
            if (pauseObject && Paused())
                SetHighlight(-1);
            PlayNotice(disconnectSound);
        }
        notifiedBefore = true;
    }

    // The first connection change after start is silent.
    void PlayNotice(AudioClip clip)
    {
        AudioSource source = GetComponent<AudioSource>();
        if (clip && source && notifiedBefore)
            source.PlayOneShot(clip);
    }

    public void OnButton1(PadButtonState state) { SimpleButton(1, state, false); }
    public void OnButton2(PadButtonState state) { SimpleButton(2, state, false); }
    public void OnButton4(PadButtonState state) { SimpleButton(4, state, true); }
    public void OnButton9(PadButtonState state) { SimpleButton(9, state, true); }
    public void OnButton10(PadButtonState state) { SimpleButton(10, state, true); }

    // A button that only logs; `guarded` ones say nothing while blocked, paused or dead.
    void SimpleButton(int button, PadButtonState state, bool guarded)
    {
        if (guarded && (Blocked() || Paused() || PlayerDead()))
            return;
        if (state == PadButtonState.Pressed || state == PadButtonState.Released)
            LogButton(button, state, null);
    }

    // Pause: toggles the pause and puts the focus on the menu's first item while a pad plays.
    public void OnButton3(PadButtonState state)
    {
        if (Blocked() || PlayerDead() || HelpShown())
            return;
        if (state == PadButtonState.Pressed)
        {
            pauseHeld = true;
            PauseController pause = Pause();
            if (pause && playerObject)
            {
                pause.TogglePause();
                if (!this)
                    return;
                SetHighlight((Paused() || PlayerDead()) && controllerConnected ? 0 : -1);
            }
            LogButton(3, state, Flag(pauseHeld));
        }
        else if (state == PadButtonState.Released)
        {
            pauseHeld = false;
            LogButton(3, state, null);
        }
    }

    // Action: the menu screen's button, the help's next page, the focused menu item, or the
    // player's secondary weapon action.
    public void OnButton5(PadButtonState state)
    {
        if (Blocked())
        {
            if (state != PadButtonState.Pressed)
                return;
            if (menuButtonObject)
            {
                UIPushButton button = menuButtonObject.GetComponent<UIPushButton>();
                if (button)
                    button.OnInput(new POINTER_INFO { inputEvent = POINTER_INFO.EVENT_KIND.Tap });
            }
            if (!this)
                return;
            actionHeld = true;
            LogButton(5, state, Flag(actionHeld));
            return;
        }
        if (state == PadButtonState.Pressed)
        {
            HudController hud = Hud();
            if (hud && hud.helpShown)
                hud.NextHelpPage();
            if (!this)
                return;
            if (pauseObject && playerObject)
            {
                if (MenuMode() && controllerConnected)
                    ActivateHighlighted();
                else
                {
                    actionHeld = true;
                    GameController player = Player();
                    if (player)
                        player.ReleasePrimary();
                }
            }
            if (!this)
                return;
            LogButton(5, state, Flag(actionHeld));
        }
        else if (state == PadButtonState.Released)
        {
            actionHeld = false;
            LogButton(5, state, null);
        }
    }

    // Interact: the level's use button acts.
    public void OnButton6(PadButtonState state)
    {
        if (Blocked())
            return;
        if (state == PadButtonState.Pressed)
        {
            if (pauseObject && playerObject && !(MenuMode() && controllerConnected))
            {
                button6Held = true;
                UseButton use = managerObject ? managerObject.GetComponent<UseButton>() : null;
                if (use)
                    use.Use();
                if (!this)
                    return;
            }
            LogButton(6, state, Flag(button6Held));
        }
        else if (state == PadButtonState.Released)
        {
            button6Held = false;
            LogButton(6, state, null);
        }
    }

    // Swap: the player's weapons change places.
    public void OnButton7(PadButtonState state)
    {
        if (Blocked() || Paused() || PlayerDead())
            return;
        if (state == PadButtonState.Pressed)
        {
            button7Held = true;
            GameController player = Player();
            if (player)
                player.SwapWeapons(true, false);
            if (!this)
                return;
            LogButton(7, state, Flag(button7Held));
        }
        else if (state == PadButtonState.Released)
        {
            button7Held = false;
            LogButton(7, state, null);
        }
    }

    public void OnButton8(PadButtonState state)
    {
        if (Blocked() || Paused() || PlayerDead())
            return;
        if (state == PadButtonState.Pressed)
        {
            button8Held = true;
            LogButton(8, state, Flag(button8Held));
        }
        else if (state == PadButtonState.Released)
        {
            button8Held = false;
            LogButton(8, state, null);
        }
    }

    public void OnDirectionUp(PadButtonState state) { Direction("up", state, ref upPressed, false); }
    public void OnDirectionDown(PadButtonState state) { Direction("down", state, ref downPressed, true); }
    public void OnDirectionLeft(PadButtonState state) { Direction("left", state, ref leftPressed, false); }
    public void OnDirectionRight(PadButtonState state) { Direction("right", state, ref rightPressed, true); }

    // In a menu a direction moves the focus (up and left back, down and right on); in play it holds
    // its movement value while down.
    void Direction(string name, PadButtonState state, ref float pressed, bool forward)
    {
        if (Blocked())
            return;
        string control = GameTexts.PadDirectionName + name;
        if (state == PadButtonState.Pressed)
        {
            if (pauseObject && playerObject)
            {
                if (MenuMode())
                {
                    if (forward)
                        HighlightNext();
                    else
                        HighlightPrevious();
                }
                else
                    pressed = 1f;
            }
            LogEvent(PadEventLog.EventText(control, state) + " " + pressed.ToString());
        }
        else if (state == PadButtonState.Released)
        {
            pressed = 0f;
            LogEvent(PadEventLog.EventText(control, state));
        }
    }

    public void OnPadDirection(Vector2 direction)
    {
        padText = GameTexts.PadDirectionText + direction.ToString();
    }

    // The stick events are ignored while the menu screen shows, the game is paused or the player is
    // dead.
    bool StickIgnored()
    {
        return Blocked() || (pauseObject && Paused()) || (playerObject && PlayerDead());
    }

    static string StickText(string prefix, Vector2 value, TouchPhase phase)
    {
        return prefix + value.ToString() + GameTexts.PhaseSeparator + phase.ToString();
    }

    public void OnLeftStick(Vector2 value, TouchPhase phase)
    {
        if (debugLog)
            Debug.Log("pad left stick " + phase);
        if (StickIgnored())
            return;
        leftStickText = StickText(GameTexts.LeftStickText, value, phase);
        leftStick = value;
        if (phase == TouchPhase.Began || phase == TouchPhase.Moved)
        {
            leftStickActive = true;
            Vector2 d = leftStick - leftStickCentre;
            Vector3 v = new Vector3(d.x, 1.0f, d.y);
            leftStickText = GameTexts.LeftStickText + InputSetup.leftStickPoint.ToString() + GameTexts.StickValueJoin + leftStick.ToString();
            GameController player = Player();
            if (playerObject && player)
            {
                player.moveVector = v.normalized;
                player.SetMoveInput(v * MoveInputFactor);
                if (debugLog)
                    Debug.Log("pad move " + v);
                if (!player.rightStickActive && rightStick == restStick && playerObject)
                {
                    Transform body = playerObject.transform;
                    body.forward = v.normalized;
                    body.rotation = YawOnly(body.rotation);
                    VirtualStickRight aim = rightStickObject ? rightStickObject.GetComponent<VirtualStickRight>() : null;
                    if (aim)
                        aim.aimRotation = body.rotation;
                    if (debugLog)
                        Debug.Log("pad face " + body.rotation);
                }
                Vector2 n = d.normalized;
                BodyRelativeAction(player, new Vector3(n.x, n.y, 0f));
            }
        }
        else if (phase == TouchPhase.Ended)
            ResetLeftStick();
    }

    public void OnRightStick(Vector2 value, TouchPhase phase)
    {
        if (debugLog)
            Debug.Log("pad right stick " + phase);
        if (StickIgnored())
            return;
        rightStickText = StickText(GameTexts.RightStickText, value, phase);
        rightStick = value;
        if (phase == TouchPhase.Began)
        {
            rightStickActive = true;
            fireHeld = true;
            LevelState level = Level();
            if (level)
                level.fireReleased = false;
            if (debugLog)
                Debug.Log("pad aim began");
        }
        else if (phase == TouchPhase.Moved)
        {
            Vector2 d = rightStick - rightStickCentre;
            Vector3 v = new Vector3(d.x, 1.0f, d.y);
            if (!playerObject)
                return;
            Transform body = playerObject.transform;
            body.forward = v.normalized;
            aimRotation = YawOnly(body.rotation);
            body.rotation = aimRotation;
            rightStickText = GameTexts.RightStickText + aimRotation.ToString() + GameTexts.StickValueJoin + v.ToString();
            VirtualStickRight aim = rightStickObject ? rightStickObject.GetComponent<VirtualStickRight>() : null;
            if (aim)
                aim.aimRotation = body.rotation;
            if (debugLog)
                Debug.Log("pad aim " + aimRotation);
            fireTimer += 1.0f * Time.deltaTime;
            GameController player = Player();
            if (fireTimer > fireInterval && player)
                player.Fire(true);
        }
        else if (phase == TouchPhase.Ended)
            ResetRightStick();
    }
}
