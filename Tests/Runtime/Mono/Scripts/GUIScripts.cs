// Script behaviours with OnGUI for the GUI dispatch tests.
using System;
using TalmarEngine;

namespace Fixtures
{
    // Without initialiser (no class constructor), so native code may write it before any script ran.
    public static class GUICalls
    {
        public static string log;
    }

    public class GUIProbe : MonoBehaviour
    {
        public static bool fail;
        void OnGUI()
        {
            GUICalls.log += "OnGUI;";
            if (fail)
                throw new InvalidOperationException("gui exit");
        }
    }

    public class GUIWithParameter : MonoBehaviour
    {
        void OnGUI(int x) { GUICalls.log += "never;"; }
    }
}
