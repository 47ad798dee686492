using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Creates the system banner at start and turns it with the device.
[ContractShell]
public class AdBannerController : MonoBehaviour
{
    public bool bannerOnBottom = true;
    public bool keepAlive = true;
    public bool persistAcrossLevels;
    public bool allowLandscape = true;
    public bool allowPortrait;

    public void Start() { ContractShellAttribute.NotBuilt("AdBannerController.Start"); }
    public void Update() { ContractShellAttribute.NotBuilt("AdBannerController.Update"); }
    public void OnBannerShownChanged(bool shown) { ContractShellAttribute.NotBuilt("AdBannerController.OnBannerShownChanged"); }
}
