using System;
using TalmarEngine;

// Receives the banner and interstitial ad plug-in's answers on the object "AdMobManager" and raises
// them as events; it survives level loads. The plug-in of this game sends none, but a client that
// reports its events sends them here under these method names.
public class AdMobManager : MonoBehaviour
{
    public static event Action AdViewDidReceiveAdEvent;
    public static event Action<string> AdViewDidFailToReceiveAdEvent;
    public static event Action AdViewWillPresentScreenEvent;
    public static event Action AdViewDidDismissScreenEvent;
    public static event Action AdViewWillLeaveApplicationEvent;
    public static event Action InterstitialDidReceiveAdEvent;
    public static event Action<string> InterstitialDidFailToReceiveAdEvent;
    public static event Action InterstitialWillPresentScreenEvent;
    public static event Action InterstitialDidDismissScreenEvent;
    public static event Action InterstitialWillLeaveApplicationEvent;

    public void Awake()
    {
        gameObject.name = "AdMobManager";
        DontDestroyOnLoad(gameObject);
    }

    public void adViewDidReceiveAd(string message) { AdViewDidReceiveAdEvent?.Invoke(); }
    public void adViewDidFailToReceiveAd(string message) { AdViewDidFailToReceiveAdEvent?.Invoke(message); }
    public void adViewWillPresentScreen(string message) { AdViewWillPresentScreenEvent?.Invoke(); }
    public void adViewDidDismissScreen(string message) { AdViewDidDismissScreenEvent?.Invoke(); }
    public void adViewWillLeaveApplication(string message) { AdViewWillLeaveApplicationEvent?.Invoke(); }
    public void interstitialDidReceiveAd(string message) { InterstitialDidReceiveAdEvent?.Invoke(); }
    public void interstitialDidFailToReceiveAd(string message) { InterstitialDidFailToReceiveAdEvent?.Invoke(message); }
    public void interstitialWillPresentScreen(string message) { InterstitialWillPresentScreenEvent?.Invoke(); }
    public void interstitialDidDismissScreen(string message) { InterstitialDidDismissScreenEvent?.Invoke(); }
    public void interstitialWillLeaveApplication(string message) { InterstitialWillLeaveApplicationEvent?.Invoke(); }
}
