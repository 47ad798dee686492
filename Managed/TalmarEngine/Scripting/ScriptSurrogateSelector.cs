// A surrogate selector for the class library's object-graph formatter: generic lists and generic
// dictionaries are written and read through the small surrogates below.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.Serialization;

namespace TalmarEngine
{
    public class ScriptSurrogateSelector : ISurrogateSelector
    {
        // Chaining is not supported.
        public void ChainNext(ISurrogateSelector selector) { throw new NotImplementedException(); }
        public ISurrogateSelector NextSelector() { throw new NotImplementedException(); }

        public ISerializationSurrogate FindSurrogate(Type type, StreamingContext context, out ISurrogateSelector selector)
        {
            selector = null;
            if (type == null || !type.IsGenericType || type.IsGenericTypeDefinition)
                return null;
            Type definition = type.GetGenericTypeDefinition();
            if (definition == typeof(List<>))
            {
                selector = this;
                return ListSurrogate.Default;
            }
            if (definition == typeof(Dictionary<,>))
            {
                selector = this;
                Type surrogate = typeof(DictionarySurrogate<,>).MakeGenericType(type.GetGenericArguments());
                return (ISerializationSurrogate)Activator.CreateInstance(surrogate);
            }
            return null;
        }

        void ISurrogateSelector.ChainSelector(ISurrogateSelector selector) { ChainNext(selector); }
        ISurrogateSelector ISurrogateSelector.GetNextSelector() { return NextSelector(); }
        ISerializationSurrogate ISurrogateSelector.GetSurrogate(Type type, StreamingContext context,
                                                                out ISurrogateSelector selector)
        {
            return FindSurrogate(type, context, out selector);
        }
    }

    // One shared surrogate for every generic list: the count, an array of the elements, a version of 0.
    public class ListSurrogate : ISerializationSurrogate
    {
        public static readonly ListSurrogate Default = new ListSurrogate();

        internal const string CountName = "count";
        internal const string ItemsName = "items";
        internal const string VersionName = "version";

        public void WriteMembers(object obj, SerializationInfo info, StreamingContext context)
        {
            IList list = (IList)obj;
            info.AddValue(CountName, list.Count);
            info.AddValue(ItemsName, ArrayFromList(list));
            info.AddValue(VersionName, 0);
        }

        public object ReadMembers(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector)
        {
            IList result = (IList)Activator.CreateInstance(obj.GetType());
            int size = info.GetInt32(CountName);
            if (size == 0)
                return result;
            IEnumerable items = (IEnumerable)info.GetValue(ItemsName, typeof(IEnumerable));
            IEnumerator e = items.GetEnumerator();
            for (int i = 0; i < size; i++)
            {
                if (!e.MoveNext())
                    throw new InvalidOperationException("The stored list holds fewer elements than its count.");
                result.Add(e.Current);
            }
            return result;
        }

        private static Array ArrayFromList(IList list)
        {
            Type elementType = list.GetType().GetGenericArguments()[0];
            Array array = Array.CreateInstance(elementType, list.Count);
            list.CopyTo(array, 0);
            return array;
        }

        void ISerializationSurrogate.GetObjectData(object obj, SerializationInfo info, StreamingContext context)
        {
            WriteMembers(obj, info, context);
        }
        object ISerializationSurrogate.SetObjectData(object obj, SerializationInfo info, StreamingContext context,
                                                     ISurrogateSelector selector)
        {
            return ReadMembers(obj, info, context, selector);
        }
    }

    // The surrogate of one dictionary type: the dictionary's own members are written, and a new
    // dictionary is rebuilt from its comparer and key-value pairs.
    public class DictionarySurrogate<K, V> : ISerializationSurrogate
    {
        // The member names the class library's dictionary writes.
        private const string ComparerName = "Comparer";
        private const string PairsName = "KeyValuePairs";

        public void WriteMembers(object obj, SerializationInfo info, StreamingContext context)
        {
            ((Dictionary<K, V>)obj).GetObjectData(info, context);
        }

        public object ReadMembers(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector)
        {
            IEqualityComparer<K> comparer = (IEqualityComparer<K>)info.GetValue(ComparerName, typeof(IEqualityComparer<K>));
            Dictionary<K, V> result = new Dictionary<K, V>(comparer);
            if (info.MemberCount > 3)
            {
                KeyValuePair<K, V>[] pairs = (KeyValuePair<K, V>[])info.GetValue(PairsName, typeof(KeyValuePair<K, V>[]));
                if (pairs != null)
                    foreach (KeyValuePair<K, V> pair in pairs)
                        result.Add(pair.Key, pair.Value);
            }
            return result;
        }

        void ISerializationSurrogate.GetObjectData(object obj, SerializationInfo info, StreamingContext context)
        {
            WriteMembers(obj, info, context);
        }
        object ISerializationSurrogate.SetObjectData(object obj, SerializationInfo info, StreamingContext context,
                                                     ISurrogateSelector selector)
        {
            return ReadMembers(obj, info, context, selector);
        }
    }
}
