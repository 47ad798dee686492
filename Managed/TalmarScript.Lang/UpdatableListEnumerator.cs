// Enumerates an indexable list and lets a for-in loop write its loop variable back into it.
using System.Collections;

namespace TalmarScript.Lang
{
    public sealed class UpdatableListEnumerator : IEnumerator
    {
        private readonly IList m_List;
        private int m_Current = -1;

        public UpdatableListEnumerator(IList list)
        {
            m_List = list;
        }

        public object Current
        {
            get { return m_List[m_Current]; }
        }

        public bool MoveNext()
        {
            m_Current = checked(m_Current + 1);
            return m_Current < m_List.Count;
        }

        public void Reset()
        {
            m_Current = -1;
        }

        public void Update(object newValue)
        {
            m_List[m_Current] = newValue;
        }
    }
}
