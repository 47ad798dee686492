using System.Collections;
using TalmarEngine;

// Downloads the online score list and fills the Scores page's scrolling list with one row per player.
[ContractShell]
public class ScoreBoardLoader : MonoBehaviour
{
    public GameObject rowTemplate;
    public GameObject indicatorA;
    public GameObject indicatorB;
    public string urlFormat;
    public string urlTail;
    public bool loadPending = true;
    public bool debugLog;

    public IEnumerator LoadScores(int boardId) { ContractShellAttribute.NotBuilt("ScoreBoardLoader.LoadScores"); yield break; }
    public void ShowIndicators() { ContractShellAttribute.NotBuilt("ScoreBoardLoader.ShowIndicators"); }
    public void SetVisibleRecursive(GameObject target, bool visible) { ContractShellAttribute.NotBuilt("ScoreBoardLoader.SetVisibleRecursive"); }
}
