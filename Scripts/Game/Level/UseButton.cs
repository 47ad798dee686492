using TalmarEngine;

// The context button of the play screen: names the usable object in reach and uses it when pressed.
[ContractShell]
public class UseButton : MonoBehaviour
{
    public GameObject currentObject;
    public GameObject captionObject;
    public GameObject useButton;
    public GameObject cameraRigObject;
    public GameObject pauseObject;
    public GameObject levelObject;
    public GameObject playerObject;
    public GameObject prefsObject;
    public GameObject cashDisplay;
    public GameObject creditsDisplay;
    public Material creditsMaterial;
    public Material cashMaterial;
    public GameObject useSoundObject;
    public GameObject failSoundObject;
    public Vector2 referenceSize;
    public Vector2 scale;
    public Color failColor = new Color(1f, 0f, 0f, 1f);
    public Color normalColor = new Color(1f, 1f, 1f, 1f);
    public Color normalColorSecond = new Color(0.52f, 0.52f, 0.52f, 1f);
    public float flashTimer;
    public bool flashing;
    public bool creditStyle;

    public void SetCurrentObject(GameObject obj) { ContractShellAttribute.NotBuilt("UseButton.SetCurrentObject"); }
    public void Use() { ContractShellAttribute.NotBuilt("UseButton.Use"); }
    public void OnUseButtonInput(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UseButton.OnUseButtonInput"); }
    public void RefreshPrompt() { ContractShellAttribute.NotBuilt("UseButton.RefreshPrompt"); }
    public void SetCreditStyle(bool credits) { ContractShellAttribute.NotBuilt("UseButton.SetCreditStyle"); }
    public void ShowUseButton() { ContractShellAttribute.NotBuilt("UseButton.ShowUseButton"); }
    public void HideUseButton() { ContractShellAttribute.NotBuilt("UseButton.HideUseButton"); }
    public void SetCaption(string text, bool visible) { ContractShellAttribute.NotBuilt("UseButton.SetCaption"); }
    public void SetCaptionVisible(bool visible) { ContractShellAttribute.NotBuilt("UseButton.SetCaptionVisible"); }
    public Vector2 ScaleSize(Vector2 size) { return ContractShellAttribute.NotBuilt<Vector2>("UseButton.ScaleSize"); }
    public void PlayUseSound(string text) { ContractShellAttribute.NotBuilt("UseButton.PlayUseSound"); }
    // A game pad was connected or disconnected: the button is shown again under the pad rule.
    public void OnPadConnected(bool connected) { ContractShellAttribute.NotBuilt("UseButton.OnPadConnected"); }
}
