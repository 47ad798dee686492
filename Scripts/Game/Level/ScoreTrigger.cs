using System.Collections;
using TalmarEngine;

// A purchasable switch group: bought with the store's money, it switches on its lever, sound and
// extra objects and selects every trap switch registered with it.
[ContractShell]
public class ScoreTrigger : MonoBehaviour
{
    public GameObject prefsObject;
    public GameObject player;
    public GameObject pauseObject;
    public GameObject managerObject;
    public ArrayList parts = new ArrayList();
    public GameObject soundObject;
    public GameObject switchObject;
    public string title = "";
    public string description = "";
    public string label = "";
    public GameObject spawnPrefab;
    public GameObject spawnPointA;
    public GameObject spawnPointB;
    public new bool active;
    public int price = 1;

    void Awake() { ContractShellAttribute.NotBuilt("ScoreTrigger.Awake"); }
    void Start() { ContractShellAttribute.NotBuilt("ScoreTrigger.Start"); }
    public void RegisterPart(GameObject part) { ContractShellAttribute.NotBuilt("ScoreTrigger.RegisterPart"); }
    public string GetLabel() { return ContractShellAttribute.NotBuilt<string>("ScoreTrigger.GetLabel"); }
    public bool TryBuy() { return ContractShellAttribute.NotBuilt<bool>("ScoreTrigger.TryBuy"); }
    public void Activate() { ContractShellAttribute.NotBuilt("ScoreTrigger.Activate"); }
    public void Deactivate() { ContractShellAttribute.NotBuilt("ScoreTrigger.Deactivate"); }
    public void FindSwitch(GameObject node) { ContractShellAttribute.NotBuilt("ScoreTrigger.FindSwitch"); }
}
