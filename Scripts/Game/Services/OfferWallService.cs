using System.Collections;
using System.Globalization;
using TalmarEngine;

// Opens the offer wall and turns points earned there into credits through the game's points
// server: a check asks which points wait for this player, an award request confirms each, and
// only an award the server acknowledges is credited. The account's application id and secret and
// the server's addresses are scene data (empty: nothing is asked). The server's replies are outside
// data: each may hold only what it can need (a larger one ends its request while it downloads),
// and one points reply starts at most MaxAwardsPerReply award requests.
public class OfferWallService : MonoBehaviour
{
    public GameObject offersButton;
    public string userId = "";
    public string queryUrl = "";
    public string awardUrl = "";
    public bool debugLog;
    public int points;
    public bool ready = true;
    public bool noticeShown;
    public string appId = "";
    public string secretKey = "";
    // The largest award credited at once; larger ones are refused.
    public int maxAward = 1000;

    // The most bytes a points or award reply may hold, and the most awards one points reply starts.
    public const int MaxReplyBytes = 16 * 1024;
    public const int MaxAwardsPerReply = 4;

    void Awake()
    {
        LoadUserId();
    }

    void Start()
    {
        queryUrl = WebReply.ServiceAddress(queryUrl, GameTexts.OfferQueryPath);
        awardUrl = WebReply.ServiceAddress(awardUrl, GameTexts.OfferAwardPath);
        Init();
    }

    void Update()
    {
        ShowEarnedNotice();
    }

    void Log(string text)
    {
        if (debugLog)
            Debug.Log("OfferWallService: " + text);
    }

    public void LoadUserId()
    {
        if (PlayerPrefs.HasKey(GameTexts.OfferUserIdKey))
            userId = PlayerPrefs.GetString(GameTexts.OfferUserIdKey);
        else
        {
            userId = GameTexts.OfferUserIdPrefix + Random.Range(10000, 100000).ToString(CultureInfo.InvariantCulture);
            PlayerPrefs.SetString(GameTexts.OfferUserIdKey, userId);
        }
        Log("user " + userId);
    }

    public void Init()
    {
        if (string.IsNullOrEmpty(appId) || string.IsNullOrEmpty(secretKey))
            Debug.Log("OfferWallService: no offer-wall account is set; not connecting");
        else
            OfferWallPluginBinding.RequestOfferWallConnect(appId, secretKey);
        OfferWallPluginBinding.SetTransitionEffect(GameTexts.OfferTransitionEffect);
        OfferWallPluginBinding.SetUserDefinedColorWithIntValue(GameTexts.OfferWallColor);
        OfferWallPluginBinding.InitVideoAd();
        IUIObject control = offersButton == null ? null : (IUIObject)offersButton.GetComponent(typeof(IUIObject));
        if (control != null)
            control.AddInputDelegate(OnOffersButton);
    }

    public void CheckPoints()
    {
        if (ready)
            StartCoroutine(CheckRoutine());
    }

    public void ShowEarnedNotice()
    {
        if (points <= 0 || !ready || noticeShown)
            return;
        Log("earned " + points);
        ServiceLookup.ShowNotice(GameTexts.OfferEarnedText, 7.5f);
        noticeShown = true;
    }

    public void OnOffersButton(ref POINTER_INFO ptr)
    {
        if (!PointerEvents.Acts(ref ptr))
            return;
        GamePrefs prefs = ServiceLookup.Prefs();
        if (prefs == null)
        {
            OfferWallPluginBinding.ShowOffers();
            return;
        }
        prefs.CheckInternet();
        if (prefs.internetAvailable)
        {
            OfferWallPluginBinding.ShowOffers();
            return;
        }
        ServiceLookup.ShowNotice(GameTexts.NoConnectionText, 5f);
    }

    public string GetRequestId()
    {
        GamePrefs prefs = ServiceLookup.Prefs();
        string id = (prefs == null ? "" : prefs.GetDeviceId()) + userId;
        Log("request identity " + id);
        return id;
    }

    public void LogPointsValue(int value) { Debug.Log("OfferWallService: points " + value); }
    public void LogPluginText(string text) { Debug.Log("OfferWallService: plug-in " + text); }

    public IEnumerator CheckRoutine()
    {
        noticeShown = false;
        points = 0;
        ready = false;
        try
        {
            string id = GetRequestId();
            if (debugLog && id == GameTexts.OfferTestDevice + userId)
            {
                Log("a test device: " + id);
                id = GameTexts.OfferTestIdentity;
                Log("asking for " + id);
            }
            if (string.IsNullOrEmpty(queryUrl))
            {
                Log("no points server");
                yield break;
            }
            string address = queryUrl + GameTexts.OfferQuerySeparator + GameTexts.OfferIdParameter + WWW.EscapeURL(id);
            Debug.Log("OfferWallService: querying the points server");
            Log(address);
            var request = new WWW(address);
            request.sizeLimit = MaxReplyBytes;
            yield return request;
            string why;
            string text = WebReply.TextOf(request, out why);
            // Every check ends with one line of what came of it, as an award does: a refused or
            // failed reply here, else the points reply's line.
            if (text == null)
            {
                Debug.Log("OfferWallService: the query failed: " + why);
                yield break;
            }
            Log(PrintableText.Of(text, 200));
            foreach (PendingAward award in ReadPointsReply(text, id))
                StartCoroutine(AwardRoutine(award.id, award.amount));
        }
        finally
        {
            ready = true;
        }
    }

    public struct PendingAward
    {
        public string id;
        public int amount;
    }

    // Walks the reply's '^' parts: identity key, identity, amount key, amount, repeated. An amount
    // is awarded when the identity before it is this request's and it is a whole number from 1 to
    // the maximum, up to MaxAwardsPerReply of them; the rest are refused. Logs one line saying what
    // it found.
    public System.Collections.Generic.List<PendingAward> ReadPointsReply(string text, string id)
    {
        var awards = new System.Collections.Generic.List<PendingAward>();
        string key = "";
        string identity = "";
        int refused = 0;
        foreach (string part in WebReply.Tokens(text ?? ""))
        {
            if (key.Length == 0)
            {
                if (part == GameTexts.OfferIdentityKey || part == GameTexts.OfferAmountKey)
                    key = part;
                continue;
            }
            if (key == GameTexts.OfferIdentityKey)
                identity = part;
            else
            {
                int amount;
                if (identity == id && int.TryParse(part, NumberStyles.Integer, CultureInfo.InvariantCulture, out amount) &&
                    amount > 0 && amount <= maxAward && awards.Count < MaxAwardsPerReply)
                    awards.Add(new PendingAward { id = identity, amount = amount });
                else
                    refused++;
            }
            key = "";
        }
        Debug.Log("OfferWallService: the points reply holds " + awards.Count + " awards" +
                  (refused > 0 ? ", " + refused + " refused" : ""));
        return awards;
    }

    // True when the award reply acknowledges this identity: the acknowledgement key followed by it.
    // Logs one line saying which.
    public bool ReadAwardReply(string text, string id)
    {
        string[] parts = WebReply.Tokens(text ?? "");
        bool acknowledged = false;
        for (int i = 0; i + 1 < parts.Length && !acknowledged; i++)
            acknowledged = parts[i] == GameTexts.OfferAwardAckKey && parts[i + 1] == id;
        Debug.Log("OfferWallService: the award reply " + (acknowledged ? "acknowledges" : "does not acknowledge") + " the award");
        return acknowledged;
    }

    public IEnumerator AwardRoutine(string id, int amount)
    {
        if (amount <= 0 || amount > maxAward || string.IsNullOrEmpty(awardUrl))
        {
            Log("award of " + amount + " refused");
            yield break;
        }
        string address = awardUrl + GameTexts.OfferQuerySeparator + GameTexts.OfferIdParameter + WWW.EscapeURL(id) +
                         GameTexts.OfferQueryJoiner + GameTexts.OfferAmountParameter +
                         amount.ToString(CultureInfo.InvariantCulture);
        Log(address);
        var request = new WWW(address);
        request.sizeLimit = MaxReplyBytes;
        yield return request;
        if (this == null)
            yield break;
        string why;
        string text = WebReply.TextOf(request, out why);
        if (text == null)
        {
            Debug.Log("OfferWallService: the award of " + amount + " failed: " + why);
            yield break;
        }
        if (!ReadAwardReply(text, id))
            yield break;
        Log("award of " + amount + " confirmed");
        GamePrefs prefs = ServiceLookup.Prefs();
        if (prefs != null)
            prefs.AddCredits(amount);
        points += amount;
    }
}
