using TalmarEngine;

// The HUD fire button: visible only while play runs (no intermission, no pause, a living player,
// a HUD that is not hidden); touching it makes the player fire.
public class HudFireButton : MonoBehaviour
{
    public GameObject playerObject;
    public GameObject rightStickObject;
    public GameObject hudObject;
    public GameObject pauseObject;
    public GameObject managerObject;

    void Start()
    {
        SetUpFireButton();
    }

    void Update()
    {
        UpdateFireButton();
    }

    public void SetUpFireButton()
    {
        playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        rightStickObject = GameObject.FindWithTag(GameTags.RightStickTag);
        hudObject = GameObject.FindWithTag(GameTags.HudTag);
        pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        IUIObject button = GetComponent(typeof(IUIObject)) as IUIObject;
        if (button != null)
            button.AddInputDelegate(OnFireInput);
        hudObject = GameObject.FindWithTag(GameTags.HudTag);
        HideButton();
        transform.position += new Vector3(0f, 0.3f, 0f);
    }

    // A tap fires a shot at once. A gun that winds up before its first shot winds up a frame at each
    // call while its fire is held, so a tap, one call, would only turn it a frame and fire nothing
    // until a dozen taps had wound it: the tap counts as wound.
    public void OnFireInput(ref POINTER_INFO ptr)
    {
        if (!PointerEvents.Acts(ref ptr))
            return;
        GameController player = playerObject ? playerObject.GetComponent<GameController>() : null;
        if (!player)
            return;
        GameObject primary = player.weaponSlots[0];
        PlayerGun gun = primary ? primary.GetComponent<PlayerGun>() : null;
        if (gun)
            gun.windUpDone = true;
        player.Fire(true);
    }

    public void UpdateFireButton()
    {
        IntermissionScreen intermission = managerObject ? managerObject.GetComponent<IntermissionScreen>() : null;
        PauseController pause = pauseObject ? pauseObject.GetComponent<PauseController>() : null;
        GameController player = playerObject ? playerObject.GetComponent<GameController>() : null;
        HudStatus hud = hudObject ? hudObject.GetComponent<HudStatus>() : null;
        if ((intermission && intermission.showing) || (pause && pause.isPaused) || (player && player.dead)
            || (hud && hud.hidden))
        {
            HideButton();
            return;
        }
        if (renderer)
            renderer.enabled = true;
        SpriteRoot sprite = (SpriteRoot)GetComponent(typeof(SpriteRoot));
        if (sprite && sprite.IsHidden())
            sprite.SetHidden(false);
    }

    public void HideButton()
    {
        SpriteRoot sprite = (SpriteRoot)GetComponent(typeof(SpriteRoot));
        if (sprite && !sprite.IsHidden())
            sprite.SetHidden(true);
    }
}
