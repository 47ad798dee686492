using System.Collections;
using TalmarEngine;

// Finds out how this device can be reached: runs the engine's connection test in half-second passes
// until the result is final, follows a blocked public port with the NAT test (at most 10 s), keeps a
// readable status and raises the class-wide natHostsUnreachable when this device cannot take part in
// NAT punch-through, so that the host browser skips hosts that need it.
public class NatTester : MonoBehaviour
{
    // The results this tester reads; the engine's NAT kinds map onto the two punch-through results.
    public const int StatusError = -2;
    public const int StatusUndetermined = -1;
    public const int StatusNoPunchThrough = 0;
    public const int StatusPunchThrough = 1;
    public const int StatusPublicAddress = 2;
    public const int StatusPortBlocked = 3;
    public const int StatusNoServer = 4;

    public const float PassSeconds = 0.5f;
    public const float NatProbeSeconds = 10f;

    public const string TestingText = "Testing the network connection...";
    public const string ErrorText = "The connection test failed";
    public const string NoPunchThroughText = "Hosts that need NAT punch-through cannot be reached from here";
    public const string PunchThroughText = "NAT punch-through works from here";
    public const string PortBlockedPunchThroughText = "The public port is blocked, but NAT punch-through works";
    public const string PublicAddressText = "This device has a public address and can host directly";
    public const string PortBlockedText = "The public address's port is blocked";
    public const string NoServerText = "Start a server to test the public address";
    public const string OtherStatusText = "Unexpected connection test status ";
    public const string NatTestText = "Testing NAT punch-through";
    public const string SummaryText = "Connection test: ";
    public const string Separator = " ";
    public const string HasPublicAddressText = "This device has a public address";
    public const string NoPublicAddressText = "This device has no public address";

    public static bool natHostsUnreachable;

    public string statusText = TestingText;
    public int testStatus = StatusUndetermined;
    public bool natProbeRunning;
    public bool doneTesting;
    public float probeDeadline;
    public bool testing;

    void Start()
    {
        StartCoroutine(TestPublicAddress());
    }

    void Update()
    {
        PollTest();
    }

    public void PollTest()
    {
        if (!doneTesting && !testing)
            StartCoroutine(RunConnectionTest());
    }

    // The engine's answer in this tester's terms: a symmetric NAT cannot be punched through (0), the
    // other NAT kinds can (1); every other value is kept.
    public static int ReadStatus(ConnectionTesterStatus status)
    {
        switch (status)
        {
        case ConnectionTesterStatus.LimitedNATPunchthroughSymmetric:
            return StatusNoPunchThrough;
        case ConnectionTesterStatus.LimitedNATPunchthroughPortRestricted:
        case ConnectionTesterStatus.NATpunchthroughFullCone:
        case ConnectionTesterStatus.NATpunchthroughAddressRestrictedCone:
            return StatusPunchThrough;
        default:
            return (int)status;
        }
    }

    public IEnumerator RunConnectionTest()
    {
        testing = true;
        testStatus = ReadStatus(QueryConnection());
        yield return new WaitForSeconds(PassSeconds);
        ReadResult();
        testing = false;
    }

    // What a pass does with the status it got.
    public void ReadResult()
    {
        switch (testStatus)
        {
        case StatusError:
            statusText = ErrorText;
            doneTesting = true;
            break;
        case StatusUndetermined:
            statusText = TestingText;
            doneTesting = false;
            break;
        case StatusNoPunchThrough:
            statusText = NoPunchThroughText;
            natHostsUnreachable = true;
            doneTesting = true;
            break;
        case StatusPunchThrough:
            statusText = natProbeRunning ? PortBlockedPunchThroughText : PunchThroughText;
            doneTesting = true;
            break;
        case StatusPublicAddress:
            statusText = PublicAddressText;
            doneTesting = true;
            break;
        case StatusPortBlocked:
            statusText = PortBlockedText;
            if (!natProbeRunning)
            {
                Debug.Log(NatTestText);
                testStatus = ReadStatus(QueryNat());
                natProbeRunning = true;
                probeDeadline = Time.time + NatProbeSeconds;
            }
            else if (probeDeadline < Time.time)
            {
                natProbeRunning = false;
                doneTesting = true;
            }
            break;
        case StatusNoServer:
            statusText = NoServerText;
            break;
        default:
            statusText = OtherStatusText + testStatus;
            break;
        }
        Debug.Log(statusText);
        if (doneTesting)
        {
            Debug.Log(SummaryText + statusText);
            Debug.Log(SummaryText + testStatus + Separator + natProbeRunning + Separator + doneTesting);
        }
    }

    // The engine's two tests (a subclass may answer for them).
    protected virtual ConnectionTesterStatus QueryConnection()
    {
        return Network.TestConnection();
    }

    protected virtual ConnectionTesterStatus QueryNat()
    {
        return Network.TestConnectionNAT();
    }

    public IEnumerator TestPublicAddress()
    {
        testStatus = ReadStatus(QueryConnection());
        yield return null;
        Debug.Log(Network.HavePublicAddress() ? HasPublicAddressText : NoPublicAddressText);
    }

    public virtual void ScriptBody()
    {
    }
}
