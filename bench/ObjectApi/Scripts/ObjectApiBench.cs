// Loops timed by the scene-API benchmark: each runs one operation n times from C#.
using TalmarEngine;

namespace Bench
{
    public class ObjectApiTarget : MonoBehaviour
    {
        public Vector3 cachedPosition = new Vector3(1, 2, 3);
    }

    public static class ObjectApiLoops
    {
        static GameObject subject;
        static Transform subjectTransform;
        static ObjectApiTarget target;
        // A readable 1024 x 1024 texture and arrays of its pixel count.
        static Texture2D pixelTexture;
        static Color32[] pixels;
        static Color32[] pixelCopy;
        // A mesh of 65,000 vertices and position arrays of that length.
        static Mesh vertexMesh;
        static Vector3[] positions;
        static Vector3[] positionCopy;
        // An emitter of 16,250 live particles (the limit) and particle arrays of that length.
        static ParticleEmitter emitter;
        static Particle[] liveParticles;
        static Particle[] particleCopy;

        public static void Setup()
        {
            subject = new GameObject("Bench", typeof(ObjectApiTarget));
            subjectTransform = subject.transform;
            target = subject.GetComponent<ObjectApiTarget>();
            // A parent, so the world position is a real computation.
            GameObject parent = new GameObject("BenchParent");
            parent.transform.position = new Vector3(1, 0, 0);
            subjectTransform.parent = parent.transform;

            pixelTexture = new Texture2D(1024, 1024, 5, false);
            pixels = new Color32[1024 * 1024];
            for (int i = 0; i < pixels.Length; i++)
                pixels[i] = new Color32((byte)i, (byte)(i >> 8), (byte)(i >> 16), 255);
            pixelCopy = new Color32[pixels.Length];

            positions = new Vector3[65000];
            for (int i = 0; i < positions.Length; i++)
                positions[i] = new Vector3(i % 256, i / 256, i * 0.001F);
            positionCopy = new Vector3[positions.Length];
            vertexMesh = new Mesh();
            vertexMesh.vertices = positions;

            GameObject system = new GameObject("BenchParticles");
            system.AddComponent("EllipsoidParticleEmitter");
            emitter = system.particleEmitter;
            emitter.emit = false;
            liveParticles = new Particle[16250];
            for (int i = 0; i < liveParticles.Length; i++)
            {
                liveParticles[i].position = new Vector3(i % 128, i / 128, 0);
                liveParticles[i].energy = 1000.0F;
                liveParticles[i].startEnergy = 1000.0F;
                liveParticles[i].size = 1.0F;
                liveParticles[i].color = Color.white;
            }
            particleCopy = new Particle[liveParticles.Length];
            emitter.particles = liveParticles;
        }

        public static int GetParticles(int n)
        {
            int length = 0;
            for (int i = 0; i < n; i++)
                length += emitter.particles.Length;
            return length;
        }

        public static void SetParticles(int n)
        {
            for (int i = 0; i < n; i++)
                emitter.particles = liveParticles;
        }

        public static void CopyParticleArray(int n)
        {
            for (int i = 0; i < n; i++)
                System.Array.Copy(liveParticles, particleCopy, liveParticles.Length);
        }

        public static int GetVertices(int n)
        {
            int length = 0;
            for (int i = 0; i < n; i++)
                length += vertexMesh.vertices.Length;
            return length;
        }

        public static void SetVertices(int n)
        {
            for (int i = 0; i < n; i++)
                vertexMesh.vertices = positions;
        }

        public static void CopyVertexArray(int n)
        {
            for (int i = 0; i < n; i++)
                System.Array.Copy(positions, positionCopy, positions.Length);
        }

        public static int GetPixels32(int n)
        {
            int length = 0;
            for (int i = 0; i < n; i++)
                length += pixelTexture.GetPixels32().Length;
            return length;
        }

        public static void SetPixels32(int n)
        {
            for (int i = 0; i < n; i++)
                pixelTexture.SetPixels32(pixels);
        }

        public static void CopyPixelArray(int n)
        {
            for (int i = 0; i < n; i++)
                System.Array.Copy(pixels, pixelCopy, pixels.Length);
        }

        public static float FieldGet(int n)
        {
            ObjectApiTarget t = target;
            float sum = 0;
            for (int i = 0; i < n; i++)
                sum += t.cachedPosition.x;
            return sum;
        }

        public static float PositionGet(int n)
        {
            Transform t = subjectTransform;
            float sum = 0;
            for (int i = 0; i < n; i++)
                sum += t.position.x;
            return sum;
        }

        public static void PositionSet(int n)
        {
            Transform t = subjectTransform;
            Vector3 p = new Vector3(0, 1, 2);
            for (int i = 0; i < n; i++)
                t.position = p;
        }

        // A script's truth test of a live component, and the equality of two live objects.
        public static int TruthTest(int n)
        {
            ObjectApiTarget t = target;
            int found = 0;
            for (int i = 0; i < n; i++)
                if (t)
                    found++;
            return found;
        }

        public static int Equality(int n)
        {
            GameObject a = subject;
            GameObject b = subjectTransform.parent.gameObject;
            int same = 0;
            for (int i = 0; i < n; i++)
                if (a == b)
                    same++;
            return same;
        }

        public static int GetComponentGeneric(int n)
        {
            GameObject go = subject;
            int found = 0;
            for (int i = 0; i < n; i++)
                if (go.GetComponent<ObjectApiTarget>() != null)
                    found++;
            return found;
        }
    }
}
