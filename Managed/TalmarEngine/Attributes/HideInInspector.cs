// Keeps a serialized script field out of property listings.
using System;

namespace TalmarEngine
{
    [AttributeUsage(AttributeTargets.Field)]
    public sealed class HideInInspector : Attribute
    {
        public HideInInspector() { }
    }
}
