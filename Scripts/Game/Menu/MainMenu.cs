using TalmarEngine;

// The start screen: wires the menu buttons, switches pages and camera views, slides the menu and
// starts the levels.
[ContractShell]
public class MainMenu : MonoBehaviour
{
    public GameObject cameraRigObject;
    public GameObject levelButtonA;
    public GameObject levelButtonIdle;
    public GameObject levelButtonB;
    public GameObject homeButton;
    public GameObject backButton;
    public GameObject nextButton;
    public GameObject infoPanel;
    public GameObject optionsPanelA;
    public GameObject optionsPanelB;
    public GameObject linkButton2;
    public GameObject linkButton3;
    public GameObject linkButton4;
    public GameObject linkButton1;
    public GameObject playPageButton;
    public GameObject extrasPageButton;
    public GameObject optionsPageButton;
    public GameObject infoPageButton;
    public GameObject extrasPanelA;
    public GameObject extrasPanelB;
    public GameObject nextButtonAlt;
    public GameObject detailSelectorObject;
    public GameObject scoresPageButton;
    public GameObject scoresPanel;
    public GameObject scoresLoaderObject;
    public GameObject achievementsButton;
    public GameObject creditsLabelObject;
    public GameObject prefsObject;
    public Vector3 slidePositionA;
    public Vector3 slidePositionB;
    public Vector3 slidePositionC;
    public Vector3 slideTarget;
    public float slideSpeed = 18f;
    public int menuState;
    public bool prefsRefreshPending = true;
    public float shownDepth = -0.4f;
    public float hiddenDepth = -0.3f;
    public bool hideExtrasPending;
    public bool hideScoresPending;
    public float hideDelay;
    public bool pendingPageCheck = true;
    public float pendingPageTimer;
    public float pendingPageDelay = 0.75f;
    public float offerWallTimer = 15f;
    public float offerWallInterval = 15f;
    public bool registerPending = true;
    public int frameCount;
    public int registerAfterFrames = 10;

    public void FindMenuObjects() { ContractShellAttribute.NotBuilt("MainMenu.FindMenuObjects"); }
    public void SetUpMenu() { ContractShellAttribute.NotBuilt("MainMenu.SetUpMenu"); }
    void Update() { ContractShellAttribute.NotBuilt("MainMenu.Update"); }

    public void SetSlideTarget(Vector3 target) { ContractShellAttribute.NotBuilt("MainMenu.SetSlideTarget"); }
    public void SlideToA() { ContractShellAttribute.NotBuilt("MainMenu.SlideToA"); }
    public void SlideToB() { ContractShellAttribute.NotBuilt("MainMenu.SlideToB"); }
    public void SlideToC() { ContractShellAttribute.NotBuilt("MainMenu.SlideToC"); }
    public void HideExtrasSoon() { ContractShellAttribute.NotBuilt("MainMenu.HideExtrasSoon"); }
    public void HideScoresSoon() { ContractShellAttribute.NotBuilt("MainMenu.HideScoresSoon"); }
    public void ShowPage(int page) { ContractShellAttribute.NotBuilt("MainMenu.ShowPage"); }
    public void ShowPanel(GameObject panel) { ContractShellAttribute.NotBuilt("MainMenu.ShowPanel"); }
    public void SetPanelVisible(GameObject panel, bool visible) { ContractShellAttribute.NotBuilt("MainMenu.SetPanelVisible"); }
    public void PreparePlayPage() { ContractShellAttribute.NotBuilt("MainMenu.PreparePlayPage"); }
    public void PrepareExtrasPage() { ContractShellAttribute.NotBuilt("MainMenu.PrepareExtrasPage"); }
    public void PrepareOptionsPage() { ContractShellAttribute.NotBuilt("MainMenu.PrepareOptionsPage"); }
    public void PrepareInfoPage() { ContractShellAttribute.NotBuilt("MainMenu.PrepareInfoPage"); }
    public void PrepareScoresPage() { ContractShellAttribute.NotBuilt("MainMenu.PrepareScoresPage"); }
    public void LoadLevelA() { ContractShellAttribute.NotBuilt("MainMenu.LoadLevelA"); }
    public void LoadLevelB() { ContractShellAttribute.NotBuilt("MainMenu.LoadLevelB"); }

    // Input delegates of the menu's buttons.
    public void OnLevelButtonA(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnLevelButtonA"); }
    public void OnLevelButtonIdle(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnLevelButtonIdle"); }
    public void OnLevelButtonB(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnLevelButtonB"); }
    public void OnHome(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnHome"); }
    public void OnBack(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnBack"); }
    public void OnNext(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnNext"); }
    public void OnPlayPage(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnPlayPage"); }
    public void OnExtrasPage(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnExtrasPage"); }
    public void OnOptionsPage(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnOptionsPage"); }
    public void OnInfoPage(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnInfoPage"); }
    public void OnScoresPage(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnScoresPage"); }
    public void OnLink1(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnLink1"); }
    public void OnLink2(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnLink2"); }
    public void OnLink3(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnLink3"); }
    public void OnLink4(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("MainMenu.OnLink4"); }
}
