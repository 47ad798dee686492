using TalmarEngine;

// Names the three labels of a score-list row.
[ContractShell]
public class ScoreRow : MonoBehaviour
{
    public GameObject nameLabel;
    public GameObject detailLabel;
    public GameObject rankLabel;

    public void Clear() { ContractShellAttribute.NotBuilt("ScoreRow.Clear"); }
    public void SetName(string text) { ContractShellAttribute.NotBuilt("ScoreRow.SetName"); }
    public void SetDetail(string text) { ContractShellAttribute.NotBuilt("ScoreRow.SetDetail"); }
    public void SetRank(int rank) { ContractShellAttribute.NotBuilt("ScoreRow.SetRank"); }
}
