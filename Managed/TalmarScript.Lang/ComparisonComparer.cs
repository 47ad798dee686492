// A comparer that asks an ArrayComparison delegate.
using System.Collections;

namespace TalmarScript.Lang
{
    public sealed class ComparisonComparer : IComparer
    {
        private readonly ArrayComparison m_Comparison;

        public ComparisonComparer(ArrayComparison comparison)
        {
            m_Comparison = comparison;
        }

        public int Compare(object lhs, object rhs)
        {
            return m_Comparison(lhs, rhs);
        }
    }
}
