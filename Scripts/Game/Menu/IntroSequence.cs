using TalmarEngine;

// The intro screen: a sprite bar grows, the screen object slides aside, then the next level loads.
[ContractShell]
public class IntroSequence : MonoBehaviour
{
    public GameObject barObject;
    public string nextLevel;
    public float barWidth = 0.1f;
    public float growthRate = 1f;
    public bool sliding;
    public Vector3 slideTarget = new Vector3(9.245f, 4.36f, -8.55f);
    public float slideSpeed = 18f;
    public bool slideArmed = true;

    public void UnloadAssets() { ContractShellAttribute.NotBuilt("IntroSequence.UnloadAssets"); }
    public void BeginIntro() { ContractShellAttribute.NotBuilt("IntroSequence.BeginIntro"); }
    void Update() { ContractShellAttribute.NotBuilt("IntroSequence.Update"); }
}
