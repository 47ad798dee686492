// Finds the Expando of an object by reference identity, creates it on the first write and drops it
// once the object has been collected. The list itself is the lock of every operation.
using System.Collections.Generic;

namespace TalmarScript.Lang
{
    public static class ExpandoRegistry
    {
        private static readonly List<Expando> s_Expandos = new List<Expando>();
        private static readonly ExpandoPredicate s_IsCollected = expando => expando.Target == null;

        // The attribute, or null when the object has no Expando; never creates one.
        public static object GetExpandoProperty(object target, string name)
        {
            Expando expando = Find(target);
            return expando != null ? expando[name] : null;
        }

        // Stores the attribute, creating the object's Expando first when needed.
        public static object SetExpandoProperty(object target, string name, object value)
        {
            GetOrCreate(target)[name] = value;
            return value;
        }

        public static Expando Find(object target)
        {
            if (target == null)
                return null;
            lock (s_Expandos)
            {
                Purge();
                foreach (Expando expando in s_Expandos)
                    if (ReferenceEquals(expando.Target, target))
                        return expando;
                return null;
            }
        }

        // The find and the append happen under one lock, so an object never gets two entries.
        public static Expando GetOrCreate(object target)
        {
            lock (s_Expandos)
            {
                Expando expando = Find(target);
                if (expando == null)
                {
                    expando = new Expando(target);
                    s_Expandos.Add(expando);
                }
                return expando;
            }
        }

        public static int Count
        {
            get
            {
                lock (s_Expandos)
                {
                    Purge();
                    return s_Expandos.Count;
                }
            }
        }

        public static void Purge()
        {
            lock (s_Expandos)
            {
                s_Expandos.RemoveAll(ExpandoPredicateAdapter.Adapt(s_IsCollected));
            }
        }
    }
}
