using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Text;
using TalmarEngine;

// Test support for headless runs: with TALMAR_SCREEN_CHECK naming a walk file, the game walks its
// screens and looks at each as a player would, from the kit's and the immediate GUI's own
// rectangles: every shown text lies on the screen and overlaps no other text nor any button but its
// own, nor a thumb stick's ring or another touch control (a pulsing text as large as its pulse
// makes it); a shown notice holds its text whole, in its middle; every shown button has a caption;
// nothing that showed on the screen before a modal panel is drawn over the panel's cover; every
// shown button answers the kit's pointer at its centre, 2 pixels inside each edge and over a grid
// of points, and has something to do; a tap of the walk changes what the screen shows (a level, a
// view, a panel, a text, the time scale, a logged line). It rides on the play log's object, which
// lives across level loads.
//
// The walk file, one step a line ('#' starts a comment):
//   level <Name>              load that level and let it settle
//   wait <frames>             let frames pass
//   tap <ObjectName>          tap that kit control at its centre, as the kit's pointer does
//   do wave|die|help|intermission
//                             put the level into a state: end the break, the player falls, the help
//                             opens, the intermission opens
//   do notice <GameTexts field>|notice-off
//                             show that text of the game's in the notice pop-up, as the game shows
//                             its notices, or hide the pop-up
//   type <ObjectName> <text>  set a kit text field's text, as the keyboard would
//   check <screen> [over <earlier screen> [keeps <button>...]]
//                             look at the screen; with over, what the earlier screen showed must lie
//                             under the modal panel's cover now, but for the buttons it keeps live
//                             in front of the cover (and their captions)
//   known <regex>             a finding matching it is logged as known and not counted
//   quit                      end the run
// Each finding is logged as "screen check: <screen> <width>x<height>: <what>", each screen as
// "screen check: <screen> <width>x<height>: <texts> texts, <buttons> buttons, <n> findings", and
// the walk's end as "screen check: walk done, <screens> screens, <n> findings[, <k> known]".
// A screenshot of every screen is taken into the documents folder as "screen-<screen>.png".
public class ScreenCheck : MonoBehaviour
{
    public const string Setting = "TALMAR_SCREEN_CHECK";
    const string Prefix = "screen check: ";
    const int SettleFrames = 45;
    const int TapFrames = 20;
    const float EdgeInset = 2f;
    const int GridColumns = 10;
    const int GridRows = 4;
    const float CoverShare = 0.15f;
    const float NoticeMiddle = 0.1f;

    // A thing on screen: a text or a button, its rectangle in screen pixels (origin top left), the
    // camera that draws it (null: the immediate GUI, drawn over every camera) and its distance.
    class Shown
    {
        public string key;
        public string name;
        public string text;
        public Rect rect;
        public Camera camera;
        public float distance;
        public Component owner;
        public bool clipped;
        // A thumb stick's ring: the circle inside the rectangle.
        public bool round;
        // The scale a pulse of the text grows it to (1: none); the rectangle is the grown one.
        public float pulse = 1f;
    }

    struct GuiDraw
    {
        public Rect rect;
        public Rect textRect;
        public bool cut;
        public string text;
        public string style;
    }

    readonly List<string> m_Steps = new List<string>();
    readonly List<System.Text.RegularExpressions.Regex> m_Known = new List<System.Text.RegularExpressions.Regex>();
    readonly Dictionary<string, HashSet<string>> m_Seen = new Dictionary<string, HashSet<string>>();
    readonly List<GuiDraw> m_Drawing = new List<GuiDraw>();
    List<GuiDraw> m_LastFrame = new List<GuiDraw>();
    int m_DrawingFrame = -1;
    int m_Findings;
    int m_KnownFindings;
    int m_Screens;
    int m_Logged;
    string m_Screen = "walk";

    void Awake()
    {
        string path = TestSettings.Get(Setting);
        try
        {
            foreach (string raw in File.ReadAllLines(path))
            {
                string line = raw.Trim();
                if (line.Length == 0 || line.StartsWith("#"))
                    continue;
                if (line.StartsWith("known "))
                    m_Known.Add(new System.Text.RegularExpressions.Regex(line.Substring(6).Trim()));
                else
                    m_Steps.Add(line);
            }
        }
        catch (System.Exception e)
        {
            Debug.Log(Prefix + "cannot read the walk \"" + path + "\": " + e.Message);
            m_Steps.Clear();
        }
        GUIStyle.drawnObserver = NoteGuiDraw;
        Application.RegisterLogCallback(NoteLog);
    }

    void OnDestroy()
    {
        if (GUIStyle.drawnObserver == NoteGuiDraw)
            GUIStyle.drawnObserver = null;
    }

    void Start()
    {
        if (m_Steps.Count > 0)
            StartCoroutine(Walk());
    }

    void NoteLog(string condition, string stackTrace, LogType type)
    {
        if (condition != null && !condition.StartsWith(Prefix) && !condition.StartsWith("play t="))
            m_Logged++;
    }

    void NoteGuiDraw(GUIStyle style, Rect rect, string text)
    {
        if (Time.frameCount != m_DrawingFrame)
        {
            m_LastFrame = new List<GuiDraw>(m_Drawing);
            m_Drawing.Clear();
            m_DrawingFrame = Time.frameCount;
        }
        if (string.IsNullOrEmpty(text) || text.Trim().Length == 0)
            return;
        var draw = new GuiDraw();
        draw.rect = rect;
        draw.text = text;
        draw.style = style.styleName;
        PlaceText(style, rect, text, out draw.textRect, out draw.cut);
        m_Drawing.Add(draw);
    }

    // Where a style draws its text inside its rectangle: the text's own size, scaled as the GUI
    // matrix scales, placed by the style's content anchor (0 to 8: upper left to lower right, by
    // rows) inside the padding and moved by the style's content shift (a window's title stands in
    // its top border). A single line wider or taller than that room is cut.
    static void PlaceText(GUIStyle style, Rect rect, string text, out Rect placed, out bool cut)
    {
        // The measured size holds the padding; the text itself is the rest.
        EdgeOffsets padding = style.innerPadding;
        Vector2 size = style.CalcSize(new ControlContent(text));
        Matrix4x4 matrix = GUI.guiMatrix;
        size.x = (size.x - padding.horizontalTotal) * Mathf.Abs(matrix.m00);
        size.y = (size.y - padding.verticalTotal) * Mathf.Abs(matrix.m11);
        Rect room = Rect.MinMaxRect(rect.xMin + padding.left * Mathf.Abs(matrix.m00), rect.yMin + padding.top * Mathf.Abs(matrix.m11),
                                    rect.xMax - padding.right * Mathf.Abs(matrix.m00), rect.yMax - padding.bottom * Mathf.Abs(matrix.m11));
        int anchor = Mathf.Clamp(style.contentAnchor, 0, 8);
        float x = room.xMin + (room.width - size.x) * (anchor % 3) / 2f + style.contentShift.x * Mathf.Abs(matrix.m00);
        float y = room.yMin + (room.height - size.y) * (anchor / 3) / 2f + style.contentShift.y * Mathf.Abs(matrix.m11);
        placed = new Rect(x, y, size.x, size.y);
        cut = !style.wrapWords && (size.x > room.width + 1f || size.y > room.height + 1f);
        if (style.wrapWords)
            placed = Rect.MinMaxRect(room.xMin, room.yMin, room.xMax, Mathf.Max(room.yMax, room.yMin + size.y));
    }

    // The immediate GUI's texts of the last whole repaint.
    List<GuiDraw> GuiTexts()
    {
        return m_DrawingFrame == Time.frameCount ? m_LastFrame : new List<GuiDraw>(m_Drawing);
    }

    IEnumerator Walk()
    {
        yield return null;
        foreach (string step in m_Steps)
        {
            string[] words = step.Split(new[] { ' ' }, 2);
            string rest = words.Length > 1 ? words[1].Trim() : "";
            switch (words[0])
            {
                case "level":
                    Application.LoadLevel(rest);
                    for (int i = 0; i < SettleFrames; i++)
                        yield return null;
                    if (Application.loadedLevelName != rest)
                        Finding("level " + rest + " did not load (" + Application.loadedLevelName + " is up)");
                    break;
                case "wait":
                    int frames;
                    int.TryParse(rest, NumberStyles.Integer, CultureInfo.InvariantCulture, out frames);
                    for (int i = 0; i < frames; i++)
                        yield return null;
                    break;
                case "tap":
                    string before = Signature();
                    int logged = m_Logged;
                    if (Tap(rest))
                    {
                        for (int i = 0; i < TapFrames; i++)
                            yield return null;
                        if (Signature() == before && m_Logged == logged)
                            Finding("tapping " + rest + " changed nothing on the screen");
                    }
                    break;
                case "do":
                    Do(rest);
                    for (int i = 0; i < TapFrames; i++)
                        yield return null;
                    break;
                case "type":
                    string[] parts = rest.Split(new[] { ' ' }, 2);
                    Type(parts[0], parts.Length > 1 ? parts[1] : "");
                    yield return null;
                    break;
                case "check":
                    yield return null;
                    Check(rest);
                    // The screenshot is of this frame: the next step waits for it.
                    yield return null;
                    break;
                case "quit":
                    Finish();
                    Application.Quit();
                    yield break;
                default:
                    Finding("a walk step that is none: \"" + step + "\"");
                    break;
            }
        }
        Finish();
    }

    void Finish()
    {
        m_Screen = "walk";
        Debug.Log(Prefix + "walk done, " + m_Screens + " screens, " + m_Findings + " findings" +
                  (m_KnownFindings > 0 ? ", " + m_KnownFindings + " known" : ""));
    }

    string Size() { return Screen.width + "x" + Screen.height; }

    void Finding(string what)
    {
        string line = m_Screen + " " + Size() + ": " + what;
        foreach (var known in m_Known)
            if (known.IsMatch(line))
            {
                m_KnownFindings++;
                Debug.Log(Prefix + "known: " + line);
                return;
            }
        m_Findings++;
        Debug.Log(Prefix + line);
    }

    // ---- Steps

    bool Tap(string name)
    {
        Shown button = FindButton(name);
        if (button == null)
        {
            Finding("no button " + name + " to tap");
            return false;
        }
        Vector2 centre = Centre(button.rect);
        Component reached = ReachedAt(button.camera, centre);
        IUIObject control = reached as IUIObject;
        if (control == null || !Owns(button.owner, reached))
        {
            Finding(name + " cannot be tapped at its centre: " + NameOf(reached) + " takes the pointer");
            return false;
        }
        var pointer = new POINTER_INFO();
        pointer.type = POINTER_INFO.POINTER_KIND.Touch;
        pointer.camera = button.camera;
        pointer.position = new Vector3(centre.x, Screen.height - centre.y, 0f);
        pointer.pressPosition = pointer.position;
        pointer.ray = button.camera.ScreenPointToRay(pointer.position);
        pointer.previousRay = pointer.ray;
        pointer.maxDistance = float.PositiveInfinity;
        pointer.layerMask = button.camera.cullingMask;
        pointer.target = control;
        Physics.Raycast(pointer.ray, out pointer.hit, float.PositiveInfinity, pointer.layerMask);
        pointer.inputEvent = POINTER_INFO.EVENT_KIND.Press;
        pointer.held = true;
        control.OnInput(pointer);
        control = UIManager.Live(control);
        if (control == null)
            return true;
        pointer.inputEvent = POINTER_INFO.EVENT_KIND.Tap;
        pointer.held = false;
        pointer.isTap = true;
        control.OnInput(pointer);
        return true;
    }

    void Do(string what)
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        GameObject playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        switch (what)
        {
            case "wave":
                WaveSpawner spawner = (WaveSpawner)Object.FindObjectOfType(typeof(WaveSpawner));
                if (spawner && spawner.inBreak)
                    spawner.breakTimer = spawner.breakDuration;
                else
                    Finding("no wave spawner in a break");
                return;
            case "die":
                GameController player = playerObject ? playerObject.GetComponent<GameController>() : null;
                if (player)
                    player.TakeDamage(1e6f);
                else
                    Finding("no player to fall");
                return;
            case "help":
                HudController hud = manager ? manager.GetComponent<HudController>() : null;
                if (hud)
                    hud.ShowHelpPage(GameTexts.PracticeHelpPage, true);
                else
                    Finding("no HUD for the help");
                return;
            case "intermission":
                IntermissionScreen intermission = manager ? manager.GetComponent<IntermissionScreen>() : null;
                if (intermission)
                    intermission.ShowIntermission();
                else
                    Finding("no intermission screen");
                return;
            case "notice-off":
                NoticePopup shown = ServiceLookup.Notice();
                if (shown)
                    shown.Show(false, 0f);
                else
                    Finding("no notice pop-up to hide");
                return;
            default:
                if (what.StartsWith("notice "))
                {
                    string field = what.Substring("notice ".Length).Trim();
                    FieldInfo text = typeof(GameTexts).GetField(field, BindingFlags.Public | BindingFlags.Static);
                    if (text == null || text.FieldType != typeof(string))
                        Finding("no text of the game's named " + field);
                    else if (!ServiceLookup.ShowNotice((string)text.GetValue(null), 5f))
                        Finding("no notice pop-up for " + field);
                    return;
                }
                Finding("no such state to put the level in: " + what);
                return;
        }
    }

    void Type(string name, string text)
    {
        foreach (Object o in Object.FindObjectsOfType(typeof(UITextField)))
        {
            UITextField field = (UITextField)o;
            if (field && field.gameObject.name == name)
            {
                field.Text = text;
                return;
            }
        }
        Finding("no text field " + name);
    }

    // What a screen shows, for telling whether a tap changed it.
    string Signature()
    {
        var parts = new List<string>();
        parts.Add(Application.loadedLevelName);
        parts.Add(Time.timeScale.ToString(CultureInfo.InvariantCulture));
        foreach (Object o in Object.FindObjectsOfType(typeof(Camera)))
        {
            Camera view = (Camera)o;
            if (view.enabled)
                parts.Add("cam " + view.gameObject.name + " " + Rounded(view.transform.position) + " " + Rounded(view.transform.eulerAngles));
        }
        foreach (Shown s in Texts())
            parts.Add("text " + s.key + " " + s.text + " " + Rounded(Centre(s.rect)));
        foreach (Shown s in Buttons())
            parts.Add("button " + s.key + " " + Rounded(Centre(s.rect)));
        foreach (GuiDraw d in GuiTexts())
            parts.Add("gui " + d.text);
        Object[] cameras = Object.FindObjectsOfType(typeof(Camera));
        foreach (Object o in Object.FindObjectsOfType(typeof(Renderer)))
        {
            Renderer r = (Renderer)o;
            Camera view = r && r.enabled ? ViewOf(cameras, r.gameObject.layer) : null;
            if (view && view.orthographic && r.sharedMaterial && r.sharedMaterial.mainTexture)
                parts.Add("image " + r.GetInstanceID() + " " + r.sharedMaterial.mainTexture.name);
        }
        parts.Sort(System.StringComparer.Ordinal);
        return string.Join("\n", parts.ToArray());
    }

    static string Rounded(Vector3 v)
    {
        return Mathf.Round(v.x * 10f) + "," + Mathf.Round(v.y * 10f) + "," + Mathf.Round(v.z * 10f);
    }

    static string Rounded(Vector2 v) { return Mathf.Round(v.x) + "," + Mathf.Round(v.y); }

    // ---- Looking at a screen

    void Check(string what)
    {
        string[] words = what.Split(' ');
        m_Screen = words[0];
        string over = words.Length >= 3 && words[1] == "over" ? words[2] : null;
        var keeps = new List<string>();
        if (over != null && words.Length >= 5 && words[3] == "keeps")
            for (int i = 4; i < words.Length; i++)
                keeps.Add(words[i]);
        int findingsBefore = m_Findings + m_KnownFindings;
        var screen = new Rect(0f, 0f, Screen.width, Screen.height);
        // What lies wholly off the screen is not shown (the menu's other pages).
        List<Shown> texts = Texts().FindAll(t => Overlap(screen, t.rect));
        List<Shown> buttons = Buttons();
        foreach (GuiDraw d in GuiTexts())
        {
            texts.Add(GuiText(d));
            if (d.cut)
                Finding("text \"" + d.text + "\" (gui " + d.style + ") is cut by its box " + RectText(d.rect));
        }

        CheckNotices(texts);
        foreach (Shown t in texts)
            if (!t.clipped && !Inside(screen, t.rect, 1f))
                Finding("text " + Describe(t) + " lies off the screen at " + RectText(t.rect));
        for (int i = 0; i < texts.Count; i++)
            for (int j = i + 1; j < texts.Count; j++)
                if (Overlap(texts[i].rect, texts[j].rect))
                    Finding("text " + Describe(texts[i]) + " overlaps text " + Describe(texts[j]));
        foreach (Shown t in texts)
            foreach (Shown b in buttons)
                if (!Owns(b.owner, t.owner) && !Owns(t.owner, b.owner) && Overlap(t.rect, b.rect))
                    Finding("text " + Describe(t) + " overlaps button " + b.name + " at " + RectText(b.rect));
        // A touch button's caption lies on it; a stick has none.
        List<Shown> touches = TouchControls();
        foreach (Shown t in texts)
            foreach (Shown touch in touches)
                if (touch.round ? MeetsCircle(t.rect, touch.rect) : Overlap(t.rect, touch.rect) && !Inside(touch.rect, t.rect, 0f))
                    Finding("text " + Describe(t) + " overlaps " + (touch.round ? "the ring of " : "touch control ") + touch.name +
                            " at " + RectText(touch.rect));
        // A button says what it does: a push button has a caption of its own, a touch button one
        // lying on it (a slider's knob and a stick need none).
        foreach (Shown b in buttons)
            if (b.owner is UIPushButton && !(b.owner is UISliderThumb) && !texts.Exists(t => Owns(b.owner, t.owner)) && !CaptionClipped(b.owner))
                Finding("button " + b.name + " at " + RectText(b.rect) + " has no caption");
        foreach (Shown touch in touches)
            if (!touch.round && !texts.Exists(t => Inside(touch.rect, t.rect, 0f)))
                Finding("touch control " + touch.name + " at " + RectText(touch.rect) + " has no caption");
        buttons = buttons.FindAll(b => !Covered(b));
        foreach (Shown b in buttons)
            CheckButton(b);
        if (over != null)
            CheckCovered(over, keeps, texts, buttons);

        var seen = new HashSet<string>();
        foreach (Shown t in texts)
            seen.Add(t.key);
        foreach (Shown b in buttons)
            seen.Add(b.key);
        m_Seen[m_Screen] = seen;
        m_Screens++;
        Application.CaptureScreenshot("screen-" + m_Screen + "-" + Size() + ".png");
        Debug.Log(Prefix + m_Screen + " " + Size() + ": " + texts.Count + " texts, " + buttons.Count + " buttons, " +
                  (m_Findings + m_KnownFindings - findingsBefore) + " findings");
    }

    // A shown notice's backdrop holds its text whole, the text's middle within a tenth of the
    // backdrop's size of the backdrop's; the texts the backdrop hides wholly, drawn under it, are
    // left out of what the screen shows beside the notice.
    void CheckNotices(List<Shown> texts)
    {
        Object[] cameras = Object.FindObjectsOfType(typeof(Camera));
        foreach (Object o in Object.FindObjectsOfType(typeof(NoticePopup)))
        {
            NoticePopup notice = (NoticePopup)o;
            Renderer plate = notice && notice.showing && notice.backdropObject ? notice.backdropObject.renderer : null;
            SpriteText label = notice && notice.textObject ? notice.textObject.GetComponent<SpriteText>() : null;
            Camera view = plate && plate.enabled && label ? ViewOf(cameras, notice.backdropObject.layer) : null;
            Shown backdrop = view ? Project(view, plate.bounds) : null;
            Shown text = backdrop != null ? texts.Find(t => t.key == "kit " + label.GetInstanceID()) : null;
            if (text == null)
                continue;
            Vector2 off = Centre(text.rect) - Centre(backdrop.rect);
            if (!Inside(backdrop.rect, text.rect, 1f))
                Finding("text " + Describe(text) + " runs out of its notice's backdrop at " + RectText(backdrop.rect));
            else if (Mathf.Abs(off.x) > NoticeMiddle * backdrop.rect.width || Mathf.Abs(off.y) > NoticeMiddle * backdrop.rect.height)
                Finding("text " + Describe(text) + " lies off the middle of its notice's backdrop at " + RectText(backdrop.rect));
            texts.RemoveAll(t => t != text && Inside(backdrop.rect, t.rect, 0f) && !DrawnOver(t, backdrop));
        }
    }

    // A button whose caption a scrolling list's edge cuts away, as it cuts the button.
    static bool CaptionClipped(Component owner)
    {
        SpriteControlBase control = owner as SpriteControlBase;
        SpriteText caption = control ? control.label : null;
        return caption && caption.isClipped && !string.IsNullOrEmpty(caption.text);
    }

    // A button under a panel's cover at its centre: drawn over by a collider that stops the pointer
    // and is no control. It is not shown, and does not answer, as it should.
    static bool Covered(Shown b)
    {
        Collider stop = ReachedAt(b.camera, Centre(b.rect)) as Collider;
        if (!stop || !stop.gameObject.renderer)
            return false;
        Camera view = ViewOf(Object.FindObjectsOfType(typeof(Camera)), stop.gameObject.layer);
        Shown cover = view ? Project(view, stop.gameObject.renderer.bounds) : null;
        return cover != null && DrawnOver(cover, b);
    }

    // A shown button answers the kit's pointer at its centre, 2 pixels inside each edge and at a
    // grid of points over it, and a tap there has something to run.
    void CheckButton(Shown b)
    {
        Rect r = b.rect;
        float inset = Mathf.Min(EdgeInset, Mathf.Min(r.width, r.height) / 4f);
        var points = new[] {
            new KeyValuePair<string, Vector2>("centre", Centre(r)),
            new KeyValuePair<string, Vector2>("left edge", new Vector2(r.xMin + inset, Centre(r).y)),
            new KeyValuePair<string, Vector2>("right edge", new Vector2(r.xMax - inset, Centre(r).y)),
            new KeyValuePair<string, Vector2>("top edge", new Vector2(Centre(r).x, r.yMin + inset)),
            new KeyValuePair<string, Vector2>("bottom edge", new Vector2(Centre(r).x, r.yMax - inset)),
        };
        foreach (var point in points)
        {
            Component reached = ReachedAt(b.camera, point.Value);
            if (!Owns(b.owner, reached))
                Finding("button " + b.name + " does not answer at its " + point.Key + " (" + Rounded(point.Value) + "): " +
                        NameOf(reached) + " takes the pointer");
        }
        // Points spread over the whole button: the pointer's ray may meet something else anywhere.
        int missed = 0;
        string first = null;
        for (int i = 0; i <= GridColumns; i++)
            for (int j = 0; j <= GridRows; j++)
            {
                var point = new Vector2(Mathf.Lerp(r.xMin + inset, r.xMax - inset, i / (float)GridColumns),
                                        Mathf.Lerp(r.yMin + inset, r.yMax - inset, j / (float)GridRows));
                Component reached = ReachedAt(b.camera, point);
                if (Owns(b.owner, reached))
                    continue;
                if (missed++ == 0)
                    first = Rounded(point) + ": " + NameOf(reached);
            }
        if (missed > 0)
            Finding("button " + b.name + " does not answer at " + missed + " of " + (GridColumns + 1) * (GridRows + 1) +
                    " points over it (first at " + first + " takes the pointer)");
        if (!HasWork(b.owner))
            Finding("button " + b.name + " has nothing to do when tapped");
    }

    // What the kit's pointer reaches at a screen point (origin top left) through the camera: the
    // control there, or the collider that stops it (a panel's cover); null for nothing.
    static Component ReachedAt(Camera view, Vector2 point)
    {
        Ray ray = view.ScreenPointToRay(new Vector3(point.x, Screen.height - point.y, 0f));
        RaycastHit stop;
        if (!UIManager.NearestStop(ray, float.PositiveInfinity, view.cullingMask, out stop))
            return null;
        IUIObject control = UIManager.ControlOf(stop.collider.gameObject);
        return control != null ? (Component)control : stop.collider;
    }

    // A push button needs something that runs when it is tapped: a delegate, a method to invoke,
    // or a script beside it that reads it (a fire button, a use button). Other controls (fields,
    // radio buttons, sliders) act by themselves.
    static bool HasWork(Component owner)
    {
        UIPushButton push = owner as UIPushButton;
        if (!push)
            return true;
        if (push.scriptWithMethodToInvoke || push.inputDelegate != null || push.valueChangedDelegate != null)
            return true;
        foreach (Component c in owner.gameObject.GetComponents(typeof(MonoBehaviour)))
            if (c != owner && !(c is IUIObject) && !(c is SpriteRoot) && !(c is SpriteText) && ((MonoBehaviour)c).enabled)
                return true;
        return false;
    }

    // What showed on the earlier screen and shows now must lie under the modal panel's cover.
    void CheckCovered(string earlier, List<string> keeps, List<Shown> texts, List<Shown> buttons)
    {
        HashSet<string> before;
        if (!m_Seen.TryGetValue(earlier, out before))
        {
            Finding("no earlier screen " + earlier + " to compare with");
            return;
        }
        Shown cover = TopCover();
        if (cover == null)
        {
            Finding("no modal panel's cover is shown");
            return;
        }
        var all = new List<Shown>(texts);
        all.AddRange(buttons);
        foreach (Shown s in all)
            if (before.Contains(s.key) && Overlap(s.rect, cover.rect) && DrawnOver(s, cover) && !Kept(s, keeps))
                Finding((s.owner is SpriteText || s.owner == null ? "text " : "button ") + Describe(s) +
                        " of " + earlier + " shows over the modal panel");
    }

    // A button the modal panel keeps live in front of its cover, or a part of one.
    static bool Kept(Shown s, List<string> keeps)
    {
        for (Transform at = s.owner ? s.owner.transform : null; at != null; at = at.parent)
            if (keeps.Contains(at.gameObject.name))
                return true;
        return false;
    }

    static bool DrawnOver(Shown s, Shown cover)
    {
        if (s.camera == null)
            return true;
        if (s.camera != cover.camera)
            return s.camera.depth > cover.camera.depth;
        return s.distance < cover.distance - 1e-4f;
    }

    // The cover drawn over the others: a shown renderer with a collider that stops the pointer, no
    // control, a sixth of the screen or more.
    Shown TopCover()
    {
        Object[] cameras = Object.FindObjectsOfType(typeof(Camera));
        Shown best = null;
        float screenArea = Screen.width * (float)Screen.height;
        foreach (Object o in Object.FindObjectsOfType(typeof(Collider)))
        {
            Collider c = (Collider)o;
            if (!c || !c.enabled || UIManager.ControlOf(c.gameObject) != null || UIManager.LetsPointerThrough(c))
                continue;
            Renderer shown = c.gameObject.renderer;
            if (!shown || !shown.enabled || !c.gameObject.active)
                continue;
            Camera view = ViewOf(cameras, c.gameObject.layer);
            if (!view || !view.orthographic)
                continue;
            Shown s = Project(view, shown.bounds);
            if (s == null || s.rect.width * s.rect.height < CoverShare * screenArea)
                continue;
            if (best == null || DrawnOver(s, best))
            {
                s.name = c.gameObject.name;
                best = s;
            }
        }
        return best;
    }

    // ---- What the kit shows

    List<Shown> Texts()
    {
        var found = new List<Shown>();
        Object[] cameras = Object.FindObjectsOfType(typeof(Camera));
        foreach (Object o in Object.FindObjectsOfType(typeof(SpriteText)))
        {
            SpriteText label = (SpriteText)o;
            if (!label || !label.enabled || !label.gameObject.active || label.isHidden || label.tint.a < 0.05f)
                continue;
            string text = label.shownText ?? "";
            if (text.Trim().Length == 0)
                continue;
            Renderer shown = label.renderer;
            if (!shown || !shown.enabled)
                continue;
            Camera view = ViewOf(cameras, label.gameObject.layer);
            if (!view)
                continue;
            Shown s = Project(view, shown.bounds);
            if (s == null)
                continue;
            s.key = "kit " + label.GetInstanceID();
            s.name = label.gameObject.name;
            s.text = text.Replace('\n', ' ');
            s.owner = OwnerOf(label);
            s.clipped = label.isClipped;
            Pulsed(s, label, view);
            found.Add(s);
        }
        return found;
    }

    // A text that pulses (ScalePulse) is looked at as large as its pulse makes it, grown about its
    // own origin as the pulse grows it.
    static void Pulsed(Shown s, SpriteText label, Camera view)
    {
        ScalePulse pulse = label.GetComponent<ScalePulse>();
        float now = label.transform.localScale.x;
        if (!pulse || !pulse.enabled || !(now > 0f) || pulse.maxScale <= now)
            return;
        float grow = pulse.maxScale / now;
        Vector3 origin = view.WorldToScreenPoint(label.transform.position);
        var pivot = new Vector2(origin.x, Screen.height - origin.y);
        s.rect = Rect.MinMaxRect(pivot.x + (s.rect.xMin - pivot.x) * grow, pivot.y + (s.rect.yMin - pivot.y) * grow,
                                 pivot.x + (s.rect.xMax - pivot.x) * grow, pivot.y + (s.rect.yMax - pivot.y) * grow);
        s.pulse = pulse.maxScale;
    }

    // The thumb sticks' rings (round) and any other touch control the game's touch raycaster
    // reaches: a shown renderer with a collider on its camera's layers.
    List<Shown> TouchControls()
    {
        var found = new List<Shown>();
        foreach (Object o in Object.FindObjectsOfType(typeof(TouchRaycaster)))
        {
            TouchRaycaster raycaster = (TouchRaycaster)o;
            Camera view = raycaster && raycaster.enabled ? raycaster.raycastCamera : null;
            if (!view || !view.enabled)
                continue;
            foreach (Object c in Object.FindObjectsOfType(typeof(Collider)))
            {
                Collider box = (Collider)c;
                Renderer shown = box ? box.gameObject.renderer : null;
                if (!box.enabled || !box.gameObject.active || !shown || !shown.enabled || (view.cullingMask & (1 << box.gameObject.layer)) == 0)
                    continue;
                Shown s = Project(view, shown.bounds);
                if (s == null || !Overlap(new Rect(0f, 0f, Screen.width, Screen.height), s.rect))
                    continue;
                s.name = box.gameObject.name;
                s.round = box.GetComponent<VirtualStickLeft>() || box.GetComponent<VirtualStickRight>();
                found.Add(s);
            }
        }
        return found;
    }

    List<Shown> Buttons()
    {
        var found = new List<Shown>();
        Object[] cameras = Object.FindObjectsOfType(typeof(Camera));
        foreach (Object o in Object.FindObjectsOfType(typeof(MonoBehaviour)))
        {
            Collider box = PlayLog.ShownControl(o);
            if (!box || o is UIPanelBase || o is UIScrollingList)
                continue;
            MonoBehaviour behaviour = (MonoBehaviour)o;
            Camera view = ViewOf(cameras, behaviour.gameObject.layer);
            if (!view)
                continue;
            Shown s = Project(view, box.bounds);
            if (s == null || !Overlap(new Rect(0f, 0f, Screen.width, Screen.height), s.rect))
                continue;
            s.key = "kit " + behaviour.GetInstanceID();
            s.name = behaviour.gameObject.name;
            s.owner = behaviour;
            found.Add(s);
        }
        return found;
    }

    Shown GuiText(GuiDraw d)
    {
        var s = new Shown();
        s.key = "gui " + d.text;
        s.name = "gui " + d.style;
        s.text = d.text.Replace('\n', ' ');
        s.rect = d.textRect;
        return s;
    }

    // A text's own control: the control it captions, or the nearest control above it.
    static Component OwnerOf(SpriteText label)
    {
        Component owner = label.ownerControl as Component;
        if (owner)
            return owner;
        for (Transform t = label.transform; t; t = t.parent)
        {
            IUIObject control = UIManager.ControlOf(t.gameObject);
            if (control != null && !(control is UIPanelBase) && !(control is UIScrollingList))
                return (Component)control;
        }
        return label;
    }

    // Whether a belongs to owner: the same object, or inside it.
    static bool Owns(Component owner, Component a)
    {
        if (!owner || !a)
            return false;
        return a.transform == owner.transform || a.transform.IsChildOf(owner.transform) || owner.transform.IsChildOf(a.transform) && a is IUIObject && owner is SpriteText;
    }

    static Shown Project(Camera view, Bounds bounds)
    {
        Vector3 min = bounds.min, max = bounds.max;
        float left = float.MaxValue, right = float.MinValue, top = float.MaxValue, bottom = float.MinValue;
        for (int i = 0; i < 8; i++)
        {
            var corner = new Vector3((i & 1) != 0 ? max.x : min.x, (i & 2) != 0 ? max.y : min.y, (i & 4) != 0 ? max.z : min.z);
            Vector3 p = view.WorldToScreenPoint(corner);
            if (p.z <= 0f)
                return null;
            left = Mathf.Min(left, p.x);
            right = Mathf.Max(right, p.x);
            top = Mathf.Min(top, Screen.height - p.y);
            bottom = Mathf.Max(bottom, Screen.height - p.y);
        }
        var s = new Shown();
        s.rect = Rect.MinMaxRect(left, top, right, bottom);
        s.camera = view;
        s.distance = Vector3.Dot(bounds.center - view.transform.position, view.transform.forward);
        return s;
    }

    // The camera drawn last of those that see the layer.
    static Camera ViewOf(Object[] cameras, int layer) { return PlayLog.ViewOf(cameras, layer); }

    Shown FindButton(string name)
    {
        foreach (Shown b in Buttons())
            if (b.name == name)
                return b;
        return null;
    }

    static bool Inside(Rect outer, Rect inner, float slack)
    {
        return inner.xMin >= outer.xMin - slack && inner.yMin >= outer.yMin - slack &&
               inner.xMax <= outer.xMax + slack && inner.yMax <= outer.yMax + slack;
    }

    static bool Overlap(Rect a, Rect b)
    {
        float w = Mathf.Min(a.xMax, b.xMax) - Mathf.Max(a.xMin, b.xMin);
        float h = Mathf.Min(a.yMax, b.yMax) - Mathf.Max(a.yMin, b.yMin);
        return w > 1f && h > 1f;
    }

    // Whether the rectangle reaches more than a pixel into the circle inside the square.
    static bool MeetsCircle(Rect r, Rect square)
    {
        Vector2 c = Centre(square);
        float radius = Mathf.Min(square.width, square.height) / 2f - 1f;
        float dx = c.x - Mathf.Clamp(c.x, r.xMin, r.xMax), dy = c.y - Mathf.Clamp(c.y, r.yMin, r.yMax);
        return radius > 0f && dx * dx + dy * dy < radius * radius;
    }

    static Vector2 Centre(Rect r) { return new Vector2(r.x + r.width / 2f, r.y + r.height / 2f); }

    static string Describe(Shown s)
    {
        string pulse = s.pulse > 1f ? " pulsing to " + s.pulse.ToString("0.##", CultureInfo.InvariantCulture) : "";
        return "\"" + s.text + "\" (" + s.name + pulse + ") at " + RectText(s.rect);
    }

    static string RectText(Rect r)
    {
        return string.Format(CultureInfo.InvariantCulture, "{0:0},{1:0} {2:0}x{3:0}", r.x, r.y, r.width, r.height);
    }

    static string NameOf(Component c) { return c ? c.gameObject.name : "nothing"; }
}
