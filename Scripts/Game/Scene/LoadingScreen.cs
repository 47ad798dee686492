using TalmarEngine;

// A timed loading screen: cycles its loading texts, then loads the next level.
[ContractShell]
public class LoadingScreen : MonoBehaviour
{
    public string loadingText;
    public float loadingClock;
    public float loadingDuration = 6.0f;

    void Start() { ContractShellAttribute.NotBuilt("LoadingScreen.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("LoadingScreen.Update"); }
}
