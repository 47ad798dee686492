using TalmarEngine;

// The one persistent store of credits, owned items, the detail level and device facts, guarded by
// a check value over the saved progress.
[ContractShell]
public class GamePrefs : MonoBehaviour
{
    public string versionText;
    public GameObject creditsLabel;
    public GameObject[] itemObjects;
    public GameObject[] unlockObjects;
    public GameObject backQuitObject;
    public string deviceId = "";
    public string checkKey;
    public string storedCheck = "";
    public string storedDigest = "";
    public string checkSalt;
    public string seedKey;
    public string setupDoneKey;
    public GameObject[] trackedItems = new GameObject[300];
    public string topDetailLevel = GameTexts.SkinA;
    public string detailKey;
    public string detailLevel = GameTexts.SkinA;
    public bool internetAvailable;
    public bool clearPrefsOnAwake;
    public bool logItems;
    public bool logCheck;
    public bool modelGraceEnabled = true;
    public int checkSeed;
    public float credits = 15f;
    public bool firstRun = true;
    public int trackedCount;
    public bool showResetNotice;

    void Awake() { ContractShellAttribute.NotBuilt("GamePrefs.Awake"); }
    void Start() { ContractShellAttribute.NotBuilt("GamePrefs.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("GamePrefs.Update"); }

    public float GetCredits() { return ContractShellAttribute.NotBuilt<float>("GamePrefs.GetCredits"); }
    public void SetCredits(float value) { ContractShellAttribute.NotBuilt("GamePrefs.SetCredits"); }
    public void AddCredits(float amount) { ContractShellAttribute.NotBuilt("GamePrefs.AddCredits"); }
    public void SubtractCredits(float amount) { ContractShellAttribute.NotBuilt("GamePrefs.SubtractCredits"); }
    public void SaveCredits() { ContractShellAttribute.NotBuilt("GamePrefs.SaveCredits"); }
    public void LoadCredits() { ContractShellAttribute.NotBuilt("GamePrefs.LoadCredits"); }
    public void RefreshCreditsLabel() { ContractShellAttribute.NotBuilt("GamePrefs.RefreshCreditsLabel"); }
    public bool IsItemOwned(string key) { return ContractShellAttribute.NotBuilt<bool>("GamePrefs.IsItemOwned"); }
    public void SetItemOwned(string key, bool owned) { ContractShellAttribute.NotBuilt("GamePrefs.SetItemOwned"); }
    public bool IsUnlocked(string key) { return ContractShellAttribute.NotBuilt<bool>("GamePrefs.IsUnlocked"); }
    public void SetUnlocked(string key, bool owned) { ContractShellAttribute.NotBuilt("GamePrefs.SetUnlocked"); }
    public float GetItemPrice(string key) { return ContractShellAttribute.NotBuilt<float>("GamePrefs.GetItemPrice"); }
    public void LoadItemOwnership() { ContractShellAttribute.NotBuilt("GamePrefs.LoadItemOwnership"); }
    public void CheckInternet() { ContractShellAttribute.NotBuilt("GamePrefs.CheckInternet"); }
    public bool IsInternetAvailable() { return ContractShellAttribute.NotBuilt<bool>("GamePrefs.IsInternetAvailable"); }
    public string GetDeviceId() { return ContractShellAttribute.NotBuilt<string>("GamePrefs.GetDeviceId"); }
    public string GetDetailLevel() { return ContractShellAttribute.NotBuilt<string>("GamePrefs.GetDetailLevel"); }
    public void SetDetailLevel(string level) { ContractShellAttribute.NotBuilt("GamePrefs.SetDetailLevel"); }
    public string GetTopDetailLevel() { return ContractShellAttribute.NotBuilt<string>("GamePrefs.GetTopDetailLevel"); }
    public string ChooseDefaultDetailLevel() { return ContractShellAttribute.NotBuilt<string>("GamePrefs.ChooseDefaultDetailLevel"); }
    public bool IsCapableDevice() { return ContractShellAttribute.NotBuilt<bool>("GamePrefs.IsCapableDevice"); }
    public void SetBackQuitObject(GameObject value) { ContractShellAttribute.NotBuilt("GamePrefs.SetBackQuitObject"); }
    public static string GetBuildVariant() { return ContractShellAttribute.NotBuilt<string>("GamePrefs.GetBuildVariant"); }
    public void ReportResult(float value, string text) { ContractShellAttribute.NotBuilt("GamePrefs.ReportResult"); }

    // The check value over the saved progress.
    public string ComputeDigest(System.Security.Cryptography.HashAlgorithm algorithm, string input) { return ContractShellAttribute.NotBuilt<string>("GamePrefs.ComputeDigest"); }
    public string ScrambleDigest(string digest) { return ContractShellAttribute.NotBuilt<string>("GamePrefs.ScrambleDigest"); }
    public string UnscrambleDigest(string scrambled) { return ContractShellAttribute.NotBuilt<string>("GamePrefs.UnscrambleDigest"); }
    public void SaveCheck() { ContractShellAttribute.NotBuilt("GamePrefs.SaveCheck"); }
    public bool CheckFails() { return ContractShellAttribute.NotBuilt<bool>("GamePrefs.CheckFails"); }
    public void VerifyProgress() { ContractShellAttribute.NotBuilt("GamePrefs.VerifyProgress"); }
    public void ResetProgress() { ContractShellAttribute.NotBuilt("GamePrefs.ResetProgress"); }
}
