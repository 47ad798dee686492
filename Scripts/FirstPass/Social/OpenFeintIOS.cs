using TalmarEngine;

// The social-service bridge that speaks to its native side through the preferences store: each
// request is a line of text under one key, answers come back under another key or as messages.
[ContractShell]
public class OpenFeintIOS : MonoBehaviour
{
    // The events are raised by the message handlers once those are built.
#pragma warning disable 67
    public delegate void ActionHandler();
    public delegate void FlagHandler(bool flag);
    public delegate void TextHandler(string text);
    public delegate void NotificationHandler(string text, eNotificationCategory category, eNotificationType type);
    public delegate void ChallengeHandler(ChallengeDefinition challenge);
    public delegate void TwoFlagHandler(bool first, bool second);
    public delegate void ChallengeResultHandler(bool flag, ChallengeDefinition challenge);
    public delegate void ResultHandler(bool flag);

    public static event ActionHandler SpareEvent;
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
#pragma warning restore 67
    static TwoFlagHandler pendingTwoFlags;
    static ChallengeResultHandler pendingChallengeResult;
    static ResultHandler pendingResult;

    public static void SendCommand(string text) { ContractShellAttribute.NotBuilt("OpenFeintIOS.SendCommand"); }
    public static void ClearPendingHandlers() { ContractShellAttribute.NotBuilt("OpenFeintIOS.ClearPendingHandlers"); }
    public static void Request01(int a) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request01"); }
    public static void Request01() { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request01"); }
    public static void Request02(string a) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request02"); }
    public static void Request02(long a) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request02"); }
    public static void Request03(string a, string b) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request03"); }
    public static void Request04(long v, string a, string b, bool f) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request04"); }
    public static void Request04(long v, string a, long b, bool f) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request04"); }
    public static void Request04(long v, string a, string b) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request04"); }
    public static void Request04(long v, string a, long b) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request04"); }
    public static void Request04(long v, string b) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request04"); }
    public static void Request04(long v, long b) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request04"); }
    public static void Request05(string a) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request05"); }
    public static void Request05(long a) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request05"); }
    public static void Request06(string a, int n, bool f) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request06"); }
    public static void Request06(long a, int n, bool f) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request06"); }
    public static void Request07(string a, string b) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request07"); }
    public static void Request07(string a) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request07"); }
    public static void Request08(string[] items) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request08"); }
    public static void Request09(string a) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request09"); }
    public static void Request10(string a, string b, string[] items) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request10"); }
    public static void Request10(long a, string b, string[] items) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request10"); }
    public static void Request11(string a, string b, string c) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request11"); }
    public static void Request11(long a, string b, string c) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request11"); }
    public static void Request12(int n, string a) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request12"); }
    public static void Request13(int n, string a, string b, string[] items) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request13"); }
    public static void Request14(int n, string a, string b, string c) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request14"); }
    public static void Request15(string a, ChallengeResultHandler handler) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request15"); }
    public static void Request15(long a, ChallengeResultHandler handler) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request15"); }
    public static void Request16(string a, string[] items) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request16"); }
    public static void Request17(string a, string b) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request17"); }
    public static void Request18(string a, string[] items, ResultHandler handler) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request18"); }
    public static void Request19(string a, string b, ResultHandler handler) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request19"); }
    public static void Request20(int n) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request20"); }
    public static void Request21() { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request21"); }
    public static void Request22(TwoFlagHandler handler) { ContractShellAttribute.NotBuilt("OpenFeintIOS.Request22"); }
    public static bool Query1() { return ContractShellAttribute.NotBuilt<bool>("OpenFeintIOS.Query1"); }
    public static bool Query2() { return ContractShellAttribute.NotBuilt<bool>("OpenFeintIOS.Query2"); }
    public static string Query3() { return ContractShellAttribute.NotBuilt<string>("OpenFeintIOS.Query3"); }
    public static string Query4() { return ContractShellAttribute.NotBuilt<string>("OpenFeintIOS.Query4"); }

    public static bool StoredFlag
    {
        get { return ContractShellAttribute.NotBuilt<bool>("OpenFeintIOS.StoredFlag"); }
        set { ContractShellAttribute.NotBuilt("OpenFeintIOS.StoredFlag"); }
    }

    public static int StoredNumber { get { return ContractShellAttribute.NotBuilt<int>("OpenFeintIOS.StoredNumber"); } }
    public static bool ResultIsOne { get { return ContractShellAttribute.NotBuilt<bool>("OpenFeintIOS.ResultIsOne"); } }
    public static int ResultInt { get { return ContractShellAttribute.NotBuilt<int>("OpenFeintIOS.ResultInt"); } }
    public static float ResultFloat { get { return ContractShellAttribute.NotBuilt<float>("OpenFeintIOS.ResultFloat"); } }
    public static string ResultText { get { return ContractShellAttribute.NotBuilt<string>("OpenFeintIOS.ResultText"); } }
    public static bool HasResult { get { return ContractShellAttribute.NotBuilt<bool>("OpenFeintIOS.HasResult"); } }

    public void ReceiveAction(string message) { ContractShellAttribute.NotBuilt("OpenFeintIOS.ReceiveAction"); }
    public void ReceiveFlag(string message) { ContractShellAttribute.NotBuilt("OpenFeintIOS.ReceiveFlag"); }
    public void ReceiveNotification(string message) { ContractShellAttribute.NotBuilt("OpenFeintIOS.ReceiveNotification"); }
    public void ReceiveText(string message) { ContractShellAttribute.NotBuilt("OpenFeintIOS.ReceiveText"); }
    public void ReceiveChallenge(string message) { ContractShellAttribute.NotBuilt("OpenFeintIOS.ReceiveChallenge"); }
    public void ReceiveTwoFlags(string message) { ContractShellAttribute.NotBuilt("OpenFeintIOS.ReceiveTwoFlags"); }
    public void ReceiveChallengeResult(string message) { ContractShellAttribute.NotBuilt("OpenFeintIOS.ReceiveChallengeResult"); }
    public void ReceiveResult(string message) { ContractShellAttribute.NotBuilt("OpenFeintIOS.ReceiveResult"); }
}
