using System;
using System.Runtime.InteropServices;
using TalmarEngine;

// Calls the banner and interstitial ad plug-in; off the device nothing is called.
public static class AdMobBinding
{
    [DllImport("__Internal")] static extern void _adMobInit(string publisherId);
    [DllImport("__Internal")] static extern void _adMobCreateBanner(int bannerType, float x, float y);
    [DllImport("__Internal")] static extern void _adMobDestroyBanner();
    [DllImport("__Internal")] static extern void _adMobRotateToOrientation(int orientation);
    [DllImport("__Internal")] static extern void _adMobRequestInterstitalAd(string unitId);
    [DllImport("__Internal")] static extern bool _adMobIsInterstitialAdReady();
    [DllImport("__Internal")] static extern void _adMobShowInterstitialAd();
    [DllImport("__Internal")] static extern void _adMobRegisterAppDownloadWithiTunesAppId(string appId);

    // Banner type codes: 0 is 320 x 50, 1 is 728 x 90, 2 is 468 x 60, 3 is 300 x 250 points.
    public const int PhoneBanner = 0;
    public const int TabletBanner = 1;

    public static void Init(string publisherId)
    {
        if (PluginPlatform.OnDevice)
            PluginPlatform.Call(nameof(_adMobInit), () => _adMobInit(publisherId));
    }

    // Replaces any banner by one of the type's size with its top-left corner at (x, y) in points.
    public static void CreateBanner(int bannerType, float x, float y)
    {
        if (PluginPlatform.OnDevice)
            PluginPlatform.Call(nameof(_adMobCreateBanner), () => _adMobCreateBanner(bannerType, x, y));
    }

    public static void DestroyBanner()
    {
        if (PluginPlatform.OnDevice)
            PluginPlatform.Call(nameof(_adMobDestroyBanner), _adMobDestroyBanner);
    }

    // Orientation 1 to 4; any other code is passed as 0.
    public static void RotateToOrientation(int orientation)
    {
        int code = orientation >= 1 && orientation <= 4 ? orientation : 0;
        if (PluginPlatform.OnDevice)
            PluginPlatform.Call(nameof(_adMobRotateToOrientation), () => _adMobRotateToOrientation(code));
    }

    public static void RequestInterstitialAd(string unitId)
    {
        if (PluginPlatform.OnDevice)
            PluginPlatform.Call(nameof(_adMobRequestInterstitalAd), () => _adMobRequestInterstitalAd(unitId));
    }

    public static bool IsInterstitialAdReady()
    {
        return PluginPlatform.OnDevice && PluginPlatform.Call(nameof(_adMobIsInterstitialAdReady), _adMobIsInterstitialAdReady, false);
    }

    public static void ShowInterstitialAd()
    {
        if (PluginPlatform.OnDevice)
            PluginPlatform.Call(nameof(_adMobShowInterstitialAd), _adMobShowInterstitialAd);
    }

    // Reports the installation to the ad service once, in the background.
    public static void RegisterAppDownload(string appId)
    {
        if (PluginPlatform.OnDevice)
            PluginPlatform.Call(nameof(_adMobRegisterAppDownloadWithiTunesAppId), () => _adMobRegisterAppDownloadWithiTunesAppId(appId));
    }
}
