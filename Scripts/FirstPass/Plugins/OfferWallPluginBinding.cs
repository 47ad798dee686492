using System;
using System.Runtime.InteropServices;
using TalmarEngine;

// Calls the offer-wall plug-in everywhere but in the desktop editor (there every operation does
// nothing and every status and balance reads 0). The plug-in answers by polled values: a balance
// request, spend or award sets the status to 0, its answer sets it to 1 and overwrites the balance.
public static class OfferWallPluginBinding
{
    [DllImport("__Internal")] static extern void _RequestOfferWallConnect(string appId, string secretKey);
    [DllImport("__Internal")] static extern void _ActionComplete(string actionId);
    [DllImport("__Internal")] static extern void _SetUserID(string userId);
    [DllImport("__Internal")] static extern void _ShowOffers();
    [DllImport("__Internal")] static extern void _GetFeaturedApp();
    [DllImport("__Internal")] static extern void _SetFeaturedAppDisplayCount(int count);
    [DllImport("__Internal")] static extern void _ShowFeaturedAppFullScreenAd();
    [DllImport("__Internal")] static extern int _GetFeaturedAppStatus();
    [DllImport("__Internal")] static extern void _ShowDefaultEarnedCurrencyAlert();
    [DllImport("__Internal")] static extern void _GetCurrencyPoints();
    [DllImport("__Internal")] static extern void _SpendCurrencyPoints(int amount);
    [DllImport("__Internal")] static extern void _AwardCurrencyPoints(int amount);
    [DllImport("__Internal")] static extern int _GetCurrencyPointsStatus();
    [DllImport("__Internal")] static extern int _QueryCurrencyPoints();
    [DllImport("__Internal")] static extern int _GetEarnedCurrencyStatus();
    [DllImport("__Internal")] static extern void _GetDisplayAd();
    [DllImport("__Internal")] static extern void _RefreshDisplayAd();
    [DllImport("__Internal")] static extern void _MoveDisplayAd(int x, int y);
    [DllImport("__Internal")] static extern void _SetUserDefinedColorWithIntValue(int color);
    [DllImport("__Internal")] static extern void _SetTransitionEffect(int effect);
    [DllImport("__Internal")] static extern void _InitVideoAd();

    static bool On { get { return PluginPlatform.OutsideEditor; } }

    public static void RequestOfferWallConnect(string appId, string secretKey)
    {
        if (On) PluginPlatform.Call(nameof(_RequestOfferWallConnect), () => _RequestOfferWallConnect(appId, secretKey));
    }

    public static void ActionComplete(string actionId)
    {
        if (On) PluginPlatform.Call(nameof(_ActionComplete), () => _ActionComplete(actionId));
    }

    public static void SetUserId(string userId)
    {
        if (On) PluginPlatform.Call(nameof(_SetUserID), () => _SetUserID(userId));
    }

    public static void ShowOffers()
    {
        if (On) PluginPlatform.Call(nameof(_ShowOffers), _ShowOffers);
    }

    public static void GetFeaturedApp()
    {
        if (On) PluginPlatform.Call(nameof(_GetFeaturedApp), _GetFeaturedApp);
    }

    public static void SetFeaturedAppDisplayCount(int count)
    {
        if (On) PluginPlatform.Call(nameof(_SetFeaturedAppDisplayCount), () => _SetFeaturedAppDisplayCount(count));
    }

    public static void ShowFeaturedAppFullScreenAd()
    {
        if (On) PluginPlatform.Call(nameof(_ShowFeaturedAppFullScreenAd), _ShowFeaturedAppFullScreenAd);
    }

    public static int GetFeaturedAppStatus()
    {
        return On ? PluginPlatform.Call(nameof(_GetFeaturedAppStatus), _GetFeaturedAppStatus, 0) : 0;
    }

    public static void ShowDefaultEarnedCurrencyAlert()
    {
        if (On) PluginPlatform.Call(nameof(_ShowDefaultEarnedCurrencyAlert), _ShowDefaultEarnedCurrencyAlert);
    }

    // Sets the status to 0 and requests the balance.
    public static void GetTapPoints()
    {
        if (On) PluginPlatform.Call(nameof(_GetCurrencyPoints), _GetCurrencyPoints);
    }

    public static void SpendTapPoints(int amount)
    {
        if (On) PluginPlatform.Call(nameof(_SpendCurrencyPoints), () => _SpendCurrencyPoints(amount));
    }

    public static void AwardTapPoints(int amount)
    {
        if (On) PluginPlatform.Call(nameof(_AwardCurrencyPoints), () => _AwardCurrencyPoints(amount));
    }

    // 1 once the answer to the last balance request, spend or award has arrived, else 0.
    public static int GetTapPointsStatus()
    {
        return On ? PluginPlatform.Call(nameof(_GetCurrencyPointsStatus), _GetCurrencyPointsStatus, 0) : 0;
    }

    // The balance of the last answer.
    public static int QueryTapPoints()
    {
        return On ? PluginPlatform.Call(nameof(_QueryCurrencyPoints), _QueryCurrencyPoints, 0) : 0;
    }

    public static int GetEarnedCurrencyStatus()
    {
        return On ? PluginPlatform.Call(nameof(_GetEarnedCurrencyStatus), _GetEarnedCurrencyStatus, 0) : 0;
    }

    // A 320 x 50 display ad, placed at the origin MoveDisplayAd set when it arrives.
    public static void GetDisplayAd()
    {
        if (On) PluginPlatform.Call(nameof(_GetDisplayAd), _GetDisplayAd);
    }

    public static void RefreshDisplayAd()
    {
        if (On) PluginPlatform.Call(nameof(_RefreshDisplayAd), _RefreshDisplayAd);
    }

    public static void MoveDisplayAd(int x, int y)
    {
        if (On) PluginPlatform.Call(nameof(_MoveDisplayAd), () => _MoveDisplayAd(x, y));
    }

    public static void SetUserDefinedColorWithIntValue(int color)
    {
        if (On) PluginPlatform.Call(nameof(_SetUserDefinedColorWithIntValue), () => _SetUserDefinedColorWithIntValue(color));
    }

    public static void SetTransitionEffect(int effect)
    {
        if (On) PluginPlatform.Call(nameof(_SetTransitionEffect), () => _SetTransitionEffect(effect));
    }

    public static void InitVideoAd()
    {
        if (On) PluginPlatform.Call(nameof(_InitVideoAd), _InitVideoAd);
    }
}
