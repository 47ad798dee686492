using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Creates the ad banner at start and lays it out for the device's orientation.
[ContractShell]
public class AdMobBannerController : MonoBehaviour
{
    public string publisherId = "a14e0000000000a";
    public bool keepAlive = true;
    public bool landscape = true;

    public void Start() { ContractShellAttribute.NotBuilt("AdMobBannerController.Start"); }
    public void Update() { ContractShellAttribute.NotBuilt("AdMobBannerController.Update"); }
}
