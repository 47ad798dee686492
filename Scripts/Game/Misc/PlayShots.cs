using System.Collections.Generic;
using System.Globalization;
using TalmarEngine;

// Test support for headless runs: with TALMAR_PLAY_SHOTS (`<frame>=<file>[,…]`) a screenshot of the
// frame whose Time.frameCount is <frame> is written to <file> in the documents folder
// (Application.CaptureScreenshot), so a run can compare several frames with golden images. It rides
// on the play log's object, which lives across level loads. An entry that is not a whole frame from
// 1, an equals sign and a file name, or that names a frame an earlier entry already takes (one
// screenshot per frame), logs `play log: bad shot "<entry>"` and is skipped; play goes on.
public class PlayShots : MonoBehaviour
{
    public const string Setting = "TALMAR_PLAY_SHOTS";
    public const string BadShotPrefix = "play log: bad shot ";

    public struct Shot
    {
        public int frame;
        public string file;
    }

    Shot[] m_Shots;
    int m_Next;

    void Awake()
    {
        var errors = new List<string>();
        m_Shots = Parse(TestSettings.Get(Setting), errors);
        foreach (string error in errors)
            Debug.Log(error);
    }

    // The shots of the setting's text, in frame order; each bad entry adds one message to errors.
    public static Shot[] Parse(string text, List<string> errors)
    {
        var shots = new List<Shot>();
        if (text == null)
            return shots.ToArray();
        foreach (string part in text.Split(','))
        {
            string entry = part.Trim();
            int equals = entry.IndexOf('=');
            int frame = 0;
            string file = equals >= 0 ? entry.Substring(equals + 1).Trim() : "";
            bool good = equals > 0 && file.Length > 0 &&
                        int.TryParse(entry.Substring(0, equals).Trim(), NumberStyles.None, CultureInfo.InvariantCulture, out frame) &&
                        frame >= 1 && !HasFrame(shots, frame);
            if (!good)
            {
                errors.Add(BadShotPrefix + "\"" + entry + "\"");
                continue;
            }
            var shot = new Shot();
            shot.frame = frame;
            shot.file = file;
            shots.Add(shot);
        }
        shots.Sort((a, b) => a.frame.CompareTo(b.frame));
        return shots.ToArray();
    }

    static bool HasFrame(List<Shot> shots, int frame)
    {
        foreach (Shot shot in shots)
            if (shot.frame == frame)
                return true;
        return false;
    }

    // The engine takes one screenshot per frame, of the frame it was asked in; a shot whose frame
    // ran without an update here (a level load) is taken on the next frame.
    void Update()
    {
        if (m_Shots == null || m_Next >= m_Shots.Length || Time.frameCount < m_Shots[m_Next].frame)
            return;
        Application.CaptureScreenshot(m_Shots[m_Next].file);
        m_Next++;
    }
}
