// A value that knows how to turn itself into another type when the dialect's runtime needs that
// type (an Array becoming a built-in typed array, for instance).
using System;

namespace TalmarScript.Lang
{
    public interface ICoercible
    {
        object Coerce(Type to);
    }
}
