// Global functions of the script dialect.
using System;
using System.Globalization;

namespace TalmarScript.Lang
{
    public static class ScriptGlobals
    {
        public static int ParseInt(string value)
        {
            return int.Parse(value);
        }

        // Truncates toward zero; a value outside the 32-bit range raises OverflowException.
        public static int ParseInt(float value)
        {
            return checked((int)checked((long)value));
        }

        public static int ParseInt(double value)
        {
            return checked((int)checked((long)value));
        }

        public static int ParseInt(int value)
        {
            return value;
        }

        public static float ParseFloat(string value)
        {
            return float.Parse(value, NumberStyles.Float | NumberStyles.AllowThousands);
        }

        public static float ParseFloat(float value)
        {
            return value;
        }

        public static float ParseFloat(double value)
        {
            return (float)value;
        }

        public static float ParseFloat(int value)
        {
            return value;
        }

        public static void NotImplemented(object what)
        {
            throw new NotImplementedException();
        }
    }
}
