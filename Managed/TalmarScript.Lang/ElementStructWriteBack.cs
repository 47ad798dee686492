// Stores a value type back into an element of its target (a list slot or an indexer).
using System;
using System.Collections;

namespace TalmarScript.Lang
{
    public sealed class ElementStructWriteBack : StructWriteBack
    {
        private readonly object m_Index;

        public ElementStructWriteBack(object target, object index, object value) : base(target, value)
        {
            m_Index = index;
        }

        public override bool Propagate()
        {
            if (m_Value == null || !m_Value.GetType().IsValueType)
                return false;
            try
            {
                IList list = m_Target as IList;
                if (list != null)
                    list[(int)RuntimeDispatcher.Coerce(m_Index, typeof(int))] = m_Value;
                else
                    RuntimeDispatcher.SetSlice(m_Target, "", new object[] { m_Index, m_Value });
                return true;
            }
            catch (MissingFieldException)
            {
                return false;
            }
        }
    }
}
