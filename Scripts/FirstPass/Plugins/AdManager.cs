using System;
using TalmarEngine;

// Receives the system banner-ad plug-in's visibility reports on the object "AdManager". It lives
// as long as the level that holds it; the last reported visibility is kept across levels.
public class AdManager : MonoBehaviour
{
    public static event Action<bool> BannerShownChangedEvent;
    public static bool isBannerShowing;

    public void Awake()
    {
        gameObject.name = "AdManager";
    }

    // "1" when a banner became visible; any other text hides it.
    public void adViewDidShow(string message)
    {
        isBannerShowing = message == "1";
        Action<bool> handlers = BannerShownChangedEvent;
        if (handlers != null)
            handlers(isBannerShowing);
    }
}
