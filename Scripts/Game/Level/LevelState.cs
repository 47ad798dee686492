using TalmarEngine;

// The per-level hub on the manager object: current player, shot and hit counters, the fire-control
// flag and the finished flag; ends the level when every player is dead.
[ContractShell]
public class LevelState : MonoBehaviour
{
    public GameObject playerObject;
    public GameObject resultsObject;
    public object storedValue;
    public bool levelFinished;
    public float deadMoveFactor = 0.1f;
    public float resultsTimer;
    public bool resultsShown;
    public Vector2 screenMargin = new Vector2(30f, 30f);
    public bool firstFrame = true;
    public int shotsFired;
    public int hitsLanded;
    public bool fireReleased = true;
    public bool optionFlag = true;

    public GameObject PlayerObject
    {
        get { return ContractShellAttribute.NotBuilt<GameObject>("LevelState.PlayerObject"); }
        set { ContractShellAttribute.NotBuilt("LevelState.PlayerObject"); }
    }

    public object StoredValue { set { ContractShellAttribute.NotBuilt("LevelState.StoredValue"); } }
    public bool LevelFinished { get { return ContractShellAttribute.NotBuilt<bool>("LevelState.LevelFinished"); } }

    public bool FireReleased
    {
        get { return ContractShellAttribute.NotBuilt<bool>("LevelState.FireReleased"); }
        set { ContractShellAttribute.NotBuilt("LevelState.FireReleased"); }
    }

    public bool OptionFlag
    {
        get { return ContractShellAttribute.NotBuilt<bool>("LevelState.OptionFlag"); }
        set { ContractShellAttribute.NotBuilt("LevelState.OptionFlag"); }
    }

    public int ShotsFired { get { return ContractShellAttribute.NotBuilt<int>("LevelState.ShotsFired"); } }
    public int HitsLanded { get { return ContractShellAttribute.NotBuilt<int>("LevelState.HitsLanded"); } }
    public void AddShotFired() { ContractShellAttribute.NotBuilt("LevelState.AddShotFired"); }
    public void AddHitLanded() { ContractShellAttribute.NotBuilt("LevelState.AddHitLanded"); }

    void Start() { ContractShellAttribute.NotBuilt("LevelState.Start"); }
    public void ShowResults(bool show) { ContractShellAttribute.NotBuilt("LevelState.ShowResults"); }
    public void SetLevelFinished(bool value) { ContractShellAttribute.NotBuilt("LevelState.SetLevelFinished"); }
    public void CheckPlayers() { ContractShellAttribute.NotBuilt("LevelState.CheckPlayers"); }
    public void ReloadItemOwnership() { ContractShellAttribute.NotBuilt("LevelState.ReloadItemOwnership"); }
}
