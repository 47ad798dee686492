using TalmarEngine;

// Pulses its object's uniform scale between two bounds while switched on.
[ContractShell]
public class ScalePulse : MonoBehaviour
{
    public float minScale = 1.0f;
    public float maxScale = 2.0f;
    public float pulseSpeed = 1.0f;
    public float currentScale;
    public bool growing = true;
    public bool resetToZero;
    public bool pulsing;
    public bool startAtMin;
    public bool resetToMin;
    public float pulseDuration;
    public float pulseTime;

    public void SetPulsing(bool on, bool reset) { ContractShellAttribute.NotBuilt("ScalePulse.SetPulsing"); }
    public void ResetPulse() { ContractShellAttribute.NotBuilt("ScalePulse.ResetPulse"); }
    void Start() { ContractShellAttribute.NotBuilt("ScalePulse.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("ScalePulse.Update"); }
}
