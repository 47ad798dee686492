using System.Collections;
using TalmarEngine;

// The barricade in front of a spawn point: enemies break it, a player in its zone repairs it.
[ContractShell]
public class Barricade : MonoBehaviour
{
    public GameObject replacement;
    public GameObject swapPrefab;
    public ArrayList playersInRange = new ArrayList();
    public GameObject workSoundObject;
    public GameObject doneSoundObject;
    public GameObject breakSoundObject;
    public GameObject extraObjectA;
    public GameObject extraObjectB;
    public GameObject extraObjectC;
    public GameObject removeOnBreak;
    public GameObject playerObject;
    public GameObject spawnPointObject;
    public GameObject pauseObject;
    public GameObject managerObject;
    public GameObject hintObject;
    public Rect guiRect = new Rect(0f, 0f, 50f, 6f);
    public float guiValue;
    public Vector3 guiOffset;
    public int repairReward = 25;
    public float maxHealth = 50f;
    public float health;
    public bool startBare;
    public bool broken;
    public bool repaired;
    public bool working;
    public float repairProgress;
    public bool brokenVariant;
    public Vector2 referenceResolution = new Vector2(1024f, 768f);
    public Vector2 guiScale;

    public float GetHealth() { return ContractShellAttribute.NotBuilt<float>("Barricade.GetHealth"); }
    public void SetHealth(float value) { ContractShellAttribute.NotBuilt("Barricade.SetHealth"); }
    public float GetRepairProgress() { return ContractShellAttribute.NotBuilt<float>("Barricade.GetRepairProgress"); }
    public void SetRepairProgress(float value) { ContractShellAttribute.NotBuilt("Barricade.SetRepairProgress"); }
    public bool IsBroken() { return ContractShellAttribute.NotBuilt<bool>("Barricade.IsBroken"); }
    public void SetSpawnPoint(GameObject point) { ContractShellAttribute.NotBuilt("Barricade.SetSpawnPoint"); }
    public bool IsFullHealth() { return ContractShellAttribute.NotBuilt<bool>("Barricade.IsFullHealth"); }
    public Vector2 ScaleToScreen(Vector2 v) { return ContractShellAttribute.NotBuilt<Vector2>("Barricade.ScaleToScreen"); }
    public void TakeDamage(float amount) { ContractShellAttribute.NotBuilt("Barricade.TakeDamage"); }
    public bool BlocksSpawning() { return ContractShellAttribute.NotBuilt<bool>("Barricade.BlocksSpawning"); }
    public void Break() { ContractShellAttribute.NotBuilt("Barricade.Break"); }
    public void Rebuild(bool value) { ContractShellAttribute.NotBuilt("Barricade.Rebuild"); }
    public void Finish() { ContractShellAttribute.NotBuilt("Barricade.Finish"); }
    public void StartBarricade() { ContractShellAttribute.NotBuilt("Barricade.StartBarricade"); }
    public void UpdateRepair() { ContractShellAttribute.NotBuilt("Barricade.UpdateRepair"); }
}
