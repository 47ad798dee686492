using TalmarEngine;

// The repair hint: shown with the repair progress while the player stands at a broken barricade,
// hidden in every other case. Showing or hiding reaches the whole hierarchy below it: renderers,
// sprites, kit controls and the items of scrolling lists. The progress is a frame of the hint's
// own sprite clip (clip 0, standing still): frame floor(4 x progress / the barricade's health).
public class RepairHint : MonoBehaviour
{
    public GameObject playerObject;
    public GameObject pauseObject;
    public GameObject managerObject;
    public GameObject watchedObject;
    public bool visible;
    public bool firstFrame = true;

    int m_ShownFrame = -1;

    void Start()
    {
        FindToggleObjects();
        AtlasSpriteBase sprite = (AtlasSpriteBase)GetComponent(typeof(AtlasSpriteBase));
        if (sprite)
            sprite.PlayClip(0);
    }

    void Update()
    {
        UpdateHint();
    }

    public void SetWatchedObject(GameObject target) { watchedObject = target; }

    public void FindToggleObjects()
    {
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
    }

    Barricade Watched()
    {
        return watchedObject ? watchedObject.GetComponent<Barricade>() : null;
    }

    public void Evaluate()
    {
        IntermissionScreen intermission = managerObject ? managerObject.GetComponent<IntermissionScreen>() : null;
        PauseController pause = pauseObject ? pauseObject.GetComponent<PauseController>() : null;
        GameController player = playerObject ? playerObject.GetComponent<GameController>() : null;
        Barricade barricade = Watched();
        bool shown = !(intermission && intermission.showing) && !(pause && pause.isPaused)
            && !(player && player.dead) && barricade && barricade.broken;
        if (!shown)
        {
            Hide();
            return;
        }
        visible = true;
        SetVisibleRecursive(gameObject, true);
    }

    public void Hide()
    {
        visible = false;
        SetVisibleRecursive(gameObject, false);
    }

    // Shows or hides the hint's tree (TreeVisibility); the quad of every sprite in it is hidden too.
    public void SetVisibleRecursive(GameObject target, bool shown)
    {
        TreeVisibility.Set(target, shown, TreeVisibility.Sprites.Every);
    }

    public void UpdateHint()
    {
        if (firstFrame)
        {
            Hide();
            firstFrame = false;
        }
        if (!visible)
            return;
        Barricade barricade = Watched();
        if (!barricade)
            return;
        if (!barricade.broken)
        {
            Hide();
            return;
        }
        float value = barricade.maxHealth > 0f ? 4f * barricade.repairProgress / barricade.maxHealth : 0f;
        int frame = Mathf.FloorToInt(value);
        if (frame == m_ShownFrame)
            return;
        m_ShownFrame = frame;
        AtlasSpriteBase sprite = (AtlasSpriteBase)GetComponent(typeof(AtlasSpriteBase));
        if (sprite)
            sprite.SetClipFrame(frame);
    }
}
