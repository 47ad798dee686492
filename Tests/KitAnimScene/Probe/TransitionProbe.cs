using TalmarEngine;

// Runs one kit transition on a sprite and its label before the fixture's UI camera: the sprite
// moves right, grows to twice its size and fades to a third, while the label (its child) moves and
// grows with it and fades too. It logs what the pair shows every other frame
// ("TransitionProbe frame <n>: x <x> scale <s> alpha <sprite>/<label>") and the completion
// ("TransitionProbe completed at frame <n>"). With freezeAtFrame set, the game's time scale goes
// to 0 at that frame, and the kit's animations stand still from then on.
public class TransitionProbe : MonoBehaviour
{
    public Material spriteMaterial;
    public TextAsset font;
    public Material fontMaterial;
    public int freezeAtFrame;

    VexTransition transition;
    SpriteRoot sprite;
    SpriteText label;
    int frame;

    void Start()
    {
        GameObject eye = GameObject.Find("UICamera");
        Camera ui = eye != null ? (Camera)eye.GetComponent(typeof(Camera)) : null;
        if (ui == null || spriteMaterial == null || font == null || fontMaterial == null)
        {
            Debug.Log("TransitionProbe: missing " + (ui == null ? "the UI camera" : "a material or the font"));
            return;
        }
        sprite = Sprite(ui);
        label = Label(ui, sprite.transform);

        transition = new VexTransition("Bring In");
        transition.SetSubject(sprite.gameObject);
        transition.AddSubject(label.gameObject);
        AnimSettings move = transition.AddElement(VexAnimation.ANIM_TYPE.LocalPosition);
        move.mode = VexAnimation.VALUE_MODE.Relative;
        move.vector1 = new Vector3(0.45f, 0f, 0f);
        move.duration = 1f;
        move.easing = VexAnimation.EASE_CURVE.InOutQuad;
        AnimSettings grow = transition.AddElement(VexAnimation.ANIM_TYPE.LocalScale);
        grow.mode = VexAnimation.VALUE_MODE.Relative;
        grow.vector1 = new Vector3(2f, 2f, 1f);
        grow.duration = 0.8f;
        grow.delay = 0.2f;
        foreach (VexAnimation.ANIM_TYPE kind in new[] { VexAnimation.ANIM_TYPE.SpriteAlpha, VexAnimation.ANIM_TYPE.TextAlpha })
        {
            AnimSettings fade = transition.AddElement(kind);
            fade.color1 = new Color(1f, 1f, 1f, 0.33f);
            fade.duration = 1f;
        }
        transition.AddCompletedHandler(t => Debug.Log("TransitionProbe completed at frame " + frame));
        transition.Run();
    }

    void Update()
    {
        if (transition == null)
            return;
        frame++;
        if (freezeAtFrame > 0 && frame == freezeAtFrame)
            Time.timeScale = 0f;
        if (frame % 2 == 0)
            Debug.Log("TransitionProbe frame " + frame + ": x " + sprite.transform.localPosition.x.ToString("F3") +
                      " scale " + sprite.transform.localScale.x.ToString("F3") + " alpha " + sprite.tint.a.ToString("F3") +
                      "/" + label.tint.a.ToString("F3"));
    }

    SpriteRoot Sprite(Camera ui)
    {
        GameObject go = new GameObject("Faded tile");
        go.layer = GameTexts.KitLayer;
        go.transform.position = ui.ScreenToWorldPoint(new Vector3(ui.pixelWidth * 0.22f, ui.pixelHeight * 0.5f, 2f));
        go.transform.rotation = ui.transform.rotation;
        go.AddComponent(typeof(MeshRenderer)).renderer.sharedMaterial = spriteMaterial;
        FixtureTileSprite tile = (FixtureTileSprite)go.AddComponent(typeof(FixtureTileSprite));
        tile.tilePixels = new Rect(0, 0, 32, 32);
        tile.pivot = SpriteRoot.PIVOT.Middle;
        tile.quadWidth = tile.quadHeight = 0.3f;
        tile.viewCamera = ui;
        tile.uvsReady = false;
        tile.InitQuad();
        return tile;
    }

    SpriteText Label(Camera ui, Transform parent)
    {
        GameObject go = new GameObject("Faded label");
        go.layer = GameTexts.KitLayer;
        go.transform.parent = parent;
        go.transform.localPosition = new Vector3(-0.15f, -0.2f, 0f);
        go.transform.localRotation = Quaternion.identity;
        go.AddComponent(typeof(MeshFilter));
        go.AddComponent(typeof(MeshRenderer));
        SpriteText text = (SpriteText)go.AddComponent(typeof(SpriteText));
        text.textHeight = 0.08f;
        text.SetFont(font, fontMaterial);
        text.ViewCamera = ui;
        text.Text = "BRING IN";
        return text;
    }
}
