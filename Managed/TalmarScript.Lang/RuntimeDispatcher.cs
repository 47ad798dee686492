// The dynamic operations that code of the script dialect relies on: calls, property reads and
// writes, element writes, coercion, enumeration and joining, resolved by reflection on the
// runtime type of the target. Types registered as extension sources add static members whose first
// parameter takes the target.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Runtime.ExceptionServices;
using System.Text;

namespace TalmarScript.Lang
{
    internal static class RuntimeDispatcher
    {
        private const BindingFlags kInstanceMembers = BindingFlags.Public | BindingFlags.Instance;
        private const BindingFlags kStaticMembers = BindingFlags.Public | BindingFlags.Static;

        private static readonly List<Type> s_ExtensionTypes = new List<Type>();

        internal static void RegisterExtensions(Type type)
        {
            lock (s_ExtensionTypes)
            {
                if (!s_ExtensionTypes.Contains(type))
                    s_ExtensionTypes.Add(type);
            }
        }

        internal static Exception AssertionFailed(string message)
        {
            return new InvalidOperationException(message);
        }

        // Calls the public method called name on the target (static methods of the type when the
        // target is a Type), then an extension method taking the target first.
        internal static object Invoke(object target, string name, object[] args)
        {
            if (target == null)
                throw new NullReferenceException("Cannot call '" + name + "' on a null value.");
            if (args == null)
                args = new object[0];
            if (name == "Call" && args.Length == 1 && args[0] is object[])
            {
                ArrayComparison comparison = target as ArrayComparison;
                if (comparison != null)
                    return DelegateCalls.Call(comparison, (object[])args[0]);
                ExpandoPredicate predicate = target as ExpandoPredicate;
                if (predicate != null)
                    return DelegateCalls.Call(predicate, (object[])args[0]);
            }

            Type staticType = target as Type;
            object[] converted;
            MethodInfo method;
            if (staticType != null && (method = FindMethod(staticType.GetMethods(kStaticMembers), name, args, out converted)) != null)
                return CallMethod(method, null, converted);
            if ((method = FindMethod(target.GetType().GetMethods(kInstanceMembers | BindingFlags.Static), name, args, out converted)) != null)
                return CallMethod(method, method.IsStatic ? null : target, converted);

            object[] withTarget = new object[args.Length + 1];
            withTarget[0] = target;
            System.Array.Copy(args, 0, withTarget, 1, args.Length);
            if ((method = FindExtension(name, withTarget, out converted)) != null)
                return CallMethod(method, null, converted);
            throw new MissingMethodException(DescribeType(target), name);
        }

        internal static object GetProperty(object target, string name)
        {
            if (target == null)
                throw new NullReferenceException("Cannot read '" + name + "' of a null value.");
            Type staticType = target as Type;
            if (staticType != null)
            {
                PropertyInfo sp = staticType.GetProperty(name, kStaticMembers);
                if (sp != null && sp.CanRead && sp.GetIndexParameters().Length == 0)
                    return Unwrap(() => sp.GetValue(null, null));
                FieldInfo sf = staticType.GetField(name, kStaticMembers);
                if (sf != null)
                    return sf.GetValue(null);
            }
            Type type = target.GetType();
            PropertyInfo p = FindProperty(type, name);
            if (p != null && p.CanRead)
                return Unwrap(() => p.GetValue(target, null));
            FieldInfo f = type.GetField(name, kInstanceMembers);
            if (f != null)
                return f.GetValue(target);
            object[] converted;
            MethodInfo getter = FindExtension("get_" + name, new object[] { target }, out converted);
            if (getter != null)
                return CallMethod(getter, null, converted);
            throw new MissingFieldException(DescribeType(target), name);
        }

        internal static object SetProperty(object target, string name, object value)
        {
            if (target == null)
                throw new NullReferenceException("Cannot write '" + name + "' of a null value.");
            Type staticType = target as Type;
            if (staticType != null)
            {
                PropertyInfo sp = staticType.GetProperty(name, kStaticMembers);
                if (sp != null && sp.CanWrite && sp.GetIndexParameters().Length == 0)
                {
                    object v = Coerce(value, sp.PropertyType);
                    Unwrap(() => { sp.SetValue(null, v, null); return null; });
                    return value;
                }
                FieldInfo sf = staticType.GetField(name, kStaticMembers);
                if (sf != null && !sf.IsInitOnly && !sf.IsLiteral)
                {
                    sf.SetValue(null, Coerce(value, sf.FieldType));
                    return value;
                }
            }
            Type type = target.GetType();
            PropertyInfo p = FindProperty(type, name);
            if (p != null && p.CanWrite)
            {
                object v = Coerce(value, p.PropertyType);
                Unwrap(() => { p.SetValue(target, v, null); return null; });
                return value;
            }
            FieldInfo f = type.GetField(name, kInstanceMembers);
            if (f != null && !f.IsInitOnly)
            {
                f.SetValue(target, Coerce(value, f.FieldType));
                return value;
            }
            object[] converted;
            MethodInfo setter = FindExtension("set_" + name, new object[] { target, value }, out converted);
            if (setter != null)
            {
                CallMethod(setter, null, converted);
                return value;
            }
            throw new MissingFieldException(DescribeType(target), name);
        }

        // target[index...] = value through the named indexer ("" is the default one); the last
        // argument is the value.
        internal static object SetSlice(object target, string name, object[] args)
        {
            if (target == null)
                throw new NullReferenceException("Cannot write an element of a null value.");
            if (args == null || args.Length < 2)
                throw new ArgumentException("An element write needs an index and a value.");
            object value = args[args.Length - 1];
            if (name.Length == 0)
            {
                IList list = target as IList;
                if (list != null && args.Length == 2)
                {
                    list[(int)Coerce(args[0], typeof(int))] = value;
                    return value;
                }
                IDictionary dictionary = target as IDictionary;
                if (dictionary != null && args.Length == 2)
                {
                    dictionary[args[0]] = value;
                    return value;
                }
            }
            object[] converted;
            MethodInfo setter = FindMethod(target.GetType().GetMethods(kInstanceMembers), "set_" + (name.Length == 0 ? "Item" : name), args, out converted);
            if (setter == null)
                throw new MissingFieldException(DescribeType(target), name.Length == 0 ? "Item" : name);
            CallMethod(setter, target, converted);
            return value;
        }

        internal static object Coerce(object value, Type to)
        {
            if (value == null || to == typeof(object) || to.IsInstanceOfType(value))
                return value;
            ICoercible coercible = value as ICoercible;
            if (coercible != null)
            {
                object result = coercible.Coerce(to);
                if (result == null || to.IsInstanceOfType(result))
                    return result;
            }
            if (value is IConvertible && (to.IsPrimitive || to.IsEnum || to == typeof(decimal) || to == typeof(string)))
            {
                if (to.IsEnum)
                    return Enum.ToObject(to, Convert.ChangeType(value, Enum.GetUnderlyingType(to), CultureInfo.InvariantCulture));
                return Convert.ChangeType(value, to, CultureInfo.InvariantCulture);
            }
            throw new InvalidCastException("Cannot convert " + value.GetType().FullName + " to " + to.FullName + ".");
        }

        internal static ICollection ToCollection(object value)
        {
            if (value == null)
                throw new ArgumentNullException("value");
            ICollection collection = value as ICollection;
            if (collection != null)
                return collection;
            ICoercible coercible = value as ICoercible;
            if (coercible != null)
            {
                collection = coercible.Coerce(typeof(ICollection)) as ICollection;
                if (collection != null)
                    return collection;
            }
            IEnumerable enumerable = value as IEnumerable;
            if (enumerable == null)
                throw new InvalidCastException("Cannot convert " + value.GetType().FullName + " to a collection.");
            ArrayList items = new ArrayList();
            foreach (object item in enumerable)
                items.Add(item);
            return items;
        }

        internal static IEnumerable GetEnumerable(object value)
        {
            IEnumerable enumerable = value as IEnumerable;
            if (enumerable != null)
                return enumerable;
            ICoercible coercible = value as ICoercible;
            if (coercible != null)
            {
                enumerable = coercible.Coerce(typeof(IEnumerable)) as IEnumerable;
                if (enumerable != null)
                    return enumerable;
            }
            throw new ArgumentException("Cannot iterate over a value of type " + (value == null ? "null" : value.GetType().FullName) + ".");
        }

        internal static string Join(IEnumerable items, string separator)
        {
            StringBuilder text = new StringBuilder();
            bool first = true;
            foreach (object item in items)
            {
                if (!first)
                    text.Append(separator);
                text.Append(item);
                first = false;
            }
            return text.ToString();
        }

        private static string DescribeType(object target)
        {
            Type staticType = target as Type;
            return staticType != null ? staticType.FullName : target.GetType().FullName;
        }

        private static PropertyInfo FindProperty(Type type, string name)
        {
            foreach (PropertyInfo p in type.GetProperties(kInstanceMembers))
                if (p.Name == name && p.GetIndexParameters().Length == 0)
                    return p;
            return null;
        }

        private static MethodInfo FindExtension(string name, object[] args, out object[] converted)
        {
            List<MethodInfo> methods = new List<MethodInfo>();
            lock (s_ExtensionTypes)
            {
                foreach (Type t in s_ExtensionTypes)
                    methods.AddRange(t.GetMethods(kStaticMembers));
            }
            return FindMethod(methods.ToArray(), name, args, out converted);
        }

        // The first method of that name whose parameters take the arguments as they are; else the
        // first that takes them after coercion.
        private static MethodInfo FindMethod(MethodInfo[] methods, string name, object[] args, out object[] converted)
        {
            MethodInfo fallback = null;
            object[] fallbackArgs = null;
            foreach (MethodInfo m in methods)
            {
                if (m.Name != name)
                    continue;
                ParameterInfo[] parameters = m.GetParameters();
                if (parameters.Length != args.Length)
                    continue;
                bool exact = true;
                bool usable = true;
                object[] values = new object[args.Length];
                for (int i = 0; i < args.Length && usable; i++)
                {
                    Type pt = parameters[i].ParameterType;
                    if (pt.IsByRef)
                    {
                        usable = false;
                        break;
                    }
                    object a = args[i];
                    if (a == null ? !pt.IsValueType || Nullable.GetUnderlyingType(pt) != null : pt.IsInstanceOfType(a))
                    {
                        values[i] = a;
                        continue;
                    }
                    exact = false;
                    try
                    {
                        values[i] = Coerce(a, pt);
                    }
                    catch (InvalidCastException)
                    {
                        usable = false;
                    }
                    catch (FormatException)
                    {
                        usable = false;
                    }
                    catch (OverflowException)
                    {
                        usable = false;
                    }
                }
                if (!usable)
                    continue;
                if (exact)
                {
                    converted = values;
                    return m;
                }
                if (fallback == null)
                {
                    fallback = m;
                    fallbackArgs = values;
                }
            }
            converted = fallbackArgs;
            return fallback;
        }

        private static object CallMethod(MethodInfo method, object target, object[] args)
        {
            return Unwrap(() => method.Invoke(target, args));
        }

        // Reflection wraps what the member throws; scripts see the original exception.
        private static object Unwrap(Func<object> call)
        {
            try
            {
                return call();
            }
            catch (TargetInvocationException e)
            {
                if (e.InnerException == null)
                    throw;
                ExceptionDispatchInfo.Capture(e.InnerException).Throw();
                throw;
            }
        }
    }
}
