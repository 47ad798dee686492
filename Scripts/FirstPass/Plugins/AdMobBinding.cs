using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Calls the banner and interstitial ad plug-in; off the device nothing is called.
[ContractShell]
public static class AdMobBinding
{
    public static void Init(string publisherId) { ContractShellAttribute.NotBuilt("AdMobBinding.Init"); }
    public static void CreateBanner(int bannerType, float x, float y) { ContractShellAttribute.NotBuilt("AdMobBinding.CreateBanner"); }
    public static void DestroyBanner() { ContractShellAttribute.NotBuilt("AdMobBinding.DestroyBanner"); }
    public static void RotateToOrientation(int orientation) { ContractShellAttribute.NotBuilt("AdMobBinding.RotateToOrientation"); }
    public static void RequestInterstitialAd(string unitId) { ContractShellAttribute.NotBuilt("AdMobBinding.RequestInterstitialAd"); }
    public static bool IsInterstitialAdReady() { return ContractShellAttribute.NotBuilt<bool>("AdMobBinding.IsInterstitialAdReady"); }
    public static void ShowInterstitialAd() { ContractShellAttribute.NotBuilt("AdMobBinding.ShowInterstitialAd"); }
    public static void RegisterAppDownload(string appId) { ContractShellAttribute.NotBuilt("AdMobBinding.RegisterAppDownload"); }
}
