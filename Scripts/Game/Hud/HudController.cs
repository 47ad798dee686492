using System.Collections;
using TalmarEngine;

// The level's help overlay: shows help pages one at a time in chains and pauses the game meanwhile.
[ContractShell]
public class HudController : MonoBehaviour
{
    public GameObject overlayObject;
    public GameObject labelObject;
    public GameObject nextButtonObject;
    public string currentPage = "";
    public GameObject padSchemeObject;
    public GameObject rightStickObject;
    public GameObject leftStickObject;
    public GameObject pageDisplayObject;
    public Texture[] pageTextures;
    public ArrayList shownPages = new ArrayList();
    public GameObject managerObject;
    public GameObject pauseObject;
    public GameObject playerObject;
    public bool helpShown;
    public bool initialised;
    public int pendingFrames;
    public int framesToWait = 2;
    public bool stickRefreshPending;
    public int pagesAdvanced;
    public bool milestonePending = true;
    public float playTime;
    public float playTimeLimit = 300.0f;
    public bool playTimePageShown;

    public bool HelpShown { get { return ContractShellAttribute.NotBuilt<bool>("HudController.HelpShown"); } }
    void Start() { ContractShellAttribute.NotBuilt("HudController.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("HudController.Update"); }
    public void ShowHelpPage(string page, bool force) { ContractShellAttribute.NotBuilt("HudController.ShowHelpPage"); }
    public void NextHelpPage() { ContractShellAttribute.NotBuilt("HudController.NextHelpPage"); }
    public void ShowHelp() { ContractShellAttribute.NotBuilt("HudController.ShowHelp"); }
    public void SetHelpShown(bool shown) { ContractShellAttribute.NotBuilt("HudController.SetHelpShown"); }
    public bool WasShown(string page) { return ContractShellAttribute.NotBuilt<bool>("HudController.WasShown"); }
    public void OnNextButtonInput(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("HudController.OnNextButtonInput"); }
}
