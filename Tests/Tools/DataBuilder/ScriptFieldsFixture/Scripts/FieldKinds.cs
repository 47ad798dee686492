using System;
using System.Collections.Generic;
using System.Globalization;
using TalmarEngine;

public enum Mood { Calm = 0, Bold = 7 }
public enum Size : byte { Small = 1, Large = 200 }

[Serializable]
public class Item
{
    public string title = "unset";
    public int count = -1;
    public int[] marks;
}

[Serializable]
public class Shelf
{
    public Item first;
    public List<Item> rest;
}

// One field of each kind a script can store. The description sets every one to a value other than
// its initial one; Awake compares each with the expected value and logs one result line:
// "FieldKinds result: PASS", or "FieldKinds result: FAIL" and the fields that differ.
public class FieldKinds : MonoBehaviour
{
    public bool flag = false;
    public byte small = 0;
    public int count = 0;
    public float ratio = 0f;
    public double precise = 0.0;
    public string text = "initial";
    public Mood mood = Mood.Calm;
    public Size size = Size.Small;
    public Vector2 v2;
    public Vector3 v3;
    public Vector4 v4;
    public Quaternion turn;
    public Rect area;
    public Color tint;
    public Color32 tint32;
    public LayerMask layers;
    public Matrix4x4 matrix;
    public AnimationCurve curve;
    public AnimationCurve noCurve;
    public Item item;
    public Shelf shelf;
    public int[] ints = new int[] { 9 };
    public float[] floats;
    public byte[] bytes;
    public bool[] flags;
    public string[] names;
    public Mood[] moods;
    public Vector3[] points;
    public List<int> intList;
    public List<string> stringList = new List<string> { "initial" };
    public List<Color> colorList;
    public Item[] items;
    public GameObject target;
    public Transform targetTransform;
    public Partner partner;
    public TextAsset note;
    public Transform[] transforms;
    public List<GameObject> gameObjects;
    public Transform nothing;
    [SerializeField] int hidden = 0;

    List<string> failures = new List<string>();

    void Check(string name, bool ok)
    {
        if (!ok)
            failures.Add(name);
    }

    static bool Near(float a, float b) { return Math.Abs(a - b) < 1e-6f; }

    void Awake()
    {
        Check("flag", flag == true);
        Check("small", small == 200);
        Check("count", count == -123456);
        Check("ratio", ratio == 2.25f);
        Check("precise", precise == 0.1);
        Check("text", text == "h\u00e9llo, fields");
        Check("mood", mood == Mood.Bold);
        Check("size", size == Size.Large);
        Check("v2", v2.x == 1f && v2.y == -2f);
        Check("v3", v3.x == 1.5f && v3.y == 2.5f && v3.z == -3.5f);
        Check("v4", v4.x == 1f && v4.y == 2f && v4.z == 3f && v4.w == 4f);
        Check("turn", Near(turn.x, 0f) && Near(turn.y, 0.6f) && Near(turn.z, 0f) && Near(turn.w, 0.8f));
        Check("area", area.x == 10f && area.y == 20f && area.width == 300f && area.height == 400f);
        Check("tint", tint.r == 0.25f && tint.g == 0.5f && tint.b == 0.75f && tint.a == 1f);
        Check("tint32", tint32.r == 1 && tint32.g == 2 && tint32.b == 3 && tint32.a == 255);
        Check("layers", layers.value == unchecked((int)0x80000005));
        Check("matrix", matrix.m00 == 1f && matrix.m11 == 2f && matrix.m22 == 3f && matrix.m33 == 1f &&
                            matrix.m03 == 5f && matrix.m10 == 0f);
        Check("curve", curve != null && curve.length == 2 && curve[1].time == 2f && Near(curve.Evaluate(1f), 3f) &&
                           curve.preWrapMode == WrapMode.ClampForever && curve.postWrapMode == WrapMode.PingPong);
        Check("noCurve", noCurve != null && noCurve.length == 0);
        Check("item", item != null && item.title == "sword" && item.count == 3 && item.marks != null &&
                          item.marks.Length == 2 && item.marks[0] == 7 && item.marks[1] == 8);
        Check("shelf", shelf != null && shelf.first != null && shelf.first.title == "first" && shelf.rest != null &&
                           shelf.rest.Count == 2 && shelf.rest[0].title == "a" && shelf.rest[1].count == 2);
        Check("ints", ints != null && ints.Length == 3 && ints[0] == 1 && ints[1] == -2 && ints[2] == 3);
        Check("floats", floats != null && floats.Length == 2 && floats[0] == 0.5f && floats[1] == -0.5f);
        Check("bytes", bytes != null && bytes.Length == 3 && bytes[0] == 0 && bytes[1] == 128 && bytes[2] == 255);
        Check("flags", flags != null && flags.Length == 3 && flags[0] && !flags[1] && flags[2]);
        Check("names", names != null && names.Length == 2 && names[0] == "one" && names[1] == "");
        Check("moods", moods != null && moods.Length == 2 && moods[0] == Mood.Bold && moods[1] == Mood.Calm);
        Check("points", points != null && points.Length == 2 && points[1].x == 4f && points[1].z == 6f);
        Check("intList", intList != null && intList.Count == 3 && intList[2] == 30);
        Check("stringList", stringList != null && stringList.Count == 1 && stringList[0] == "replaced");
        Check("colorList", colorList != null && colorList.Count == 1 && colorList[0].g == 1f);
        Check("items", items != null && items.Length == 2 && items[0].title == "bow" && items[1].count == 5 &&
                           items[1].marks != null && items[1].marks.Length == 0);
        Check("target", target != null && target.name == "Target");
        Check("targetTransform", targetTransform != null && targetTransform.gameObject == target);
        Check("partner", partner != null && partner.label == "the partner");
        Check("note", note != null && note.text == "a note for the field test\n");
        Check("transforms", transforms != null && transforms.Length == 2 && transforms[0] == targetTransform &&
                                transforms[1] == transform);
        Check("gameObjects", gameObjects != null && gameObjects.Count == 1 && gameObjects[0] == gameObject);
        Check("nothing", nothing == null);
        Check("hidden", hidden == 42);

        Debug.Log(failures.Count == 0 ? "FieldKinds result: PASS"
                                      : "FieldKinds result: FAIL " + string.Join(" ", failures.ToArray()));
    }
}
