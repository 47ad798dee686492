using System.Collections.Generic;
using System.Globalization;
using System.IO;
using TalmarEngine;

// Test support for headless runs: with TALMAR_PLAY_DRIVE naming a script file it drives the player
// as the thumb sticks would, by frame. Each line is "<frame> move <x> <z>" (walk along the
// direction, a stick deflection in points; 0 0 stops), "<frame> turn <degrees per second>" (keep
// turning; 0 stops), "<frame> fire on|off" (hold or release the fire control), "<frame> walk <x>
// <z>" (walk at full deflection to that point of the ground, then stop) or "<frame> seek pickup"
// (walk to the nearest power-up pickup while there is one); "#" starts a comment. A line that
// cannot be read is reported with its file and line number and skipped.
public class PlayDriver : MonoBehaviour
{
    const string ScriptSetting = "TALMAR_PLAY_DRIVE";

    struct Step
    {
        public int frame;
        public string action;
        public float a;
        public float b;
    }

    readonly List<Step> m_Steps = new List<Step>();
    int m_Next;
    int m_Frame;
    Vector3 m_Move;
    float m_TurnRate;
    bool m_Firing;
    bool m_Walking;
    bool m_Seeking;
    Vector3 m_Target;
    const float WalkDeflection = 60f;

    void Awake()
    {
        string path = TestSettings.Get(ScriptSetting);
        if (string.IsNullOrEmpty(path))
            return;
        if (!File.Exists(path))
        {
            Debug.Log("play drive: no script \"" + path + "\"");
            return;
        }
        string[] lines = File.ReadAllLines(path);
        for (int i = 0; i < lines.Length; i++)
        {
            string line = lines[i];
            int hash = line.IndexOf('#');
            if (hash >= 0)
                line = line.Substring(0, hash);
            string[] parts = line.Split(new[] { ' ', '\t' }, System.StringSplitOptions.RemoveEmptyEntries);
            if (parts.Length == 0)
                continue;
            Step step;
            if (Parse(parts, out step))
                m_Steps.Add(step);
            else
                Debug.Log("play drive: " + path + " line " + (i + 1) + " is not a step; skipped");
        }
        m_Steps.Sort((x, y) => x.frame.CompareTo(y.frame));
    }

    static bool Parse(string[] parts, out Step step)
    {
        step = new Step();
        if (parts.Length < 3 || !int.TryParse(parts[0], NumberStyles.Integer, CultureInfo.InvariantCulture, out step.frame))
            return false;
        step.action = parts[1];
        switch (step.action)
        {
            case "move":
                return parts.Length == 4 && Number(parts[2], out step.a) && Number(parts[3], out step.b);
            case "turn":
                return parts.Length == 3 && Number(parts[2], out step.a);
            case "walk":
                return parts.Length == 4 && Number(parts[2], out step.a) && Number(parts[3], out step.b);
            case "seek":
                return parts.Length == 3 && parts[2] == "pickup";
            case "fire":
                step.a = parts[2] == "on" ? 1f : 0f;
                return parts.Length == 3 && (parts[2] == "on" || parts[2] == "off");
        }
        return false;
    }

    static bool Number(string text, out float value)
    {
        return float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out value);
    }

    void Update()
    {
        if (m_Steps.Count == 0)
            return;
        m_Frame++;
        while (m_Next < m_Steps.Count && m_Steps[m_Next].frame <= m_Frame)
        {
            Step step = m_Steps[m_Next++];
            if (step.action == "move" || step.action == "walk" || step.action == "seek")
            {
                // A new way of moving ends the one before.
                m_Move = new Vector3(step.a, 0f, step.b);
                m_Walking = step.action == "walk";
                m_Seeking = step.action == "seek";
                m_Target = new Vector3(step.a, 0f, step.b);
            }
            else if (step.action == "turn")
                m_TurnRate = step.a;
            else
                m_Firing = step.a > 0f;
        }
        GameObject player = GameObject.FindWithTag(GameTags.PlayerTag);
        GameController controller = player ? player.GetComponent<GameController>() : null;
        if (!controller || controller.dead)
            return;
        Walk(player.transform.position);
        controller.MoveVector = m_Move;
        controller.SetMoveInput(m_Move);
        if (m_TurnRate != 0f)
        {
            float yaw = player.transform.eulerAngles.y + m_TurnRate * Time.deltaTime;
            controller.RotateTo(Quaternion.Euler(0f, yaw, 0f));
        }
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        LevelState level = manager ? manager.GetComponent<LevelState>() : null;
        if (level)
            level.fireReleased = !m_Firing;
        if (m_Firing)
            controller.Fire(true);
    }

    // A walk heads for its point (a seek for the nearest pickup) and stops there.
    void Walk(Vector3 at)
    {
        if (m_Seeking)
        {
            m_Walking = false;
            float best = float.MaxValue;
            foreach (Object found in Object.FindObjectsOfType(typeof(PowerUpPickup)))
            {
                PowerUpPickup pickup = (PowerUpPickup)found;
                float distance = (pickup.transform.position - at).sqrMagnitude;
                if (distance < best)
                {
                    best = distance;
                    m_Target = pickup.transform.position;
                    m_Walking = true;
                }
            }
            if (!m_Walking)
                m_Move = Vector3.zero;
        }
        if (!m_Walking)
            return;
        Vector3 d = new Vector3(m_Target.x - at.x, 0f, m_Target.z - at.z);
        if (d.magnitude < 0.3f)
        {
            m_Move = Vector3.zero;
            m_Walking = m_Seeking;
            return;
        }
        m_Move = d.normalized * WalkDeflection;
    }
}
