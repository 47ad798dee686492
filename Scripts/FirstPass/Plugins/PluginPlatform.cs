using System;
using System.Collections.Generic;
using TalmarEngine;

// The platform test every plug-in binding makes before it calls its native entry point, and the
// guard around that call. The platform is Application.platform, which the TALMAR_REPORTED_PLATFORM
// setting can set at start-up, so that tests and desktop runs can play the editor (0) or a desktop
// player (1). On the device (8) the bindings call through; the offer wall calls through whenever
// the platform is not the editor.
public static class PluginPlatform
{
    public const int Editor = 0;
    public const int DesktopPlayer = 1;
    public const int Device = 8;

    // The device generation (iPhoneSettings.generation) of the first tablet: it gets the wide banner
    // and the menu's tablet variants of the levels.
    public const int FirstTabletGeneration = 7;

    static readonly HashSet<string> s_MissingReported = new HashSet<string>();

    // How many calls found their entry point missing (each entry is logged once).
    public static int MissingCalls { get; private set; }

    // The platform code the bindings test.
    public static int Code { get { return (int)Application.platform; } }

    // True where the bindings of the device's plug-ins call their entry points.
    public static bool OnDevice { get { return Code == Device; } }

    // True where the offer-wall binding calls its entry points.
    public static bool OutsideEditor { get { return Code != Editor; } }

    // Calls an entry point; a player without it answers the default and logs the entry once, rather
    // than throwing into the game script that asked.
    public static void Call(string entry, Action call)
    {
        try
        {
            call();
        }
        catch (EntryPointNotFoundException) { ReportMissing(entry); }
        catch (DllNotFoundException) { ReportMissing(entry); }
    }

    public static T Call<T>(string entry, Func<T> call, T fallback)
    {
        try
        {
            return call();
        }
        catch (EntryPointNotFoundException) { ReportMissing(entry); }
        catch (DllNotFoundException) { ReportMissing(entry); }
        return fallback;
    }

    static void ReportMissing(string entry)
    {
        MissingCalls++;
        if (s_MissingReported.Add(entry))
            Debug.LogError("Plug-in entry point " + entry + " is missing from the player; the call answers its default");
    }
}
