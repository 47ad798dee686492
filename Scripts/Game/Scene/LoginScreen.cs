using System.Collections;
using System.Text;
using TalmarEngine;

// The login screen in front of the first level: two entries, a login and a quit button, and the
// login request that stores the login key on an accepted reply. The service's address is scene
// data (serviceText; empty: no request). A reply is accepted only when it is exactly the accepted
// text; any other reply (empty, cut short, too long, not text) is logged and leaves the key unset.
// A reply longer than GameTexts.LoginReplyLimit ends its request while it downloads. A login that
// ends without signing in says why on the status line.
public class LoginScreen : MonoBehaviour
{
    public GUISkin skin;
    public Texture background;
    public AudioClip clickSound;
    public string serviceText = "";
    public string entryOne = "";
    public string entryTwo = "";
    public string labelOne = GameTexts.LoginLabelOne;
    public string labelTwo = GameTexts.LoginLabelTwo;
    public string labelThree = GameTexts.LoginLabelThree;
    public string statusText = "";
    public string targetLevel = GameTexts.LoginTargetLevel;
    public string serverReply = "";
    public bool debugLog = true;
    public Vector2 designSize = new Vector2(1024f, 720f);
    public Rect backgroundRect;
    public Rect loginButtonRect = new Rect(0f, 0f, 240f, 60f);
    public Rect quitButtonRect = new Rect(0f, 0f, 240f, 60f);
    public Rect entryOneRect = new Rect(0f, 0f, 320f, 40f);
    public Rect entryTwoRect = new Rect(0f, 0f, 320f, 40f);
    public Rect labelOneRect = new Rect(0f, 0f, 320f, 30f);
    public Rect labelTwoRect = new Rect(0f, 0f, 320f, 30f);
    public Rect labelThreeRect = new Rect(0f, 0f, 320f, 30f);
    public Rect statusRect = new Rect(0f, 0f, 320f, 30f);
    public float factorX;
    public float factorY;
    public bool platformFlag = true;
    public bool internetAvailable;
    public bool busy;
    public float statusClock;

    // The screen size the column was laid out for, and the elements' authored sizes (the rectangles
    // hold the placed ones).
    Vector2 laidOutFor;
    Vector2[] authoredSizes;

    void Awake()
    {
        // The device build forwards at once (platformFlag); the screen shows until the level loads.
        if (PlayerPrefs.HasKey(GameTexts.LoginKey) || platformFlag)
            Application.LoadLevel(targetLevel);
        Screen.showCursor = true;
        factorX = Screen.width / designSize.x;
        factorY = Screen.height / designSize.y;
    }

    void Start()
    {
        CheckReachability();
    }

    // The elements of the column, top to bottom.
    Rect[] Column()
    {
        return new[] { labelThreeRect, labelOneRect, entryOneRect, labelTwoRect, entryTwoRect, loginButtonRect, quitButtonRect, statusRect };
    }

    // Lays the column out for the screen as it is now, with the skin's controls (ColumnRects). Runs
    // again whenever the screen's size changes (the view turns to landscape after the start).
    public void Layout(GUISkin measure)
    {
        Rect[] column = Column();
        if (authoredSizes == null)
        {
            authoredSizes = new Vector2[column.Length];
            for (int i = 0; i < column.Length; i++)
                authoredSizes[i] = new Vector2(column[i].width, column[i].height);
        }
        GUIStyle[] styles = { measure.labelStyle, measure.labelStyle, measure.textFieldStyle, measure.labelStyle,
                              measure.textFieldStyle, measure.buttonStyle, measure.buttonStyle, measure.labelStyle };
        float[] lines = new float[styles.Length];
        for (int i = 0; i < styles.Length; i++)
            lines[i] = styles[i].lineSpacing + styles[i].innerPadding.top + styles[i].innerPadding.bottom;
        factorX = Screen.width / designSize.x;
        factorY = Screen.height / designSize.y;
        backgroundRect = new Rect(0f, 0f, Screen.width, Screen.height);
        column = ColumnRects(authoredSizes, lines, Screen.width, Screen.height, designSize);
        labelThreeRect = column[0];
        labelOneRect = column[1];
        entryOneRect = column[2];
        labelTwoRect = column[3];
        entryTwoRect = column[4];
        loginButtonRect = column[5];
        quitButtonRect = column[6];
        statusRect = column[7];
        laidOutFor = new Vector2(Screen.width, Screen.height);
    }

    // The column on a screen: each authored size scaled by the screen's factors against the design
    // size, but never lower than its control's one line (its line height and vertical padding),
    // centred across, stacked downwards a scaled margin apart from 0.35 of the screen's height, or
    // higher where the column would run off the bottom.
    public static Rect[] ColumnRects(Vector2[] authored, float[] minimumHeights, float screenWidth, float screenHeight, Vector2 designSize)
    {
        float fx = screenWidth / designSize.x, fy = screenHeight / designSize.y;
        Vector2 margin = new Vector2(10f * fx, 10f * fy);
        float[] heights = new float[authored.Length];
        float span = -margin.y;
        for (int i = 0; i < authored.Length; i++)
        {
            heights[i] = Mathf.Max(authored[i].y * fy, minimumHeights[i]);
            span += heights[i] + margin.y;
        }
        float y = Mathf.Max(margin.y, Mathf.Min(0.35f * screenHeight, screenHeight - margin.y - span));
        Rect[] placed = new Rect[authored.Length];
        for (int i = 0; i < authored.Length; i++)
        {
            float width = authored[i].x * fx;
            placed[i] = new Rect(screenWidth * 0.5f - width * 0.5f - margin.x * 0.5f, y, width, heights[i]);
            y += heights[i] + margin.y;
        }
        return placed;
    }

    void Update()
    {
        if (!busy)
            return;
        statusClock += Time.deltaTime;
        if (statusClock >= 4f)
            statusClock = 0f;
        statusText = GameTexts.LoginStatusTexts[(int)statusClock % GameTexts.LoginStatusTexts.Length];
    }

    void OnGUI()
    {
        if (new Vector2(Screen.width, Screen.height) != laidOutFor)
            Layout(skin ? skin : GUI.activeSkin);
        if (background)
            GUI.PaintTexture(backgroundRect, background);
        if (skin)
            GUI.activeSkin = skin;
        if (entryOne.Length > 0 && entryTwo.Length > 0 && !busy &&
            GUI.PushButton(loginButtonRect, GameTexts.LoginButtonText))
        {
            Click();
            StartCoroutine(LoginRoutine());
        }
        if (GUI.PushButton(quitButtonRect, GameTexts.QuitButtonText))
        {
            Click();
            Application.Quit();
        }
        entryOne = GUI.TextEdit(entryOneRect, entryOne);
        entryTwo = GUI.SecretEdit(entryTwoRect, entryTwo, '*');
        GUI.Caption(labelOneRect, labelOne);
        GUI.Caption(labelTwoRect, labelTwo);
        GUI.Caption(labelThreeRect, labelThree);
        GUI.Caption(statusRect, statusText);
    }

    void Click()
    {
        AudioSource source = audio;
        if (source && clickSound)
            source.PlayOneShot(clickSound);
    }

    public void CheckReachability()
    {
        int reach = Application.internetReachability;
        internetAvailable = reach == 2 || reach == 1;
        if (debugLog)
            print("login: internet " + (internetAvailable ? "available" : "not available"));
    }

    public void CheckReply()
    {
        if (serverReply == GameTexts.LoginAcceptedReply)
            Application.LoadLevel(targetLevel);
    }

    void Log(string text)
    {
        Debug.Log("login (" + name + ", " + serviceText + "): " + text);
    }

    // Reads the service's reply: true, with the reply kept and the login key stored, only for the
    // accepted text; otherwise one log line says what was wrong and nothing is stored.
    public bool ReadLoginReply(byte[] body)
    {
        serverReply = "";
        if (body == null || body.Length == 0)
        {
            Log("an empty reply");
            return false;
        }
        if (body.Length > GameTexts.LoginReplyLimit)
        {
            Log("a reply of " + body.Length + " bytes, more than " + GameTexts.LoginReplyLimit);
            return false;
        }
        string text;
        try
        {
            text = new UTF8Encoding(false, true).GetString(body);
        }
        catch (System.ArgumentException)
        {
            Log("a reply that is not text");
            return false;
        }
        foreach (char c in text)
        {
            if (char.IsControl(c))
            {
                Log("a reply that is not text");
                return false;
            }
        }
        if (text != GameTexts.LoginAcceptedReply)
        {
            Log("the login was not accepted");
            return false;
        }
        serverReply = text;
        PlayerPrefs.SetString(GameTexts.LoginKey, entryOne);
        return true;
    }

    // Sends the two entries to the login service (a form post, so they stay out of the address) and
    // keeps serverReply and busy up to date.
    public IEnumerator LoginRoutine()
    {
        busy = true;
        serverReply = "";
        if (string.IsNullOrEmpty(serviceText))
        {
            Log("no login service address");
            busy = false;
            statusText = GameTexts.LoginNoServiceText;
            yield break;
        }
        var form = new WWWForm();
        form.AddField(GameTexts.LoginNameField, entryOne);
        form.AddField(GameTexts.LoginSecretField, entryTwo);
        var request = new WWW(serviceText, form);
        // A reply longer than the accepted text is refused as it arrives, not held whole first.
        request.sizeLimit = GameTexts.LoginReplyLimit;
        yield return request;
        if (!this)
            yield break;
        if (!string.IsNullOrEmpty(request.error))
        {
            Log("the request failed: " + request.error);
            busy = false;
            // A service that answered (with a reply too long for a login) did not accept; else
            // none answered.
            bool answered = !string.IsNullOrEmpty(request.responseHeadersString);
            statusText = answered ? GameTexts.LoginNotAcceptedText : GameTexts.LoginNoAnswerText;
            yield break;
        }
        bool accepted = ReadLoginReply(request.bytes);
        busy = false;
        statusText = accepted ? "" : GameTexts.LoginNotAcceptedText;
        if (accepted)
            CheckReply();
    }
}
