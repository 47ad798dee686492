// The loop of a per-frame script pass: the engine hands over the Update (FixedUpdate, LateUpdate)
// calls of a pass's members as delegates, with their targets and their class's runner, and one call
// from the engine runs a whole run of them.
using System;
using System.Collections.Generic;
using System.Reflection;
using System.Reflection.Emit;

namespace TalmarEngine
{
    // The calls of one script class's pass method, made by a method emitted for that class: it calls
    // targets[i], targets[i + 1], ... directly while their slots carry this runner, with no delegate
    // and no delegate object to load per call.
    internal sealed class PassRunner
    {
        internal Func<object[], PassRunner[], int, int, int> run;
    }

    internal static class BehaviourPass
    {
        static Exception s_Caught;
        static readonly Dictionary<KeyValuePair<Type, MethodInfo>, PassRunner> s_Runners =
            new Dictionary<KeyValuePair<Type, MethodInfo>, PassRunner>();

        // Calls the filled slots from start to count - 1 in order: a slot with a runner through its
        // runner (its target is an instance of the runner's class), any other through its delegate.
        // Stops at the first empty slot, which the engine calls itself, and answers its index; after
        // a call that threw, answers the one's complement of its index and keeps the exception for
        // TakeCaught. Answers count at the end. The engine empties all three slots of a member that
        // leaves during the calls.
        // One protected region around each run of calls, not one per call: inside a region the
        // loop's locals live in memory, and entering one per call cost more than the call itself.
        static int Run(Action[] calls, object[] targets, PassRunner[] runners, int start, int count)
        {
            int i = start;
            while (i < count)
            {
                PassRunner runner = runners[i];
                if (runner != null)
                {
                    i = runner.run(targets, runners, i, count);
                    if (i < 0)
                        return i;
                    continue;
                }
                try
                {
                    for (; i < count && runners[i] == null; i++)
                    {
                        Action call = calls[i];
                        if (call == null)
                            return i;
                        call();
                    }
                }
                catch (Exception e)
                {
                    s_Caught = e;
                    return ~i;
                }
            }
            return count;
        }

        static Exception TakeCaught()
        {
            Exception caught = s_Caught;
            s_Caught = null;
            return caught;
        }

        static void Keep(Exception caught)
        {
            s_Caught = caught;
        }

        // The call of a parameterless method returning nothing on the target; null for any other.
        static Action CreateCall(object target, MethodInfo method)
        {
            if (method.ReturnType != typeof(void) || method.GetParameters().Length != 0)
                return null;
            return (Action)Delegate.CreateDelegate(typeof(Action), target, method, false);
        }

        // The runner of the call's target class and method, made once per pair; null when the call
        // has no instance target, when the target is not the given one (the slot's target must be
        // the very instance the runner's loop was made for: it calls it without a cast), or when its
        // loop cannot be emitted (its slot then goes through the delegate).
        static PassRunner RunnerOf(Action call, object target)
        {
            if (call == null || call.Target == null || !ReferenceEquals(call.Target, target) || call.Method.IsStatic ||
                call.Target.GetType().IsValueType)
                return null;
            var key = new KeyValuePair<Type, MethodInfo>(call.Target.GetType(), call.Method);
            PassRunner runner;
            if (s_Runners.TryGetValue(key, out runner))
                return runner;
            try
            {
                runner = new PassRunner();
                runner.run = EmitRun(runner, key.Key, key.Value);
            }
            catch (Exception)
            {
                runner = null;
            }
            s_Runners[key] = runner;
            return runner;
        }

        // int run(PassRunner self, object[] targets, PassRunner[] runners, int start, int count):
        //     int i = start, at = start, result;
        //     try { while (i < count && runners[i] == self) { at = i; ((T)targets[i]).M(); i++; } result = i; }
        //     catch (Exception e) { Keep(e); result = ~at; }
        //     return result;
        // Only `at` and `result` are seen by the handler and after it: the JIT keeps those two in
        // memory, and `i`, which the loop reads, in a register. There is no cast: a slot carrying
        // this runner holds an instance of exactly T (RunnerOf checks it once, when the slot is
        // filled).
        static Func<object[], PassRunner[], int, int, int> EmitRun(PassRunner self, Type type, MethodInfo method)
        {
            var emitted = new DynamicMethod("Run" + type.Name + method.Name, typeof(int),
                new[] { typeof(PassRunner), typeof(object[]), typeof(PassRunner[]), typeof(int), typeof(int) },
                typeof(BehaviourPass), true);
            ILGenerator il = emitted.GetILGenerator();
            LocalBuilder i = il.DeclareLocal(typeof(int));
            LocalBuilder at = il.DeclareLocal(typeof(int));
            LocalBuilder result = il.DeclareLocal(typeof(int));
            Label loop = il.DefineLabel(), test = il.DefineLabel(), done = il.DefineLabel();
            il.Emit(OpCodes.Ldarg_3);
            il.Emit(OpCodes.Dup);
            il.Emit(OpCodes.Stloc, i);
            il.Emit(OpCodes.Stloc, at);
            il.BeginExceptionBlock();
            il.Emit(OpCodes.Br, test);
            il.MarkLabel(loop);
            il.Emit(OpCodes.Ldloc, i);
            il.Emit(OpCodes.Stloc, at);
            il.Emit(OpCodes.Ldarg_1);
            il.Emit(OpCodes.Ldloc, i);
            il.Emit(OpCodes.Ldelem_Ref);
            il.Emit(method.IsVirtual ? OpCodes.Callvirt : OpCodes.Call, method);
            il.Emit(OpCodes.Ldloc, i);
            il.Emit(OpCodes.Ldc_I4_1);
            il.Emit(OpCodes.Add);
            il.Emit(OpCodes.Stloc, i);
            il.MarkLabel(test);
            il.Emit(OpCodes.Ldloc, i);
            il.Emit(OpCodes.Ldarg_S, (byte)4);
            il.Emit(OpCodes.Bge, done);
            il.Emit(OpCodes.Ldarg_2);
            il.Emit(OpCodes.Ldloc, i);
            il.Emit(OpCodes.Ldelem_Ref);
            il.Emit(OpCodes.Ldarg_0);
            il.Emit(OpCodes.Beq, loop);
            il.MarkLabel(done);
            il.Emit(OpCodes.Ldloc, i);
            il.Emit(OpCodes.Stloc, result);
            il.BeginCatchBlock(typeof(Exception));
            il.Emit(OpCodes.Call, typeof(BehaviourPass).GetMethod("Keep", BindingFlags.NonPublic | BindingFlags.Static));
            il.Emit(OpCodes.Ldloc, at);
            il.Emit(OpCodes.Not);
            il.Emit(OpCodes.Stloc, result);
            il.EndExceptionBlock();
            il.Emit(OpCodes.Ldloc, result);
            il.Emit(OpCodes.Ret);
            return (Func<object[], PassRunner[], int, int, int>)emitted.CreateDelegate(
                typeof(Func<object[], PassRunner[], int, int, int>), self);
        }
    }
}
