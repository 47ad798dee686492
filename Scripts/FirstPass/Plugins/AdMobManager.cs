using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Receives the banner and interstitial ad plug-in's answers.
[ContractShell]
public class AdMobManager : MonoBehaviour
{
#pragma warning disable 67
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
#pragma warning restore 67

    public void Awake() { ContractShellAttribute.NotBuilt("AdMobManager.Awake"); }
    public void adViewDidReceiveAd(string message) { ContractShellAttribute.NotBuilt("AdMobManager.adViewDidReceiveAd"); }
    public void adViewDidFailToReceiveAd(string message) { ContractShellAttribute.NotBuilt("AdMobManager.adViewDidFailToReceiveAd"); }
    public void adViewWillPresentScreen(string message) { ContractShellAttribute.NotBuilt("AdMobManager.adViewWillPresentScreen"); }
    public void adViewDidDismissScreen(string message) { ContractShellAttribute.NotBuilt("AdMobManager.adViewDidDismissScreen"); }
    public void adViewWillLeaveApplication(string message) { ContractShellAttribute.NotBuilt("AdMobManager.adViewWillLeaveApplication"); }
    public void interstitialDidReceiveAd(string message) { ContractShellAttribute.NotBuilt("AdMobManager.interstitialDidReceiveAd"); }
    public void interstitialDidFailToReceiveAd(string message) { ContractShellAttribute.NotBuilt("AdMobManager.interstitialDidFailToReceiveAd"); }
    public void interstitialWillPresentScreen(string message) { ContractShellAttribute.NotBuilt("AdMobManager.interstitialWillPresentScreen"); }
    public void interstitialDidDismissScreen(string message) { ContractShellAttribute.NotBuilt("AdMobManager.interstitialDidDismissScreen"); }
    public void interstitialWillLeaveApplication(string message) { ContractShellAttribute.NotBuilt("AdMobManager.interstitialWillLeaveApplication"); }
}
