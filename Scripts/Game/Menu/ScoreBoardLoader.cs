using System.Collections;
using System.Globalization;
using TalmarEngine;

// Downloads the online score list and fills the Scores page's scrolling list with one row per
// player. The reply is outside data: a reply larger than a score list can need is refused while it
// downloads, records beyond the first MaxRecords are passed over, each text is cut and rid of
// control characters before it reaches a label, tokens that fit no record are passed over and
// counted, and every load ends with its blank rows (drawn clear: they only pad the list's end), one
// refresh of the panel and one log line naming the loader's object. A board with no players says
// why on its status label (unavailable, or no scores yet); a board with players leaves the label
// empty.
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
    // Complete records of the last reply passed over because the list was full.
    [System.NonSerialized] public int recordsPassedOver;

    // The most bytes a reply may hold: the board asks for 100 players, a few kilobytes.
    public const int MaxReplyBytes = 256 * 1024;
    // The most rows one reply adds.
    public const int MaxRecords = 200;
    // The longest name and statistic a row shows.
    public const int MaxNameLength = 24;
    public const int MaxValueLength = 12;
    public const int MaxDetailLength = 96;
    // The longest part of a reply the debug log shows.
    const int LoggedReplyLength = 200;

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
        request.sizeLimit = MaxReplyBytes;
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
                    Debug.Log(LogPrefix + "reply " + PrintableText.Of(reply, LoggedReplyLength));
                int stray = ReadRecords(reply, list, menu, ref rank);
                outcome = (rank - 1).ToString(CultureInfo.InvariantCulture) + " players" +
                          (stray > 0 ? ", " + stray.ToString(CultureInfo.InvariantCulture) + " stray tokens passed over" : "") +
                          (recordsPassedOver > 0 ? ", " + recordsPassedOver.ToString(CultureInfo.InvariantCulture) +
                                                   " records beyond the first " + MaxRecords.ToString(CultureInfo.InvariantCulture) + " passed over" : "");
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
    // tokens fitted no record; rank ends one above the last player listed. A row is made when its
    // record ends, so that a record without its end leaves nothing behind, and ranks count only the
    // rows listed. A value whose record has no name yet (an end or a statistic before any name) is
    // passed over, as is every record after the first MaxRecords. The panel is not refreshed here:
    // the load shows it once, after the blank rows.
    public int ReadRecords(string reply, UIScrollingList list, GameObject menu, ref int rank)
    {
        string[] tokens = reply.Split(GameTexts.TokenSeparator);
        string pending = "";
        string detail = "";
        string name = null;
        int stray = 0;
        int listed = 0;
        recordsPassedOver = 0;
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
                    // A record that never ended is dropped by the name that starts the next.
                    name = PrintableText.Of(token, MaxNameLength);
                    break;
                case GameTexts.ScoreWavesKey:
                    detail = GameTexts.ScoreDetailPrefix + Value(token);
                    break;
                case GameTexts.ScoreScoreKey:
                    detail = Extended(detail, GameTexts.ScoreScoreSeparator + Value(token));
                    break;
                case GameTexts.ScoreRatioKey:
                    detail = Extended(detail, GameTexts.ScoreRatioSeparator + Value(token) + GameTexts.ScoreRatioClosing);
                    break;
                case GameTexts.ScoreCashKey:
                    detail = Extended(detail, GameTexts.ScoreCashSeparator + Value(token));
                    break;
                case GameTexts.ScoreEndKey:
                    if (name == null)
                    {
                        stray++;
                        break;
                    }
                    if (listed >= MaxRecords)
                        recordsPassedOver++;
                    else
                    {
                        AddRow(list, MakeRow(name, detail, rank));
                        listed++;
                        rank++;
                    }
                    name = null;
                    break;
                default:
                    stray++;
                    break;
            }
            pending = "";
        }
        return stray;
    }

    static string Value(string token) { return PrintableText.Of(token, MaxValueLength); }

    // Statistics out of order may repeat without end; a detail holds what one record can.
    static string Extended(string detail, string part)
    {
        return detail.Length >= MaxDetailLength ? detail : detail + part;
    }

    GameObject MakeRow(string name, string detail, int rank)
    {
        var row = (GameObject)Instantiate(rowTemplate, rowTemplate.transform.position, rowTemplate.transform.rotation);
        var labels = (ScoreRow)row.GetComponent(typeof(ScoreRow));
        if (labels != null)
        {
            ScoreRow.SetLabel(labels.rankLabel, rank.ToString(CultureInfo.InvariantCulture) + GameTexts.ScoreRankSuffix);
            labels.SetName(name);
            labels.SetDetail(detail);
        }
        return row;
    }

    void AddBlankRow(UIScrollingList list)
    {
        if (rowTemplate == null)
            return;
        var row = (GameObject)Instantiate(rowTemplate, rowTemplate.transform.position, rowTemplate.transform.rotation);
        var labels = (ScoreRow)row.GetComponent(typeof(ScoreRow));
        if (labels != null)
            labels.Clear();
        var face = (SpriteRoot)row.GetComponent(typeof(SpriteRoot));
        if (face != null)
            face.SetTint(new Color(face.tint.r, face.tint.g, face.tint.b, 0f));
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
