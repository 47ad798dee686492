using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Calls the system banner-ad plug-in; off the device nothing is called.
[ContractShell]
public static class AdBinding
{
    public static void CreateAdBanner(bool bannerOnBottom) { ContractShellAttribute.NotBuilt("AdBinding.CreateAdBanner"); }
    public static void DestroyAdBanner() { ContractShellAttribute.NotBuilt("AdBinding.DestroyAdBanner"); }
    public static void RotateToOrientation(int orientation) { ContractShellAttribute.NotBuilt("AdBinding.RotateToOrientation"); }
    public static void FireHideShowEvents(bool fire) { ContractShellAttribute.NotBuilt("AdBinding.FireHideShowEvents"); }
}
