using TalmarEngine;

// Keyboard and mouse play of the player object off handheld devices: the two input axes move it,
// the mouse aims, the left button fires, the right button reloads the primary weapon, keys swap
// weapons and pause, debug keys change health, invulnerability and the weapon, and a texture can
// replace the mouse cursor. It acts only for this player's object: one without a network view (a
// single-player game) or whose view is this player's.
public class DesktopControls : MonoBehaviour
{
    public Texture cursorTexture;
    public GameObject managerObject;
    public GameObject pauseObject;
    public GameObject playerObject;
    public bool drawCursor;
    public bool pauseKeyEnabled;
    public bool debugKeysEnabled;
    public Vector3 startPosition;

    // The aim ray passes this far below the mouse pointer (screen pixels).
    const float AimOffset = 210f;

    void Start()
    {
        Init();
    }

    public void Init()
    {
        if (!IsMine())
            return;
        Screen.showCursor = false;
        startPosition = transform.position;
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
    }

    bool IsMine()
    {
        NetworkView view = GetComponent<NetworkView>();
        return !view || view.isMine;
    }

    bool OnHandheld()
    {
        PlatformScreenInfo screen = managerObject ? managerObject.GetComponent<PlatformScreenInfo>() : null;
        // Without the manager's platform answer the controls stay off: a device must never get them.
        return !screen || screen.IsHandheldPlatform();
    }

    // The run the move picks against the object's axes (move need not be normalised).
    public static string RunAction(Vector3 move, Vector3 forward, Vector3 right)
    {
        Vector3 m = move.normalized;
        float f = Vector3.Dot(m, forward);
        float r = Vector3.Dot(m, right);
        if (f < -0.6f)
            return GameTexts.RunBackwardAction;
        if (f > 0.6f)
            return GameTexts.RunForwardAction;
        return r < 0f ? GameTexts.StrafeLeftAction : GameTexts.StrafeRightAction;
    }

    void Update()
    {
        if (OnHandheld() || !IsMine())
            return;
        PauseController pause = pauseObject ? pauseObject.GetComponent<PauseController>() : null;
        LevelState level = managerObject ? managerObject.GetComponent<LevelState>() : null;
        IntermissionScreen intermission = managerObject ? managerObject.GetComponent<IntermissionScreen>() : null;
        GameController player = playerObject ? playerObject.GetComponent<GameController>() : null;

        // The pause key opens the same pause panel as the PAUSE button (a quiet toggle would stop
        // the game with no panel to resume it, and would resume a game the help overlay paused).
        if (pauseKeyEnabled && Input.GetKeyDown(GameTexts.PauseKey) && pause)
        {
            pause.TogglePause();
            if (!this)
                return;
        }
        if ((intermission && intermission.showing) || (pause && pause.isPaused) || (player && player.dead))
        {
            if (level)
                level.fireReleased = true;
            return;
        }

        float factor = player && player.dead && level ? level.deadMoveFactor : 1f;
        float speed = player ? player.maxSpeed * 0.8f : 0f;
        float dx = Input.GetAxis(GameTexts.HorizontalAxis) * speed * factor * Time.deltaTime;
        float dz = Input.GetAxis(GameTexts.VerticalAxis) * speed * factor * Time.deltaTime;
        transform.forward = new Vector3(0f, 0f, 1f);
        transform.Translate(new Vector3(dx, 0f, dz), Space.Self);

        Camera view = Camera.main;
        if (view)
        {
            Vector3 pointer = Input.mousePosition;
            Ray ray = view.ScreenPointToRay(new Vector3(pointer.x, pointer.y - AimOffset, 0f));
            Vector3 flat = new Vector3(ray.direction.x, 0f, ray.direction.z);
            if (flat.sqrMagnitude > 1e-10f)
                transform.forward = flat.normalized;
        }

        if (player)
        {
            if (dx == 0f && dz == 0f)
                player.PlayAction(GameTexts.IdleAction);
            else
                player.PlayAction(RunAction(new Vector3(dx, 0f, dz), transform.forward, transform.right));
        }

        if (Input.GetMouseButton(0))
        {
            if (player)
                player.Fire(true);
            if (level)
                level.fireReleased = false;
        }
        else if (level)
            level.fireReleased = true;
        if (!this || !player)
            return;
        if (Input.GetMouseButtonDown(1))
            player.ReleasePrimary();
        if (Input.GetKeyDown(GameTexts.SwapKey))
            player.SwapWeapons(true, false);
        if (Input.GetKeyDown((int)KeyCode.Escape) && pause)
        {
            pause.TogglePause();
            if (!this || !player)
                return;
        }
        if (debugKeysEnabled)
            DebugKeys(player);
    }

    void DebugKeys(GameController player)
    {
        if (Input.GetKeyDown(GameTexts.HurtDebugKey))
            player.health -= 4.5f;
        if (Input.GetKeyDown(GameTexts.InvulnerableDebugKey))
            player.invulnerable = !player.invulnerable;
        for (int kind = 0; kind < GameTexts.WeaponDebugKeys.Length; kind++)
            if (Input.GetKeyDown(GameTexts.WeaponDebugKeys[kind]))
            {
                player.EquipWeapon(kind);
                return;
            }
    }

    // Like the rest of the controls, the cursor stays off on a handheld device (it has no mouse).
    void OnGUI()
    {
        if (!cursorTexture || !drawCursor || OnHandheld())
            return;
        Vector3 pointer = Input.mousePosition;
        GUI.PaintTexture(new Rect(pointer.x, Screen.height - pointer.y, cursorTexture.width, cursorTexture.height), cursorTexture);
    }
}
