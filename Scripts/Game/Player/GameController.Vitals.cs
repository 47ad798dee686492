using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// The player's start-up, vitals, damage and death, bars, score and contacts.
public partial class GameController
{
    // ---- Start-up, vitals, damage, death, bars, score and contacts ----

    void Awake()
    {
        ApplyDetailLevel();
    }

    void Start()
    {
        started = true;
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);

        GameObject prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        GamePrefs prefs = prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
        if (prefs)
        {
            if (prefs.IsItemOwned(sprintUpgradeKey))
                hasSprint = true;
            if (prefs.IsItemOwned(armorUpgradeKey))
                hasArmor = true;
            if (prefs.IsItemOwned(cashUpgradeKey))
                cash = startingCash;
            if (prefs.IsItemOwned(powerUpgradeKey))
            {
                powerValue = powerValue * 2.5f;
                basePowerValue = powerValue;
            }
        }

        pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        managerObjectB = GameObject.FindWithTag(GameTags.ManagerTag);
        cashDisplay = GameObject.FindWithTag(GameTags.ScoreLabelTag);
        UpdateScoreLabel();
        displayB = GameObject.FindWithTag(GameTags.PrimaryIconTag);
        displayC = GameObject.FindWithTag(GameTags.SecondaryIconTag);
        healthDisplay = GameObject.FindWithTag(GameTags.HealthBarTag);
        displayA = GameObject.FindWithTag(GameTags.AmmoLabelTag);
        armorDisplay = GameObject.FindWithTag(GameTags.ArmorBarTag);

        if (!hasArmor)
            SetArmorEnabled(false);
        health = maxHealth;
        armor = maxArmor;
        UpdateHealthBar();
        UpdateArmorBar();

        EquipWeapon(startWeapon);

        // On a handheld the desktop controls have nothing to drive.
        PlatformScreenInfo platform = managerObject ? managerObject.GetComponent<PlatformScreenInfo>() : null;
        if (platform && platform.IsHandheldPlatform())
        {
            DesktopControls desktop = GetComponent<DesktopControls>();
            if (desktop)
                Destroy(desktop);
        }
        if (platform)
            referenceScreenSize = platform.referenceResolution;

        aimLine = GetComponent<LineRenderer>();
        Transform mount = MountTransform();
        aimStart = mount.position;
        aimEnd = mount.position + transform.forward * aimRange;
        baseMaxSpeed = maxSpeed;
    }

    // While the game stands still (paused, a help page or the intermission up) the flash does not
    // fade: drawn over everything, it would tint the panel in front red until play went on.
    public bool HurtOverlayShown()
    {
        return hurtFlash > 0f && hurtTexture && Time.timeScale > 0f;
    }

    void OnGUI()
    {
        if (!HurtOverlayShown())
            return;
        Color tint = GUI.tintColor;
        tint.a = hurtFlash;
        GUI.tintColor = tint;
        GUI.PaintTexture(new Rect(0f, 0f, Screen.width, Screen.height), hurtTexture);
    }

    void OnCollisionEnter(Collision collision)
    {
        GameObject other = collision.gameObject;
        if (!other || !other.CompareTag(GameTags.EnemyTag))
            return;
        ActorController actor = other.GetComponent<ActorController>();
        if (actor)
        {
            actor.PlayAnimation(GameTexts.ContactBeginAction);
            actor.SetTarget(gameObject, false);
            actor.attackTimer = 0f;
        }
        touchingObjects.Add(other);
    }

    void OnCollisionExit(Collision collision)
    {
        GameObject other = collision.gameObject;
        if (!other || !other.CompareTag(GameTags.EnemyTag))
            return;
        for (int i = 0; i < touchingObjects.Count; i++)
        {
            GameObject entry = touchingObjects[i] as GameObject;
            if (!entry || entry != other)
                continue;
            ActorController actor = other.GetComponent<ActorController>();
            if (actor)
            {
                actor.PlayAnimation(GameTexts.ContactEndAction);
                actor.attackTimer = actor.attackInterval;
                actor.SetTarget(null, false);
            }
            touchingObjects.RemoveAt(i);
            return;
        }
    }

    public void TakeDamage(float amount)
    {
        if (dead)
            return;
        if (!invulnerable)
        {
            if (hasArmor && armor > 0f)
            {
                armor -= amount;
                // Armour below zero passes the overflow on; it stays negative until refilled.
                if (armor < 0f)
                    health -= Mathf.Abs(armor);
            }
            else
            {
                health -= amount;
            }
            UpdateHealthBar();
            UpdateArmorBar();
        }
        hurtFlash = 0.35f;
        if (health < 0f)
        {
            health = 0f;
            PlayAnimation(GameTexts.DeathClip, true);
            UpdateHealthBar();
            AudioSource source = audio;
            if (deathSound && deathEffect && source)
            {
                source.PlayOneShot(deathSound);
                Instantiate(deathEffect, transform.position, transform.rotation);
            }
        }
    }

    public void SetDead(bool dead)
    {
        this.dead = dead;
        if (aimLine)
            aimLine.enabled = false;
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        WaveSpawner spawner = manager ? manager.GetComponent<WaveSpawner>() : null;
        if (spawner)
            spawner.PlayerDied();
    }

    public void ResetVitals()
    {
        health = maxHealth;
        armor = maxArmor;
        dead = false;
    }

    public void SetArmorEnabled(bool on)
    {
        hasArmor = on;
        if (!armorDisplay)
            return;
        if (armorDisplay.renderer)
            armorDisplay.renderer.enabled = on;
        Transform bar = armorDisplay.transform;
        for (int i = 0; i < 2 && i < bar.childCount; i++)
        {
            Renderer child = bar.GetChild(i).renderer;
            if (child)
                child.enabled = on;
        }
    }

    public void RefillArmor()
    {
        armor = maxArmor;
        UpdateArmorBar();
    }

    public void UpdateHealthBar()
    {
        ResizeBar(healthDisplay, health * (10f / maxHealth), 0.75f);
    }

    public void UpdateArmorBar()
    {
        if (hasArmor)
            ResizeBar(armorDisplay, armor * (10f / maxArmor), 0.25f);
    }

    // A bar never gets a negative width: armour may stay below zero until it is refilled.
    static void ResizeBar(GameObject bar, float width, float height)
    {
        SpriteRoot sprite = bar ? (SpriteRoot)bar.GetComponent(typeof(SpriteRoot)) : null;
        if (sprite)
            sprite.Resize(Mathf.Max(width, 0f), height);
    }

    public void UpdateScoreLabel()
    {
        SpriteText label = cashDisplay ? cashDisplay.GetComponent<SpriteText>() : null;
        if (label)
            label.Text = GameTexts.ScorePrefix + MoneyLabel.Text(cash);
    }

    public void AddScoreStep() { AddScore(cashPerKill); }

    public void AddScore(int n)
    {
        cash += n;
        ScalePulse pulse = cashDisplay ? cashDisplay.GetComponent<ScalePulse>() : null;
        if (pulse)
            pulse.SetPulsing(true, true);
        UpdateScoreLabel();
    }

    public void SpendScore(int n)
    {
        cash -= n;
        UpdateScoreLabel();
    }
}
