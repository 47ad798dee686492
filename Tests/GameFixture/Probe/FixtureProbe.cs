using System;
using TalmarEngine;

// Finds each tagged object of the fixture scene by its game tag once the scene has started, and
// logs what it carries: "FixtureProbe <tag constant>: <object> has <class> <class> ...", or a line
// naming what is missing.
public class FixtureProbe : MonoBehaviour
{
    static readonly object[][] s_Expected =
    {
        new object[] { "ManagerTag", GameTags.ManagerTag, typeof(WaveSpawner), typeof(LevelState), typeof(PlatformScreenInfo),
                       typeof(UseButton), typeof(IntermissionScreen), typeof(HudController), typeof(LightingSwitcher) },
        new object[] { "PlayerTag", GameTags.PlayerTag, typeof(GameController) },
        new object[] { "PauseTag", GameTags.PauseTag, typeof(PauseController) },
        new object[] { "LeftStickTag", GameTags.LeftStickTag, typeof(VirtualStickLeft) },
        new object[] { "RightStickTag", GameTags.RightStickTag, typeof(VirtualStickRight) },
        new object[] { "GamePrefsTag", GameTags.GamePrefsTag, typeof(GamePrefs) },
    };

    void Start()
    {
        foreach (object[] row in s_Expected)
        {
            GameObject found = GameObject.FindWithTag((string)row[1]);
            if (found == null)
            {
                Debug.Log("FixtureProbe " + row[0] + ": nothing is tagged " + row[1]);
                continue;
            }
            string line = "FixtureProbe " + row[0] + ": " + found.name + " has";
            for (int i = 2; i < row.Length; i++)
            {
                Type type = (Type)row[i];
                line += " " + (found.GetComponent(type) != null ? type.Name : "no " + type.Name);
            }
            Debug.Log(line);
        }
    }
}
