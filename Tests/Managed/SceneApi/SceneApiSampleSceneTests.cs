// A small scene run over frames: its scripts move, rotate, re-parent, instantiate and destroy
// objects; the final transforms are checked against their expected values.
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    // Drifts along its own forward axis one unit per frame while turning 90 degrees per frame.
    public class SampleMover : MonoBehaviour
    {
        public int frames;
        void Update()
        {
            frames++;
            transform.Translate(0, 0, 1);
            transform.Rotate(0, 90, 0);
        }
    }

    // Builds the scene in Start, then changes it frame by frame.
    public class SampleDirector : MonoBehaviour
    {
        public GameObject mover;
        public GameObject carrier;
        public GameObject doomed;
        public GameObject spawned;
        int frame;

        void Start()
        {
            mover = new GameObject("Mover", typeof(SampleMover));
            carrier = new GameObject("Carrier");
            carrier.transform.position = new Vector3(0, 10, 0);
            doomed = new GameObject("Doomed");
        }

        void Update()
        {
            frame++;
            if (frame == 2)
            {
                carrier.transform.Rotate(0, 0, 90);
            }
            else if (frame == 3)
            {
                // Re-parent the mover under the carrier: its world pose stays.
                mover.transform.parent = carrier.transform;
                mover.GetComponent<SampleMover>().enabled = false;
            }
            else if (frame == 4)
            {
                spawned = (GameObject)Object.Instantiate(carrier, new Vector3(5, 0, 0), Quaternion.identity);
            }
            else if (frame == 5)
            {
                Object.Destroy(doomed);
                carrier.transform.position = new Vector3(0, 20, 0);
            }
        }
    }

    public class SceneApiSampleSceneTests
    {
        [Test]
        public void ScriptedSceneEndsInTheExpectedPoses()
        {
            SampleDirector director = Native.AddScriptToNewGameObject<SampleDirector>();
            for (int i = 0; i < 7; i++)
                Native.RunFrame();

            // The mover ran in frames 2 and 3 (it was made in frame 1's Start, started in frame 2):
            // forward (0,0,1), turn to 90; forward along +x, turn to 180; then stopped.
            Transform mover = director.mover.transform;
            Assert.AreEqual(2, director.mover.GetComponent<SampleMover>().frames, "mover frames");
            Transform carrier = director.carrier.transform;
            Assert.IsTrue(mover.parent == carrier, "re-parented");
            // World pose after its two steps, then carried up by 10 when the carrier moved from 10 to 20.
            SceneAssert.Near(new Vector3(1, 10, 1), mover.position, "mover position");
            SceneAssert.SameRotation(Quaternion.Euler(0, 180, 0), mover.rotation, "mover rotation");
            SceneAssert.Near(new Vector3(0, 20, 0), carrier.position, "carrier position");
            SceneAssert.SameRotation(Quaternion.Euler(0, 0, 90), carrier.rotation, "carrier rotation");

            GameObject spawned = director.spawned;
            Assert.AreEqual("Carrier(Clone)", spawned.name);
            SceneAssert.Near(new Vector3(5, 0, 0), spawned.transform.position, "spawned position");
            SceneAssert.SameRotation(Quaternion.identity, spawned.transform.rotation, "spawned rotation");
            Assert.AreEqual(1, spawned.transform.childCount, "the clone carries a copy of the mover");
            Transform moverCopy = spawned.transform.GetChild(0);
            Assert.AreEqual("Mover", moverCopy.name);
            // The copy keeps the mover's local pose under the carrier (the carrier was at (0,10,0) turned 90 about z).
            SceneAssert.Near(mover.localPosition, moverCopy.localPosition, "copy local position");
            SceneAssert.SameRotation(mover.localRotation, moverCopy.localRotation, "copy local rotation");

            Assert.IsFalse(director.doomed, "destroyed");
            Assert.IsTrue(GameObject.Find("Doomed") == null, "not found any more");
            Assert.IsTrue(GameObject.Find("/Carrier/Mover") == director.mover, "found by path");
        }
    }
}
