using System;
using TalmarEngine;

// Creates the system banner when its level starts and turns it with the device into the
// orientations it allows.
public class AdBannerController : MonoBehaviour
{
    public bool bannerOnBottom = true;
    public bool keepAlive = true;
    public bool persistAcrossLevels;
    public bool allowLandscape = true;
    public bool allowPortrait;

    public void Start()
    {
        AdBinding.CreateAdBanner(bannerOnBottom);
        if (persistAcrossLevels)
        {
            DontDestroyOnLoad(gameObject);
            AdBinding.FireHideShowEvents(true);
            AdManager.BannerShownChangedEvent += OnBannerShownChanged;
        }
        // The banner belongs to the plug-in and stays when the controller goes.
        if (!keepAlive && !persistAcrossLevels)
            Destroy(gameObject);
    }

    public void Update()
    {
        int device = Input.deviceOrientation;
        if (iPhoneSettings.screenOrientation == device)
            return;
        if (allowLandscape && (device == 3 || device == 4))
            Turn(device);
        if (allowPortrait && (device == 1 || device == 2))
            Turn(device);
    }

    public void OnBannerShownChanged(bool shown)
    {
        Debug.Log("System banner shown: " + shown);
    }

    static void Turn(int orientation)
    {
        AdBinding.RotateToOrientation(orientation);
        iPhoneSettings.screenOrientation = orientation;
    }
}
