using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Calls the offer-wall plug-in; it is called everywhere but in the desktop editor.
[ContractShell]
public static class OfferWallPluginBinding
{
    public static void RequestOfferWallConnect(string appId, string secretKey) { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.RequestOfferWallConnect"); }
    public static void ActionComplete(string actionId) { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.ActionComplete"); }
    public static void SetUserId(string userId) { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.SetUserId"); }
    public static void ShowOffers() { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.ShowOffers"); }
    public static void GetFeaturedApp() { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.GetFeaturedApp"); }
    public static void SetFeaturedAppDisplayCount(int count) { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.SetFeaturedAppDisplayCount"); }
    public static void ShowFeaturedAppFullScreenAd() { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.ShowFeaturedAppFullScreenAd"); }
    public static int GetFeaturedAppStatus() { return ContractShellAttribute.NotBuilt<int>("OfferWallPluginBinding.GetFeaturedAppStatus"); }
    public static void ShowDefaultEarnedCurrencyAlert() { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.ShowDefaultEarnedCurrencyAlert"); }
    public static void GetTapPoints() { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.GetTapPoints"); }
    public static void SpendTapPoints(int amount) { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.SpendTapPoints"); }
    public static void AwardTapPoints(int amount) { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.AwardTapPoints"); }
    public static int GetTapPointsStatus() { return ContractShellAttribute.NotBuilt<int>("OfferWallPluginBinding.GetTapPointsStatus"); }
    public static int QueryTapPoints() { return ContractShellAttribute.NotBuilt<int>("OfferWallPluginBinding.QueryTapPoints"); }
    public static int GetEarnedCurrencyStatus() { return ContractShellAttribute.NotBuilt<int>("OfferWallPluginBinding.GetEarnedCurrencyStatus"); }
    public static void GetDisplayAd() { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.GetDisplayAd"); }
    public static void RefreshDisplayAd() { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.RefreshDisplayAd"); }
    public static void MoveDisplayAd(int x, int y) { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.MoveDisplayAd"); }
    public static void SetUserDefinedColorWithIntValue(int color) { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.SetUserDefinedColorWithIntValue"); }
    public static void SetTransitionEffect(int effect) { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.SetTransitionEffect"); }
    public static void InitVideoAd() { ContractShellAttribute.NotBuilt("OfferWallPluginBinding.InitVideoAd"); }
}
