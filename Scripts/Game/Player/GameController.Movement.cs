using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// The player's movement, actions and animation.
public partial class GameController
{
    // ---- Movement, actions and animation ----

    void Update()
    {
        float dt = Time.deltaTime;
        fireTimer += dt;
        Rigidbody body = rigidbody;
        if (body)
            body.velocity = Vector3.zero;
        Orbiter orbiter = orbiterObject ? orbiterObject.GetComponent<Orbiter>() : null;
        if (orbiter)
            orbiter.Follow(transform.position);
        if (!this)
            return;

        // Held from where the last move ended, so that what pushed the player since is held too.
        Vector3 from = heldFromSet ? heldFrom : transform.position;
        Vector3 position = transform.position + moveVector.normalized * moveSpeed * dt;
        position.y = 1.0f;
        CapsuleCollider capsule = collider as CapsuleCollider;
        position = PurchasableGate.HoldBack(from, position, capsule ? capsule.radius : 0f);
        transform.position = position;
        heldFrom = position;
        heldFromSet = true;
        Quaternion r = transform.rotation;
        transform.rotation = new Quaternion(0f, r.y, 0f, r.w);

        if (health <= 0f && !dead)
            SetDead(true);
        if (dead)
        {
            transform.rotation = new Quaternion(0f, 1f, 0f, 1f);
            // The hurt overlay still fades: drawn over everything, it would tint the results panel.
            FadeHurtFlash(dt);
            return;
        }

        UpdateSprint(dt);

        if (health < maxHealth)
        {
            health = Mathf.Min(health + 1.0f * dt, maxHealth);
            UpdateHealthBar();
        }
        FadeHurtFlash(dt);

        UpdateAimLine();
    }

    void FadeHurtFlash(float dt)
    {
        if (hurtFlash > 0f)
            hurtFlash = Mathf.Max(hurtFlash - 0.5f * dt, 0f);
    }

    void UpdateSprint(float dt)
    {
        if (baseAnimation == GameTexts.RunForwardAction)
        {
            if (!hasSprint && !speedBoost)
                return;
            sprintTimer += dt;
            if (sprintTimer <= sprintDelay || sprinting)
                return;
            bool turbo = hasSprint && speedBoost;
            SetSprintStateSpeed(turbo ? 2.125f : 1.95f);
            maxSpeed = turbo ? sprintSpeed + 3.5f : sprintSpeed;
            sprinting = true;
        }
        else if (sprinting || speedBoost)
        {
            SetSprintStateSpeed(allAnimationSpeed);
            maxSpeed = baseMaxSpeed;
            sprinting = false;
            sprintTimer = 0f;
        }
    }

    void SetSprintStateSpeed(float speed)
    {
        Animation legs = model ? model.animation : null;
        if (!legs)
            return;
        foreach (string name in new[] { GameTexts.SprintStateA, GameTexts.SprintStateB })
        {
            AnimationState state = FindClip(legs, name);
            if (state != null)
                state.speed = speed;
        }
    }

    void UpdateAimLine()
    {
        if (!aimLine || !weaponSlots[0] || !weaponSlots[0].GetComponent<PlayerGun>())
            return;
        Transform mount = MountTransform();
        aimEnd = mount.position + transform.forward * aimRange;
        Transform weapon = weaponSlots[0].transform;
        if (weapon.childCount > 0)
            aimStart = weapon.GetChild(0).position;
        aimLine.SetPosition(0, aimStart);
        aimLine.SetPosition(1, aimEnd);
    }

    // Keeps the physics engine reporting contacts for a player standing still.
    void FixedUpdate()
    {
        if (nudgeSign)
        {
            transform.position += nudgeOffset;
            nudgeSign = false;
        }
        else
        {
            transform.position -= nudgeOffset;
            nudgeSign = true;
        }
    }

    public void SetMoveInput(Vector3 stick)
    {
        moveSpeed = stick.magnitude * speedFactor;
        if (moveSpeed > maxSpeed)
            moveSpeed = maxSpeed;
    }

    public void PlayAction(string action)
    {
        GameObject primary = weaponSlots[0];
        if (!primary)
            return;
        baseAnimation = action;
        weaponAnimType = WeaponKindOf(primary);
        weaponOneHanded = IsWeaponEmpty(primary);

        string prefix = System.Array.IndexOf(GameTexts.ArmedWeaponKinds, weaponAnimType) >= 0 ? GameTexts.ArmedClipPrefix
                                                                                : GameTexts.PlainClipPrefix;
        if ((weaponAnimType == 12 || weaponAnimType == 13) && weaponOneHanded)
        {
            prefix = "";
            if (action == GameTexts.RunForwardAction)
                action = GameTexts.EmptyRunForwardAction;
            else if (action == GameTexts.RunBackwardAction)
                action = GameTexts.EmptyRunBackwardAction;
            baseAnimation = action;
        }

        string clip = null;
        if (action == GameTexts.StrafeLeftAction || action == GameTexts.StrafeRightAction || action == GameTexts.IdleAction)
            clip = prefix + action;
        else if (action == GameTexts.RunForwardAction)
            clip = prefix + GameTexts.RunForwardClipSuffix;
        else if (action == GameTexts.RunBackwardAction)
            clip = prefix + GameTexts.RunBackwardClipSuffix;
        else if (action == GameTexts.EmptyRunForwardAction)
            clip = GameTexts.EmptyRunForwardAction;
        else if (action == GameTexts.EmptyRunBackwardAction)
            clip = GameTexts.RunBackwardAction;
        if (clip != null)
            PlayAnimation(clip, true);
    }

    public void PlayAnimation(string clip, bool crossFade)
    {
        if (currentAnimation == GameTexts.DeathClip || currentAnimation == clip)
            return;
        currentAnimation = clip;
        Animation modelAnimation = ModelAnimation();
        if (!modelAnimation || FindClip(modelAnimation, clip) == null)
            return;
        if (crossFade)
            modelAnimation.CrossFade(clip);
        else
            modelAnimation.Play(clip);
    }

    // The Animation on the model child at animationChild, or null.
    Animation ModelAnimation()
    {
        Transform self = transform;
        if (animationChild < 0 || animationChild >= self.childCount)
            return null;
        return self.GetChild(animationChild).animation;
    }

    // The named state of the Animation; a missing one is logged once per clip name.
    AnimationState FindClip(Animation holder, string clip)
    {
        AnimationState state = holder[clip];
        if (state == null && s_MissingClips.Add(holder.GetInstanceID() + "/" + clip))
        {
            Debug.LogError("GameController: the Animation of " + holder.gameObject.name + " (player " + name +
                           ") has no clip \"" + clip + "\"");
        }
        return state;
    }

    public void MoveTo(Vector3 position)
    {
        if (!this)
            return;
        transform.position = position;
        heldFrom = position;
        heldFromSet = true;
    }

    public void RotateTo(Quaternion rotation)
    {
        if (this)
            transform.rotation = rotation;
    }
}
