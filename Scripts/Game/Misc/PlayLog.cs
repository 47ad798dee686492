using System.Collections.Generic;
using System.Globalization;
using System.Text;
using TalmarEngine;

// Test support for headless runs: with TALMAR_PLAY_LOG (seconds of game time) it prints
// "play level <name>" at every level load and, each period, one line "play t=<time> key=value …"
// describing the player, the camera and the level (invariant culture, no spaces in values, "-" for
// a missing object). TALMAR_START_LEVEL names the level a run starts at: the player loads it over
// the first level before the first frame, once the first level's scripts have woken, so the play
// log names only the start level; it reports a name that is no level. TALMAR_RANDOM_SEED seeds the
// engine's random numbers as the play log wakes, so a run plays the same way each time. It lives on
// an object of the first level that is kept across loads; a copy that a later load brings is
// dropped.
// With TALMAR_PAD_INPUT it carries the scripted pad source too (PadScriptSource), with
// TALMAR_EQUIP_WEAPONS the weapons handed to the player (WeaponGrant), with TALMAR_PLAY_SHOTS the
// screenshots taken at given frames (PlayShots), with TALMAR_SCREEN_CHECK the walk over the game's
// screens (ScreenCheck).
public class PlayLog : MonoBehaviour
{
    const string PeriodSetting = "TALMAR_PLAY_LOG";
    const string StartLevelSetting = "TALMAR_START_LEVEL";
    const string RandomSeedSetting = "TALMAR_RANDOM_SEED";

    static PlayLog s_Instance;
    static bool s_StartLevelChecked;

    float m_Period;
    bool m_Logging;
    float m_NextLine;
    bool m_LevelNamed;

    void Awake()
    {
        if (s_Instance && s_Instance != this)
        {
            Destroy(gameObject);
            return;
        }
        s_Instance = this;
        Application.DontDestroyOnLoad(gameObject);
        ApplyRandomSeed();
        if (TestSettings.IsSet(PadScriptSource.Setting))
            gameObject.AddComponent<PadScriptSource>();
        if (TestSettings.IsSet(WeaponGrant.Setting))
            gameObject.AddComponent<WeaponGrant>();
        if (TestSettings.IsSet(PlayShots.Setting))
            gameObject.AddComponent<PlayShots>();
        if (TestSettings.IsSet(ScreenCheck.Setting))
            gameObject.AddComponent<ScreenCheck>();
        if (TestSettings.IsSet(PeriodSetting))
        {
            if (TestSettings.TryGetFloat(PeriodSetting, out m_Period) && m_Period > 0f)
                m_Logging = true;
            else
                Debug.Log("play log: bad period \"" + TestSettings.Get(PeriodSetting) + "\"");
        }
    }

    static void ApplyRandomSeed()
    {
        if (!TestSettings.IsSet(RandomSeedSetting))
            return;
        int seed;
        string text = TestSettings.Get(RandomSeedSetting).Trim();
        if (int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out seed))
            Random.seed = seed;
        else
            Debug.Log("play log: bad random seed \"" + text + "\"");
    }

    void Start()
    {
        if (s_Instance != this)
            return;
        PointServicesAtWebBase();
        // A start level, loaded before the first frame, was named as it arrived.
        if (m_Logging && !m_LevelNamed)
            Debug.Log("play level " + Application.loadedLevelName);
        if (!s_StartLevelChecked && TestSettings.IsSet(StartLevelSetting))
        {
            s_StartLevelChecked = true;
            string level = TestSettings.Get(StartLevelSetting).Trim();
            if (!Application.CanStreamedLevelBeLoaded(level))
                Debug.Log("play log: no level \"" + level + "\"");
        }
    }

    void OnLevelWasLoaded(int level)
    {
        if (s_Instance != this)
            return;
        PointServicesAtWebBase();
        if (!m_Logging)
            return;
        m_LevelNamed = true;
        Debug.Log("play level " + Application.loadedLevelName);
        m_NextLine = Time.time + m_PausedTime;
    }

    void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    void Update()
    {
        if (s_Instance != this || !m_Logging)
            return;
        // Game time stands still while the time scale is 0; the real time of those frames is added,
        // so lines keep coming through a pause.
        float real = Time.realtimeSinceStartup;
        if (Time.timeScale == 0f && m_LastReal >= 0f)
            m_PausedTime += real - m_LastReal;
        m_LastReal = real;
        float now = Time.time + m_PausedTime;
        if (now < m_NextLine)
            return;
        m_NextLine += m_Period;
        if (m_NextLine <= now)
            m_NextLine = now + m_Period;
        Debug.Log(StateLine());
    }

    float m_LastReal = -1f;
    float m_PausedTime;

    // One state line; later keys are appended at the end.
    public static string StateLine()
    {
        var line = new StringBuilder("play t=");
        line.Append(Number(Time.time));
        GameObject player = GameObject.FindWithTag(GameTags.PlayerTag);
        GameController controller = player ? player.GetComponent<GameController>() : null;
        Add(line, "player", player ? Position(player.transform.position) : null);
        Add(line, "yaw", player ? Number(player.transform.eulerAngles.y) : null);
        Add(line, "clip", controller && controller.currentAnimation.Length > 0 ? controller.currentAnimation : null);
        Add(line, "hp", controller ? Amount(controller.health) : null);
        Add(line, "armor", controller ? Amount(controller.armor) : null);
        Add(line, "cash", controller ? controller.cash.ToString(CultureInfo.InvariantCulture) : null);
        Add(line, "dead", controller ? (controller.dead ? "1" : "0") : null);
        Camera view = Camera.main;
        Add(line, "cam", view ? Position(view.transform.position) : null);
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        LevelState level = manager ? manager.GetComponent<LevelState>() : null;
        Add(line, "finished", level ? (level.levelFinished ? "1" : "0") : null);
        AddWaveKeys(line, manager, level, player, controller);
        AddStickKeys(line, controller);
        AddProgress(line);
        AddLoopKeys(line, manager);
        AddPadKeys(line);
        AddDefenceKeys(line, controller);
        AddMenuKeys(line);
        AddWeaponKey(line, controller);
        AddUseKeys(line, manager);
        AddShopKeys(line, controller);
        AddSightKeys(line, player, view);
        AddBannerKey(line);
        // Whether the on-screen keyboard is open (0 or 1): a field takes typed text now.
        Add(line, "keyboard", Flag(iPhoneKeyboard.visible));
        Add(line, "swollen", SwollenLabels());
        return line.ToString();
    }

    // The drawn objects whose scale pulse has stopped between its smallest and largest scale, each
    // as name:scale (joined by commas): a pop that ended mid-swell leaves its label larger than its
    // neighbours until the next one. A hundredth above the smallest is rounding, no swell to see.
    static string SwollenLabels()
    {
        const float kUnseen = 0.01f;
        var swollen = new List<string>();
        foreach (ScalePulse pulse in Object.FindObjectsOfType(typeof(ScalePulse)))
        {
            if (!pulse || pulse.pulsing || !pulse.renderer || !pulse.renderer.enabled)
                continue;
            float scale = pulse.transform.localScale.x;
            if (scale > pulse.minScale + kUnseen && scale < pulse.maxScale)
                swollen.Add(pulse.gameObject.name + ":" + Number(scale));
        }
        swollen.Sort(System.StringComparer.Ordinal);
        return string.Join(",", swollen.ToArray());
    }

    // The game pad: whether one is connected, whether each thumb stick shows, and the menu item the
    // pad's focus is on while a pause or death menu is up with a pad connected.
    static void AddPadKeys(StringBuilder line)
    {
        GameObject padObject = GameObject.FindWithTag(GameTags.PadSchemeTag);
        PlayerPadScheme pad = padObject ? padObject.GetComponent<PlayerPadScheme>() : null;
        Add(line, "pad", pad ? (pad.controllerConnected ? "1" : "0") : null);
        GameObject leftObject = GameObject.FindWithTag(GameTags.LeftStickTag);
        GameObject rightObject = GameObject.FindWithTag(GameTags.RightStickTag);
        VirtualStickLeft left = leftObject ? leftObject.GetComponent<VirtualStickLeft>() : null;
        VirtualStickRight right = rightObject ? rightObject.GetComponent<VirtualStickRight>() : null;
        Add(line, "lvis", left ? (left.hidden ? "0" : "1") : null);
        Add(line, "rvis", right ? (right.hidden ? "0" : "1") : null);
        GameObject pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        PauseController pause = pauseObject ? pauseObject.GetComponent<PauseController>() : null;
        GameObject player = GameObject.FindWithTag(GameTags.PlayerTag);
        GameController controller = player ? player.GetComponent<GameController>() : null;
        bool menuUp = (pause && pause.isPaused) || (controller && controller.dead);
        Add(line, "focus", pad && pad.controllerConnected && menuUp && pad.highlighted ? pad.highlighted.name : null);
    }

    // The weapon kinds in the player's hand and in its second slot ("-" for an empty one).
    static void AddWeaponKey(StringBuilder line, GameController controller)
    {
        GameObject[] slots = controller ? controller.weaponSlots : null;
        if (slots == null || slots.Length < 2)
        {
            Add(line, "weapons", null);
            return;
        }
        Add(line, "weapons", (slots[0] ? Count(controller.GetWeaponKind()) : "-") + "," +
                                (slots[1] ? Count(controller.GetSecondWeaponKind()) : "-"));
    }

    // The waves, the shooting, the nearest enemy, the player's zone and the HUD.
    static void AddWaveKeys(StringBuilder line, GameObject manager, LevelState level, GameObject player,
                            GameController controller)
    {
        WaveSpawner spawner = manager ? manager.GetComponent<WaveSpawner>() : null;
        Add(line, "wave", spawner ? Count(spawner.waveNumber) : null);
        Add(line, "break", spawner ? (spawner.inBreak ? "1" : "0") : null);
        Add(line, "spawned", spawner ? Count(spawner.spawnedThisWave) : null);
        Add(line, "alive", spawner ? Count(spawner.TrackedCount) : null);
        Add(line, "kills", spawner ? Count(spawner.registeredTotal) : null);
        Add(line, "shots", level ? Count(level.shotsFired) : null);
        Add(line, "hits", level ? Count(level.hitsLanded) : null);
        Add(line, "nearest", player ? NearestEnemy(player.transform.position) : null);
        GameObject zone = controller ? controller.linkedTrigger : null;
        Add(line, "zone", zone ? zone.name : null);
        SpriteRoot bar = controller && controller.healthDisplay ? (SpriteRoot)controller.healthDisplay.GetComponent(typeof(SpriteRoot)) : null;
        Add(line, "hpBar", bar ? Amount(bar.quadWidth) : null);
        Add(line, "scoreLabel", LabelText(GameTags.ScoreLabelTag));
        Add(line, "waveLabel", LabelText(GameTags.WaveLabelTag));
        Add(line, "ammo", LabelText(GameTags.AmmoLabelTag));
    }

    static string Count(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    static string NearestEnemy(Vector3 from)
    {
        float nearest = float.MaxValue;
        foreach (GameObject enemy in GameObject.FindGameObjectsWithTag(GameTags.EnemyTag))
        {
            ActorController actor = enemy ? enemy.GetComponent<ActorController>() : null;
            if (!actor || actor.health <= 0f)
                continue;
            nearest = Mathf.Min(nearest, Vector3.Distance(from, enemy.transform.position));
        }
        return nearest < float.MaxValue ? Number(nearest) : null;
    }

    static string LabelText(string tag)
    {
        GameObject label = GameObject.FindWithTag(tag);
        SpriteText text = label ? label.GetComponent<SpriteText>() : null;
        return text ? text.Text : null;
    }

    // The thumb sticks: their centres in view points with the origin top left (as input files give
    // touches), whether each is held, and the player's movement on the ground (x, z).
    static void AddStickKeys(StringBuilder line, GameController controller)
    {
        GameObject leftObject = GameObject.FindWithTag(GameTags.LeftStickTag);
        GameObject rightObject = GameObject.FindWithTag(GameTags.RightStickTag);
        VirtualStickLeft left = leftObject ? leftObject.GetComponent<VirtualStickLeft>() : null;
        VirtualStickRight right = rightObject ? rightObject.GetComponent<VirtualStickRight>() : null;
        Add(line, "lstick", left ? ViewPoint(left.centre) : null);
        Add(line, "rstick", right ? ViewPoint(right.centre) : null);
        Add(line, "lheld", controller ? (controller.leftStickActive ? "1" : "0") : null);
        Add(line, "rheld", controller ? (controller.rightStickActive ? "1" : "0") : null);
        Add(line, "move", controller ? Number(controller.moveVector.x) + "," + Number(controller.moveVector.z) : null);
    }

    static string ViewPoint(Vector2 screen)
    {
        return Number(screen.x) + "," + Number(Screen.height - screen.y);
    }

    // The progress store's balance and detail level, the notice's text while it shows, and the
    // achievements recorded in this run.
    static void AddProgress(StringBuilder line)
    {
        GameObject prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        GamePrefs prefs = prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
        Add(line, "credits", prefs ? prefs.credits.ToString(CultureInfo.InvariantCulture) : null);
        GameObject noticeObject = GameObject.FindWithTag(GameTags.NoticeTag);
        NoticePopup notice = noticeObject ? noticeObject.GetComponent<NoticePopup>() : null;
        SpriteText noticeText = notice && notice.showing && notice.textObject ? notice.textObject.GetComponent<SpriteText>() : null;
        Add(line, "notice", noticeText ? noticeText.Text : null);
        Add(line, "achievements", AchievementRecorder.recordedThisRun.ToString(CultureInfo.InvariantCulture));
        Add(line, "detail", prefs ? prefs.detailLevel : null);
    }

    // The barricades (intact of all, and the progress of the one being repaired), the live placed
    // traps of both kinds, the level traps switched on, and the primary weapon's kind and fuel.
    static void AddDefenceKeys(StringBuilder line, GameController controller)
    {
        int intact = 0, total = 0;
        string repair = null;
        foreach (GameObject found in GameObject.FindGameObjectsWithTag(GameTags.BarricadeTag))
        {
            Barricade barricade = found ? found.GetComponent<Barricade>() : null;
            // A variant swapped out this frame (an intact one broken, a broken one rebuilt) is on
            // its way out.
            if (!barricade || barricade.broken != barricade.brokenVariant)
                continue;
            total++;
            if (!barricade.broken)
                intact++;
            if (barricade.working && repair == null)
                repair = Amount(barricade.repairProgress);
        }
        Add(line, "barricades", Count(intact) + "/" + Count(total));
        Add(line, "repair", repair);
        int placed = controller ? LiveTraps(controller.effectsA) + LiveTraps(controller.effectsB) : 0;
        Add(line, "traps", Count(placed));
        int on = 0;
        foreach (Object found in Object.FindObjectsOfType(typeof(Trap)))
        {
            Trap trap = found as Trap;
            if (trap && trap.active)
                on++;
        }
        Add(line, "trapOn", Count(on));
        GameObject primary = controller ? controller.weaponSlots[0] : null;
        Add(line, "weapon", primary ? Count(controller.GetWeaponKind()) : null);
        FuelWeapon fuel = primary ? primary.GetComponent<FuelWeapon>() : null;
        Add(line, "fuel", fuel ? Amount(fuel.fuel) : null);
    }

    static int LiveTraps(System.Collections.ArrayList list)
    {
        int live = 0;
        foreach (object entry in list)
        {
            GameObject trap = entry as GameObject;
            if (trap && trap.GetComponent<PlacedTrap>())
                live++;
        }
        return live;
    }

    // The menu's state and page, the score board's rows, the items owned, whether the results
    // panel shows, the pad navigator's item and the screen's orientation.
    static void AddMenuKeys(StringBuilder line)
    {
        GameObject menuObject = GameObject.FindWithTag(GameTags.MainMenuTag);
        MainMenu menu = menuObject ? menuObject.GetComponent<MainMenu>() : null;
        Add(line, "menuState", menu ? Count(menu.menuState) : null);
        Add(line, "menuPage", menu ? Count(menu.shownPage) : null);
        var loader = (ScoreBoardLoader)FindObjectOfType(typeof(ScoreBoardLoader));
        Add(line, "rows", loader ? Count(loader.rowsAdded) : null);
        GameObject resultsObject = GameObject.FindWithTag(GameTags.ResultsTag);
        ResultsPanel results = resultsObject ? resultsObject.GetComponent<ResultsPanel>() : null;
        Add(line, "results", results ? (results.showing ? "1" : "0") : null);
        GamePrefs prefs = ServiceLookup.Prefs();
        Add(line, "owned", prefs ? Count(Owned(prefs)) : null);
        var navigator = (MenuPadNavigator)FindObjectOfType(typeof(MenuPadNavigator));
        Add(line, "navItem", navigator ? Count(navigator.itemIndex) : null);
        Add(line, "orientation", Count(iPhoneSettings.screenOrientation));
    }

    // The unlocked items of the store's lists, each counted once (an item may be on both lists).
    static int Owned(GamePrefs prefs)
    {
        var owned = new System.Collections.Generic.List<UnlockableItem>();
        foreach (GameObject[] items in new[] { prefs.unlockObjects, prefs.itemObjects })
            if (items != null)
                foreach (GameObject item in items)
                {
                    UnlockableItem unlockable = item ? item.GetComponent<UnlockableItem>() : null;
                    if (unlockable && unlockable.unlocked && !owned.Contains(unlockable))
                        owned.Add(unlockable);
                }
        return owned.Count;
    }

    // With the web-base setting, the level's score board and results panel ask the test server.
    static void PointServicesAtWebBase()
    {
        string webBase = TestSettings.Get(WebReply.WebBaseSetting);
        if (string.IsNullOrEmpty(webBase))
            return;
        webBase = webBase.TrimEnd('/');
        foreach (Object found in FindObjectsOfType(typeof(ScoreBoardLoader)))
            ((ScoreBoardLoader)found).urlFormat = webBase + GameTexts.ScoreBoardPath;
        foreach (Object found in FindObjectsOfType(typeof(ResultsPanel)))
            ((ResultsPanel)found).postAddress = webBase + GameTexts.ScorePostPath;
    }

    // The use button's caption while it shows, the lighting preset, the live power-up pickups, slow
    // motion and the time scale, the gate (0 locked, 1 bought) and the crate purchases of this run.
    static void AddUseKeys(StringBuilder line, GameObject manager)
    {
        UseButton use = manager ? manager.GetComponent<UseButton>() : null;
        SpriteText caption = use && use.captionObject ? use.captionObject.GetComponent<SpriteText>() : null;
        bool captionShown = caption && use.captionObject.renderer && use.captionObject.renderer.enabled;
        Add(line, "use", captionShown ? caption.Text : null);
        LightingSwitcher lighting = manager ? manager.GetComponent<LightingSwitcher>() : null;
        Add(line, "lighting", lighting ? lighting.CurrentPreset : null);
        GameObject powerObject = GameObject.FindWithTag(GameTags.PowerUpTag);
        PowerUpManager powerUps = powerObject ? powerObject.GetComponent<PowerUpManager>() : null;
        Add(line, "powerups", powerUps ? Count(powerUps.LiveCount) : null);
        Add(line, "slowmo", powerUps ? (powerUps.slowActive ? "1" : "0") : null);
        PurchasableGate gate = (PurchasableGate)Object.FindObjectOfType(typeof(PurchasableGate));
        Add(line, "gate", gate ? (gate.locked ? "0" : "1") : null);
        Add(line, "crateBuys", Count(WeaponCrate.purchasesThisRun));
    }

    // The shop items' boosts on the player ("speed", "power", both joined by a comma) and the blasts
    // of this run that caught at least one enemy.
    static void AddShopKeys(StringBuilder line, GameController controller)
    {
        string boost = null;
        if (controller && controller.speedBoost)
            boost = "speed";
        if (controller && controller.powerBoost)
            boost = boost == null ? "power" : boost + ",power";
        Add(line, "boost", boost);
        Add(line, "blasts", Count(BlastVolume.blastsThisRun));
    }

    // Whether the camera shows the player: its centre's point in view points (origin top left;
    // "-" behind the camera), and the sight line from the camera to its upper body (its chest, 0.45 m
    // above its centre): "clear", or the name of the first obstacle on it (a solid collider of the
    // level's still objects, or the box of a still mesh the camera draws: walls, barricades, props,
    // posts; not the player, the enemies, projectiles, trigger volumes or what the camera leaves out).
    // What the line meets within the body's reach of the chest touches the player (a trap's blade it
    // stands against) and hides no more than a sliver of it.
    const float ChestHeight = 0.45f;
    const float BodyReach = 0.3f;

    static void AddSightKeys(StringBuilder line, GameObject player, Camera view)
    {
        if (!player || !view)
        {
            Add(line, "seen", null);
            Add(line, "sight", null);
            return;
        }
        Vector3 centre = player.transform.position;
        Vector3 point = view.WorldToScreenPoint(centre);
        Add(line, "seen", point.z > 0f ? Number(point.x) + "," + Number(Screen.height - point.y) : null);
        Vector3 eye = view.transform.position;
        Vector3 toPlayer = centre + new Vector3(0f, ChestHeight, 0f) - eye;
        float distance = toPlayer.magnitude;
        string blocker = null;
        float nearest = float.MaxValue;
        if (distance > 1e-3f)
            foreach (RaycastHit hit in Physics.RaycastAll(eye, toPlayer / distance, distance))
            {
                Collider found = hit.collider;
                if (!found || found.isTrigger || found.attachedRigidbody || hit.distance >= nearest || hit.distance > distance - BodyReach)
                    continue;
                if (found.transform == player.transform || found.transform.IsChildOf(player.transform))
                    continue;
                nearest = hit.distance;
                blocker = found.gameObject.name;
            }
        // What the camera draws hides the player too, solid or not: a still mesh (a station, a post)
        // whose box the sight line crosses.
        if (distance > 1e-3f)
        {
            Ray sight = new Ray(eye, toPlayer / distance);
            foreach (Object each in Object.FindObjectsOfType(typeof(MeshRenderer)))
            {
                MeshRenderer drawn = (MeshRenderer)each;
                if (!drawn.enabled || (view.cullingMask & (1 << drawn.gameObject.layer)) == 0)
                    continue;
                Transform at = drawn.transform;
                if (at == player.transform || at.IsChildOf(player.transform) || OnABody(at))
                    continue;
                float along;
                if (drawn.bounds.IntersectRay(sight, out along) && along < distance - BodyReach && along < nearest)
                {
                    nearest = along;
                    blocker = drawn.gameObject.name;
                }
            }
        }
        Add(line, "sight", blocker ?? "clear");
    }

    // The break banner while it shows: its own text and its countdown's, joined by '/'.
    static void AddBannerKey(StringBuilder line)
    {
        GameObject banner = GameObject.FindWithTag(GameTags.BreakBannerTag);
        SpriteText title = banner ? banner.GetComponent<SpriteText>() : null;
        if (!title || !banner.renderer || !banner.renderer.enabled)
        {
            Add(line, "banner", null);
            return;
        }
        SpriteText countdown = banner.transform.childCount > 0 ? banner.transform.GetChild(0).GetComponent<SpriteText>() : null;
        Add(line, "banner", title.Text + (countdown ? "/" + countdown.Text : ""));
    }

    // Whether the object or one above it is a physics body: an enemy, a gate's panel, a projectile.
    static bool OnABody(Transform at)
    {
        for (; at; at = at.parent)
            if (at.rigidbody)
                return true;
        return false;
    }

    static void Add(StringBuilder line, string key, string value)
    {
        line.Append(' ').Append(key).Append('=');
        line.Append(string.IsNullOrEmpty(value) ? "-" : value.Replace(' ', '_'));
    }

    static string Number(float value)
    {
        return value.ToString("0.00", CultureInfo.InvariantCulture);
    }

    // Health and armour: whole values without decimals ("100"), others with up to two.
    static string Amount(float value)
    {
        return value.ToString("0.##", CultureInfo.InvariantCulture);
    }

    static string Position(Vector3 p)
    {
        return Number(p.x) + "," + Number(p.y) + "," + Number(p.z);
    }

    // The level loop: pause, intermission, help overlay, repair hint and fire button (each 0/1), the
    // help page, the countdown label, the time scale, the frame number, and the kit controls that
    // can be tapped now: "<name>@<x>,<y>" at the centre of each one's collider in view points (origin
    // top left), sorted and joined by ';'.
    static void AddLoopKeys(StringBuilder line, GameObject manager)
    {
        GameObject pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        PauseController pause = pauseObject ? pauseObject.GetComponent<PauseController>() : null;
        IntermissionScreen intermission = manager ? manager.GetComponent<IntermissionScreen>() : null;
        HudController hud = manager ? manager.GetComponent<HudController>() : null;
        Add(line, "paused", pause ? Flag(pause.isPaused) : null);
        Add(line, "intermission", intermission ? Flag(intermission.showing) : null);
        Add(line, "help", hud ? Flag(hud.helpShown) : null);
        RepairHint hint = (RepairHint)Object.FindObjectOfType(typeof(RepairHint));
        Add(line, "hint", hint ? Flag(hint.visible) : null);
        HudFireButton fire = (HudFireButton)Object.FindObjectOfType(typeof(HudFireButton));
        SpriteRoot fireSprite = fire ? (SpriteRoot)fire.GetComponent(typeof(SpriteRoot)) : null;
        Add(line, "fire", fire ? Flag(fireSprite ? !fireSprite.IsHidden() : fire.renderer && fire.renderer.enabled) : null);
        Add(line, "page", hud ? hud.currentPage : null);
        Add(line, "countdown", LabelText(GameTags.CountdownLabelTag));
        Add(line, "timeScale", Amount(Time.timeScale));
        Add(line, "frame", Count(Time.frameCount));
        Add(line, "buttons", TappableControls());
        GameObject resultsObject = GameObject.FindWithTag(GameTags.ResultsTag);
        ResultsPanel results = resultsObject ? resultsObject.GetComponent<ResultsPanel>() : null;
        Add(line, "resultsMessage", results ? results.ShownMessage() : null);
    }

    static string Flag(bool on) { return on ? "1" : "0"; }

    // The kit control a behaviour is, with the collider a pointer meets it by, when it is shown and
    // takes input: enabled, not hidden, not drawn clear, its renderer (if any) on. Null otherwise.
    public static Collider ShownControl(Object o)
    {
        IUIObject control = o as IUIObject;
        MonoBehaviour behaviour = o as MonoBehaviour;
        if (control == null || !behaviour || !behaviour.enabled || !control.inputEnabled || !behaviour.gameObject.active)
            return null;
        SpriteRoot sprite = behaviour as SpriteRoot;
        if (sprite && (sprite.IsHidden() || sprite.tint.a < 0.05f))
            return null;
        Renderer shown = behaviour.renderer;
        if (shown && !shown.enabled)
            return null;
        Collider box = behaviour.collider;
        return box && box.enabled ? box : null;
    }

    static string TappableControls()
    {
        var found = new System.Collections.Generic.List<string>();
        Object[] cameras = Object.FindObjectsOfType(typeof(Camera));
        foreach (Object o in Object.FindObjectsOfType(typeof(MonoBehaviour)))
        {
            Collider box = ShownControl(o);
            if (!box)
                continue;
            MonoBehaviour behaviour = (MonoBehaviour)o;
            Vector3 centre = box.bounds.center;
            Camera view = ViewOf(cameras, behaviour.gameObject.layer);
            if (!view)
                continue;
            Vector3 point = view.WorldToScreenPoint(centre);
            if (point.z < 0f || point.x < 0f || point.y < 0f || point.x > Screen.width || point.y > Screen.height)
                continue;
            // A button under a modal panel's cover, or under another control, is not there to tap.
            RaycastHit stop;
            if (!UIManager.NearestStop(view.ScreenPointToRay(point), float.PositiveInfinity, view.cullingMask, out stop) || stop.collider != box)
                continue;
            found.Add(behaviour.gameObject.name.Replace(' ', '_') + "@" + Number(point.x) + "," + Number(Screen.height - point.y));
        }
        found.Sort(System.StringComparer.Ordinal);
        return string.Join(";", found.ToArray());
    }

    // The camera drawn last of those that see the layer: the kit's camera draws over the scene's.
    public static Camera ViewOf(Object[] cameras, int layer)
    {
        Camera best = null;
        foreach (Object o in cameras)
        {
            Camera view = o as Camera;
            if (view && view.enabled && view.gameObject.active && (view.cullingMask & (1 << layer)) != 0 && (!best || view.depth > best.depth))
                best = view;
        }
        return best;
    }
}
