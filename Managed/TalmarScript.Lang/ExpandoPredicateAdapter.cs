// Turns an ExpandoPredicate into the list's own predicate type.
using System;

namespace TalmarScript.Lang
{
    public static class ExpandoPredicateAdapter
    {
        public static Predicate<Expando> Adapt(ExpandoPredicate predicate)
        {
            return expando => predicate(expando);
        }
    }
}
