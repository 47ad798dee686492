using TalmarEngine;

// Keeps the level camera at a fixed offset from the player and shakes it sideways on request.
[ContractShell]
public class Orbiter : MonoBehaviour
{
    public GameObject rightStick;
    public GameObject leftStick;
    public GameObject linkedObject;
    public GameObject childPrefab;
    public float childDrop = 20.0f;
    public float childForward = 10.0f;
    public Vector3 offset = new Vector3(0f, 0f, -20f);
    public bool shaking;
    public float shakeInterval = 0.05f;
    public float shakeDuration = 0.4f;
    public float shakeAmplitude = 0.5f;
    public float shakeTimer;
    public float shakeStepTimer;
    public float shakeOffset;

    void Start() { ContractShellAttribute.NotBuilt("Orbiter.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("Orbiter.Update"); }
    public void Shake(bool on) { ContractShellAttribute.NotBuilt("Orbiter.Shake"); }
    public void Follow(Vector3 target) { ContractShellAttribute.NotBuilt("Orbiter.Follow"); }
    public GameObject LinkedObject { get { return ContractShellAttribute.NotBuilt<GameObject>("Orbiter.LinkedObject"); } }
}
