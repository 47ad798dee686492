// Script classes the script-field fuzzer reads stored bytes into: a field of every kind a script
// behaviour's read understands (and some it leaves out), nested serializable classes down past the
// depth limit, arrays and lists of each element kind, references to engine objects and to scripts.
using System;
using System.Collections.Generic;
using TalmarEngine;

#pragma warning disable 169, 414, 649

namespace FuzzScripts
{
    public enum SmallKind : byte { A = 1, B = 200 }
    public enum WideKind { X = 7, Y = -3 }
    public enum ShortKind : short { P = 1 } // an enum base the read leaves out (with a message)

    [Serializable]
    public class Leaf
    {
        public int id = 3;
        public string label = "leaf";
        public bool on = true;
        public Vector3 at = new Vector3(1, 2, 3);
        public byte[] raw = new byte[] { 1, 2 };
        public FuzzTarget owner;
        public Transform place;
    }

    // Branch and Twig nest each other past the depth limit.
    [Serializable]
    public class Branch
    {
        public float weight = 0.5f;
        public Leaf leaf = new Leaf();
        public Leaf[] leaves = new Leaf[] { new Leaf(), null };
        public List<Leaf> more = new List<Leaf> { new Leaf() };
        public Twig down;
        public int after = 9;
    }

    [Serializable]
    public class Twig
    {
        public int[] values = new int[] { 1 };
        public Branch up;
        public string note = "twig";
    }

    public class FuzzBase : MonoBehaviour
    {
        public int baseValue = 11;
        [SerializeField] private string basePrivate = "base";
        private int notStored = 1;
    }

    public class FuzzFields : FuzzBase
    {
        public bool flag = true;
        public byte small = 9;
        public int number = -42;
        public float ratio = 0.5f;
        public double precise = 2.25;
        public string text = "hello";
        public string nothing;
        public Vector2 v2 = new Vector2(1, 2);
        public Vector3 v3 = new Vector3(3, 4, 5);
        public Vector4 v4 = new Vector4(6, 7, 8, 9);
        public Quaternion rotation = new Quaternion(0, 0, 0, 1);
        public Rect area = new Rect(1, 2, 3, 4);
        public Matrix4x4 matrix = Matrix4x4.identity;
        public Color tint = new Color(0.25f, 0.5f, 0.75f, 1f);
        public Color32 tint32 = new Color32(1, 2, 3, 4);
        public SmallKind smallKind = SmallKind.B;
        public WideKind wideKind = WideKind.Y;
        public ShortKind shortKind = ShortKind.P;
        public long leftOutLong = 5;
        public Leaf leaf;
        public Branch branch = new Branch();
        public FuzzFields self;
        public FuzzTarget other;
        public Transform where;
        public GameObject holder;
        public Component anyComponent;
        public TalmarEngine.Object anything;

        public int[] ints = new int[] { 1, 2, 3 };
        public float[] floats = new float[] { 0.5f };
        public byte[] bytes = new byte[] { 7, 8, 9 };
        public bool[] flags = new bool[] { true, false };
        public string[] names = new string[] { "a", null, "c" };
        public double[] doubles = new double[] { 1.5 };
        public Vector2[] points2 = new Vector2[] { new Vector2(1, 2) };
        public Vector3[] points = new Vector3[] { new Vector3(1, 2, 3), new Vector3(4, 5, 6) };
        public Vector4[] points4 = new Vector4[1];
        public Quaternion[] rotations = new Quaternion[1];
        public Matrix4x4[] matrices = new Matrix4x4[] { Matrix4x4.identity };
        public Color[] colors = new Color[1];
        public Color32[] colors32 = new Color32[] { new Color32(9, 8, 7, 6) };
        public Rect[] rects = new Rect[1];
        public SmallKind[] smallKinds = new SmallKind[] { SmallKind.A };
        public WideKind[] wideKinds = new WideKind[] { WideKind.X, WideKind.Y };
        public ShortKind[] shortKinds;
        public int[][] jagged;
        public Leaf[] leaves = new Leaf[] { new Leaf(), null };
        public Branch[] branches = new Branch[1];
        public Transform[] places;
        public FuzzTarget[] targets;
        public GameObject[] holders;
        public TalmarEngine.Object[] things;

        public List<int> intList = new List<int>(8) { 4, 5, 6 };
        public List<float> floatList = new List<float>();
        public List<byte> byteList = new List<byte> { 1 };
        public List<bool> boolList;
        public List<string> nameList = new List<string> { "x" };
        public List<Vector3> pointList = new List<Vector3> { new Vector3(7, 8, 9) };
        public List<Color> colorList;
        public List<WideKind> kindList = new List<WideKind> { WideKind.X };
        public List<double> doubleList;
        public List<Leaf> leafList = new List<Leaf> { new Leaf() };
        public List<Transform> placeList;
        public List<FuzzTarget> targetList;
        public List<GameObject> holderList;
        public Dictionary<int, int> leftOutDictionary;
        public int tail = 77;

        // Points every reference field at the given objects (for the seed corpus).
        public void Link(Transform place, FuzzTarget target, GameObject go)
        {
            self = this;
            other = target;
            where = place;
            holder = go;
            anyComponent = target;
            anything = go;
            leaf = new Leaf();
            leaf.owner = target;
            leaf.place = place;
            branch.leaf.owner = target;
            branch.more[0].place = place;
            branch.down = new Twig();
            branch.down.up = new Branch();
            leaves[0].owner = target;
            places = new Transform[] { place, null, place };
            targets = new FuzzTarget[] { target, null };
            holders = new GameObject[] { go };
            things = new TalmarEngine.Object[] { go, place, target, this };
            placeList = new List<Transform> { place };
            targetList = new List<FuzzTarget> { null, target };
            holderList = new List<GameObject> { go, go };
            boolList = new List<bool> { true, true, false };
            colorList = new List<Color> { new Color(1, 0, 0, 1) };
        }
    }

    public class FuzzTarget : MonoBehaviour
    {
        public int mark = 5;
        public FuzzFields back;
        public List<FuzzTarget> peers = new List<FuzzTarget>();
        public string[] words = new string[] { "w" };
    }

    [SerializePrivateVariables]
    public class FuzzPrivate : FuzzBase
    {
        private int hidden = 4;
        private List<string> labels = new List<string> { "a" };
        private Branch branch;
        private Leaf[] leaves;
    }
}
