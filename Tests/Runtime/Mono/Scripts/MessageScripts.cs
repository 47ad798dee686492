// Script behaviours receiving engine messages.
using TalmarEngine;

namespace Fixtures
{
    public static class MessageCalls
    {
        public static string log;
    }

    public class MessageProbe : MonoBehaviour
    {
        void OnPreRender() { MessageCalls.log += "OnPreRender;"; }
        void OnBecameVisible() { MessageCalls.log += "OnBecameVisible;"; }
        void OnLevelWasLoaded(int level) { MessageCalls.log += "OnLevelWasLoaded " + level + ";"; }
        void OnApplicationPause(bool paused) { MessageCalls.log += "OnApplicationPause " + paused + ";"; }
    }
}
