using TalmarEngine;

// The end-of-game panel: counts up the game's statistics, grants achievements, offers continue,
// retry and quit, and posts the player's name and statistics to the score server.
[ContractShell]
public class ResultsPanel : MonoBehaviour
{
    public GameObject labelScore;
    public GameObject labelWaves;
    public GameObject labelRatio;
    public GameObject labelCash;
    public GameObject continueButton;
    public GameObject retryButton;
    public GameObject quitButton;
    public GameObject submitNameButton;
    public GameObject skipNameButton;
    public GameObject nameField;
    public GameObject managerObject;
    public GameObject playerObject;
    public GameObject namePanel;
    public GameObject messageLabel;
    public GameObject hideA;
    public GameObject hideB;
    public GameObject labelWavesExtra;
    public GameObject badge;
    public string doubleWavesKey;
    public float statScore;
    public float statWaves;
    public float statCash;
    public float statRatio;
    public float shownScore;
    public float shownWaves;
    public float shownCash;
    public float shownRatio;
    public bool showing;

    public void Init() { ContractShellAttribute.NotBuilt("ResultsPanel.Init"); }
    public void OnSkipName(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("ResultsPanel.OnSkipName"); }
    public void OnSubmitName(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("ResultsPanel.OnSubmitName"); }
    public void OnContinue(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("ResultsPanel.OnContinue"); }
    public void OnRetry(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("ResultsPanel.OnRetry"); }
    public void OnQuit(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("ResultsPanel.OnQuit"); }
    public void CloseNamePanel(bool skip) { ContractShellAttribute.NotBuilt("ResultsPanel.CloseNamePanel"); }
    public void SubmitScore(string name, float waves, float score, float ratio, float cash, bool special) { ContractShellAttribute.NotBuilt("ResultsPanel.SubmitScore"); }
    public bool ShowResults(bool show) { return ContractShellAttribute.NotBuilt<bool>("ResultsPanel.ShowResults"); }
    void Update() { ContractShellAttribute.NotBuilt("ResultsPanel.Update"); }
    public void UpdateTexts(float waves, float score, float ratio, float cash) { ContractShellAttribute.NotBuilt("ResultsPanel.UpdateTexts"); }
    public void SetTreeVisible(GameObject root, bool visible) { ContractShellAttribute.NotBuilt("ResultsPanel.SetTreeVisible"); }
}
