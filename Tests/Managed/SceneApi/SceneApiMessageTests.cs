// Messages a game object sends by method name, and the behaviour calls of the scene API.
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class MessageCounter : MonoBehaviour
    {
        public string received = "";
        void Ping() { received += "Ping;"; }
        void Take(int n) { received += "Take" + n + ";"; }
    }

    public class SceneApiMessageTests
    {
        [Test]
        public void GameObjectMessagesReachTheHierarchy()
        {
            GameObject root = new GameObject("Root", typeof(MessageCounter));
            GameObject child = new GameObject("Child", typeof(MessageCounter));
            child.transform.parent = root.transform;
            child.SendMessageUpwards("Ping");
            root.BroadcastMessage("Take", 3);
            root.SendMessage("Ping", SendMessageOptions.DontRequireReceiver);
            root.SendMessage("NoSuchMethod");
            Assert.AreEqual("Ping;Take3;Ping;", root.GetComponent<MessageCounter>().received, "root");
            Assert.AreEqual("Ping;Take3;", child.GetComponent<MessageCounter>().received, "child");
            child.active = false;
            child.SendMessage("Ping");
            Assert.AreEqual("Ping;Take3;", child.GetComponent<MessageCounter>().received, "an inactive object gets nothing");
        }

        [Test]
        public void StartCoroutineOnAnInactiveObjectLogsAndGivesNull()
        {
            GameObject go = new GameObject("Sleeping", typeof(MessageCounter));
            MessageCounter counter = go.GetComponent<MessageCounter>();
            go.active = false;
            Native.StartLogCapture();
            Assert.IsNull(counter.StartCoroutine("Ping"), "by name");
            string log = Native.TakeLog();
            Assert.Contains("Coroutine 'Ping' couldn't be started because the the game object 'Sleeping' is inactive!", log);
        }

        [Test]
        public void PrintLogsLikeDebugLog()
        {
            Native.StartLogCapture();
            MonoBehaviour.print("hello");
            MonoBehaviour.print(null);
            string log = Native.TakeLog();
            Assert.Contains("hello", log);
            Assert.Contains("Null", log, "the fixed text for null");
        }
    }
}
