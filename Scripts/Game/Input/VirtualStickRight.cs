using TalmarEngine;

// The on-screen aim stick: turns the player toward the stick and, while it is held, fires the
// player's primary weapon once the fire delay has passed.
public class VirtualStickRight : VirtualStick
{
    public Texture stickTexture;
    public GameObject playerObject;
    public GameObject aimHintObject;
    public GameObject padSchemeObject;
    public GameObject pauseObject;
    public GameObject managerObject;
    public Vector2 centre;
    public Vector2 knob;
    public Vector3 aimVector;
    public Vector2 designResolution;
    public Vector2 screenScale;
    public Quaternion aimRotation;
    public bool firing;
    public float fireDelay;
    public float fireTimer;
    public bool hidden;
    public Vector2 knobSize;

    // The weapons set how long the stick is held before firing starts.
    Vector2 m_GeometryScreen;

    public float FireDelay { set { fireDelay = value; } }

    public void SetAimRotation(Quaternion rotation)
    {
        aimRotation = rotation;
    }

    void Start()
    {
        stickTexture = ThumbStick.CloneTexture(stickTexture, transform);
        FollowScreen();
        padSchemeObject = GameObject.FindGameObjectWithTag(GameTags.PadSchemeTag);
        pauseObject = GameObject.FindGameObjectWithTag(GameTags.PauseTag);
        playerObject = ThumbStick.FindOr(GameTags.PlayerTag, playerObject);
        managerObject = GameObject.FindGameObjectWithTag(GameTags.ManagerTag);
        aimHintObject = GameObject.FindGameObjectWithTag(GameTags.AimHintTag);
        // The aim starts from the player's own yaw once the player is known, never from the
        // all-zero rotation a new stick holds.
        if (playerObject)
            aimRotation = ThumbStick.YawOnly(playerObject.transform.rotation);
        RefreshVisibility(false);
    }

    // The geometry of the screen as it is now; a turned view moves the stick's centre.
    void FollowScreen()
    {
        if (!ThumbStick.ScreenChanged(ref m_GeometryScreen))
            return;
        ThumbStick.Geometry(transform, stickTexture, out designResolution, out screenScale, out centre, out knobSize);
        knob = centre;
    }

    void OnGUI()
    {
        if (!hidden)
            ThumbStick.DrawKnob(stickTexture, knob, knobSize);
    }

    void Update()
    {
        FollowScreen();
        if (hidden || PlayHalt.Paused(pauseObject) || PlayHalt.Dead(playerObject) || ThumbStick.PadAiming(padSchemeObject))
            return;
        GameController player = ThumbStick.Player(playerObject);
        if (firing)
        {
            fireTimer += 1.0f * Time.deltaTime;
            if (fireDelay < fireTimer && player)
            {
                player.Fire(true);
                if (!this || !player)
                    return;
            }
        }
        if (player && !player.leftStickActive)
        {
            if (IsUnset(aimRotation))
                aimRotation = ThumbStick.YawOnly(player.transform.rotation);
            player.transform.rotation = aimRotation;
        }
    }

    // A player that arrives after the stick started finds the rotation still all zero.
    static bool IsUnset(Quaternion q)
    {
        return q.x == 0f && q.y == 0f && q.z == 0f && q.w == 0f;
    }

    public void RefreshVisibility(bool keepHeld)
    {
        if (ThumbStick.HiddenByState(managerObject, pauseObject, playerObject, padSchemeObject))
        {
            HideStick();
            return;
        }
        GameController player = ThumbStick.Player(playerObject);
        HudFireButton hint = aimHintObject ? aimHintObject.GetComponent<HudFireButton>() : null;
        if (aimHintObject && player)
        {
            int kind = player.GetWeaponKind();
            if (kind == 12 || kind == 13)
            {
                // The hint's own per-frame step shows it while play runs; the stick steps aside.
                if (renderer)
                    renderer.enabled = false;
                hidden = true;
                if (!keepHeld)
                    ReleaseStick();
                return;
            }
            if (hint)
                hint.HideButton();
        }
        Show(keepHeld);
    }

    void Show(bool keepHeld)
    {
        if (renderer)
            renderer.enabled = true;
        hidden = false;
        if (!keepHeld)
            ReleaseStick();
    }

    public void HideStick()
    {
        HudFireButton hint = aimHintObject ? aimHintObject.GetComponent<HudFireButton>() : null;
        if (hint)
            hint.HideButton();
        if (renderer)
            renderer.enabled = false;
        hidden = true;
        ReleaseStick();
    }

    public override void ReleaseStick()
    {
        firing = false;
        GameController player = ThumbStick.Player(playerObject);
        if (player)
            player.rightStickActive = false;
        LevelState level = ThumbStick.Level(managerObject);
        if (level)
            level.fireReleased = true;
        knob = centre;
        fireTimer = 0f;
    }

    protected override void PressStick(Vector2 point)
    {
        if (ThumbStick.Blocked(hidden, managerObject, pauseObject, playerObject))
            return;
        if (managerObject && !ThumbStick.Locked(managerObject))
            firing = true;
        GameController player = ThumbStick.Player(playerObject);
        if (player)
            player.rightStickActive = true;
        LevelState level = ThumbStick.Level(managerObject);
        if (level)
            level.fireReleased = false;
    }

    protected override void DragStick(Vector2 point)
    {
        if (!DragMoves(hidden, managerObject, pauseObject, playerObject))
            return;
        knob = ThumbStick.ClampKnob(centre, point);
        aimVector = ThumbStick.GroundVector(centre, knob);
        GameController player = ThumbStick.Player(playerObject);
        if (!player)
            return;
        ThumbStick.Face(player.transform, aimVector);
        aimRotation = player.transform.rotation;
    }
}
