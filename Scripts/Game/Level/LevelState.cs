using TalmarEngine;

// The per-level hub on the manager object: current player, shot and hit counters, the fire-control
// flag and the finished flag; ends the level when every player is dead. Other behaviours read and
// write the fields themselves; the counters grow through their increment operations.
public class LevelState : MonoBehaviour
{
    public GameObject playerObject;
    public GameObject resultsObject;
    public object storedValue;
    public bool levelFinished;
    public float deadMoveFactor = 0.1f;
    public float resultsTimer;
    public bool resultsShown;
    public Vector2 screenMargin = new Vector2(30f, 30f);
    public bool firstFrame = true;
    public int shotsFired;
    public int hitsLanded;
    public bool fireReleased = true;
    public bool optionFlag = true;

    public void AddShotFired() { shotsFired++; }
    public void AddHitLanded() { hitsLanded++; }

    void Start()
    {
        resultsObject = GameObject.FindWithTag(GameTags.ResultsTag);
    }

    void Update()
    {
        CheckPlayers();
    }

    public void ShowResults(bool show)
    {
        resultsShown = show;
        ResultsPanel panel = resultsObject ? resultsObject.GetComponent<ResultsPanel>() : null;
        if (panel)
            panel.ShowResults(show);
        if (!show)
            resultsTimer = 0f;
    }

    public void SetLevelFinished(bool value)
    {
        if (!levelFinished)
        {
            GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
            LightingSwitcher lighting = manager ? manager.GetComponent<LightingSwitcher>() : null;
            if (lighting)
                lighting.SwitchLighting(GameTexts.FinishedLightingPreset);
            if (!this)
                return;
            ShowResults(true);
        }
        levelFinished = value;
    }

    public void CheckPlayers()
    {
        if (firstFrame)
        {
            ShowResults(false);
            firstFrame = false;
        }
        foreach (GameObject player in GameObject.FindGameObjectsWithTag(GameTags.PlayerTag))
        {
            GameController controller = player ? player.GetComponent<GameController>() : null;
            if (controller && !controller.dead)
                return;
        }
        SetLevelFinished(true);
    }

    public void ReloadItemOwnership()
    {
        GameObject prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        GamePrefs prefs = prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
        if (prefs)
            prefs.LoadItemOwnership();
    }
}
