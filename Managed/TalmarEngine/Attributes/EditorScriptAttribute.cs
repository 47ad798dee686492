// Marks a script class as editor tooling: the player never runs it.
using System;

namespace TalmarEngine
{
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class EditorScriptAttribute : Attribute
    {
        public EditorScriptAttribute() { }
    }
}
