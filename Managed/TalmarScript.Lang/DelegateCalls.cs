// The dynamic call form of the dialect's delegates: arguments come as one array and the result is
// boxed.
using System;

namespace TalmarScript.Lang
{
    public static class DelegateCalls
    {
        // Compares the first two arguments; fewer than two raise IndexOutOfRangeException.
        public static object Call(ArrayComparison comparison, object[] args)
        {
            return comparison(args[0], args[1]);
        }

        // Tests the first argument, converted to an Expando.
        public static object Call(ExpandoPredicate predicate, object[] args)
        {
            return predicate((Expando)RuntimeDispatcher.Coerce(args[0], typeof(Expando)));
        }
    }
}
