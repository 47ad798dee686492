// Loads a type by name from an assembly given by name; null on any failure.
using System;
using System.Reflection;

namespace TalmarEngine
{
    internal static class TypeLoader
    {
        internal static Type GetType(string typeName, string assemblyName)
        {
            try
            {
                return Assembly.Load(assemblyName).GetType(typeName);
            }
            catch (Exception)
            {
                return null;
            }
        }
    }
}
