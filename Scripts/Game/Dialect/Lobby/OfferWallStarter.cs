using TalmarEngine;

// Starts the offer-wall service once, with the game's display settings and first requests. The
// account's application identifier and secret key are scene data (deployment configuration), never
// texts of the script; without them the service is not started.
public class OfferWallStarter : MonoBehaviour
{
    public const string StartedText = "Offer wall started";
    public const string NotConfiguredText = "Offer wall not started: the scene sets no application id or secret key";
    public const int TransitionEffect = 10;
    public const int MidGrey = 8421504;

    public string appId = "";
    public string secretKey = "";
    public string statusText = "";

    void Start()
    {
        StartOfferWall();
    }

    public void StartOfferWall()
    {
        if (string.IsNullOrEmpty(appId) || string.IsNullOrEmpty(secretKey))
        {
            Debug.Log(NotConfiguredText);
            return;
        }
        OfferWallPluginBinding.RequestOfferWallConnect(appId, secretKey);
        OfferWallPluginBinding.SetTransitionEffect(TransitionEffect);
        OfferWallPluginBinding.SetUserDefinedColorWithIntValue(MidGrey);
        OfferWallPluginBinding.GetTapPoints();
        OfferWallPluginBinding.GetFeaturedApp();
        OfferWallPluginBinding.GetDisplayAd();
        OfferWallPluginBinding.InitVideoAd();
        ResetStatus();
    }

    public void ResetStatus()
    {
        statusText = StartedText;
    }

    public virtual void ScriptBody()
    {
    }
}
