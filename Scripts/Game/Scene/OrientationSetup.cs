using TalmarEngine;

// Keeps the game in landscape, following the device between its two landscape orientations.
[ContractShell]
public class OrientationSetup : MonoBehaviour
{
    void Start() { ContractShellAttribute.NotBuilt("OrientationSetup.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("OrientationSetup.Update"); }
}
