// The comparison a script gives to Array.Sort: negative, zero or positive as lhs sorts before, with
// or after rhs.
namespace TalmarScript.Lang
{
    public delegate int ArrayComparison(object lhs, object rhs);
}
