// Runtime services that code of the script dialect calls: dynamic calls that start returned
// generators as coroutines of script components, dynamic member access that falls back to Expando
// attributes, for-in enumeration with write-back into lists, and write-back of modified value types.
using System;
using System.Collections;
using System.Reflection;

namespace TalmarScript.Lang
{
    public static class ScriptRuntimeServices
    {
        // The enumerator form of the behaviour's coroutine start.
        private const string kStartCoroutineMember = "StartCoroutine_Auto";

        private static readonly bool s_Initialized;
        private static readonly IEnumerator s_EmptyEnumerator;
        // Scripts written in C# return their generators as iterator objects, so the enumerator
        // interface is the one generator base type.
        private static readonly Type s_GeneratorBaseType;

        static ScriptRuntimeServices()
        {
            s_EmptyEnumerator = new object[0].GetEnumerator();
            s_GeneratorBaseType = typeof(IEnumerator);
            RuntimeDispatcher.RegisterExtensions(typeof(ScriptExtensions));
            s_Initialized = true;
        }

        // Calls the named member; a generator returned by an instance method of a script component
        // (a subclass of scriptBaseType) is started as a coroutine of that component.
        public static object Invoke(object target, string name, object[] args, Type scriptBaseType)
        {
            CheckInitialized();
            object result = RuntimeDispatcher.Invoke(target, name, args);
            if (result == null)
                return null;
            if (!IsGenerator(result))
                return result;
            if (!target.GetType().IsSubclassOf(scriptBaseType))
                return result;
            if (IsStaticMethod(target.GetType(), name))
                return result;
            return RuntimeDispatcher.Invoke(target, kStartCoroutineMember, new object[] { result });
        }

        public static object GetProperty(object target, string name)
        {
            CheckInitialized();
            try
            {
                return RuntimeDispatcher.GetProperty(target, name);
            }
            catch (MissingMemberException)
            {
                if (target.GetType().IsValueType)
                    throw;
                return ExpandoRegistry.GetExpandoProperty(target, name);
            }
        }

        public static object SetProperty(object target, string name, object value)
        {
            CheckInitialized();
            try
            {
                return RuntimeDispatcher.SetProperty(target, name, value);
            }
            catch (MissingMemberException)
            {
                if (target.GetType().IsValueType)
                    throw;
                return ExpandoRegistry.SetExpandoProperty(target, name, value);
            }
        }

        // The enumerator of a for-in loop. Value-type arrays and dialect arrays are enumerated so
        // that Update can write the loop variable back.
        public static IEnumerator GetEnumerator(object obj)
        {
            if (obj == null)
                return s_EmptyEnumerator;
            System.Array builtin = obj as System.Array;
            if ((builtin != null && builtin.GetType().GetElementType().IsValueType) || obj is Array)
            {
                IList list = obj as IList ?? (IList)RuntimeDispatcher.Coerce(obj, typeof(IList));
                return new UpdatableListEnumerator(list);
            }
            IEnumerable enumerable = obj as IEnumerable;
            if (enumerable != null)
                return enumerable.GetEnumerator();
            IEnumerator enumerator = obj as IEnumerator;
            if (enumerator != null)
                return enumerator;
            return RuntimeDispatcher.GetEnumerable(obj).GetEnumerator();
        }

        // Writes a loop variable back; enumerators that cannot take it drop the write.
        public static void Update(IEnumerator e, object newValue)
        {
            if (e == null)
                throw new ArgumentNullException("e");
            UpdatableListEnumerator updatable = e as UpdatableListEnumerator;
            if (updatable != null)
                updatable.Update(newValue);
        }

        // Applies the write-backs from the innermost out, stopping at the first that cannot store.
        public static void PropagateValueTypeChanges(StructWriteBack[] writeBacks)
        {
            foreach (StructWriteBack writeBack in writeBacks)
                if (!writeBack.Propagate())
                    break;
        }

        public static Type GetTypeOrNull(object obj)
        {
            return obj == null ? null : obj.GetType();
        }

        private static void CheckInitialized()
        {
            if (!s_Initialized)
                throw RuntimeDispatcher.AssertionFailed("The script runtime services are not initialized.");
        }

        private static bool IsGenerator(object value)
        {
            return s_GeneratorBaseType.IsAssignableFrom(value.GetType());
        }

        // An overloaded name (an ambiguous look-up) counts as static, as does a name that names no
        // method of the type itself.
        private static bool IsStaticMethod(Type type, string name)
        {
            try
            {
                MethodInfo method = type.GetMethod(name, BindingFlags.Public | BindingFlags.Instance | BindingFlags.Static);
                return method == null || method.IsStatic;
            }
            catch (AmbiguousMatchException)
            {
                return true;
            }
        }
    }
}
