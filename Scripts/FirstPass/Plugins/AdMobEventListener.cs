using System;
using TalmarEngine;

// A sample listener that logs every answer of the banner and interstitial ad plug-in while it is
// enabled.
public class AdMobEventListener : MonoBehaviour
{
    public void OnEnable()
    {
        AdMobManager.AdViewDidReceiveAdEvent += AdViewDidReceiveAdHandler;
        AdMobManager.AdViewDidFailToReceiveAdEvent += AdViewDidFailToReceiveAdHandler;
        AdMobManager.AdViewWillPresentScreenEvent += AdViewWillPresentScreenHandler;
        AdMobManager.AdViewDidDismissScreenEvent += AdViewDidDismissScreenHandler;
        AdMobManager.AdViewWillLeaveApplicationEvent += AdViewWillLeaveApplicationHandler;
        AdMobManager.InterstitialDidReceiveAdEvent += InterstitialDidReceiveAdHandler;
        AdMobManager.InterstitialDidFailToReceiveAdEvent += InterstitialDidFailToReceiveAdHandler;
        AdMobManager.InterstitialWillPresentScreenEvent += InterstitialWillPresentScreenHandler;
        AdMobManager.InterstitialDidDismissScreenEvent += InterstitialDidDismissScreenHandler;
        AdMobManager.InterstitialWillLeaveApplicationEvent += InterstitialWillLeaveApplicationHandler;
    }

    public void OnDisable()
    {
        AdMobManager.AdViewDidReceiveAdEvent -= AdViewDidReceiveAdHandler;
        AdMobManager.AdViewDidFailToReceiveAdEvent -= AdViewDidFailToReceiveAdHandler;
        AdMobManager.AdViewWillPresentScreenEvent -= AdViewWillPresentScreenHandler;
        AdMobManager.AdViewDidDismissScreenEvent -= AdViewDidDismissScreenHandler;
        AdMobManager.AdViewWillLeaveApplicationEvent -= AdViewWillLeaveApplicationHandler;
        AdMobManager.InterstitialDidReceiveAdEvent -= InterstitialDidReceiveAdHandler;
        AdMobManager.InterstitialDidFailToReceiveAdEvent -= InterstitialDidFailToReceiveAdHandler;
        AdMobManager.InterstitialWillPresentScreenEvent -= InterstitialWillPresentScreenHandler;
        AdMobManager.InterstitialDidDismissScreenEvent -= InterstitialDidDismissScreenHandler;
        AdMobManager.InterstitialWillLeaveApplicationEvent -= InterstitialWillLeaveApplicationHandler;
    }

    public void AdViewDidReceiveAdHandler() { Debug.Log("Ad banner received an ad"); }
    public void AdViewDidFailToReceiveAdHandler(string text) { Debug.Log("Ad banner failed to receive an ad: " + text); }
    public void AdViewWillPresentScreenHandler() { Debug.Log("Ad banner presents its screen"); }
    public void AdViewDidDismissScreenHandler() { Debug.Log("Ad banner screen dismissed"); }
    public void AdViewWillLeaveApplicationHandler() { Debug.Log("Ad banner leaves the application"); }
    public void InterstitialDidReceiveAdHandler() { Debug.Log("Interstitial received an ad"); }
    public void InterstitialDidFailToReceiveAdHandler(string text) { Debug.Log("Interstitial failed to receive an ad: " + text); }
    public void InterstitialWillPresentScreenHandler() { Debug.Log("Interstitial presents its screen"); }
    public void InterstitialDidDismissScreenHandler() { Debug.Log("Interstitial dismissed"); }
    public void InterstitialWillLeaveApplicationHandler() { Debug.Log("Interstitial leaves the application"); }
}
