using System.Globalization;
using System.Security.Cryptography;
using System.Text;
using TalmarEngine;

// The one persistent store of credits, owned items, the detail level and device facts, guarded by
// a check value over the saved progress: an MD5 digest of the balance, the tracked ownership flags,
// a salt, the device identifier and a per-installation seed, saved in a scrambled form (groups of
// four digest characters, each followed by two random filler digits, the groups joined by "-").
// Numbers enter the digest and the preferences in the invariant culture, so the progress survives
// a change of locale.
public class GamePrefs : MonoBehaviour
{
    public string versionText = GameTexts.VersionText;
    public GameObject creditsLabel;
    public GameObject[] itemObjects;
    public GameObject[] unlockObjects;
    // The menu registers itself here on each visit. Not saved: a kept object takes along everything
    // its saved fields reference, and the menu's fields reach its whole scene.
    [System.NonSerialized] public GameObject backQuitObject;
    public string deviceId = "";
    public string checkKey = GameTexts.CheckKey;
    public string storedCheck = "";
    public string storedDigest = "";
    public string checkSalt = GameTexts.CheckSalt;
    public string seedKey = GameTexts.SeedKey;
    public string setupDoneKey = GameTexts.SetupDoneKey;
    public GameObject[] trackedItems = new GameObject[300];
    public string topDetailLevel = GameTexts.SkinA;
    public string detailKey = GameTexts.DetailKey;
    public string detailLevel = GameTexts.SkinA;
    public bool internetAvailable;
    public bool clearPrefsOnAwake;
    public bool logItems;
    public bool logCheck;
    public bool modelGraceEnabled = true;
    public int checkSeed;
    public float credits = 15f;
    public bool firstRun = true;
    public int trackedCount;
    public bool showResetNotice;
    // Where ReportResult posts its form; empty: nothing is posted.
    public string reportAddress = "";

    public const float StartingCredits = 15f;
    const int TrackedSlots = 300;
    const int GroupDigest = 4;
    const int GroupFiller = 2;
    const char GroupSeparator = '-';
    const int DigestLength = 32;
    const int AndroidPlatform = 11;

    // The store kept across level loads; a copy that loading the first scene again brings is
    // dropped, so that one store holds the balance.
    static GamePrefs s_Kept;

    // The progress changed since the last save: a purchase, credits, an unlock or an achievement.
    static bool s_SaveDue;

    // The label RefreshCreditsLabel writes. The store survives level loads, and a kept object takes
    // along everything its fields reference (a label drags its whole HUD with it, camera included);
    // so the label a level hands over in creditsLabel moves into this field, which is not saved and
    // keeps nothing alive, and the level's HUD goes with its level.
    GameObject shownLabel;

    void Awake()
    {
        if (s_Kept != null && s_Kept != this)
        {
            // A later level's own store object hands its label to the kept store and goes.
            if (creditsLabel != null)
            {
                s_Kept.creditsLabel = creditsLabel;
                creditsLabel = null;
                s_Kept.RefreshCreditsLabel();
            }
            // The object goes at the end of the frame; untagged, it is not the store that a lookup
            // by tag finds in the meantime (a shop list building its rows in this frame's start).
            gameObject.tag = GameTags.UntaggedTag;
            Destroy(gameObject);
            return;
        }
        if (clearPrefsOnAwake)
            PlayerPrefs.DeleteAll();
        int wanted = Length(unlockObjects) + Length(itemObjects);
        if (trackedItems == null || trackedItems.Length != TrackedSlots)
            trackedItems = new GameObject[TrackedSlots];
        if (wanted > TrackedSlots)
        {
            Debug.LogError("GamePrefs: " + wanted + " items and unlocks exceed the " + TrackedSlots +
                           " tracked slots; the game quits.");
            Application.Quit();
        }
        for (int i = 0; i < trackedItems.Length; i++)
            trackedItems[i] = null;
        trackedCount = 0;
        Track(unlockObjects);
        Track(itemObjects);
        RefreshCreditsLabel();
    }

    static int Length(GameObject[] objects) { return objects == null ? 0 : objects.Length; }

    // Tracked items fill the slots in order; none is written past the last slot.
    void Track(GameObject[] objects)
    {
        if (objects == null)
            return;
        foreach (GameObject entry in objects)
        {
            UnlockableItem item = Item(entry);
            if (item != null && item.tracked && trackedCount < trackedItems.Length)
                trackedItems[trackedCount++] = entry;
        }
    }

    static UnlockableItem Item(GameObject entry)
    {
        return entry == null ? null : (UnlockableItem)entry.GetComponent(typeof(UnlockableItem));
    }

    void Start()
    {
        DontDestroyOnLoad(this);
        s_Kept = this;
        if (!PlayerPrefs.HasKey(checkKey))
            checkSeed = Random.Range(1000, 10000);
        if (PlayerPrefs.HasKey(setupDoneKey))
        {
            firstRun = false;
            if (logCheck)
                Debug.Log("GamePrefs: not the first run");
        }
        CheckInternet();
        deviceId = iPhoneSettings.uniqueIdentifier;
        if (logItems)
            Debug.Log("GamePrefs: device " + deviceId);
        bool known = PlayerPrefs.HasKey(detailKey);
        if (known)
            detailLevel = PlayerPrefs.GetString(detailKey);
        topDetailLevel = GameTexts.SkinC;
        if (!known)
            SetDetailLevel(ChooseDefaultDetailLevel());
        if (logItems)
            Debug.Log("GamePrefs: detail level " + detailLevel);
        // The main menu loads and checks the progress; a first scene without one has the store do it.
        if (GameObject.FindWithTag(GameTags.MainMenuTag) == null)
        {
            LoadOwnership(unlockObjects);
            LoadOwnership(itemObjects);
            LoadCredits();
        }
    }

    // The items' saved flags, read before the check that covers them (their own start may come later).
    static void LoadOwnership(GameObject[] objects)
    {
        if (objects == null)
            return;
        foreach (GameObject entry in objects)
        {
            UnlockableItem item = Item(entry);
            if (item != null)
                item.Load();
        }
    }

    // The progress a player would mind losing reaches the file at the end of the frame it changed
    // in, whatever pause or quit comes later: a sudden stop loses at most that frame.
    void LateUpdate()
    {
        SaveDueProgress();
    }

    // Marks the progress for the save at the end of this frame (one save however many changes).
    public static void SaveProgressSoon() { s_SaveDue = true; }

    // Saves the preferences when the progress changed since the last save.
    public static void SaveDueProgress()
    {
        if (!s_SaveDue)
            return;
        s_SaveDue = false;
        PlayerPrefs.Save();
    }

    void Update()
    {
        ShowPendingResetNotice();
        // The back key exists on the one platform that has it (11), which this engine's platform list
        // does not name.
        if ((int)Application.platform != AndroidPlatform || !Input.GetKey((int)KeyCode.Escape))
            return;
        string level = Application.loadedLevelName;
        if (System.Array.IndexOf(GameTexts.BackKeyLevels, level) >= 0)
            Application.LoadLevel(GameTexts.MenuSceneName);
        else if (backQuitObject != null && level == GameTexts.TitleSceneName)
            Application.Quit();
    }

    // The reset notice, once a notice pop-up is there (outside the first run): locked, so nothing
    // replaces it until it fades.
    void ShowPendingResetNotice()
    {
        if (!showResetNotice || firstRun)
            return;
        GameObject holder = GameObject.FindWithTag(GameTags.NoticeTag);
        NoticePopup notice = holder == null ? null : (NoticePopup)holder.GetComponent(typeof(NoticePopup));
        if (notice == null)
            return;
        notice.SetText(GameTexts.ResetNoticeText);
        notice.locked = true;
        notice.Show(true, 5f);
        showResetNotice = false;
    }

    public float GetCredits() { return credits; }
    public void SetCredits(float value) { credits = value; }

    public void AddCredits(float amount)
    {
        credits += amount;
        SaveCheck();
        SaveCredits();
        RefreshCreditsLabel();
    }

    public void SubtractCredits(float amount)
    {
        credits -= amount;
        SaveCredits();
        SaveCheck();
        RefreshCreditsLabel();
    }

    public void SaveCredits()
    {
        PlayerPrefs.SetFloat(GameTexts.CreditsKey, credits);
        SaveProgressSoon();
    }

    public void LoadCredits()
    {
        if (PlayerPrefs.HasKey(GameTexts.CreditsKey))
            credits = PlayerPrefs.GetFloat(GameTexts.CreditsKey);
        else
            SaveCredits();
        VerifyProgress();
        RefreshCreditsLabel();
    }

    public void RefreshCreditsLabel()
    {
        if (creditsLabel != null)
        {
            shownLabel = creditsLabel;
            creditsLabel = null;
        }
        if (shownLabel == null)
            return;
        var label = (SpriteText)shownLabel.GetComponent(typeof(SpriteText));
        if (label != null)
            label.Text = MoneyLabel.CreditsText(credits);
    }

    // The credits as the store's post and its check carry them (not a text on screen).
    static string CreditsText(float value) { return value.ToString(CultureInfo.InvariantCulture); }

    public bool IsItemOwned(string key) { return AnyOwned(itemObjects, key); }
    public void SetItemOwned(string key, bool owned) { SetFirst(itemObjects, key, owned); }
    public bool IsUnlocked(string key) { return AnyOwned(unlockObjects, key); }
    public void SetUnlocked(string key, bool owned) { SetFirst(unlockObjects, key, owned); }

    static bool AnyOwned(GameObject[] objects, string key)
    {
        if (objects == null)
            return false;
        foreach (GameObject entry in objects)
        {
            UnlockableItem item = Item(entry);
            if (item != null && item.prefsKey == key && item.unlocked)
                return true;
        }
        return false;
    }

    static UnlockableItem First(GameObject[] objects, string key)
    {
        if (objects == null)
            return null;
        foreach (GameObject entry in objects)
        {
            UnlockableItem item = Item(entry);
            if (item != null && item.prefsKey == key)
                return item;
        }
        return null;
    }

    // Owned only in memory; not owned is saved (as 0) by the item.
    static void SetFirst(GameObject[] objects, string key, bool owned)
    {
        UnlockableItem item = First(objects, key);
        if (item == null)
            return;
        if (owned)
            item.unlocked = true;
        else
            item.Lock();
    }

    public float GetItemPrice(string key)
    {
        UnlockableItem item = First(itemObjects, key);
        return item == null ? 0f : item.price;
    }

    public void LoadItemOwnership() { LoadOwnership(itemObjects); }

    public void CheckInternet()
    {
        int reach = iPhoneSettings.internetReachability;
        if (reach == 1 || reach == 2)
            internetAvailable = true;
    }

    public bool IsInternetAvailable() { return internetAvailable; }
    public string GetDeviceId() { return deviceId; }
    public string GetDetailLevel() { return detailLevel; }

    public void SetDetailLevel(string level)
    {
        detailLevel = level;
        PlayerPrefs.SetString(detailKey, level);
    }

    public string GetTopDetailLevel() { return topDetailLevel; }

    public string ChooseDefaultDetailLevel()
    {
        string model = SystemInfo.deviceModel;
        Debug.Log("GamePrefs: device model " + model);
        int generation = iPhoneSettings.generation;
        if (Screen.width > 1000)
            return generation == 10 || model.Contains(GameTexts.WideScreenModel) ? GameTexts.SkinC : GameTexts.SkinA;
        if (generation != 0)
            return GameTexts.SkinA;
        if (Application.platform == RuntimePlatform.IPhonePlayer || KnownModel(model))
            return GameTexts.SkinC;
        return GameTexts.SkinA;
    }

    static bool KnownModel(string model)
    {
        if (!model.Contains(GameTexts.DeviceMaker))
            return false;
        foreach (string known in GameTexts.CapableModels)
            if (model.Contains(known))
                return true;
        return false;
    }

    public bool IsCapableDevice()
    {
        int generation = iPhoneSettings.generation;
        return Screen.width > 1000 ? generation == 10 : generation == 0;
    }

    public void SetBackQuitObject(GameObject value) { backQuitObject = value; }
    public static string GetBuildVariant() { return GameTexts.BuildVariant; }

    public void ReportResult(float value, string text)
    {
        if (string.IsNullOrEmpty(reportAddress))
        {
            Debug.Log("GamePrefs: no reporting address; the result is not sent");
            return;
        }
        var form = new WWWForm();
        form.AddField("value", value.ToString(CultureInfo.InvariantCulture));
        form.AddField("device", deviceId);
        form.AddField("text", text ?? "");
        form.AddField("credits", CreditsText(credits));
        form.AddField("model", SystemInfo.deviceModel);
        var request = new WWW(reportAddress, form);
        if (!string.IsNullOrEmpty(request.error))
            Debug.Log("GamePrefs: the report failed: " + request.error);
        else
            Debug.Log("GamePrefs: result reported");
    }

    // ---- the check value over the saved progress ----

    public string ComputeDigest(HashAlgorithm algorithm, string input)
    {
        byte[] hash = algorithm.ComputeHash(Encoding.UTF8.GetBytes(input));
        var hex = new StringBuilder(hash.Length * 2);
        foreach (byte b in hash)
            hex.Append(b.ToString("x2", CultureInfo.InvariantCulture));
        return hex.ToString();
    }

    public string ScrambleDigest(string digest)
    {
        if (digest == null || digest.Length < GroupDigest)
            return "";
        var scrambled = new StringBuilder();
        for (int at = 0; at + GroupDigest <= digest.Length; at += GroupDigest)
        {
            if (at > 0)
                scrambled.Append(GroupSeparator);
            scrambled.Append(digest, at, GroupDigest);
            for (int f = 0; f < GroupFiller; f++)
                scrambled.Append((char)('0' + Random.Range(0, 10)));
        }
        return scrambled.ToString();
    }

    public string UnscrambleDigest(string scrambled)
    {
        if (scrambled == null)
            return "";
        var digest = new StringBuilder(DigestLength);
        int at = 0;
        for (int group = 0; group < DigestLength / GroupDigest; group++)
        {
            if (at + GroupDigest > scrambled.Length)
                return "";
            digest.Append(scrambled, at, GroupDigest);
            at += GroupDigest + GroupFiller + 1;
        }
        return digest.ToString();
    }

    string DigestInput()
    {
        var input = new StringBuilder();
        input.Append(CreditsText(credits));
        foreach (GameObject slot in trackedItems)
        {
            if (slot == null)
            {
                input.Append(GameTexts.EmptySlotText);
                continue;
            }
            UnlockableItem item = Item(slot);
            if (item != null)
                input.Append(item.unlocked ? "True" : "False");
        }
        input.Append(checkSalt);
        input.Append(iPhoneSettings.uniqueIdentifier);
        input.Append(checkSeed.ToString(CultureInfo.InvariantCulture));
        return input.ToString();
    }

    string FreshDigest()
    {
        using (MD5 md5 = MD5.Create())
            return ComputeDigest(md5, DigestInput());
    }

    public void SaveCheck()
    {
        PlayerPrefs.SetString(checkKey, ScrambleDigest(FreshDigest()));
        PlayerPrefs.SetInt(seedKey, checkSeed);
        SaveProgressSoon();
    }

    public bool CheckFails()
    {
        string id = iPhoneSettings.uniqueIdentifier;
        if (!PlayerPrefs.HasKey(checkKey))
            return true;
        storedCheck = PlayerPrefs.GetString(checkKey);
        storedDigest = UnscrambleDigest(storedCheck);
        checkSeed = PlayerPrefs.GetInt(seedKey);
        string input = DigestInput();
        string fresh = FreshDigest();
        if (logCheck)
            Debug.Log("GamePrefs: check of \"" + input + "\" (device " + id + "): stored \"" + storedCheck +
                      "\", fresh " + fresh + ", round trip " + UnscrambleDigest(ScrambleDigest(fresh)));
        if (storedDigest.Length == 0 || storedDigest != fresh)
            return true;
        if (PlayerPrefs.HasKey(GameTexts.ResetMarkerKey))
        {
            showResetNotice = true;
            PlayerPrefs.DeleteKey(GameTexts.ResetMarkerKey);
        }
        return false;
    }

    public void VerifyProgress()
    {
        if (!CheckFails())
            return;
        if (!modelGraceEnabled || !KnownModel(SystemInfo.deviceModel) || PlayerPrefs.HasKey(GameTexts.ModelGraceKey))
        {
            ResetProgress();
            return;
        }
        PlayerPrefs.SetInt(GameTexts.ModelGraceKey, 1);
        PlayerPrefs.SetInt(setupDoneKey, 1);
        SaveCheck();
    }

    public void ResetProgress()
    {
        if (logCheck)
            Debug.Log("GamePrefs: the saved progress is reset");
        PlayerPrefs.SetInt(setupDoneKey, 1);
        credits = StartingCredits;
        SaveCredits();
        foreach (GameObject slot in trackedItems)
        {
            UnlockableItem item = Item(slot);
            if (item != null)
                item.Lock();
        }
        SaveCheck();
        if (!firstRun)
        {
            PlayerPrefs.SetInt(GameTexts.ResetMarkerKey, 1);
            Application.Quit();
        }
    }
}
