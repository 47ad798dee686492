using System.Collections;
using TalmarEngine;

// Reads the remote promotion text on the title scene: the update notice and a promotion image.
[ContractShell]
public class PromotionLoader : MonoBehaviour
{
    public string configUrl = "";
    public string promoId = "";
    public string imageUrlThird = "";
    public string imageUrl = "";
    public string imageUrlSecond = "";
    public string storeUrlSecond = "";
    public string storeUrl = "";
    public string storeUrlThird = "";
    public Texture2D promoTexture;
    public string returnScene = "";
    public string promoScene;
    public string titleScene;
    public bool logEnabled = true;
    public bool showPromo;
    public bool promoDone;
    public bool armed = true;
    public bool internetAvailable;

    public Texture2D GetPromoTexture() { return ContractShellAttribute.NotBuilt<Texture2D>("PromotionLoader.GetPromoTexture"); }
    public string GetReturnScene() { return ContractShellAttribute.NotBuilt<string>("PromotionLoader.GetReturnScene"); }
    public bool IsInternetAvailable() { return ContractShellAttribute.NotBuilt<bool>("PromotionLoader.IsInternetAvailable"); }
    public void CheckInternet() { ContractShellAttribute.NotBuilt("PromotionLoader.CheckInternet"); }
    public static string GetBuildVariant() { return ContractShellAttribute.NotBuilt<string>("PromotionLoader.GetBuildVariant"); }
    public string GetStoreUrl() { return ContractShellAttribute.NotBuilt<string>("PromotionLoader.GetStoreUrl"); }
    public IEnumerator FetchPromotion() { ContractShellAttribute.NotBuilt("PromotionLoader.FetchPromotion"); yield break; }
}
