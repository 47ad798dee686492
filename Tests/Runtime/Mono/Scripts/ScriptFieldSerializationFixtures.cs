// Script classes with array, list and reference fields for the serialization tests.
using System;
using System.Collections.Generic;
using TalmarEngine;

namespace Fixtures
{
    [Serializable]
    public class Item
    {
        public int id = 1;
        public string name = "item";
    }

    public class RefTarget : MonoBehaviour
    {
        public int mark;
    }

    public class ArrayFields : MonoBehaviour
    {
        public int[] ints = new int[] { 1, 2, 3 };
        public int[] nullInts;
        public List<int> list = new List<int>(8) { 4, 5, 6 };
        public List<int> nullList;
        public List<double> nullDoubleList;
        public bool[] flags = new bool[] { true, false, true };
        public byte[] bytes = new byte[] { 7, 8 };
        public string[] names = new string[] { "a", null, "c" };
        public Vector3[] points = new Vector3[] { new Vector3(1, 2, 3), new Vector3(4, 5, 6) };
        public IntKind[] kinds = new IntKind[] { IntKind.Y };
        public ShortKind[] shortKinds;
        public double[] doubles = new double[] { 1.5 };
        public int[][] jagged;
        public Item[] items = new Item[] { new Item(), null };
        public List<Item> itemList;
        public int after = 99;
    }

    public class RefFields : MonoBehaviour
    {
        public float speed = 1;
        public Transform where;
        public RefTarget target;
        public RefTarget[] targets;
        public List<RefTarget> targetList;
    }
}
