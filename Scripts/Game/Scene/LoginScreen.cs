using System.Collections;
using TalmarEngine;

// The login screen in front of the first level: two entries, a login and a quit button, and the
// login request that stores the login key on an accepted reply.
[ContractShell]
public class LoginScreen : MonoBehaviour
{
    public GUISkin skin;
    public Texture background;
    public AudioClip clickSound;
    public string serviceText;
    public string entryOne = "";
    public string entryTwo = "";
    public string labelOne;
    public string labelTwo;
    public string labelThree;
    public string statusText = "";
    public string targetLevel;
    public string serverReply = "";
    public bool debugLog = true;
    public Vector2 designSize = new Vector2(1024f, 720f);
    public Rect backgroundRect;
    public Rect loginButtonRect;
    public Rect quitButtonRect;
    public Rect entryOneRect;
    public Rect entryTwoRect;
    public Rect labelOneRect;
    public Rect labelTwoRect;
    public Rect labelThreeRect;
    public Rect statusRect;
    public float factorX;
    public float factorY;
    public bool platformFlag = true;
    public bool internetAvailable;
    public bool busy;
    public float statusClock;

    void Awake() { ContractShellAttribute.NotBuilt("LoginScreen.Awake"); }
    void Start() { ContractShellAttribute.NotBuilt("LoginScreen.Start"); }
    void OnGUI() { ContractShellAttribute.NotBuilt("LoginScreen.OnGUI"); }
    public void CheckReachability() { ContractShellAttribute.NotBuilt("LoginScreen.CheckReachability"); }
    public void CheckReply() { ContractShellAttribute.NotBuilt("LoginScreen.CheckReply"); }
    // Sends the two entries to the login service and keeps serverReply and busy up to date.
    public IEnumerator LoginRoutine() { ContractShellAttribute.NotBuilt("LoginScreen.LoginRoutine"); yield break; }
}
