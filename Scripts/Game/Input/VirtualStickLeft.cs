using TalmarEngine;

// The on-screen move stick: sets the player's movement direction and speed, turns the player
// toward the movement while the aim stick is free, and chooses its directional action.
public class VirtualStickLeft : VirtualStick
{
    public Texture stickTexture;
    public GameObject playerObject;
    public GameObject padSchemeObject;
    public GameObject pauseObject;
    public GameObject managerObject;
    public Vector2 centre;
    public Vector2 knob;
    public Vector3 moveVector;
    public Vector2 designResolution;
    public Vector2 screenScale;
    public bool hidden;
    public Vector2 knobSize;

    bool m_ReportedMissing;
    Vector2 m_GeometryScreen;

    void Start()
    {
        stickTexture = ThumbStick.CloneTexture(stickTexture, transform);
        FollowScreen();
        padSchemeObject = GameObject.FindGameObjectWithTag(GameTags.PadSchemeTag);
        pauseObject = GameObject.FindGameObjectWithTag(GameTags.PauseTag);
        playerObject = ThumbStick.FindOr(GameTags.PlayerTag, playerObject);
        managerObject = GameObject.FindGameObjectWithTag(GameTags.ManagerTag);
        RefreshVisibility();
    }

    // The geometry of the screen as it is now; a turned view moves the stick's centre.
    void FollowScreen()
    {
        if (!ThumbStick.ScreenChanged(ref m_GeometryScreen))
            return;
        ThumbStick.Geometry(transform, stickTexture, out designResolution, out screenScale, out centre, out knobSize);
        knob = centre;
    }

    void Update()
    {
        FollowScreen();
    }

    void OnGUI()
    {
        if (!hidden)
            ThumbStick.DrawKnob(stickTexture, knob, knobSize);
    }

    public void RefreshVisibility()
    {
        if (ThumbStick.HiddenByState(managerObject, pauseObject, playerObject, padSchemeObject))
        {
            HideStick();
            return;
        }
        if (renderer)
            renderer.enabled = true;
        hidden = false;
        ReleaseStick();
    }

    // The release does nothing while hidden: a held stick leaves the player moving as it was.
    public void HideStick()
    {
        if (renderer)
            renderer.enabled = false;
        hidden = true;
        ReleaseStick();
    }

    public override void ReleaseStick()
    {
        if (hidden)
            return;
        GameController player = ThumbStick.Player(playerObject);
        if (player)
        {
            player.moveVector = Vector3.zero;
            player.leftStickActive = false;
            player.PlayAction(GameTexts.IdleAction);
        }
        knob = centre;
    }

    protected override void PressStick(Vector2 point)
    {
        if (ThumbStick.Blocked(hidden, managerObject, pauseObject, playerObject) || ThumbStick.PadAiming(padSchemeObject))
            return;
        GameController player = ThumbStick.Player(playerObject);
        if (player)
            player.leftStickActive = true;
    }

    protected override void DragStick(Vector2 point)
    {
        if (!DragMoves(hidden, managerObject, pauseObject, playerObject))
            return;
        LevelState level = ThumbStick.Level(managerObject);
        GameController player = ThumbStick.Player(playerObject);
        if (!level || !player)
        {
            ReportMissing(level);
            return;
        }
        float factor = 1.0f;
        GameController current = ThumbStick.Player(level.playerObject);
        if (current && current.dead)
            factor = level.deadMoveFactor;

        knob = ThumbStick.ClampKnob(centre, point);
        Vector3 g = ThumbStick.GroundVector(centre, knob);
        moveVector = g;
        player.moveVector = g.normalized;
        player.SetMoveInput(g * ThumbStick.MoveInputScale * factor);
        if (!this || !player)
            return;
        Transform body = player.transform;
        if (!player.rightStickActive)
        {
            g.y = 1.0f;
            ThumbStick.Face(body, g);
            GameObject aimObject = GameObject.FindGameObjectWithTag(GameTags.RightStickTag);
            VirtualStickRight aim = aimObject ? aimObject.GetComponent<VirtualStickRight>() : null;
            if (aim)
                aim.aimRotation = body.rotation;
        }
        Vector3 n = g.normalized;
        player.PlayAction(ThumbStick.DirectionalAction(Vector3.Dot(body.right, n), Vector3.Dot(body.forward, n)));
    }

    // A level without the manager's LevelState or without a player leaves the stick inert; it says
    // so once.
    void ReportMissing(LevelState level)
    {
        if (m_ReportedMissing)
            return;
        m_ReportedMissing = true;
        string missing = !level ? "no LevelState on the object tagged " + GameTags.ManagerTag
                                : "no player (an object tagged " + GameTags.PlayerTag + " with a GameController)";
        Debug.LogError("VirtualStickLeft on '" + name + "': the level has " + missing + "; the move stick stays inert");
    }
}
