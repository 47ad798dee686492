using TalmarEngine;

// Records each achievement once, reports it to the game service and rewards it with credits.
[ContractShell]
public class AchievementRecorder : MonoBehaviour
{
    public GameObject achievementsButton;
    public GameObject leaderboardObject;
    public Material buttonMaterial;

    public void KeepAlive() { ContractShellAttribute.NotBuilt("AchievementRecorder.KeepAlive"); }
    public void SetLeaderboardObject(GameObject value) { ContractShellAttribute.NotBuilt("AchievementRecorder.SetLeaderboardObject"); }
    public void Init() { ContractShellAttribute.NotBuilt("AchievementRecorder.Init"); }
    public void RestoreButtonMaterial() { ContractShellAttribute.NotBuilt("AchievementRecorder.RestoreButtonMaterial"); }
    public void OnAchievementsButton(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("AchievementRecorder.OnAchievementsButton"); }
    public void UnlockAchievement(int id) { ContractShellAttribute.NotBuilt("AchievementRecorder.UnlockAchievement"); }
}
