// MonoBehaviour: the logging shortcut of scripts.
namespace TalmarEngine
{
    public partial class MonoBehaviour
    {
        // Debug.Log of the message (its fixed text for null).
        public static void print(object message) { Debug.Log(message); }
    }
}
