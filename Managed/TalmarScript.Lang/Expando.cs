// Attributes that scripts added to an object that lacks such members. The object is held weakly,
// so its attributes never keep it alive.
using System;
using System.Collections.Generic;

namespace TalmarScript.Lang
{
    public sealed class Expando
    {
        private readonly WeakReference m_Target;
        private readonly Dictionary<string, object> m_Attributes = new Dictionary<string, object>();

        public Expando(object target)
        {
            m_Target = new WeakReference(target);
        }

        // The object, or null once it has been collected.
        public object Target
        {
            get { return m_Target.Target; }
        }

        // A name that was never set (or was removed) reads as null.
        public object this[string name]
        {
            get
            {
                object value;
                return m_Attributes.TryGetValue(name, out value) ? value : null;
            }
            set
            {
                if (value == null)
                    m_Attributes.Remove(name);
                else
                    m_Attributes[name] = value;
            }
        }
    }
}
