using System.Collections;
using System.Globalization;
using TalmarEngine;

// Downloads the online score list and fills the Scores page's scrolling list with one row per
// player. The reply is outside data: tokens that fit no record are passed over and counted, and
// every load ends with its blank rows and one log line naming the loader's object. A board with no
// players says why on its status label (unavailable, or no scores yet); a board with players
// leaves the label empty.
public class ScoreBoardLoader : MonoBehaviour
{
    public GameObject rowTemplate;
    public GameObject indicatorA;
    public GameObject indicatorB;
    public GameObject statusLabel;
    public string urlFormat = "";
    public string urlTail = GameTexts.ScoreBoardTail;
    public bool loadPending = true;
    public bool debugLog;

    // Rows added to the list by the last load, blank rows included (the play log's "rows").
    [System.NonSerialized] public int rowsAdded;

    const string LogPrefix = "score board ";

    static readonly string[] RecordKeys =
    {
        GameTexts.ScoreNameKey, GameTexts.ScoreWavesKey, GameTexts.ScoreScoreKey,
        GameTexts.ScoreRatioKey, GameTexts.ScoreCashKey, GameTexts.ScoreEndKey,
    };

    public IEnumerator LoadScores(int boardId)
    {
        GameObject menu = GameObject.FindWithTag(GameTags.MainMenuTag);
        if (rowTemplate == null || !loadPending)
            yield break;
        ShowIndicators();
        loadPending = false;
        rowsAdded = 0;
        var list = (UIScrollingList)GetComponent(typeof(UIScrollingList));
        string url = string.Format(CultureInfo.InvariantCulture, urlFormat ?? "",
                                   boardId.ToString(CultureInfo.InvariantCulture), urlTail);
        if (debugLog)
            Debug.Log(LogPrefix + "asks " + url);
        var request = new WWW(url);
        yield return request;
        if (this == null)
            yield break;

        int rank = 1;
        string outcome;
        bool unavailable = true;
        int status = WebReply.Status(request);
        if (!string.IsNullOrEmpty(request.error))
            outcome = "request failed: " + request.error;
        else if (status >= 400)
            outcome = "status " + status.ToString(CultureInfo.InvariantCulture);
        else
        {
            string reply = request.text;
            unavailable = !string.IsNullOrEmpty(reply) && reply[0] == GameTexts.ScoreReplyErrorMarker;
            if (string.IsNullOrEmpty(reply))
                outcome = "empty reply";
            else if (unavailable)
                outcome = "error reply";
            else
            {
                if (debugLog)
                    Debug.Log(LogPrefix + "reply " + reply);
                int stray = ReadRecords(reply, list, menu, ref rank);
                outcome = (rank - 1).ToString(CultureInfo.InvariantCulture) + " players" +
                          (stray > 0 ? ", " + stray.ToString(CultureInfo.InvariantCulture) + " stray tokens passed over" : "");
            }
        }

        AddBlankRow(list);
        AddBlankRow(list);
        for (int filler = 0; filler < rank / 30; filler++)
            AddBlankRow(list);
        ShowBoard(menu);
        ShowIndicators();
        ScoreRow.SetLabel(statusLabel, rank > 1 ? "" : unavailable ? GameTexts.ScoresUnavailableText : GameTexts.ScoresNoneYetText);
        Debug.Log(LogPrefix + name + ": " + outcome + ", " + rowsAdded.ToString(CultureInfo.InvariantCulture) + " rows");
    }

    // Reads the records of a reply into rows (list and menu may be missing); answers how many
    // tokens fitted no record; rank ends one above the last player. A value
    // whose record has no row yet (an end or a statistic before any name) is passed over.
    public int ReadRecords(string reply, UIScrollingList list, GameObject menu, ref int rank)
    {
        string[] tokens = reply.Split(GameTexts.TokenSeparator);
        string pending = "";
        string detail = "";
        GameObject row = null;
        int stray = 0;
        foreach (string token in tokens)
        {
            if (pending.Length == 0 && System.Array.IndexOf(RecordKeys, token) >= 0)
            {
                pending = token;
                continue;
            }
            switch (pending)
            {
                case GameTexts.ScoreNameKey:
                    if (rowTemplate == null)
                    {
                        stray++;
                        break;
                    }
                    row = (GameObject)Instantiate(rowTemplate, rowTemplate.transform.position, rowTemplate.transform.rotation);
                    ScoreRow labels = (ScoreRow)row.GetComponent(typeof(ScoreRow));
                    if (labels != null)
                    {
                        ScoreRow.SetLabel(labels.rankLabel, rank.ToString(CultureInfo.InvariantCulture) + GameTexts.ScoreRankSuffix);
                        ScoreRow.SetLabel(labels.nameLabel, token);
                        ScoreRow.SetLabel(labels.detailLabel, "");
                    }
                    rank++;
                    break;
                case GameTexts.ScoreWavesKey:
                    detail = GameTexts.ScoreDetailPrefix + token;
                    break;
                case GameTexts.ScoreScoreKey:
                    detail = detail + GameTexts.ScoreScoreSeparator + token;
                    break;
                case GameTexts.ScoreRatioKey:
                    detail = detail + GameTexts.ScoreRatioSeparator + token + GameTexts.ScoreRatioClosing;
                    break;
                case GameTexts.ScoreCashKey:
                    detail = detail + GameTexts.ScoreCashSeparator + token;
                    break;
                case GameTexts.ScoreEndKey:
                    if (row == null)
                    {
                        stray++;
                        break;
                    }
                    ScoreRow ended = (ScoreRow)row.GetComponent(typeof(ScoreRow));
                    if (ended != null)
                        ScoreRow.SetLabel(ended.detailLabel, detail);
                    AddRow(list, row);
                    row = null;
                    ShowBoard(menu);
                    break;
                default:
                    stray++;
                    break;
            }
            pending = "";
        }
        // A row whose record never ended stays out of the list.
        if (row != null)
            Destroy(row);
        return stray;
    }

    void AddBlankRow(UIScrollingList list)
    {
        if (rowTemplate == null)
            return;
        var row = (GameObject)Instantiate(rowTemplate, rowTemplate.transform.position, rowTemplate.transform.rotation);
        var labels = (ScoreRow)row.GetComponent(typeof(ScoreRow));
        if (labels != null)
            labels.Clear();
        AddRow(list, row);
    }

    void AddRow(UIScrollingList list, GameObject row)
    {
        rowsAdded++;
        if (list != null)
            list.AddItem(row);
    }

    // Shows the whole panel (the loader's parent) again through the menu, which may be gone.
    void ShowBoard(GameObject menu)
    {
        if (menu == null || transform.parent == null)
            return;
        var mainMenu = (MainMenu)menu.GetComponent(typeof(MainMenu));
        if (mainMenu != null)
            mainMenu.ShowPanel(transform.parent.gameObject);
    }

    public void ShowIndicators()
    {
        foreach (GameObject indicator in new[] { indicatorA, indicatorB })
        {
            if (indicator == null)
                continue;
            if (loadPending)
            {
                if (indicator.renderer != null)
                    indicator.renderer.enabled = true;
            }
            else
                Destroy(indicator);
        }
    }

    public void SetVisibleRecursive(GameObject target, bool visible)
    {
        TreeVisibility.Set(target, visible);
    }
}
