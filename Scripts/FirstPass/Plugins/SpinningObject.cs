using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// A sample that spins its object about its forward axis.
[ContractShell]
public class SpinningObject : MonoBehaviour
{
    public Transform cachedTransform;
    public float degreesPerSecond = 15f;
    public bool spinning = true;

    public void Start() { ContractShellAttribute.NotBuilt("SpinningObject.Start"); }
    public void Update() { ContractShellAttribute.NotBuilt("SpinningObject.Update"); }
    public void ToggleSpinning() { ContractShellAttribute.NotBuilt("SpinningObject.ToggleSpinning"); }
}
