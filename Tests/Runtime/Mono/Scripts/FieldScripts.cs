// Script classes whose fields the serialization tests move through the transfers.
using System;
using TalmarEngine;

namespace Fixtures
{
    public enum ByteKind : byte { A = 1, B = 200 }
    public enum IntKind { X = 7, Y = -3 }
    public enum ShortKind : short { P = 1 }

    [Serializable]
    public class Inner
    {
        public int value = 5;
        public string label = "inner";
    }

    // Nests itself through a serializable class down past the depth limit.
    [Serializable]
    public class Chain
    {
        public int level;
        public Chain2 next;
        public int after;
    }

    [Serializable]
    public class Chain2
    {
        public Chain next;
    }

    public class FieldBase : MonoBehaviour
    {
        public int baseValue = 1;
        private int basePrivate = 2;
        public int BasePrivate { get { return basePrivate; } }
    }

    public class AllFields : FieldBase
    {
        public bool flag = true;
        public byte small = 9;
        public int number = -42;
        public float ratio = 0.5f;
        public double precise = 2.25;
        public string text = "hello";
        public string nothing = null;
        public Vector2 v2 = new Vector2(1, 2);
        public Vector3 v3 = new Vector3(3, 4, 5);
        public Vector4 v4 = new Vector4(6, 7, 8, 9);
        public Quaternion rotation = new Quaternion(0, 0, 0, 1);
        public Rect area = new Rect(1, 2, 3, 4);
        public Color tint = new Color(0.25f, 0.5f, 0.75f, 1f);
        public Color32 tint32 = new Color32(1, 2, 3, 4);
        public ByteKind byteKind = ByteKind.B;
        public IntKind intKind = IntKind.Y;
        public ShortKind shortKind = ShortKind.P;
        public Inner inner;
        public AllFields self;
        public long skippedLong = 5;
        public static int skippedStatic = 3;
        public const int skippedConst = 4;
        public readonly int skippedReadonly = 6;
        [NonSerialized] public int skippedNonSerialized = 7;
        private int skippedPrivate = 8;
        [SerializeField] private int keptPrivate = 10;
        public int KeptPrivate { get { return keptPrivate + skippedPrivate * 0; } set { keptPrivate = value; } }
    }

    [SerializePrivateVariables]
    public class PrivateFields : FieldBase
    {
        private int mine = 3;
        public int Mine { get { return mine; } set { mine = value; } }
    }

    public class Nesting : MonoBehaviour
    {
        public Chain chain;
    }
}
