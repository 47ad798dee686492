using System;
using System.Runtime.InteropServices;
using TalmarEngine;

// Calls the system banner-ad plug-in; off the device nothing is called. The entry points are
// functions of the player itself; bool arguments travel as 4-byte values.
public static class AdBinding
{
    [DllImport("__Internal")] static extern void _iAdCreateAdBanner(bool bannerOnBottom);
    [DllImport("__Internal")] static extern void _iAdDestroyAdBanner();
    [DllImport("__Internal")] static extern void _iAdRotateToOrientation(int orientation);
    [DllImport("__Internal")] static extern void _iAdFireHideShowEvents(bool fire);

    // Creates the banner view (once) at the bottom or the top edge.
    public static void CreateAdBanner(bool bannerOnBottom)
    {
        if (PluginPlatform.OnDevice)
            PluginPlatform.Call(nameof(_iAdCreateAdBanner), () => _iAdCreateAdBanner(bannerOnBottom));
    }

    public static void DestroyAdBanner()
    {
        if (PluginPlatform.OnDevice)
            PluginPlatform.Call(nameof(_iAdDestroyAdBanner), _iAdDestroyAdBanner);
    }

    // Lays the banner out for orientation 1 to 4; any other code is passed as 0 (no orientation).
    public static void RotateToOrientation(int orientation)
    {
        int code = orientation >= 1 && orientation <= 4 ? orientation : 0;
        if (PluginPlatform.OnDevice)
            PluginPlatform.Call(nameof(_iAdRotateToOrientation), () => _iAdRotateToOrientation(code));
    }

    // Turns the plug-in's adViewDidShow reports on or off (off until turned on).
    public static void FireHideShowEvents(bool fire)
    {
        if (PluginPlatform.OnDevice)
            PluginPlatform.Call(nameof(_iAdFireHideShowEvents), () => _iAdFireHideShowEvents(fire));
    }
}
