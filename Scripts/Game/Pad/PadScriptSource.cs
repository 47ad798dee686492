using System;
using System.Collections.Generic;
using System.IO;
using TalmarEngine;

// The game-pad source of headless runs: plays the PadScript that TALMAR_PAD_INPUT names into every
// IControlScheme of the loaded level. A button or direction gets Pressed on its down frame, Held on
// each later frame while it stays down and Released on its up frame; a stick gets Began when it
// leaves rest (a value other than 0 0), Moved on every later frame with its latest value, and Ended
// (with the rest value) on its end line. Events of frames that have passed play on the next frame.
public class PadScriptSource : MonoBehaviour
{
    public const string Setting = "TALMAR_PAD_INPUT";

    PadScript m_Script;
    int m_Next;
    readonly int[] m_ButtonSince = NewReleased(PadScript.ButtonCount + 1);
    readonly int[] m_DirectionSince = NewReleased(4);
    readonly int[] m_StickSince = NewReleased(2);
    readonly Vector2[] m_StickValue = new Vector2[2];
    List<IControlScheme> m_Schemes;

    const int Up = -1; // a control that is not down (a stick at rest)

    static int[] NewReleased(int count)
    {
        var since = new int[count];
        for (int i = 0; i < count; i++)
            since[i] = Up;
        return since;
    }

    void Awake()
    {
        string path = TestSettings.Get(Setting);
        if (string.IsNullOrEmpty(path))
            return;
        string text;
        try
        {
            text = File.ReadAllText(path);
        }
        catch (Exception e)
        {
            Debug.Log(PadScript.MessagePrefix + "cannot read \"" + path + "\": " + e.Message);
            return;
        }
        Play(PadScript.Parse(text));
    }

    // Plays the script from now on; its bad lines are logged here.
    public void Play(PadScript script)
    {
        foreach (string error in script.Errors)
            Debug.Log(error);
        m_Script = script;
        m_Next = 0;
    }

    void Update()
    {
        Step(Time.frameCount);
    }

    // Delivers what the frame holds: its own events in order, then Held and Moved for what stayed
    // down from an earlier frame.
    public void Step(int frame)
    {
        if (m_Script == null)
            return;
        m_Schemes = null;
        IList<PadScript.Event> events = m_Script.Events;
        while (m_Next < events.Count && events[m_Next].frame <= frame)
            Apply(events[m_Next++], frame);
        for (int b = 1; b <= PadScript.ButtonCount; b++)
            if (m_ButtonSince[b] != Up && m_ButtonSince[b] < frame)
                SendButton(b, PadButtonState.Held);
        for (int d = 0; d < m_DirectionSince.Length; d++)
            if (m_DirectionSince[d] != Up && m_DirectionSince[d] < frame)
                SendDirection(d, PadButtonState.Held);
        for (int s = 0; s < 2; s++)
            if (m_StickSince[s] != Up && m_StickSince[s] < frame)
                SendStick(s, m_StickValue[s], TouchPhase.Moved);
        m_Schemes = null;
    }

    void Apply(PadScript.Event e, int frame)
    {
        switch (e.kind)
        {
            case PadScript.Kind.Connection:
                bool connected = e.down;
                Send(scheme => scheme.OnControllerConnected(connected));
                break;
            case PadScript.Kind.Button:
                m_ButtonSince[e.index] = e.down ? frame : Up;
                SendButton(e.index, e.down ? PadButtonState.Pressed : PadButtonState.Released);
                break;
            case PadScript.Kind.Direction:
                m_DirectionSince[e.index] = e.down ? frame : Up;
                SendDirection(e.index, e.down ? PadButtonState.Pressed : PadButtonState.Released);
                break;
            case PadScript.Kind.PadDirection:
                Vector2 direction = e.value;
                Send(scheme => scheme.OnPadDirection(direction));
                break;
            case PadScript.Kind.Stick:
                if (e.end)
                {
                    m_StickSince[e.index] = Up;
                    m_StickValue[e.index] = Vector2.zero;
                    SendStick(e.index, Vector2.zero, TouchPhase.Ended);
                }
                else
                {
                    m_StickValue[e.index] = e.value;
                    if (m_StickSince[e.index] == Up && e.value != Vector2.zero)
                    {
                        m_StickSince[e.index] = frame;
                        SendStick(e.index, e.value, TouchPhase.Began);
                    }
                }
                break;
        }
    }

    void SendButton(int button, PadButtonState state)
    {
        switch (button)
        {
            case 1: Send(s => s.OnButton1(state)); break;
            case 2: Send(s => s.OnButton2(state)); break;
            case 3: Send(s => s.OnButton3(state)); break;
            case 4: Send(s => s.OnButton4(state)); break;
            case 5: Send(s => s.OnButton5(state)); break;
            case 6: Send(s => s.OnButton6(state)); break;
            case 7: Send(s => s.OnButton7(state)); break;
            case 8: Send(s => s.OnButton8(state)); break;
            case 9: Send(s => s.OnButton9(state)); break;
            case 10: Send(s => s.OnButton10(state)); break;
        }
    }

    void SendDirection(int direction, PadButtonState state)
    {
        switch (direction)
        {
            case 0: Send(s => s.OnDirectionUp(state)); break;
            case 1: Send(s => s.OnDirectionDown(state)); break;
            case 2: Send(s => s.OnDirectionLeft(state)); break;
            case 3: Send(s => s.OnDirectionRight(state)); break;
        }
    }

    void SendStick(int stick, Vector2 value, TouchPhase phase)
    {
        if (stick == 0)
            Send(s => s.OnLeftStick(value, phase));
        else
            Send(s => s.OnRightStick(value, phase));
    }

    // Calls every control scheme of the loaded level. A scheme may destroy objects (its own among
    // them), so each is tested before its call; an error in one is logged and the others still get
    // the event.
    void Send(Action<IControlScheme> call)
    {
        if (m_Schemes == null)
            m_Schemes = FindSchemes();
        foreach (IControlScheme scheme in m_Schemes)
        {
            var behaviour = scheme as MonoBehaviour;
            if (!behaviour)
                continue;
            try
            {
                call(scheme);
            }
            catch (Exception e)
            {
                Debug.LogError(PadScript.MessagePrefix + behaviour.GetType().Name + ": " + e);
            }
        }
    }

    static List<IControlScheme> FindSchemes()
    {
        var schemes = new List<IControlScheme>();
        foreach (TalmarEngine.Object found in FindObjectsOfType(typeof(MonoBehaviour)))
        {
            var scheme = found as IControlScheme;
            if (scheme != null)
                schemes.Add(scheme);
        }
        return schemes;
    }
}
