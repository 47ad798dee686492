// Answers the host's questions about script classes from their attributes.
using System;
using System.Collections.Generic;

namespace TalmarEngine
{
    internal static class AttributeHelperEngine
    {
        internal static Type[] GetRequiredComponents(Type klass)
        {
            List<Type> result = null;
            while (klass != null && klass != typeof(MonoBehaviour))
            {
                object[] attrs = klass.GetCustomAttributes(typeof(ComponentRequirement), false);
                Type baseType = klass.BaseType;
                if (result == null && attrs.Length == 1 && baseType == typeof(MonoBehaviour))
                {
                    ComponentRequirement only = (ComponentRequirement)attrs[0];
                    return new Type[] { only.m_Type0, only.m_Type1, only.m_Type2 };
                }
                foreach (ComponentRequirement req in attrs)
                {
                    if (result == null)
                        result = new List<Type>();
                    if (req.m_Type0 != null)
                        result.Add(req.m_Type0);
                    if (req.m_Type1 != null)
                        result.Add(req.m_Type1);
                    if (req.m_Type2 != null)
                        result.Add(req.m_Type2);
                }
                klass = baseType;
            }
            return result == null ? null : result.ToArray();
        }

        internal static bool CheckIsEditorScript(Type klass)
        {
            while (klass != null && klass != typeof(MonoBehaviour))
            {
                if (klass.GetCustomAttributes(typeof(EditorScriptAttribute), false).Length != 0)
                    return true;
                klass = klass.BaseType;
            }
            return false;
        }
    }
}
