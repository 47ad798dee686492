using TalmarEngine;

// Pauses and resumes the level through the time scale and owns the pause menu's buttons.
[ContractShell]
public class PauseController : MonoBehaviour
{
    public GameObject quitButton;
    public GameObject resumeButton;
    public GameObject pauseBackdrop;
    public GameObject swapButton;
    public GameObject pauseButton;
    public GameObject menuButton;
    public GameObject restartButton;
    public GameObject pauseLockObject;
    public bool isPaused;
    public float savedTimeScale = 1f;

    public void SetUpPauseMenu() { ContractShellAttribute.NotBuilt("PauseController.SetUpPauseMenu"); }
    public void TogglePause() { ContractShellAttribute.NotBuilt("PauseController.TogglePause"); }
    public void TogglePauseQuiet() { ContractShellAttribute.NotBuilt("PauseController.TogglePauseQuiet"); }
    public void ShowPauseMenu(bool show) { ContractShellAttribute.NotBuilt("PauseController.ShowPauseMenu"); }
    public void QuitToMenu() { ContractShellAttribute.NotBuilt("PauseController.QuitToMenu"); }
    public void LoadMenuLevel() { ContractShellAttribute.NotBuilt("PauseController.LoadMenuLevel"); }
    public void LoadLevelOne() { ContractShellAttribute.NotBuilt("PauseController.LoadLevelOne"); }
    public void LoadLevelTwo() { ContractShellAttribute.NotBuilt("PauseController.LoadLevelTwo"); }
    public void SwapWeapons() { ContractShellAttribute.NotBuilt("PauseController.SwapWeapons"); }

    public GameObject QuitButton { get { return ContractShellAttribute.NotBuilt<GameObject>("PauseController.QuitButton"); } }
    public GameObject ResumeButton { get { return ContractShellAttribute.NotBuilt<GameObject>("PauseController.ResumeButton"); } }
    public GameObject MenuButton { get { return ContractShellAttribute.NotBuilt<GameObject>("PauseController.MenuButton"); } }
    public GameObject RestartButton { get { return ContractShellAttribute.NotBuilt<GameObject>("PauseController.RestartButton"); } }
    public bool IsPaused { get { return ContractShellAttribute.NotBuilt<bool>("PauseController.IsPaused"); } }

    // Input delegates of the pause menu's buttons.
    public void OnPauseButton(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("PauseController.OnPauseButton"); }
    public void OnResumeButton(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("PauseController.OnResumeButton"); }
    public void OnQuitButton(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("PauseController.OnQuitButton"); }
    public void OnMenuButton(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("PauseController.OnMenuButton"); }
    public void OnRestartButton(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("PauseController.OnRestartButton"); }
    public void OnSwapButton(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("PauseController.OnSwapButton"); }
}
