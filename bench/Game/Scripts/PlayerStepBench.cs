using System.Collections.Generic;
using System.Reflection;
using TalmarEngine;

// One frame of the player side on the arena with 2,000 extra objects over 60 tags: the stick input,
// the action, the move, the camera rig following the player and the level's check of its players,
// which looks the players up by tag every frame; against the same step with the players found once.
[GameBenchmark(200)]
public static class PlayerStepBench
{
    const int kExtraObjects = 2000;
    static GameController s_Player;
    static Orbiter s_Rig;
    static LevelState s_Level;
    static GameObject[] s_PlayersFoundOnce;

    static void MakeArena()
    {
        if (s_Player)
            return;
        var tags = new List<string> { "Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "GameController" };
        foreach (FieldInfo field in typeof(GameTags).GetFields(BindingFlags.Public | BindingFlags.Static))
            if (field.IsLiteral && field.FieldType == typeof(string) && (string)field.GetRawConstantValue() != GameTags.PlayerTag)
                tags.Add((string)field.GetRawConstantValue());
        for (int i = 0; i < kExtraObjects; i++)
        {
            GameObject extra = new GameObject("Extra" + i);
            extra.tag = tags[i % tags.Count];
        }
        GameObject player = new GameObject("Player");
        player.tag = GameTags.PlayerTag;
        s_Player = player.AddComponent<GameController>();
        s_Player.speedFactor = 0.1f;
        s_Player.maxSpeed = 6f;
        GameObject rig = new GameObject("Camera Rig");
        rig.tag = GameTags.CameraRigTag;
        rig.transform.position = new Vector3(0f, 9f, -9f);
        s_Rig = rig.AddComponent<Orbiter>();
        s_Rig.offset = new Vector3(0f, 0f, -9f);
        GameObject manager = new GameObject("Level Manager");
        manager.tag = GameTags.ManagerTag;
        s_Level = manager.AddComponent<LevelState>();
        s_PlayersFoundOnce = GameObject.FindGameObjectsWithTag(GameTags.PlayerTag);
    }

    static double PlayerStep(int i)
    {
        s_Player.SetMoveInput(new Vector3(0f, -40f, 40f));
        s_Player.PlayAction(GameTexts.RunForwardAction);
        Vector3 at = new Vector3((i % 100) * 0.01f, 1f, 0f);
        s_Player.MoveTo(at);
        s_Rig.Follow(s_Player.transform.position);
        return s_Player.moveSpeed - s_Rig.transform.position.z;
    }

    public static double Measured(int iterations)
    {
        MakeArena();
        double sum = 0;
        for (int i = 0; i < iterations; i++)
        {
            sum += PlayerStep(i);
            s_Level.CheckPlayers();
            sum += s_Level.levelFinished ? 1 : 0;
        }
        return sum;
    }

    public static double Reference(int iterations)
    {
        MakeArena();
        double sum = 0;
        for (int i = 0; i < iterations; i++)
        {
            sum += PlayerStep(i);
            bool anyAlive = false;
            foreach (GameObject player in s_PlayersFoundOnce)
                if (!player.GetComponent<GameController>().dead)
                {
                    anyAlive = true;
                    break;
                }
            sum += anyAlive ? 0 : 1;
        }
        return sum;
    }
}
