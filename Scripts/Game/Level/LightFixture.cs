using TalmarEngine;

// A light fixture that registers with the level's lighting switcher and sparks when the lights change.
[ContractShell]
public class LightFixture : MonoBehaviour
{
    public GameObject effectPrefab;
    public GameObject effect;

    void Start() { ContractShellAttribute.NotBuilt("LightFixture.Start"); }
    public void Spark() { ContractShellAttribute.NotBuilt("LightFixture.Spark"); }
}
