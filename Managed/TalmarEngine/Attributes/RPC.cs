// Marks a script method that other peers may call through the object's network view.
using System;

namespace TalmarEngine
{
    [AttributeUsage(AttributeTargets.Method, AllowMultiple = true)]
    public sealed class RPC : Attribute
    {
        public RPC() { }
    }
}
