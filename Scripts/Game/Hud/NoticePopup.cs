using TalmarEngine;

// The game's one notice pop-up: a text over a dark backdrop, shown for some seconds, then faded out.
[ContractShell]
public class NoticePopup : MonoBehaviour
{
    public GameObject textObject;
    public GameObject backdropObject;
    public bool showing;
    public float displayTime = 10f;
    public float elapsed;
    public Color backdropColor = new Color(0f, 0f, 0f, 0.85f);
    public float fadeSpeed = 1f;
    public bool locked;

    void Start() { ContractShellAttribute.NotBuilt("NoticePopup.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("NoticePopup.Update"); }
    public void SetText(string text) { ContractShellAttribute.NotBuilt("NoticePopup.SetText"); }
    public void Show(bool show, float seconds) { ContractShellAttribute.NotBuilt("NoticePopup.Show"); }
    public void Lock() { ContractShellAttribute.NotBuilt("NoticePopup.Lock"); }
    public void SetVisibleRecursive(GameObject target, bool visible) { ContractShellAttribute.NotBuilt("NoticePopup.SetVisibleRecursive"); }
}
