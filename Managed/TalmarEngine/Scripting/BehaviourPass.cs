// The loop of a per-frame script pass: the engine hands over the Update (FixedUpdate, LateUpdate)
// calls of a pass's members in one array of slots, each with its class's runner and its target or
// its delegate, and one call from the engine runs a whole run of them.
using System;
using System.Collections.Generic;
using System.Reflection;
using System.Reflection.Emit;

namespace TalmarEngine
{
    // The calls of one script class's pass method, made by a method emitted for that class: it calls
    // the targets of the slots from start on directly while the slots carry this runner, with no
    // delegate and no delegate object to load per call.
    internal sealed class PassRunner
    {
        internal Func<object[], int, int, int> run;
    }

    internal static class BehaviourPass
    {
        // Each member's slot is two entries of the slot array, at 2 * index: its runner, then the
        // runner's target; a slot without a runner holds the member's delegate in the second entry
        // instead (none: the engine calls the member itself).
        const int SlotEntries = 2;

        static Exception s_Caught;
        static readonly Dictionary<KeyValuePair<Type, MethodInfo>, PassRunner> s_Runners =
            new Dictionary<KeyValuePair<Type, MethodInfo>, PassRunner>();

        // Calls the filled slots from start to count - 1 in order: a slot with a runner through its
        // runner (its target is an instance of the runner's class), any other through its delegate.
        // Stops at the first empty slot, which the engine calls itself, and answers its index; after
        // a call that threw, answers the one's complement of its index and keeps the exception for
        // TakeCaught. Answers count at the end. The engine empties the slot of a member that leaves
        // during the calls.
        // One protected region around each run of calls, not one per call: inside a region the
        // loop's locals live in memory, and entering one per call cost more than the call itself.
        static int Run(object[] slots, int start, int count)
        {
            int i = start;
            while (i < count)
            {
                PassRunner runner = (PassRunner)slots[SlotEntries * i];
                if (runner != null)
                {
                    i = runner.run(slots, i, count);
                    if (i < 0)
                        return i;
                    continue;
                }
                try
                {
                    for (; i < count && slots[SlotEntries * i] == null; i++)
                    {
                        Action call = (Action)slots[SlotEntries * i + 1];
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

        // int run(PassRunner self, object[] slots, int start, int count), walking the slots with a
        // reference to their entries rather than an index (no bounds check per call; the engine
        // keeps count within the array, and pins it, so the references stay on its entries while
        // the scripts called allocate and the collector runs):
        //     ref object first = ref slots[0], p = first + start slots, end = first + count slots, at = p;
        //     try { while (p < end && p[0] == self) { at = p; ((T)p[1]).M(); p = next slot; } result = index of p; }
        //     catch (Exception e) { Keep(e); result = ~index of at; }
        //     return result;
        // Only `first`, `at` and `result` are seen by the handler and after it: the JIT keeps those
        // in memory, and `p`, which the loop reads, in a register. There is no cast: a slot carrying
        // this runner holds an instance of exactly T (RunnerOf checks it once, when the slot is
        // filled).
        static Func<object[], int, int, int> EmitRun(PassRunner self, Type type, MethodInfo method)
        {
            var emitted = new DynamicMethod("Run" + type.Name + method.Name, typeof(int),
                new[] { typeof(PassRunner), typeof(object[]), typeof(int), typeof(int) }, typeof(BehaviourPass), true);
            ILGenerator il = emitted.GetILGenerator();
            Type entry = typeof(object).MakeByRefType();
            LocalBuilder first = il.DeclareLocal(entry), p = il.DeclareLocal(entry), end = il.DeclareLocal(entry);
            LocalBuilder at = il.DeclareLocal(entry);
            LocalBuilder result = il.DeclareLocal(typeof(int));
            int entrySize = IntPtr.Size, slotSize = SlotEntries * IntPtr.Size;
            Label loop = il.DefineLabel(), test = il.DefineLabel(), done = il.DefineLabel();
            il.Emit(OpCodes.Ldarg_1);
            il.Emit(OpCodes.Ldc_I4_0);
            il.Emit(OpCodes.Ldelema, typeof(object));
            il.Emit(OpCodes.Stloc, first);
            EmitSlotAt(il, first, OpCodes.Ldarg_2, slotSize);
            il.Emit(OpCodes.Dup);
            il.Emit(OpCodes.Stloc, p);
            il.Emit(OpCodes.Stloc, at);
            EmitSlotAt(il, first, OpCodes.Ldarg_3, slotSize);
            il.Emit(OpCodes.Stloc, end);
            il.BeginExceptionBlock();
            il.Emit(OpCodes.Br, test);
            il.MarkLabel(loop);
            il.Emit(OpCodes.Ldloc, p);
            il.Emit(OpCodes.Stloc, at);
            il.Emit(OpCodes.Ldloc, p);
            il.Emit(OpCodes.Ldc_I4, entrySize);
            il.Emit(OpCodes.Add);
            il.Emit(OpCodes.Ldind_Ref);
            il.Emit(method.IsVirtual ? OpCodes.Callvirt : OpCodes.Call, method);
            il.Emit(OpCodes.Ldloc, p);
            il.Emit(OpCodes.Ldc_I4, slotSize);
            il.Emit(OpCodes.Add);
            il.Emit(OpCodes.Stloc, p);
            il.MarkLabel(test);
            il.Emit(OpCodes.Ldloc, p);
            il.Emit(OpCodes.Ldloc, end);
            il.Emit(OpCodes.Bge_Un, done);
            il.Emit(OpCodes.Ldloc, p);
            il.Emit(OpCodes.Ldind_Ref);
            il.Emit(OpCodes.Ldarg_0);
            il.Emit(OpCodes.Beq, loop);
            il.MarkLabel(done);
            EmitIndexOf(il, p, first, slotSize);
            il.Emit(OpCodes.Stloc, result);
            il.BeginCatchBlock(typeof(Exception));
            il.Emit(OpCodes.Call, typeof(BehaviourPass).GetMethod("Keep", BindingFlags.NonPublic | BindingFlags.Static));
            EmitIndexOf(il, at, first, slotSize);
            il.Emit(OpCodes.Not);
            il.Emit(OpCodes.Stloc, result);
            il.EndExceptionBlock();
            il.Emit(OpCodes.Ldloc, result);
            il.Emit(OpCodes.Ret);
            return (Func<object[], int, int, int>)emitted.CreateDelegate(typeof(Func<object[], int, int, int>), self);
        }

        // Pushes the reference to the slot whose index the given argument holds.
        static void EmitSlotAt(ILGenerator il, LocalBuilder first, OpCode loadIndex, int slotSize)
        {
            il.Emit(OpCodes.Ldloc, first);
            il.Emit(loadIndex);
            il.Emit(OpCodes.Conv_I);
            il.Emit(OpCodes.Ldc_I4, slotSize);
            il.Emit(OpCodes.Mul);
            il.Emit(OpCodes.Add);
        }

        // Pushes the index of the slot the reference points at.
        static void EmitIndexOf(ILGenerator il, LocalBuilder slot, LocalBuilder first, int slotSize)
        {
            il.Emit(OpCodes.Ldloc, slot);
            il.Emit(OpCodes.Ldloc, first);
            il.Emit(OpCodes.Sub);
            il.Emit(OpCodes.Ldc_I4, slotSize);
            il.Emit(OpCodes.Div);
            il.Emit(OpCodes.Conv_I4);
        }
    }
}
