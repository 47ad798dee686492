// Extension operators and properties of the script dialect, found by the dynamic dispatcher.
using System;

namespace TalmarScript.Lang
{
    public static class ScriptExtensions
    {
        public static bool op_Equality(char lhs, string rhs)
        {
            return rhs != null && rhs.Length == 1 && rhs[0] == lhs;
        }

        public static bool op_Equality(string lhs, char rhs)
        {
            return lhs != null && lhs.Length == 1 && lhs[0] == rhs;
        }

        public static bool op_Inequality(char lhs, string rhs)
        {
            return !op_Equality(lhs, rhs);
        }

        public static bool op_Inequality(string lhs, char rhs)
        {
            return !op_Equality(lhs, rhs);
        }

        public static int get_length(System.Array a)
        {
            return a.Length;
        }

        public static int get_length(string s)
        {
            return s.Length;
        }

        public static bool ToBoolean(IConvertible value)
        {
            return value.ToBoolean(null);
        }
    }
}
