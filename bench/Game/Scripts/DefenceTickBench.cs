using System;
using System.Reflection;
using TalmarEngine;

// One damage tick of the arena's defences with 12 enemies inside each: four placed traps (two of
// each kind), the four level traps and the fuel weapon (a trigger-stay call per enemy), every one
// charged so that it ticks; against a plain loop making the same TakeDamage calls on the same
// actors. The enemies' health is too large to run out.
[GameBenchmark(200)]
public static class DefenceTickBench
{
    const int kEnemies = 12;
    static ActorController[] s_Enemies;
    static Collider[] s_Bodies;
    static PlacedTrap[] s_Placed;
    static Trap[] s_Level;
    static Action[] s_LevelUpdates;
    static FuelWeapon s_Fuel;
    static Action<Collider> s_FuelStay;

    static void MakeScene()
    {
        if (s_Enemies != null)
            return;
        TouchBenchNative.StartPhysics();
        s_Enemies = new ActorController[kEnemies];
        s_Bodies = new Collider[kEnemies];
        for (int i = 0; i < kEnemies; i++)
        {
            GameObject enemy = new GameObject("Enemy" + i);
            enemy.tag = GameTags.EnemyTag;
            s_Bodies[i] = enemy.AddComponent<BoxCollider>();
            s_Enemies[i] = enemy.AddComponent<ActorController>();
            s_Enemies[i].health = 1e12f;
        }
        s_Placed = new PlacedTrap[4];
        for (int i = 0; i < s_Placed.Length; i++)
        {
            PlacedTrap trap = new GameObject("Placed" + i).AddComponent<PlacedTrap>();
            trap.SetTrapType(i % 2 == 0 ? GameTexts.PlacedTrapKindA : GameTexts.PlacedTrapKindB);
            trap.lifeTime = 1e9f;
            trap.Activate();
            trap.SetState(GameTexts.TrapFiringState);
            foreach (Collider body in s_Bodies)
                trap.OnEnemyEnter(body);
            s_Placed[i] = trap;
        }
        MethodInfo update = typeof(Trap).GetMethod("Update", BindingFlags.Instance | BindingFlags.NonPublic);
        int[] kinds = { GameTexts.TrapKindParts, GameTexts.TrapKindFocus, GameTexts.TrapKindAnchors, GameTexts.TrapKindTurret };
        s_Level = new Trap[kinds.Length];
        s_LevelUpdates = new Action[kinds.Length];
        for (int i = 0; i < kinds.Length; i++)
        {
            GameObject root = new GameObject("Trap" + i);
            if (kinds[i] == GameTexts.TrapKindTurret)
            {
                GameObject focus = new GameObject(GameTexts.TrapFocusAltName);
                focus.transform.parent = root.transform;
                focus.AddComponent<TurretGun>();
            }
            Trap trap = root.AddComponent<Trap>();
            trap.kind = kinds[i];
            trap.activeDuration = 1e9f;
            trap.Activate();
            s_Level[i] = trap;
            s_LevelUpdates[i] = (Action)Delegate.CreateDelegate(typeof(Action), trap, update);
        }
        s_Fuel = new GameObject("Fuel").AddComponent<FuelWeapon>();
        s_Fuel.running = true;
        s_FuelStay = (Action<Collider>)Delegate.CreateDelegate(typeof(Action<Collider>), s_Fuel,
            typeof(FuelWeapon).GetMethod("OnTriggerStay", BindingFlags.Instance | BindingFlags.NonPublic));
    }

    static double Health()
    {
        double sum = 0;
        foreach (ActorController enemy in s_Enemies)
        {
            sum += enemy.health;
            enemy.pendingHits.Clear();
        }
        return sum;
    }

    public static double Measured(int iterations)
    {
        MakeScene();
        double sum = 0;
        for (int n = 0; n < iterations; n++)
        {
            foreach (PlacedTrap trap in s_Placed)
            {
                trap.chargeTimer = 1f;
                trap.UpdateTrap();
            }
            for (int i = 0; i < s_Level.Length; i++)
            {
                Trap trap = s_Level[i];
                trap.occupants.Clear();
                foreach (ActorController enemy in s_Enemies)
                    trap.occupants.Add(enemy.gameObject);
                trap.tickTime = 2f;
                s_LevelUpdates[i]();
            }
            foreach (Collider body in s_Bodies)
            {
                s_Fuel.damageClock = 1f;
                s_FuelStay(body);
            }
            sum += Health();
        }
        return sum;
    }

    public static double Reference(int iterations)
    {
        MakeScene();
        double sum = 0;
        for (int n = 0; n < iterations; n++)
        {
            foreach (PlacedTrap trap in s_Placed)
            {
                string kind = trap.trapType == GameTexts.PlacedTrapKindB ? GameTexts.PlacedTrapChillDamage : GameTexts.PlacedTrapDamage;
                foreach (ActorController enemy in s_Enemies)
                    enemy.TakeDamage(trap.damage / kEnemies, trap.gameObject, kind, trap.trapType);
            }
            foreach (Trap trap in s_Level)
            {
                if (trap.kind == GameTexts.TrapKindTurret)
                    continue;
                string kind = trap.kind == GameTexts.TrapKindParts ? GameTexts.DamageKindStandard : GameTexts.DamageKindAlternate;
                foreach (ActorController enemy in s_Enemies)
                    enemy.TakeDamage(trap.damage / kEnemies, trap.gameObject, kind, -1);
            }
            foreach (ActorController enemy in s_Enemies)
                enemy.TakeDamage(s_Fuel.damagePerTick, null, GameTexts.FuelDamage, s_Fuel.weaponType);
            sum += Health();
        }
        return sum;
    }
}
