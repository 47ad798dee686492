using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// A sample that anchors the dialogs' popovers and follows the device orientation.
[ContractShell]
public class PopoverPointSample : MonoBehaviour
{
    public void Start() { ContractShellAttribute.NotBuilt("PopoverPointSample.Start"); }
    public void Update() { ContractShellAttribute.NotBuilt("PopoverPointSample.Update"); }
}
