using System.Collections;
using TalmarEngine;

// A purchasable switch group: bought with the store's credits, it switches on its lever, sound and
// extra objects and selects every trap switch registered with it.
public class ScoreTrigger : MonoBehaviour
{
    public GameObject prefsObject;
    public GameObject player;
    public GameObject pauseObject;
    public GameObject managerObject;
    public ArrayList parts = new ArrayList();
    public GameObject soundObject;
    public GameObject switchObject;
    public string title = "";
    public string description = "";
    public string label = "";
    public GameObject spawnPrefab;
    public GameObject spawnPointA;
    public GameObject spawnPointB;
    public new bool active;
    public int price = 1;

    void Awake()
    {
        prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        player = GameObject.FindWithTag(GameTags.PlayerTag);
        pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        label = label + title + GameTexts.PhaseSeparator + price + GameTexts.PhaseSeparator + description;
    }

    void Start()
    {
        FindSwitch(gameObject);
        if (active)
            Activate();
    }

    public void RegisterPart(GameObject part) { parts.Add(part); }

    public string GetLabel() { return label; }

    public bool TryBuy()
    {
        // The player is spawned at start: look again while it is missing.
        if (!player)
            player = GameObject.FindWithTag(GameTags.PlayerTag);
        GamePrefs prefs = prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
        if (!prefs || !player || prefs.credits < price)
            return false;
        prefs.SubtractCredits(price);
        MoneyLabel.Show(prefs.credits);
        Activate();
        return true;
    }

    public void Activate()
    {
        active = true;
        Animation lever = switchObject ? switchObject.animation : null;
        if (lever)
            lever.Play(GameTexts.SwitchOnAnimation);
        AudioSource sound = soundObject ? soundObject.GetComponent<AudioSource>() : null;
        if (sound && !sound.isPlaying)
            sound.Play();
        foreach (object entry in parts.ToArray())
        {
            GameObject part = entry as GameObject;
            TrapSwitch trapSwitch = part ? part.GetComponent<TrapSwitch>() : null;
            if (trapSwitch)
                trapSwitch.Select();
            if (!this)
                return;
        }
        UseButton use = managerObject ? managerObject.GetComponent<UseButton>() : null;
        if (use)
            use.SetCaptionVisible(false);
        if (spawnPrefab && spawnPointA && spawnPointB)
        {
            SpawnAt(spawnPointA.transform);
            SpawnAt(spawnPointB.transform);
        }
        LightingSwitcher lighting = managerObject ? managerObject.GetComponent<LightingSwitcher>() : null;
        if (lighting)
            lighting.StartFlickerNow();
    }

    void SpawnAt(Transform point)
    {
        GameObject made = Instantiate(spawnPrefab, point.position, point.rotation) as GameObject;
        if (made)
            made.transform.parent = transform;
    }

    public void Deactivate()
    {
        active = false;
        Animation lever = switchObject ? switchObject.animation : null;
        if (lever)
            lever.Play(GameTexts.SwitchOffAnimation);
        AudioSource sound = soundObject ? soundObject.GetComponent<AudioSource>() : null;
        if (sound)
            sound.Stop();
        foreach (object entry in parts.ToArray())
        {
            GameObject part = entry as GameObject;
            TrapSwitch trapSwitch = part ? part.GetComponent<TrapSwitch>() : null;
            if (trapSwitch)
                trapSwitch.Deselect();
            if (!this)
                return;
        }
    }

    // Depth-first search of the lever below node; the last match found wins.
    public void FindSwitch(GameObject node)
    {
        if (!node)
            return;
        Transform parent = node.transform;
        for (int i = 0; i < parent.childCount; i++)
        {
            Transform child = parent.GetChild(i);
            if (child.gameObject.name == GameTexts.SwitchPartName)
                switchObject = child.gameObject;
            FindSwitch(child.gameObject);
        }
    }
}
