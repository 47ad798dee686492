using System.Collections;
using TalmarEngine;

// Opens the offer wall and turns points earned there into credits through the game's points server.
[ContractShell]
public class OfferWallService : MonoBehaviour
{
    public GameObject offersButton;
    public string userId = "";
    public string queryUrl;
    public string awardUrl;
    public bool debugLog;
    public int points;
    public bool ready = true;
    public bool noticeShown;

    public void LoadUserId() { ContractShellAttribute.NotBuilt("OfferWallService.LoadUserId"); }
    public void Init() { ContractShellAttribute.NotBuilt("OfferWallService.Init"); }
    public void CheckPoints() { ContractShellAttribute.NotBuilt("OfferWallService.CheckPoints"); }
    public void ShowEarnedNotice() { ContractShellAttribute.NotBuilt("OfferWallService.ShowEarnedNotice"); }
    public void OnOffersButton(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("OfferWallService.OnOffersButton"); }
    public string GetRequestId() { return ContractShellAttribute.NotBuilt<string>("OfferWallService.GetRequestId"); }
    public void LogPointsValue(int value) { ContractShellAttribute.NotBuilt("OfferWallService.LogPointsValue"); }
    public void LogPluginText(string text) { ContractShellAttribute.NotBuilt("OfferWallService.LogPluginText"); }
    public IEnumerator CheckRoutine() { ContractShellAttribute.NotBuilt("OfferWallService.CheckRoutine"); yield break; }
    public IEnumerator AwardRoutine(string id, int amount) { ContractShellAttribute.NotBuilt("OfferWallService.AwardRoutine"); yield break; }
}
