// Makes a private script field serialized.
using System;

namespace TalmarEngine
{
    [AttributeUsage(AttributeTargets.Field)]
    public sealed class SerializeField : Attribute
    {
        public SerializeField() { }
    }
}
