// The script dialect's growable, untyped array (push, pop, shift, unshift, splice, slice, concat,
// join, sort, reverse and a settable length). Elements are any object references, null included.
// Each operation also answers to its lower-case name.
using System;
using System.Collections;

namespace TalmarScript.Lang
{
    public class Array : CollectionBase, ICoercible
    {
        private const string kDefaultSeparator = ",";

        public Array()
        {
        }

        public Array(int capacity)
        {
            if (capacity < 0)
                throw new ArgumentException("An Array cannot have a negative capacity.", "capacity");
            Grow(capacity);
        }

        // A string is one element; anything else must be enumerable and gives its elements.
        public Array(object value)
        {
            if (value == null)
                throw new ArgumentNullException("value");
            if (value is string)
                InnerList.Add(value);
            else
                AddElements((IEnumerable)value);
        }

        // One enumerable item gives its elements (a string its characters); otherwise the items.
        public Array(params object[] items)
        {
            if (items == null)
                throw new ArgumentNullException("items");
            if (items.Length == 1 && items[0] is IEnumerable)
                AddElements((IEnumerable)items[0]);
            else
                InnerList.AddRange(items);
        }

        public static Array FromBuiltin(System.Array items)
        {
            if (items == null)
                throw new ArgumentNullException("items");
            Array result = new Array();
            result.InnerList.AddRange(items);
            return result;
        }

        public static Array FromEnumerable(object value)
        {
            if (value == null)
                return null;
            Array result = new Array();
            result.AddElements((IEnumerable)value);
            return result;
        }

        public System.Array ToBuiltin(Type elementType)
        {
            return InnerList.ToArray(elementType);
        }

        public object Coerce(Type to)
        {
            if (to.IsArray)
                return ToBuiltin(to.GetElementType());
            return this;
        }

        public int length
        {
            get { return InnerList.Count; }
            set
            {
                Grow(value);
                if (value < InnerList.Count)
                    InnerList.RemoveRange(value, InnerList.Count - value);
            }
        }

        public object this[int index]
        {
            get { return InnerList[index]; }
            set
            {
                Grow(checked(index + 1));
                InnerList[index] = value;
            }
        }

        public int Add(object value)
        {
            return InnerList.Add(value);
        }

        public int add(object value)
        {
            return Add(value);
        }

        public int Add(object value, params object[] items)
        {
            return Push(value, items);
        }

        public int Push(object value)
        {
            InnerList.Add(value);
            return InnerList.Count;
        }

        public int push(object value)
        {
            return Push(value);
        }

        public int Push(object value, params object[] items)
        {
            if (items == null)
                throw new ArgumentNullException("items");
            InnerList.Add(value);
            InnerList.AddRange(items);
            return InnerList.Count;
        }

        public int push(object value, params object[] items)
        {
            return Push(value, items);
        }

        public object Pop()
        {
            int last = InnerList.Count - 1;
            object value = InnerList[last];
            InnerList.RemoveAt(last);
            return value;
        }

        public object pop()
        {
            return Pop();
        }

        public object Shift()
        {
            object value = InnerList[0];
            InnerList.RemoveAt(0);
            return value;
        }

        public object shift()
        {
            return Shift();
        }

        public int Unshift(object value, params object[] items)
        {
            if (items == null)
                throw new ArgumentNullException("items");
            InnerList.InsertRange(0, items);
            InnerList.Insert(0, value);
            return InnerList.Count;
        }

        public int unshift(object value, params object[] items)
        {
            return Unshift(value, items);
        }

        public void Splice(int index, int deleteCount, params object[] items)
        {
            if (items == null)
                throw new ArgumentNullException("items");
            if (deleteCount != 0)
                InnerList.RemoveRange(index, deleteCount);
            InnerList.InsertRange(index, items);
        }

        public void splice(int index, int deleteCount, params object[] items)
        {
            Splice(index, deleteCount, items);
        }

        public Array Concat(ICollection value, params object[] items)
        {
            if (items == null)
                throw new ArgumentNullException("items");
            Array result = new Array();
            result.InnerList.AddRange(InnerList);
            result.InnerList.AddRange(value);
            foreach (object item in items)
                result.InnerList.AddRange(RuntimeDispatcher.ToCollection(item));
            return result;
        }

        public Array concat(ICollection value, params object[] items)
        {
            return Concat(value, items);
        }

        public Array Slice(int start)
        {
            return Slice(start, InnerList.Count);
        }

        public Array slice(int start)
        {
            return Slice(start);
        }

        // Negative indexes count from the end.
        public Array Slice(int start, int end)
        {
            start = NormalizeIndex(start);
            end = NormalizeIndex(end);
            Array result = new Array();
            result.InnerList.AddRange(InnerList.GetRange(start, checked(end - start)));
            return result;
        }

        public Array slice(int start, int end)
        {
            return Slice(start, end);
        }

        public string Join(string separator)
        {
            return RuntimeDispatcher.Join(InnerList, separator);
        }

        public string join(string separator)
        {
            return Join(separator);
        }

        public override string ToString()
        {
            return Join(kDefaultSeparator);
        }

        public Array Reverse()
        {
            InnerList.Reverse();
            return this;
        }

        public Array reverse()
        {
            return Reverse();
        }

        public Array Sort()
        {
            InnerList.Sort();
            return this;
        }

        public Array sort()
        {
            return Sort();
        }

        public void Sort(ArrayComparison comparison)
        {
            InnerList.Sort(new ComparisonComparer(comparison));
        }

        public void sort(ArrayComparison comparison)
        {
            Sort(comparison);
        }

        public void Remove(object value)
        {
            InnerList.Remove(value);
        }

        public void remove(object value)
        {
            Remove(value);
        }

        // Null elements are as welcome as any other.
        protected override void OnValidate(object value)
        {
        }

        private int NormalizeIndex(int index)
        {
            return index < 0 ? checked(index + InnerList.Count) : index;
        }

        // Appends nulls up to the wanted length; a shorter wanted length changes nothing here.
        private void Grow(int wantedLength)
        {
            while (InnerList.Count < wantedLength)
                InnerList.Add(null);
        }

        private void AddElements(IEnumerable elements)
        {
            if (elements == null)
                throw new ArgumentNullException("elements");
            foreach (object item in elements)
                InnerList.Add(item);
        }
    }
}
