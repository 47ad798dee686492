using System;
using System.Globalization;
using System.Text;
using TalmarEngine;

// The social-service bridge that speaks to its native side through the preferences store: each
// request is a line of text stored under the command key, a quick answer is read back from the
// result key right after the request, and slower answers come back as messages to this component's
// object, their fields joined by "|". The result key is deleted before every request, so a missing
// key reads as "no answer" rather than the previous one. A malformed answer message is logged and
// dropped; when a one-shot handler waits for it, the handler is called with failure and its slot
// emptied, so the next request is accepted. Numbers are written and read in the invariant culture.
public class OpenFeintIOS : MonoBehaviour
{
    public delegate void ActionHandler();
    public delegate void FlagHandler(bool flag);
    public delegate void TextHandler(string text);
    public delegate void NotificationHandler(string text, eNotificationCategory category, eNotificationType type);
    public delegate void ChallengeHandler(ChallengeDefinition challenge);
    public delegate void TwoFlagHandler(bool first, bool second);
    public delegate void ChallengeResultHandler(bool flag, ChallengeDefinition challenge);
    public delegate void ResultHandler(bool flag);

#pragma warning disable 67
    // Never raised: the native side has no answer for it.
    public static event ActionHandler SpareEvent;
#pragma warning restore 67
    public static event NotificationHandler NotificationEvent;
    public static event FlagHandler FlagEvent1;
    public static event FlagHandler FlagEvent2;
    public static event FlagHandler FlagEvent3;
    public static event FlagHandler FlagEvent4;
    public static event ChallengeHandler ChallengeEvent;
    public static event ActionHandler ActionEvent1;
    public static event ActionHandler ActionEvent2;
    public static event ActionHandler ActionEvent3;
    public static event ActionHandler ActionEvent4;
    public static event ActionHandler ActionEvent5;
    public static event TextHandler TextEvent1;
    public static event TextHandler TextEvent2;

    static TwoFlagHandler pendingTwoFlags;
    static ChallengeResultHandler pendingChallengeResult;
    static ResultHandler pendingResult;

    // The bridge's fixed texts: preference keys, the log prefix and the request wording.
    public const string CommandKey = "SocialBridge.Command";
    public const string ResultKey = "SocialBridge.Result";
    public const string FlagKey = "SocialBridge.Flag";
    public const string NumberKey = "SocialBridge.Number";
    public const string ChallengeFirstTextKey = "SocialBridge.Challenge.FirstText";
    public const string ChallengeNumberKey = "SocialBridge.Challenge.Number";
    public const string ChallengeSecondTextKey = "SocialBridge.Challenge.SecondText";
    public const string ChallengeFlagKey = "SocialBridge.Challenge.Flag";
    public const string LogPrefix = "Social bridge: ";
    public const string ItemPrefix = "|item:";
    const char FieldSeparator = '|';

    // Sends the request: stored under the command key, or only logged in the editor.
    public static void SendCommand(string text)
    {
        if (Application.isEditor)
        {
            Debug.Log(LogPrefix + text);
            return;
        }
        PlayerPrefs.DeleteKey(ResultKey);
        PlayerPrefs.SetString(CommandKey, text);
    }

    public static void ClearPendingHandlers()
    {
        pendingTwoFlags = null;
        pendingChallengeResult = null;
        pendingResult = null;
    }

    static string Format(string format, params object[] args)
    {
        return string.Format(CultureInfo.InvariantCulture, format, args);
    }

    static string Number(long value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    static string Items(string[] items)
    {
        var text = new StringBuilder();
        if (items != null)
            foreach (string item in items)
                text.Append(ItemPrefix).Append(item);
        return text.ToString();
    }

    public static void Request01(int a) { SendCommand(Format("request01 {0}", a)); }
    public static void Request01() { Request01(0); }
    public static void Request02(string a) { SendCommand(Format("request02 {0}", a)); }
    public static void Request02(long a) { Request02(Number(a)); }
    public static void Request03(string a, string b) { SendCommand(Format("request03 {0} {1}", a, b)); }
    public static void Request04(long v, string a, string b, bool f) { SendCommand(Format("request04 {0} {1} {2} {3}", v, a, b, f)); }
    public static void Request04(long v, string a, long b, bool f) { Request04(v, a, Number(b), f); }
    public static void Request04(long v, string a, string b) { Request04(v, a, b, false); }
    public static void Request04(long v, string a, long b) { Request04(v, a, Number(b), false); }
    public static void Request04(long v, string b) { Request04(v, Number(v), b, false); }
    public static void Request04(long v, long b) { Request04(v, Number(v), Number(b), false); }
    public static void Request05(string a) { SendCommand(Format("request05 {0}", a)); }
    public static void Request05(long a) { Request05(Number(a)); }
    public static void Request06(string a, int n, bool f) { SendCommand(Format("request06 {0} {1} {2}", a, n, f)); }
    public static void Request06(long a, int n, bool f) { Request06(Number(a), n, f); }
    public static void Request07(string a, string b) { SendCommand(Format("request07 {0} {1}", a, b)); }
    public static void Request07(string a) { Request07(a, ""); }
    public static void Request08(string[] items) { SendCommand("request08" + Items(items)); }
    public static void Request09(string a) { SendCommand(Format("request09 {0}", a)); }
    public static void Request10(string a, string b, string[] items) { SendCommand(Format("request10 {0} {1}", a, b) + Items(items)); }
    public static void Request10(long a, string b, string[] items) { Request10(Number(a), b, items); }
    public static void Request11(string a, string b, string c) { SendCommand(Format("request11 {0} {1} {2}", a, b, c)); }
    public static void Request11(long a, string b, string c) { Request11(Number(a), b, c); }
    public static void Request12(int n, string a) { SendCommand(Format("request12 {0} {1}", n, a)); }
    public static void Request13(int n, string a, string b, string[] items) { SendCommand(Format("request13 {0} {1} {2}", n, a, b) + Items(items)); }
    public static void Request14(int n, string a, string b, string c) { SendCommand(Format("request14 {0} {1} {2} {3}", n, a, b, c)); }
    public static void Request16(string a, string[] items) { SendCommand(Format("request16 {0}", a) + Items(items)); }
    public static void Request17(string a, string b) { SendCommand(Format("request17 {0} {1}", a, b)); }
    public static void Request20(int n) { SendCommand(Format("request20 {0}", n)); }
    public static void Request21() { SendCommand("request21"); }

    // The guarded requests leave a one-shot handler for their answer message; a null handler, or one
    // of that kind still waiting, refuses the request with an error line.
    public static void Request15(string a, ChallengeResultHandler handler)
    {
        if (Guard("Request15", handler, pendingChallengeResult))
        {
            pendingChallengeResult = handler;
            SendCommand(Format("request15 {0}", a));
        }
    }

    public static void Request15(long a, ChallengeResultHandler handler) { Request15(Number(a), handler); }

    public static void Request18(string a, string[] items, ResultHandler handler)
    {
        if (Guard("Request18", handler, pendingResult))
        {
            pendingResult = handler;
            SendCommand(Format("request18 {0}", a) + Items(items));
        }
    }

    public static void Request19(string a, string b, ResultHandler handler)
    {
        if (Guard("Request19", handler, pendingResult))
        {
            pendingResult = handler;
            SendCommand(Format("request19 {0} {1}", a, b));
        }
    }

    public static void Request22(TwoFlagHandler handler)
    {
        if (Guard("Request22", handler, pendingTwoFlags))
        {
            pendingTwoFlags = handler;
            SendCommand("request22");
        }
    }

    static bool Guard(string request, Delegate handler, Delegate pending)
    {
        if (handler == null)
        {
            Debug.LogError(LogPrefix + request + " needs a handler for its answer; not sent");
            return false;
        }
        if (pending != null)
        {
            Debug.LogError(LogPrefix + request + ": an earlier request still waits for its answer; not sent");
            return false;
        }
        return true;
    }

    // Quick queries: the native side writes the answer while the request is stored.
    public static bool Query1() { SendCommand("query1"); return ResultIsOne; }
    public static bool Query2() { SendCommand("query2"); return ResultIsOne; }
    public static string Query3() { SendCommand("query3"); return ResultText; }
    public static string Query4() { SendCommand("query4"); return ResultText; }

    public static bool StoredFlag
    {
        get { return PlayerPrefs.GetInt(FlagKey) == 1; }
        set { PlayerPrefs.SetInt(FlagKey, value ? 1 : 0); }
    }

    public static int StoredNumber { get { return PlayerPrefs.GetInt(NumberKey); } }
    // A missing result key is no answer: false, 0, 0.0 or the empty text.
    public static bool ResultIsOne { get { return HasResult && PlayerPrefs.GetInt(ResultKey) == 1; } }
    public static int ResultInt { get { return HasResult ? PlayerPrefs.GetInt(ResultKey) : 0; } }
    public static float ResultFloat { get { return HasResult ? PlayerPrefs.GetFloat(ResultKey) : 0f; } }
    public static string ResultText { get { return HasResult ? PlayerPrefs.GetString(ResultKey) : ""; } }
    public static bool HasResult { get { return PlayerPrefs.HasKey(ResultKey); } }

    // ---- answer messages ----

    // The fields of an answer; null (with one log line) when there are fewer than needed or one
    // does not convert. A null text gives fields that read as 0 and false.
    sealed class Fields
    {
        readonly string[] parts;
        readonly string handler;
        public bool bad;

        Fields(string handler, string[] parts)
        {
            this.handler = handler;
            this.parts = parts;
        }

        public static Fields Of(string handler, string message, int count)
        {
            string[] parts = message == null ? new string[count] : message.Split(FieldSeparator);
            var fields = new Fields(handler, parts);
            if (parts.Length < count)
                fields.Reject("has " + parts.Length + " fields, needs " + count);
            return fields;
        }

        void Reject(string why)
        {
            if (!bad)
                Debug.Log(LogPrefix + handler + ": answer refused: " + why);
            bad = true;
        }

        public string Text(int i) { return bad ? null : parts[i]; }

        public long Whole(int i)
        {
            if (bad || parts[i] == null)
                return 0;
            long value;
            if (!long.TryParse(parts[i], NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out value))
                Reject("field " + i + " \"" + parts[i] + "\" is not a whole number");
            return value;
        }

        public int Int(int i)
        {
            long value = Whole(i);
            if (value < int.MinValue || value > int.MaxValue)
            {
                Reject("field " + i + " is out of range");
                return 0;
            }
            return (int)value;
        }

        public bool Flag(int i)
        {
            if (bad || parts[i] == null)
                return false;
            bool value;
            if (!bool.TryParse(parts[i], out value))
                Reject("field " + i + " \"" + parts[i] + "\" is not true or false");
            return value;
        }
    }

    public void ReceiveAction(string message)
    {
        Fields f = Fields.Of("ReceiveAction", message, 1);
        int kind = f.Int(0);
        if (f.bad)
            return;
        ActionHandler[] events = { ActionEvent1, ActionEvent2, ActionEvent3, ActionEvent4, ActionEvent5 };
        if (kind >= 0 && kind < events.Length && events[kind] != null)
            events[kind]();
    }

    public void ReceiveFlag(string message)
    {
        Fields f = Fields.Of("ReceiveFlag", message, 2);
        int kind = f.Int(0);
        bool flag = f.Flag(1);
        if (f.bad)
            return;
        FlagHandler[] events = { FlagEvent1, FlagEvent2, FlagEvent3, FlagEvent4 };
        if (kind >= 0 && kind < events.Length && events[kind] != null)
            events[kind](flag);
    }

    public void ReceiveNotification(string message)
    {
        Fields f = Fields.Of("ReceiveNotification", message, 3);
        string text = f.Text(0);
        int category = f.Int(1);
        int type = f.Int(2);
        if (!f.bad && NotificationEvent != null)
            NotificationEvent(text, (eNotificationCategory)category, (eNotificationType)type);
    }

    public void ReceiveText(string message)
    {
        Fields f = Fields.Of("ReceiveText", message, 2);
        int kind = f.Int(0);
        string text = f.Text(1);
        if (f.bad)
            return;
        TextHandler[] events = { TextEvent1, TextEvent2 };
        if (kind >= 0 && kind < events.Length && events[kind] != null)
            events[kind](text);
    }

    public void ReceiveChallenge(string message)
    {
        Fields f = Fields.Of("ReceiveChallenge", message, 4);
        var challenge = new ChallengeDefinition { firstText = f.Text(0), number = f.Whole(1), secondText = f.Text(2), flag = f.Flag(3) };
        if (!f.bad && ChallengeEvent != null)
            ChallengeEvent(challenge);
    }

    // The slot is emptied before the handler runs, so the handler may send the next request.
    public void ReceiveTwoFlags(string message)
    {
        Fields f = Fields.Of("ReceiveTwoFlags", message, 2);
        bool first = f.Flag(0);
        bool second = f.Flag(1);
        TwoFlagHandler handler = pendingTwoFlags;
        pendingTwoFlags = null;
        if (handler != null)
            handler(!f.bad && first, !f.bad && second);
    }

    public void ReceiveChallengeResult(string message)
    {
        Fields f = Fields.Of("ReceiveChallengeResult", message, 1);
        bool flag = f.Flag(0);
        ChallengeResultHandler handler = pendingChallengeResult;
        pendingChallengeResult = null;
        if (handler == null)
            return;
        if (f.bad)
        {
            handler(false, new ChallengeDefinition());
            return;
        }
        var challenge = new ChallengeDefinition
        {
            firstText = PlayerPrefs.GetString(ChallengeFirstTextKey),
            number = PlayerPrefs.GetInt(ChallengeNumberKey),
            secondText = PlayerPrefs.GetString(ChallengeSecondTextKey),
            flag = PlayerPrefs.GetInt(ChallengeFlagKey) == 1,
        };
        handler(flag, challenge);
    }

    public void ReceiveResult(string message)
    {
        Fields f = Fields.Of("ReceiveResult", message, 1);
        bool flag = f.Flag(0);
        ResultHandler handler = pendingResult;
        pendingResult = null;
        if (handler != null)
            handler(!f.bad && flag);
    }
}
