using System;
using System.Globalization;
using System.Security.Cryptography;
using System.Text;
using TalmarEngine;

// The end-of-game panel: counts up the game's statistics, grants achievements, offers continue,
// retry and quit, and posts the player's name and statistics to the score server. The post goes
// only to an https address or to the loopback address, and carries a digest of the device's
// identifier in place of the identifier. The message label says what became of the score: sent
// once the server has answered, otherwise not sent and why.
public class ResultsPanel : MonoBehaviour
{
    public GameObject labelScore;
    public GameObject labelWaves;
    public GameObject labelRatio;
    public GameObject labelCash;
    public GameObject continueButton;
    public GameObject retryButton;
    public GameObject quitButton;
    public GameObject submitNameButton;
    public GameObject skipNameButton;
    public GameObject nameField;
    public GameObject managerObject;
    public GameObject playerObject;
    public GameObject namePanel;
    public GameObject messageLabel;
    public GameObject hideA;
    public GameObject hideB;
    public GameObject labelWavesExtra;
    public GameObject badge;
    public string doubleWavesKey;
    public float statScore;
    public float statWaves;
    public float statCash;
    public float statRatio;
    public float shownScore;
    public float shownWaves;
    public float shownCash;
    public float shownRatio;
    public bool showing;
    // Where the score is posted (scene data; empty posts nothing).
    public string postAddress = "";

    // Whether each counter (waves, score, ratio, cash) has reached its target and popped its labels.
    readonly bool[] m_Arrived = new bool[4];
    // The score post waiting for the server's answer.
    WWW m_Post;

    const string LogPrefix = "results: ";

    public ResultsPanel()
    {
        doubleWavesKey = GameTexts.ResultsDoubleWavesKey;
    }

    void Start()
    {
        Init();
    }

    public void Init()
    {
        if (nameField != null && PlayerPrefs.HasKey(GameTexts.EntryNameKey))
            SetText(nameField, PlayerPrefs.GetString(GameTexts.EntryNameKey));
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        continueButton = GameObject.FindWithTag(GameTags.ContinueButtonTag);
        retryButton = GameObject.FindWithTag(GameTags.RetryButtonTag);
        quitButton = GameObject.FindWithTag(GameTags.ResultsQuitButtonTag);
        submitNameButton = GameObject.FindWithTag(GameTags.SubmitNameButtonTag);
        skipNameButton = GameObject.FindWithTag(GameTags.SkipNameButtonTag);
        Register(skipNameButton, OnSkipName);
        Register(submitNameButton, OnSubmitName);
        Register(continueButton, OnContinue);
        Register(retryButton, OnRetry);
        Register(quitButton, OnQuit);
        SetTreeVisible(gameObject, false);
    }

    static void Register(GameObject button, InputDelegate handler)
    {
        IUIObject control = Control(button);
        if (control != null)
            control.AddInputDelegate(handler);
    }

    static IUIObject Control(GameObject target)
    {
        return target ? (IUIObject)target.GetComponent(typeof(IUIObject)) : null;
    }

    public void OnSkipName(ref POINTER_INFO ptr)
    {
        if (PointerEvents.Acts(ref ptr))
            CloseNamePanel(true);
    }

    public void OnSubmitName(ref POINTER_INFO ptr)
    {
        if (PointerEvents.Acts(ref ptr))
            CloseNamePanel(false);
    }

    public void OnContinue(ref POINTER_INFO ptr)
    {
        if (!PointerEvents.Acts(ref ptr))
            return;
        Report(statWaves, GameTexts.ResultsContinueText);
        PlayerPrefs.SetInt(GameTexts.MenuPendingPageKey, 1);
        Application.LoadLevel(GameTexts.MenuSceneName);
    }

    public void OnRetry(ref POINTER_INFO ptr)
    {
        if (!PointerEvents.Acts(ref ptr))
            return;
        Report(0f, GameTexts.ResultsRetryText);
        Application.LoadLevel(Application.loadedLevel);
    }

    public void OnQuit(ref POINTER_INFO ptr)
    {
        if (!PointerEvents.Acts(ref ptr))
            return;
        Report(0f, GameTexts.ResultsQuitText);
        Application.LoadLevel(GameTexts.MenuSceneName);
    }

    static GamePrefs Prefs()
    {
        GameObject holder = GameObject.FindWithTag(GameTags.GamePrefsTag);
        return holder ? holder.GetComponent<GamePrefs>() : null;
    }

    static void Report(float value, string text)
    {
        GamePrefs prefs = Prefs();
        if (prefs)
            prefs.ReportResult(value, text);
    }

    public void CloseNamePanel(bool skip)
    {
        if (namePanel == null)
            return;
        // Skipped, or no name typed: nothing is sent, the name panel closes all the same, and the
        // message says the score was not sent.
        string message = GameTexts.ResultsSkippedText;
        string entered = skip ? null : EnteredName();
        if (!string.IsNullOrEmpty(entered))
        {
            message = SubmitScore(entered, statWaves, statScore, statRatio, statCash,
                                  Application.loadedLevelName == GameTexts.SpecialLevelName);
            if (!this)
                return;
        }
        ShowMessage(message);
        SetTreeVisible(namePanel, false);
        foreach (GameObject button in new[] { continueButton, retryButton, quitButton })
            SetLevelButtonShown(button, true);
    }

    void ShowMessage(string text)
    {
        SetText(messageLabel, text);
        if (messageLabel && messageLabel.renderer)
            messageLabel.renderer.enabled = true;
    }

    // The name typed into the kit text field, or the text of the field's label.
    string EnteredName()
    {
        if (nameField == null)
            return null;
        var field = (UITextField)nameField.GetComponent(typeof(UITextField));
        if (field != null)
            return field.Content;
        return ScoreRow.LabelText(nameField);
    }

    // A level button shows its face and its caption child and takes input; hidden, it does none of
    // these. (Its face stays on while shown: a bare caption does not read as a button.)
    static void SetLevelButtonShown(GameObject button, bool shown)
    {
        if (button == null)
            return;
        if (button.renderer)
            button.renderer.enabled = shown;
        if (button.transform.childCount > 0)
        {
            Transform caption = button.transform.GetChild(0);
            if (caption && caption.gameObject.renderer)
                caption.gameObject.renderer.enabled = shown;
        }
        IUIObject control = Control(button);
        if (control != null)
            control.inputEnabled = shown;
    }

    // The check number the score server recomputes from the score and the nonce.
    public static int CheckNumber(int score, int nonce)
    {
        int mixed = ((score % GameTexts.PostCheckModulusA) + nonce) * GameTexts.PostCheckFactor;
        return Math.Abs(mixed ^ GameTexts.PostCheckMask) % GameTexts.PostCheckModulusB;
    }

    // The lower-case hexadecimal SHA-256 digest of the text's UTF-8 bytes.
    public static string HexDigest(string text)
    {
        using (SHA256 algorithm = SHA256.Create())
        {
            byte[] hash = algorithm.ComputeHash(Encoding.UTF8.GetBytes(text ?? ""));
            var hex = new StringBuilder(hash.Length * 2);
            foreach (byte b in hash)
                hex.Append(b.ToString("x2", CultureInfo.InvariantCulture));
            return hex.ToString();
        }
    }

    // True for https addresses (without user information) and plain http to 127.0.0.1.
    public static bool IsSafePostAddress(string address)
    {
        Uri uri;
        if (string.IsNullOrEmpty(address) || !Uri.TryCreate(address, UriKind.Absolute, out uri) || !string.IsNullOrEmpty(uri.UserInfo))
            return false;
        return uri.Scheme == "https" || (uri.Scheme == "http" && uri.Host == "127.0.0.1");
    }

    // Posts the score unless there is nowhere to post it; answers what the message label says now
    // (the sending text while the post waits for its answer, see Update).
    public string SubmitScore(string name, float waves, float score, float ratio, float cash, bool special)
    {
        PlayerPrefs.SetString(GameTexts.EntryNameKey, name);
        if (string.IsNullOrEmpty(postAddress))
        {
            Debug.Log(LogPrefix + "no score address; the score is not sent");
            return GameTexts.ResultsNoAddressText;
        }
        if (!IsSafePostAddress(postAddress))
        {
            Debug.Log(LogPrefix + "the score address \"" + postAddress + "\" is refused (https or 127.0.0.1 only); the score is not sent");
            return GameTexts.ResultsAddressRefusedText;
        }
        if (iPhoneSettings.internetReachability == 0)
        {
            Debug.Log(LogPrefix + "no network; the score is not sent");
            return GameTexts.ResultsOfflineText;
        }
        int percentage = Mathf.CeilToInt(ratio * 100f);
        int nonce = TalmarEngine.Random.Range(1, GameTexts.PostNonceLimit);
        int check = CheckNumber((int)score, nonce);
        GamePrefs prefs = Prefs();
        var form = new WWWForm();
        form.AddField(GameTexts.PostNameKey, name);
        form.AddField(GameTexts.PostWavesKey, Whole(waves));
        form.AddField(GameTexts.PostScoreKey, Whole(score));
        form.AddField(GameTexts.PostRatioKey, percentage.ToString(CultureInfo.InvariantCulture));
        form.AddField(GameTexts.PostCashKey, Whole(cash));
        form.AddField(GameTexts.PostNonceKey, nonce.ToString(CultureInfo.InvariantCulture));
        form.AddField(GameTexts.PostCheckKey, check.ToString(CultureInfo.InvariantCulture));
        form.AddField(GameTexts.PostSpecialKey, special ? "1" : "0");
        form.AddField(GameTexts.PostModelKey, SystemInfo.deviceModel);
        form.AddField(GameTexts.PostDetailKey, prefs ? prefs.detailLevel : GameTexts.PostDefaultDetail);
        if (prefs)
            form.AddField(GameTexts.PostDeviceKey, HexDigest(prefs.deviceId));
        form.AddField(GameTexts.PostGameKey, GameTexts.PostGameValue);
        form.AddField(GameTexts.PostCreditsKey, prefs ? Whole(prefs.credits) : "0");
        var request = new WWW(postAddress, form);
        if (!string.IsNullOrEmpty(request.error))
        {
            Debug.Log(LogPrefix + "the score post failed: " + request.error);
            return GameTexts.ResultsNoAnswerText;
        }
        Debug.Log(LogPrefix + "sending the score");
        m_Post = request;
        return GameTexts.ResultsSendingText;
    }

    // Once the post is answered, the message label says whether the server took the score.
    void CheckPost()
    {
        if (m_Post == null || !m_Post.isDone)
            return;
        WWW post = m_Post;
        m_Post = null;
        string message;
        string why = null;
        int status = WebReply.Status(post);
        if (!string.IsNullOrEmpty(post.error))
        {
            Debug.Log(LogPrefix + "the score post failed: " + post.error);
            message = GameTexts.ResultsNoAnswerText;
        }
        else if (status >= 400 || WebReply.Failed(post, out why))
        {
            Debug.Log(LogPrefix + "the score server refused the score (" + (status >= 400 ? "status " + status : why) + ")");
            message = GameTexts.ResultsServerRefusedText;
        }
        else
        {
            Debug.Log(LogPrefix + "score sent");
            message = GameTexts.ResultsSubmittedText;
        }
        post.Dispose();
        ShowMessage(message);
    }

    // The message label's text while it shows (for the play log), else null.
    public string ShownMessage()
    {
        if (!showing || !messageLabel || !messageLabel.renderer || !messageLabel.renderer.enabled)
            return null;
        return ScoreRow.LabelText(messageLabel);
    }

    static string Whole(float value)
    {
        return ((long)Math.Round(value)).ToString(CultureInfo.InvariantCulture);
    }

    public bool ShowResults(bool show)
    {
        // The player may be spawned after this panel started: look both up again when missing.
        if (managerObject == null)
            managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        if (playerObject == null)
            playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        if (managerObject == null || playerObject == null)
            return false;
        if (showing)
        {
            if (!show)
            {
                SetTreeVisible(gameObject, false);
                showing = false;
            }
            return false;
        }
        if (!show)
            return false;

        StopControls();
        if (!this || managerObject == null)
            return false;
        var spawner = managerObject.GetComponent<WaveSpawner>();
        var level = managerObject.GetComponent<LevelState>();
        var player = playerObject ? playerObject.GetComponent<GameController>() : null;
        statScore = spawner ? spawner.RegisteredTotal : 0;
        statWaves = spawner ? spawner.WaveNumber : 0;
        statCash = player ? player.cash : 0;
        // A hit a shot at most: the accuracy never shows above 100 %.
        statRatio = level && level.shotsFired != 0 && level.hitsLanded != 0 ? Mathf.Min(1f, (float)level.hitsLanded / level.shotsFired) : 0f;
        for (int i = 0; i < m_Arrived.Length; i++)
            m_Arrived[i] = false;
        shownScore = shownWaves = shownCash = shownRatio = 0f;
        UpdateTexts(0f, 0f, 0f, 0f);

        if (Application.loadedLevelName != GameTexts.ResultsTutorialLevelName)
        {
            SetTreeVisible(gameObject, true);
            Screen.showCursor = true;
            if (messageLabel && messageLabel.renderer)
                messageLabel.renderer.enabled = false;
            foreach (GameObject button in new[] { continueButton, retryButton, quitButton })
                SetLevelButtonShown(button, false);
            GrantAchievements();
            if (!this)
                return false;
            if (badge)
            {
                Tweener.HaltTweens(badge);
                badge.transform.localScale = Vector3.one;
                Tweener.ResizeToward(badge, Tweener.BuildTable("resize", new Vector3(1.035f, 1.035f, 1f), "duration", 0.2f,
                                                               "curve", 19, "repeat", 2, "realClock", true));
            }
        }
        else
        {
            SetTreeVisible(gameObject, true);
            SetTreeVisible(namePanel, false);
            if (messageLabel && messageLabel.renderer)
                messageLabel.renderer.enabled = true;
            SetText(messageLabel, GameTexts.ResultsTutorialText);
            foreach (GameObject hidden in new[] { hideA, hideB, labelWavesExtra })
                SetTreeVisible(hidden, false);
        }
        showing = true;
        return true;
    }

    // Hides the in-game menu button, lets go of both sticks, rests the pad scheme and hides the fire
    // button. Each partner is found afresh, since each call may change the scene.
    void StopControls()
    {
        GameObject menuButton = GameObject.FindWithTag(GameTags.MenuButtonTag);
        if (menuButton)
        {
            TreeVisibility.SetDrawn(menuButton, false);
            IUIObject control = Control(menuButton);
            if (control != null)
                control.inputEnabled = false;
        }
        GameObject right = GameObject.FindWithTag(GameTags.RightStickTag);
        VirtualStickRight rightStick = right ? right.GetComponent<VirtualStickRight>() : null;
        if (rightStick)
        {
            rightStick.ReleaseStick();
            if (rightStick)
                rightStick.HideStick();
        }
        GameObject left = GameObject.FindWithTag(GameTags.LeftStickTag);
        VirtualStickLeft leftStick = left ? left.GetComponent<VirtualStickLeft>() : null;
        if (leftStick)
        {
            leftStick.ReleaseStick();
            if (leftStick)
                leftStick.HideStick();
        }
        GameObject padHolder = GameObject.FindWithTag(GameTags.PadSchemeTag);
        PlayerPadScheme pad = padHolder ? padHolder.GetComponent<PlayerPadScheme>() : null;
        if (pad)
        {
            pad.ResetRightStick();
            if (pad)
                pad.ResetLeftStick();
        }
        GameObject fire = GameObject.FindWithTag(GameTags.FireButtonTag);
        HudFireButton fireButton = fire ? fire.GetComponent<HudFireButton>() : null;
        if (fireButton)
            fireButton.HideButton();
    }

    // All shots hit with a score of 100 or more, and a score of 1000 or more.
    void GrantAchievements()
    {
        GameObject holder = GameObject.FindWithTag(GameTags.AchievementStoreTag);
        AchievementRecorder recorder = holder ? holder.GetComponent<AchievementRecorder>() : null;
        if (!recorder)
            return;
        if (statScore >= 100f && statRatio >= 1f)
            recorder.UnlockAchievement(GameTexts.ResultsPerfectAchievement);
        if (recorder && statScore >= 1000f)
            recorder.UnlockAchievement(GameTexts.ResultsThousandAchievement);
    }

    void Update()
    {
        CheckPost();
        if (!showing)
            return;
        float dt = Time.deltaTime;
        shownWaves = Count(0, shownWaves, statWaves, 3f, dt, labelWaves, labelWavesExtra);
        shownScore = Count(1, shownScore, statScore, 1000f, dt, labelScore, null);
        shownRatio = Count(2, shownRatio, statRatio, 3f, dt, labelRatio, null);
        shownCash = Count(3, shownCash, statCash, 2000f, dt, labelCash, null);
        UpdateTexts(shownWaves, shownScore, shownRatio, shownCash);
    }

    // Moves a counter towards its target by at least 1 a frame; on arrival it pops its labels once.
    float Count(int which, float shown, float target, float rate, float dt, GameObject label, GameObject second)
    {
        if (m_Arrived[which])
            return target;
        shown += Mathf.Max(1f, Mathf.Ceil(rate * dt));
        if (shown < target)
            return shown;
        m_Arrived[which] = true;
        Pop(label);
        Pop(second);
        return target;
    }

    static void Pop(GameObject label)
    {
        ScalePulse pulse = label ? label.GetComponent<ScalePulse>() : null;
        if (pulse)
            pulse.SetPulsing(true, true);
    }

    public void UpdateTexts(float waves, float score, float ratio, float cash)
    {
        SetText(labelScore, Whole(score));
        SetText(labelWaves, Whole(waves));
        int multiplier = 1;
        GamePrefs prefs = Prefs();
        if (GameObject.FindWithTag(GameTags.ManagerTag) && prefs && prefs.IsUnlocked(doubleWavesKey) && shownWaves > 1f)
            multiplier = 2;
        SetText(labelWavesExtra, Whole(waves * multiplier - 1f));
        SetText(labelCash, GameTexts.ResultsCashPrefix + Whole(cash));
        SetText(labelRatio, RatioText(ratio) + GameTexts.ResultsRatioSuffix);
    }

    // The ratio as a whole percentage: "0.55" loses its separator and its leading zeros.
    public static string RatioText(float ratio)
    {
        string text = ratio.ToString(GameTexts.ResultsRatioFormat, CultureInfo.InvariantCulture)
                           .Replace(GameTexts.ResultsRatioSeparator, "");
        if (text.Length > 1 && text[0] == '0')
        {
            if (text[1] == '0')
                text = text.Length > 2 ? text.Substring(2, 1) : "0";
            else if (text != GameTexts.ResultsRatioKept)
                text = text.Substring(1, Math.Min(2, text.Length - 1));
        }
        return text;
    }

    static void SetText(GameObject label, string text)
    {
        ScoreRow.SetLabel(label, text);
    }

    // Shows or hides the tree; a hidden text field refuses the keyboard's focus.
    public void SetTreeVisible(GameObject root, bool visible)
    {
        TreeVisibility.Set(root, visible);
        SetFieldsFocusable(root, visible);
    }

    static void SetFieldsFocusable(GameObject root, bool visible)
    {
        if (root == null)
            return;
        var field = (UITextField)root.GetComponent(typeof(UITextField));
        if (field != null)
            field.refuseFocus = !visible;
        Transform node = root.transform;
        for (int i = 0; i < node.childCount; i++)
        {
            Transform child = node.GetChild(i);
            if (child == null)
                break;
            SetFieldsFocusable(child.gameObject, visible);
        }
    }
}
