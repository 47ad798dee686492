using System.Collections;
using TalmarEngine;

// A level trap the player buys through its switches: while it is on (for activeDuration seconds) it
// hurts whatever enemy or player stands in its trigger once per tick. Kind 1000 closes two moving
// parts on each tick, 1001 plays effects around its focus, 1002 effects at its anchors, and 1003
// fires the turret gun on its focus at the first enemy inside.
public class Trap : MonoBehaviour
{
    public GameObject gamePrefsObject;
    public GameObject playerObject;
    public GameObject pauseObject;
    public GameObject managerObject;
    public ArrayList occupants = new ArrayList();
    public GameObject switchA;
    public GameObject switchB;
    public GameObject loopSound;
    public GameObject stopSound;
    public GameObject playerHitSound;
    public GameObject hitEffectPrefab;
    public GameObject anchorEffectPrefab1;
    public GameObject anchorEffectPrefab2;
    public GameObject anchorEffectPrefab3;
    public GameObject anchorEffectPrefab4;
    public GameObject anchorEffect1;
    public GameObject anchorEffect2;
    public GameObject anchorEffect3;
    public GameObject anchorEffect4;
    public GameObject anchor1;
    public GameObject anchor2;
    public GameObject anchor3;
    public GameObject anchor4;
    public GameObject partA;
    public GameObject partB;
    public GameObject effectPrefab;
    public ArrayList effectAnchors = new ArrayList();
    public ArrayList activeEffects = new ArrayList();
    public GameObject focus;
    public GameObject turretTarget;
    public new bool active;
    public float activeDuration = 20.0f;
    public float activeTime;
    public float damage = 16.0f;
    public float playerDamage = 10.0f;
    public float tickInterval = 1.0f;
    public float tickTime;
    public int killCount;
    public bool fullEffects;
    public Vector3 nudge = new Vector3(0.0001f, 0f, 0.0001f);
    public bool nudgeUp = true;
    public int kind = 1000;
    public Vector3 partARest;
    public Vector3 partBRest;
    public float partSpeed = 10.0f;
    public bool partsMoving;
    public bool partsOpen = true;
    public float effectTime;
    public float effectInterval = 0.75f;

    public void Activate()
    {
        if (!rigidbody)
        {
            Rigidbody body = gameObject.AddComponent(GameTexts.RigidbodyClassName) as Rigidbody;
            if (body)
            {
                body.useGravity = false;
                body.constraints = 126;
            }
        }
        active = true;
        occupants.Clear();
        activeTime = 0f;
        tickTime = 0f;
        OpenSwitch(switchA, true);
        OpenSwitch(switchB, true);
        if (kind != GameTexts.TrapKindParts || fullEffects)
            PlaySound(loopSound);
        if (kind == GameTexts.TrapKindParts)
        {
            partsOpen = true;
            CrossFadePart(partA, GameTexts.PartsOnAnimation);
            CrossFadePart(partB, GameTexts.PartsOnAnimation);
        }
        else if (kind == GameTexts.TrapKindFocus && effectPrefab)
        {
            if (focus)
                AddEffectAt(focus);
            anchorEffect1 = AnchorEffect(anchorEffect1, anchorEffectPrefab1, anchor1);
            anchorEffect2 = AnchorEffect(anchorEffect2, anchorEffectPrefab2, anchor2);
            anchorEffect3 = AnchorEffect(anchorEffect3, anchorEffectPrefab3, anchor3);
            anchorEffect4 = AnchorEffect(anchorEffect4, anchorEffectPrefab4, anchor4);
        }
        else if (kind == GameTexts.TrapKindAnchors && effectPrefab)
        {
            foreach (object entry in effectAnchors.ToArray())
            {
                GameObject anchor = entry as GameObject;
                if (anchor)
                    AddEffectAt(anchor);
            }
        }
        else if (kind == GameTexts.TrapKindTurret)
        {
            TurretGun gun = Turret();
            if (gun)
                gun.SetEnabled(true);
        }
    }

    public void Deactivate()
    {
        if (rigidbody)
            Destroy(rigidbody);
        active = false;
        occupants.Clear();
        activeTime = 0f;
        tickTime = 0f;
        OpenSwitch(switchA, false);
        OpenSwitch(switchB, false);
        AudioSource loop = loopSound ? loopSound.audio : null;
        if (loop)
            loop.Stop();
        PlaySound(stopSound);
        if (kind == GameTexts.TrapKindParts)
        {
            partsOpen = false;
            CrossFadePart(partA, GameTexts.PartsOffAnimation);
            CrossFadePart(partB, GameTexts.PartsOffAnimation);
        }
        else if (kind == GameTexts.TrapKindFocus || kind == GameTexts.TrapKindAnchors)
        {
            foreach (object entry in activeEffects)
                WindDown(entry as GameObject);
            activeEffects.Clear();
            if (kind == GameTexts.TrapKindFocus)
            {
                WindDown(anchorEffect1);
                WindDown(anchorEffect2);
                WindDown(anchorEffect3);
                WindDown(anchorEffect4);
            }
        }
        else if (kind == GameTexts.TrapKindTurret)
        {
            TurretGun gun = Turret();
            if (gun)
                gun.SetEnabled(false);
        }
    }

    void AddEffectAt(GameObject parent)
    {
        GameObject made = Instantiate(effectPrefab, parent.transform.position, effectPrefab.transform.rotation) as GameObject;
        if (!made)
            return;
        made.transform.parent = parent.transform;
        activeEffects.Add(made);
    }

    static GameObject AnchorEffect(GameObject current, GameObject prefab, GameObject anchor)
    {
        if (!prefab || !anchor || current)
            return current;
        return Instantiate(prefab, anchor.transform.position, anchor.transform.rotation) as GameObject;
    }

    static void WindDown(GameObject effect)
    {
        EmitterWithSoundTimed emitter = effect ? effect.GetComponent<EmitterWithSoundTimed>() : null;
        if (emitter)
            emitter.watching = true;
    }

    static void OpenSwitch(GameObject switchObject, bool open)
    {
        TrapSwitch control = switchObject ? switchObject.GetComponent<TrapSwitch>() : null;
        if (!control)
            return;
        if (open)
            control.Open();
        else
            control.Close();
    }

    static void CrossFadePart(GameObject part, string clip)
    {
        Animation anim = part ? part.animation : null;
        if (anim && anim[clip])
            anim.CrossFade(clip);
    }

    static void PlaySound(GameObject soundObject)
    {
        AudioSource sound = soundObject ? soundObject.audio : null;
        if (sound && !sound.isPlaying)
            sound.Play();
    }

    TurretGun Turret()
    {
        return focus ? focus.GetComponent<TurretGun>() : null;
    }

    void Awake()
    {
        FindChildren(transform);
        if (active)
            Activate();
    }

    // Every descendant, depth first in child order, is matched by its name.
    void FindChildren(Transform parent)
    {
        for (int i = 0; i < parent.childCount; i++)
        {
            Transform child = parent.GetChild(i);
            string name = child.gameObject.name;
            if (name == GameTexts.TrapPartAName) partA = child.gameObject;
            else if (name == GameTexts.TrapPartBName) partB = child.gameObject;
            else if (name == GameTexts.TrapSwitchAName) switchA = child.gameObject;
            else if (name == GameTexts.TrapSwitchBName) switchB = child.gameObject;
            else if (name == GameTexts.TrapEffectAnchorName) effectAnchors.Add(child.gameObject);
            else if (name == GameTexts.TrapFocusName || name == GameTexts.TrapFocusAltName) focus = child.gameObject;
            else if (name == GameTexts.TrapAnchor1Name) anchor1 = child.gameObject;
            else if (name == GameTexts.TrapAnchor2Name) anchor2 = child.gameObject;
            else if (name == GameTexts.TrapAnchor3Name) anchor3 = child.gameObject;
            else if (name == GameTexts.TrapAnchor4Name) anchor4 = child.gameObject;
            FindChildren(child);
        }
    }

    void Start()
    {
        gamePrefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        GamePrefs prefs = gamePrefsObject ? gamePrefsObject.GetComponent<GamePrefs>() : null;
        fullEffects = prefs && prefs.IsCapableDevice();
        if (partA && partB)
        {
            partARest = partA.transform.localPosition;
            partBRest = partB.transform.localPosition;
        }
        tickTime = tickInterval * 0.5f;
    }

    bool IsHalted() { return PlayHalt.Halted(playerObject, pauseObject, managerObject); }

    static bool IsGone(object entry)
    {
        GameObject occupant = entry as GameObject;
        if (!occupant)
            return true;
        ActorController actor = occupant.GetComponent<ActorController>();
        if (actor && actor.dead)
            return true;
        GameController player = occupant.GetComponent<GameController>();
        return player && player.dead;
    }

    static bool IsLivingTarget(GameObject occupant)
    {
        if (IsGone(occupant))
            return false;
        ActorController actor = occupant.GetComponent<ActorController>();
        return !actor || actor.health > 0f;
    }

    void Update()
    {
        if (IsHalted())
            return;
        for (int i = occupants.Count - 1; i >= 0; i--)
            if (IsGone(occupants[i]))
                occupants.RemoveAt(i);
        float dt = Time.deltaTime;
        tickTime += dt;
        if (active && occupants.Count > 0 && tickTime > tickInterval)
        {
            Tick();
            if (!this)
                return;
            tickTime = 0f;
        }
        if (active)
        {
            activeTime += dt;
            if (activeTime > activeDuration)
                Deactivate();
        }
        if (kind == GameTexts.TrapKindParts && partsMoving && partA && partB)
            MoveParts(dt);
        if (kind == GameTexts.TrapKindFocus && active)
        {
            effectTime += dt;
            if (effectTime > effectInterval)
            {
                RandomSoundPlayer sounds = loopSound ? loopSound.GetComponent<RandomSoundPlayer>() : null;
                if (sounds)
                    sounds.PlayRandom();
                HitEffectAtFocus();
                effectTime = 0f;
            }
        }
    }

    void HitEffectAtFocus()
    {
        if (!hitEffectPrefab || !focus)
            return;
        GameObject made = Instantiate(hitEffectPrefab, focus.transform.position, Quaternion.identity) as GameObject;
        if (made)
            made.transform.parent = transform;
    }

    void Tick()
    {
        if (kind == GameTexts.TrapKindTurret)
        {
            // A target that died since it was chosen is no target: a shot at it would spend the
            // gun's interval.
            TurretGun gun = Turret();
            if (IsLivingTarget(turretTarget) && gun)
                gun.Fire(turretTarget, damage, GameTexts.DamageKindStandard);
            return;
        }
        partsMoving = true;
        string damageKind = kind == GameTexts.TrapKindFocus || kind == GameTexts.TrapKindAnchors ?
                            GameTexts.DamageKindAlternate : GameTexts.DamageKindStandard;
        object[] listed = occupants.ToArray();
        int count = listed.Length;
        foreach (object entry in listed)
        {
            GameObject occupant = entry as GameObject;
            if (!occupant)
                continue;
            if (kind == GameTexts.TrapKindFocus)
                HitEffectAtFocus();
            ActorController actor = occupant.GetComponent<ActorController>();
            if (actor)
            {
                actor.TakeDamage(damage / count, gameObject, damageKind, -1);
                if (!this)
                    return;
                if (actor && actor.health <= 0f)
                    killCount++;
                continue;
            }
            GameController player = occupant.GetComponent<GameController>();
            if (player && playerDamage > 0f)
            {
                player.TakeDamage(playerDamage);
                if (!this)
                    return;
                PlaySound(playerHitSound);
            }
        }
    }

    // The parts close toward the origin of their parent's space, snap there and open back to rest.
    void MoveParts(float dt)
    {
        if (StepPart(partA, partsOpen ? Vector3.zero : partARest, dt))
            return;
        StepPart(partB, partsOpen ? Vector3.zero : partBRest, dt);
    }

    bool StepPart(GameObject part, Vector3 goal, float dt)
    {
        Vector3 at = part.transform.localPosition;
        if (Vector3.Distance(at, goal) <= 1f)
        {
            partA.transform.localPosition = partsOpen ? Vector3.zero : partARest;
            partB.transform.localPosition = partsOpen ? Vector3.zero : partBRest;
            bool reachedRest = !partsOpen;
            partsOpen = !partsOpen;
            if (reachedRest)
                partsMoving = false;
            return true;
        }
        part.transform.localPosition = at - (at - goal) * partSpeed * dt;
        return false;
    }

    void FixedUpdate()
    {
        transform.position += nudgeUp ? nudge : -nudge;
        nudgeUp = !nudgeUp;
        if (kind != GameTexts.TrapKindTurret)
            return;
        // The first living occupant that is not the player: an enemy whose health ran out is dead
        // to the turret before it is flagged dead and leaves the list.
        turretTarget = null;
        foreach (object entry in occupants)
        {
            GameObject occupant = entry as GameObject;
            if (IsLivingTarget(occupant) && occupant != playerObject)
            {
                turretTarget = occupant;
                break;
            }
        }
        TurretGun gun = Turret();
        if (gun)
            gun.SetTarget(turretTarget);
    }

    static bool IsOccupantTag(GameObject other)
    {
        return other && (other.CompareTag(GameTags.EnemyTag) || other.CompareTag(GameTags.PlayerTag));
    }

    void OnTriggerStay(Collider other)
    {
        GameObject occupant = other ? other.gameObject : null;
        if (IsOccupantTag(occupant) && !occupants.Contains(occupant))
            occupants.Add(occupant);
    }

    void OnTriggerExit(Collider other)
    {
        GameObject occupant = other ? other.gameObject : null;
        if (IsOccupantTag(occupant))
            occupants.Remove(occupant);
    }
}
