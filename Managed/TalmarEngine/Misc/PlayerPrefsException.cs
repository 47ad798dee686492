// Thrown by the preference setters when the store did not take the value.
using System;

namespace TalmarEngine
{
    public sealed class PlayerPrefsException : Exception
    {
        public PlayerPrefsException(string error) : base(error) { }
    }
}
