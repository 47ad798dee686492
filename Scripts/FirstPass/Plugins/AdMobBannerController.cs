using System;
using TalmarEngine;

// Initialises the ad client, places a horizontally centred banner when its level starts and keeps
// the banner turned with the device.
public class AdMobBannerController : MonoBehaviour
{
    public string publisherId = "a14e0000000000a";
    public bool keepAlive = true;
    public bool landscape = true;

    public void Start()
    {
        AdMobBinding.Init(publisherId);
        int type;
        float x;
        BannerFor(Screen.width, iPhoneSettings.generation, landscape, out type, out x);
        AdMobBinding.CreateBanner(type, x, 0f);
        if (landscape)
        {
            AdMobBinding.RotateToOrientation(3);
            Screen.orientation = 3;
        }
        if (!keepAlive)
            Destroy(gameObject);
    }

    public void Update()
    {
        int device = Input.deviceOrientation;
        if (Screen.orientation == device)
            return;
        bool accepted = landscape ? device == 3 || device == 4 : device == 1 || device == 2;
        if (!accepted)
            return;
        AdMobBinding.RotateToOrientation(device);
        Screen.orientation = device;
    }

    // The banner type and its left edge for a screen width in points: centred in landscape (in whole
    // points, the halving truncating towards zero, negative on a screen narrower than the banner),
    // at the left edge in portrait.
    public static void BannerFor(int screenWidth, int generation, bool landscape, out int type, out float x)
    {
        bool tablet = generation == PluginPlatform.FirstTabletGeneration;
        type = tablet ? AdMobBinding.TabletBanner : AdMobBinding.PhoneBanner;
        int width = tablet ? 728 : 320;
        x = landscape ? (float)((screenWidth - width) / 2) : 0f;
    }
}
