using System.Collections;
using TalmarEngine;

// The barricade in front of a spawn point: enemies break it, a player in its zone repairs it. The
// intact and the broken variant are two prefabs that name each other in swapPrefab; every swap
// makes the other variant in place, links it to the spawn point and destroys this one.
public class Barricade : MonoBehaviour
{
    public GameObject replacement;
    public GameObject swapPrefab;
    public ArrayList playersInRange = new ArrayList();
    public GameObject workSoundObject;
    public GameObject doneSoundObject;
    public GameObject breakSoundObject;
    public GameObject extraObjectA;
    public GameObject extraObjectB;
    public GameObject extraObjectC;
    public GameObject removeOnBreak;
    public GameObject playerObject;
    public GameObject spawnPointObject;
    public GameObject pauseObject;
    public GameObject managerObject;
    public GameObject hintObject;
    public Rect guiRect = new Rect(0f, 0f, 50f, 6f);
    public float guiValue;
    public Vector3 guiOffset;
    public int repairReward = 25;
    public float maxHealth = 50f;
    public float health;
    public bool startBare;
    public bool broken;
    public bool repaired;
    public bool working;
    public float repairProgress;
    public bool brokenVariant;
    public Vector2 referenceResolution = new Vector2(1024f, 768f);
    public Vector2 guiScale;

    public float GetHealth() { return health; }
    public void SetHealth(float value) { health = value; }
    public float GetRepairProgress() { return repairProgress; }
    public void SetRepairProgress(float value) { repairProgress = value; }
    public bool IsBroken() { return broken; }
    public void SetSpawnPoint(GameObject point) { spawnPointObject = point; }
    public bool IsFullHealth() { return health >= maxHealth; }

    public Vector2 ScaleToScreen(Vector2 v)
    {
        return new Vector2(v.x * guiScale.x, v.y * guiScale.y);
    }

    void Start()
    {
        StartBarricade();
    }

    void Update()
    {
        UpdateRepair();
    }

    public void StartBarricade()
    {
        pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        hintObject = GameObject.FindWithTag(GameTags.RepairHintTag);
        if (!startBare)
            health = maxHealth;
        else if (removeOnBreak)
            Destroy(removeOnBreak);
        if (brokenVariant)
        {
            health = 0f;
            broken = true;
            repaired = false;
        }
        if (workSoundObject)
        {
            workSoundObject = Instantiate(workSoundObject, transform.position, transform.rotation) as GameObject;
            if (workSoundObject)
                workSoundObject.transform.parent = transform;
        }
        ReportMissingSounds();
        guiScale = new Vector2(Screen.width / referenceResolution.x, Screen.height / referenceResolution.y);
    }

    // The level must give every barricade its three sounds; one that lacks some says so once and
    // goes on without them.
    void ReportMissingSounds()
    {
        string missing = "";
        if (!workSoundObject)
            missing += " workSoundObject";
        if (!doneSoundObject)
            missing += " doneSoundObject";
        if (!breakSoundObject)
            missing += " breakSoundObject";
        if (missing.Length > 0)
            Debug.LogError("barricade \"" + gameObject.name + "\" lacks its sound objects:" + missing);
    }

    public void TakeDamage(float amount)
    {
        if (broken || brokenVariant)
            return;
        health -= amount;
        if (health > 0f)
            return;
        health = 0f;
        RandomSoundPlayer breakSound = breakSoundObject ? breakSoundObject.GetComponent<RandomSoundPlayer>() : null;
        if (breakSound)
            breakSound.PlayRandom();
        GameObject point = spawnPointObject;
        GameObject made = Break();
        LinkToSpawnPoint(made, point);
    }

    static void LinkToSpawnPoint(GameObject made, GameObject point)
    {
        if (!made || !point)
            return;
        SpawnPoint spawn = point.GetComponent<SpawnPoint>();
        if (spawn)
            spawn.SetBarricade(made);
        Barricade next = made.GetComponent<Barricade>();
        if (next)
            next.spawnPointObject = point;
        made.transform.parent = point.transform;
    }

    public bool BlocksSpawning()
    {
        if (working && repairProgress / maxHealth > 0.5f)
            return true;
        return !brokenVariant;
    }

    // Returns the broken variant made in this one's place.
    public GameObject Break()
    {
        GameObject rig = GameObject.FindWithTag(GameTags.CameraRigTag);
        Orbiter orbiter = rig ? rig.GetComponent<Orbiter>() : null;
        if (orbiter)
            orbiter.Shake(true);
        health = 0f;
        if (removeOnBreak)
            Destroy(removeOnBreak);
        broken = true;
        replacement = swapPrefab ? Instantiate(swapPrefab, transform.position, transform.rotation) as GameObject : null;
        Destroy(gameObject);
        Destroy(this);
        return replacement;
    }

    public void Rebuild(bool value)
    {
        if (replacement)
        {
            replacement = swapPrefab ? Instantiate(swapPrefab, transform.position, transform.rotation) as GameObject : null;
            LinkToSpawnPoint(replacement, spawnPointObject);
            Finish();
        }
        repairProgress = 0f;
    }

    public void Finish()
    {
        health = maxHealth;
        broken = false;
        repaired = false;
        replacement = null;
        RepairHint hint = hintObject ? hintObject.GetComponent<RepairHint>() : null;
        if (hint)
            hint.Hide();
        GameController player = playerObject ? playerObject.GetComponent<GameController>() : null;
        if (player)
            player.CountKillA();
        StopWorkSound();
        Destroy(gameObject);
        Destroy(this);
    }

    AudioSource WorkSound()
    {
        return workSoundObject ? workSoundObject.audio : null;
    }

    void StopWorkSound()
    {
        AudioSource sound = WorkSound();
        if (sound && sound.isPlaying)
            sound.Stop();
    }

    bool IsHalted(GameController player)
    {
        return !player || player.dead || PlayHalt.Paused(pauseObject) || PlayHalt.MenuShown(managerObject);
    }

    public void UpdateRepair()
    {
        while (playersInRange.Count > 0 && !(playersInRange[0] as GameObject))
            playersInRange.RemoveAt(0);
        if (playersInRange.Count == 0)
        {
            StopWorkSound();
            working = false;
            return;
        }
        GameObject first = (GameObject)playersInRange[0];
        GameController player = first.GetComponent<GameController>();
        if (IsHalted(player))
        {
            StopWorkSound();
            working = false;
            return;
        }
        AudioSource sound = WorkSound();
        if (broken && sound && !sound.isPlaying && !IsFullHealth())
            sound.Play();
        if (broken && repaired)
        {
            working = false;
            Rebuild(true);
            if (broken && repaired)
            {
                working = false;
                Finish();
                return;
            }
        }
        if (!broken)
            return;
        working = true;
        repairProgress += player.powerValue * Time.deltaTime;
        if (repairProgress <= maxHealth)
            return;
        repairProgress = 0f;
        if (!broken)
            return;
        repaired = true;
        player.AddScore(repairReward);
        if (!this)
            return;
        StopWorkSound();
        AudioSource done = doneSoundObject ? doneSoundObject.audio : null;
        if (done)
            done.Play();
    }
}
