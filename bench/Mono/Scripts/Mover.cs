// The scripted mover of the frame benchmark: each Update moves and turns its own transform, and the
// C# loop it is compared with does the same moves over cached transforms.
using TalmarEngine;

namespace Bench
{
    public class Mover : MonoBehaviour
    {
        public void Update()
        {
            transform.Translate(0.01f, 0.0f, 0.02f);
            transform.Rotate(0.0f, 1.0f, 0.0f);
        }

        public static void MoveAll(Transform[] transforms, int count)
        {
            for (int i = 0; i < count; i++)
            {
                Transform t = transforms[i];
                t.Translate(0.01f, 0.0f, 0.02f);
                t.Rotate(0.0f, 1.0f, 0.0f);
            }
        }
    }
}
