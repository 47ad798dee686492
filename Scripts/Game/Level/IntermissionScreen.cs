using TalmarEngine;

// The pause between two waves: backdrop, countdown, intermission button and a banner ad.
[ContractShell]
public class IntermissionScreen : MonoBehaviour
{
    public string publisherId;
    public string noAdsKey;
    public GameObject backdrop;
    public Texture[] backdropTextures;
    public string labelOriginalText = "";
    public string labelText = "";
    public bool useSystemBanner = true;
    public bool showing;
    public float countdownLength = 20f;
    public bool adReady;
    public Vector2 bannerPosition;
    public bool hideAtStart = true;
    public bool landscape = true;
    public bool autoRefresh = true;
    public float refreshInterval = 10f;
    public float refreshTimer;
    public float uiScale = 1f;
    public float elapsed;
    public Vector2 referenceSize;
    public Vector2 scale;

    public bool IsShowing() { return ContractShellAttribute.NotBuilt<bool>("IntermissionScreen.IsShowing"); }
    public float GetCountdownLength() { return ContractShellAttribute.NotBuilt<float>("IntermissionScreen.GetCountdownLength"); }
    public void SetLabelText(string text) { ContractShellAttribute.NotBuilt("IntermissionScreen.SetLabelText"); }
    public Vector2 ScaleSize(Vector2 size) { return ContractShellAttribute.NotBuilt<Vector2>("IntermissionScreen.ScaleSize"); }
    public bool IsWideScreen() { return ContractShellAttribute.NotBuilt<bool>("IntermissionScreen.IsWideScreen"); }
    public void ShowIntermission() { ContractShellAttribute.NotBuilt("IntermissionScreen.ShowIntermission"); }
    public void HideIntermission(bool force) { ContractShellAttribute.NotBuilt("IntermissionScreen.HideIntermission"); }
    public void UpdateCountdown(float elapsed) { ContractShellAttribute.NotBuilt("IntermissionScreen.UpdateCountdown"); }
    void Start() { ContractShellAttribute.NotBuilt("IntermissionScreen.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("IntermissionScreen.Update"); }
    void OnGUI() { ContractShellAttribute.NotBuilt("IntermissionScreen.OnGUI"); }
    public void ComputeBannerLayout() { ContractShellAttribute.NotBuilt("IntermissionScreen.ComputeBannerLayout"); }
    public void PickBackdrop() { ContractShellAttribute.NotBuilt("IntermissionScreen.PickBackdrop"); }
    public void OnBannerReceived() { ContractShellAttribute.NotBuilt("IntermissionScreen.OnBannerReceived"); }
    public void OnBannerFailed(string error) { ContractShellAttribute.NotBuilt("IntermissionScreen.OnBannerFailed"); }
}
