using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Receives the system banner-ad plug-in's visibility reports.
[ContractShell]
public class AdManager : MonoBehaviour
{
#pragma warning disable 67
    public static event Action<bool> BannerShownChangedEvent;
#pragma warning restore 67
    public static bool isBannerShowing;

    public void Awake() { ContractShellAttribute.NotBuilt("AdManager.Awake"); }
    public void adViewDidShow(string message) { ContractShellAttribute.NotBuilt("AdManager.adViewDidShow"); }
}
