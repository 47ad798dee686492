using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// A sample listener that logs every answer of the banner and interstitial ad plug-in.
[ContractShell]
public class AdMobEventListener : MonoBehaviour
{
    public void OnEnable() { ContractShellAttribute.NotBuilt("AdMobEventListener.OnEnable"); }
    public void OnDisable() { ContractShellAttribute.NotBuilt("AdMobEventListener.OnDisable"); }
    public void AdViewDidReceiveAdHandler() { ContractShellAttribute.NotBuilt("AdMobEventListener.AdViewDidReceiveAdHandler"); }
    public void AdViewDidFailToReceiveAdHandler(string text) { ContractShellAttribute.NotBuilt("AdMobEventListener.AdViewDidFailToReceiveAdHandler"); }
    public void AdViewWillPresentScreenHandler() { ContractShellAttribute.NotBuilt("AdMobEventListener.AdViewWillPresentScreenHandler"); }
    public void AdViewDidDismissScreenHandler() { ContractShellAttribute.NotBuilt("AdMobEventListener.AdViewDidDismissScreenHandler"); }
    public void AdViewWillLeaveApplicationHandler() { ContractShellAttribute.NotBuilt("AdMobEventListener.AdViewWillLeaveApplicationHandler"); }
    public void InterstitialDidReceiveAdHandler() { ContractShellAttribute.NotBuilt("AdMobEventListener.InterstitialDidReceiveAdHandler"); }
    public void InterstitialDidFailToReceiveAdHandler(string text) { ContractShellAttribute.NotBuilt("AdMobEventListener.InterstitialDidFailToReceiveAdHandler"); }
    public void InterstitialWillPresentScreenHandler() { ContractShellAttribute.NotBuilt("AdMobEventListener.InterstitialWillPresentScreenHandler"); }
    public void InterstitialDidDismissScreenHandler() { ContractShellAttribute.NotBuilt("AdMobEventListener.InterstitialDidDismissScreenHandler"); }
    public void InterstitialWillLeaveApplicationHandler() { ContractShellAttribute.NotBuilt("AdMobEventListener.InterstitialWillLeaveApplicationHandler"); }
}
