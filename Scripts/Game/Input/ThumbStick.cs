using TalmarEngine;

// What the two thumb sticks share: the game-state tests that block them (with PlayHalt's; each
// holds only when its object exists and carries the component), the start-up geometry, the knob's
// clamp to a circle of KnobRadius pixels, the knob's ground vector, the directional action and the
// knob's drawing.
public static class ThumbStick
{
    public const float KnobRadius = 100f;
    public const float MoveInputScale = 45f;
    public const float StrafeThreshold = 0.6f;

    public static bool PadConnected(GameObject padObject)
    {
        PlayerPadScheme pad = padObject ? padObject.GetComponent<PlayerPadScheme>() : null;
        return pad && pad.controllerConnected;
    }

    public static bool PadAiming(GameObject padObject)
    {
        PlayerPadScheme pad = padObject ? padObject.GetComponent<PlayerPadScheme>() : null;
        return pad && pad.rightStickActive;
    }

    // Controls are locked once the level has finished.
    public static bool Locked(GameObject manager)
    {
        LevelState level = Level(manager);
        return level && level.levelFinished;
    }

    // A stick ignores presses and drags while hidden, the menu shows, the game is paused or the
    // player is dead.
    public static bool Blocked(bool hidden, GameObject manager, GameObject pauseObject, GameObject player)
    {
        return hidden || PlayHalt.MenuShown(manager) || PlayHalt.Paused(pauseObject) || PlayHalt.Dead(player);
    }

    // A stick is hidden while the menu shows, the game is paused, the player is dead or a pad plays.
    public static bool HiddenByState(GameObject manager, GameObject pauseObject, GameObject player, GameObject padObject)
    {
        return PlayHalt.MenuShown(manager) || PlayHalt.Paused(pauseObject) || PlayHalt.Dead(player) || PadConnected(padObject);
    }

    public static LevelState Level(GameObject manager)
    {
        return manager ? manager.GetComponent<LevelState>() : null;
    }

    public static GameController Player(GameObject player)
    {
        return player ? player.GetComponent<GameController>() : null;
    }

    // The tagged object, or the one already known when the tag finds none (a player set by the
    // spawner stays set).
    public static GameObject FindOr(string tag, GameObject known)
    {
        GameObject found = GameObject.FindGameObjectWithTag(tag);
        return found ? found : known;
    }

    // The reference resolution of the level's screen info; the screen itself without one.
    public static Vector2 DesignResolution()
    {
        GameObject manager = GameObject.FindGameObjectWithTag(GameTags.ManagerTag);
        PlatformScreenInfo info = manager ? manager.GetComponent<PlatformScreenInfo>() : null;
        if (info && info.referenceResolution.x > 0f && info.referenceResolution.y > 0f)
            return info.referenceResolution;
        return new Vector2(Screen.width, Screen.height);
    }

    public static Vector2 ScreenScale(Vector2 design)
    {
        return new Vector2((float)Screen.width / design.x, (float)Screen.height / design.y);
    }

    // The stick's screen geometry for the current screen: the reference resolution, the screen's
    // scale to it, the stick's centre and the knob's drawn size.
    public static void Geometry(Transform stick, Texture knob, out Vector2 design, out Vector2 scale, out Vector2 centre,
                                out Vector2 knobSize)
    {
        design = DesignResolution();
        scale = ScreenScale(design);
        centre = ScreenCentre(stick.position);
        knobSize = KnobSize(knob, scale);
    }

    // False when the screen still has the size recorded in `size`; otherwise records the new size.
    // The view turns to the orientation the game asks for after the first frame, so a stick that
    // started before the turn makes its geometry again.
    public static bool ScreenChanged(ref Vector2 size)
    {
        Vector2 now = new Vector2(Screen.width, Screen.height);
        if (now == size)
            return false;
        size = now;
        return true;
    }

    // Where the controls camera shows the stick, in screen pixels (origin bottom left).
    public static Vector2 ScreenCentre(Vector3 position)
    {
        GameObject controls = GameObject.FindGameObjectWithTag(GameTags.ControlsCameraTag);
        Camera view = controls ? controls.GetComponent<Camera>() : null;
        if (!view)
            view = Camera.main;
        if (!view)
            return Vector2.zero;
        Vector3 screen = view.WorldToScreenPoint(position);
        return new Vector2(screen.x, screen.y);
    }

    // The stick's own copy of its knob picture.
    public static Texture CloneTexture(Texture texture, Transform stick)
    {
        if (!texture)
            return null;
        return Object.Instantiate(texture, stick.position - new Vector3(0f, 1f, 0f), stick.rotation) as Texture;
    }

    public static Vector2 KnobSize(Texture texture, Vector2 screenScale)
    {
        if (!texture)
            return Vector2.zero;
        Vector2 size = new Vector2(texture.width, texture.height);
        if (screenScale.x < 1f)
            size *= screenScale.x;
        return size;
    }

    public static Vector2 ClampKnob(Vector2 centre, Vector2 point)
    {
        Vector2 d = point - centre;
        if (KnobRadius * KnobRadius < d.sqrMagnitude)
            return centre + d.normalized * KnobRadius;
        return point;
    }

    // The knob's offset on the ground plane: screen right is +x, screen up is +z (y carries the
    // opposite, for the facing step to overwrite).
    public static Vector3 GroundVector(Vector2 centre, Vector2 knob)
    {
        return new Vector3(knob.x - centre.x, centre.y - knob.y, knob.y - centre.y);
    }

    // The action for a movement n against the player's right r = right·n and forward f = forward·n;
    // exactly ±StrafeThreshold runs, and an undefined value compares false.
    public static string DirectionalAction(float r, float f)
    {
        if (r < -StrafeThreshold)
            return GameTexts.StrafeLeftAction;
        if (r > StrafeThreshold)
            return GameTexts.StrafeRightAction;
        if (f >= 0f)
            return GameTexts.RunForwardAction;
        return GameTexts.RunBackwardAction;
    }

    // Turns the player to face the ground direction g (its y set to 1, as the sticks do) and keeps
    // only the yaw of the result.
    public static void Face(Transform player, Vector3 g)
    {
        g.y = 1.0f;
        player.forward = g.normalized;
        player.rotation = YawOnly(player.rotation);
    }

    // The yaw of q, made unit length again (a tilted q gives a shorter pair).
    public static Quaternion YawOnly(Quaternion q)
    {
        float length = Mathf.Sqrt(q.y * q.y + q.w * q.w);
        if (length <= 0f)
            return Quaternion.identity;
        return new Quaternion(0f, q.y / length, 0f, q.w / length);
    }

    public static void DrawKnob(Texture texture, Vector2 knob, Vector2 size)
    {
        if (!texture)
            return;
        GUI.PaintTexture(new Rect(knob.x - size.x / 2f, Screen.height - knob.y - size.y / 2f, size.x, size.y), texture);
    }

    public static Vector2 MousePoint()
    {
        Vector3 mouse = Input.mousePosition;
        return new Vector2(mouse.x, mouse.y);
    }
}
