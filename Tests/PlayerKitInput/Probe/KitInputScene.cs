using TalmarEngine;

// Builds the kit input scene's three controls in front of the UI camera, each 64 view points
// square on the kit's layer: the draggable Probe at view point (80, 80), the drop target Target
// at (240, 80) and the focusable Field at (160, 240) (origin top left). The probe lies nearest
// to the camera, so it is drawn over whatever it is dropped on.
public class KitInputScene : MonoBehaviour
{
    public Material spriteMaterial;

    static readonly Rect[] s_Tiles = { new Rect(0, 0, 32, 32), new Rect(32, 0, 32, 32), new Rect(0, 32, 32, 32) };
    const float Side = 64f;

    Camera uiCamera;

    void Start()
    {
        uiCamera = GameObject.Find("UICamera").camera;
        Control("Target", KitInputControl.TargetRole, 240f, 80f, 6f);
        Control("Field", KitInputControl.FieldRole, 160f, 240f, 6f);
        Control("Probe", KitInputControl.ProbeRole, 80f, 80f, 4f);
    }

    void Control(string name, int role, float x, float y, float depth)
    {
        GameObject go = new GameObject(name);
        go.layer = GameTexts.KitLayer;
        go.transform.position = uiCamera.ScreenToWorldPoint(new Vector3(x, Screen.height - y, depth));
        go.AddComponent(typeof(MeshRenderer)).renderer.sharedMaterial = spriteMaterial;
        float side = Side * 2f * uiCamera.orthographicSize / Screen.height;
        go.AddComponent<BoxCollider>().size = new Vector3(side, side, 0.1f);
        KitInputControl control = (KitInputControl)go.AddComponent(typeof(KitInputControl));
        control.role = role;
        control.tilePixels = s_Tiles[role];
        control.pivot = SpriteRoot.PIVOT.Middle;
        control.quadWidth = control.quadHeight = side;
        control.viewCamera = uiCamera;
        control.uvsReady = false;
        control.InitQuad();
    }
}
