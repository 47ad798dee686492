// The game assembly against its naming contract: every contract type is there with the signatures
// its callers on both gameplay sides compile against, the shell marker tells the truth, and no class
// is left a shell.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using TalmarEngine;

namespace TalmarTests
{
    public class GameContractTests
    {
        static Assembly Game { get { return typeof(GameController).Assembly; } }
        static Assembly FirstPass { get { return typeof(ContractShellAttribute).Assembly; } }

        const BindingFlags Members = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance |
                                     BindingFlags.Static | BindingFlags.DeclaredOnly;

        // Every class, interface, enum and delegate of the contract that lives in the game assembly.
        static readonly string[] ContractTypes =
        {
            "AchievementRecorder", "ActorController", "ActorTargetHolder", "Barricade", "BlastVolume",
            "CameraRigB", "ChildToggleList", "ColorSlot", "CurveFunction", "DesktopControls",
            "DetailLevelSelector", "EmitterBurst", "EmitterWithSoundTimed", "FuelWeapon", "GameController",
            "GamePrefs", "HelpPanel", "HudController", "HudFireButton", "HudStatus", "IControlScheme",
            "IntermissionScreen", "IntroSequence", "LevelState", "LightFixture", "LightingSwitcher",
            "LoadingScreen", "LoginScreen", "MainMenu", "Marker", "MenuPadNavigator", "MovieLoadingScreen",
            "NoticePopup", "OfferWallService", "OrientationSetup", "Orbiter", "PadButtonState", "PadEventLog", "PauseController",
            "PauseLock", "PlacedTrap", "PlatformScreenInfo", "PlayerGun", "PlayerPadScheme", "PlayerSpawner",
            "PlanarReflector", "PlayerZoneSpawner", "PowerUpManager", "ProjectileBase", "PromotionLoader", "PurchasableGate",
            "QueuedHit", "RendererHider", "RendererMaterialToggle", "RepairHint", "RepeatMode", "Reparenter",
            "ResultsPanel", "ScalePulse", "ScoreBoardLoader", "ScoreRow", "ScoreTrigger", "ShopItem",
            "SoundOnce", "SpawnZone", "TouchInfo", "Trap", "TrapLauncher", "TrapSwitch", "TweenCurve",
            "TweenDefaults", "TweenSpline", "Tweener", "UnlockableItem", "UseButton", "UseSelectable",
            "VirtualStickLeft", "VirtualStickRight", "WaveSpawner", "WaypointNavigator", "WaypointRegistry",
            "WeaponCrate", "WeaponStation",
        };

        static Type GameType(string name)
        {
            Type t = Game.GetType(name, false);
            Assert.IsTrue(t != null, "game type " + name + " is missing");
            return t;
        }

        [Test]
        public void EveryContractTypeIsPublicInTheGlobalNamespace()
        {
            var missing = new List<string>();
            foreach (string name in ContractTypes)
            {
                Type t = Game.GetType(name, false);
                if (t == null || !t.IsPublic || t.Namespace != null)
                    missing.Add(name);
            }
            Assert.AreEqual("", string.Join(", ", missing.ToArray()), "missing, not public or namespaced");
            // The renamed pair must not come back under the old names in the game assembly.
            Assert.IsNull(Game.GetType("ButtonState", false), "the kit's ButtonState is shadowed");
            Assert.IsTrue(Game.GetType("LoadingScreen", false) != Game.GetType("MovieLoadingScreen", false));
        }

        // (type, method, parameter types, return type): the operations both gameplay sides call.
        static readonly object[][] Operations =
        {
            new object[] { "GameController", "AddScore", new[] { typeof(int) }, typeof(void) },
            new object[] { "GameController", "TakeDamage", new[] { typeof(float) }, typeof(void) },
            new object[] { "GameController", "SwapWeapons", new[] { typeof(bool), typeof(bool) }, typeof(void) },
            new object[] { "GameController", "IsSecondWeaponActive", Type.EmptyTypes, typeof(bool) },
            new object[] { "GameController", "EquipWeapon", new[] { typeof(int) }, typeof(void) },
            new object[] { "GameController", "ResetVitals", Type.EmptyTypes, typeof(void) },
            new object[] { "GameController", "GetWeaponKind", Type.EmptyTypes, typeof(int) },
            new object[] { "GameController", "SetMoveInput", new[] { typeof(Vector3) }, typeof(void) },
            new object[] { "WaveSpawner", "RegisterEnemy", new[] { typeof(GameObject) }, typeof(void) },
            new object[] { "WaveSpawner", "TrackEnemy", new[] { typeof(GameObject) }, typeof(void) },
            new object[] { "WaveSpawner", "UntrackEnemy", new[] { typeof(GameObject) }, typeof(void) },
            new object[] { "WaveSpawner", "IsTrackingFull", Type.EmptyTypes, typeof(bool) },
            new object[] { "WaveSpawner", "AllSpawned", Type.EmptyTypes, typeof(bool) },
            new object[] { "WaveSpawner", "NextEnemyTimer", Type.EmptyTypes, typeof(float) },
            new object[] { "ActorController", "OnPlayerDied", Type.EmptyTypes, typeof(void) },
            new object[] { "ActorController", "TakeDamage", new[] { typeof(float), typeof(GameObject), typeof(string), typeof(int) }, typeof(void) },
            new object[] { "UseButton", "OnPadConnected", new[] { typeof(bool) }, typeof(void) },
            new object[] { "LoginScreen", "LoginRoutine", Type.EmptyTypes, typeof(IEnumerator) },
            new object[] { "ScoreBoardLoader", "LoadScores", new[] { typeof(int) }, typeof(IEnumerator) },
            new object[] { "OfferWallService", "AwardRoutine", new[] { typeof(string), typeof(int) }, typeof(IEnumerator) },
            new object[] { "CameraRigB", "GoToView", new[] { typeof(int) }, typeof(void) },
            new object[] { "CameraRigB", "RegisterListButton", new[] { typeof(GameObject) }, typeof(void) },
            new object[] { "MenuPadNavigator", "SelectMenu", new[] { typeof(int) }, typeof(void) },
            new object[] { "Tweener", "HaltTweens", new[] { typeof(GameObject) }, typeof(void) },
            new object[] { "Tweener", "ResizeToward", new[] { typeof(GameObject), typeof(Hashtable) }, typeof(void) },
            new object[] { "Tweener", "BuildTable", new[] { typeof(object[]) }, typeof(Hashtable) },
        };

        [Test]
        public void ContractOperationsHaveTheirSignatures()
        {
            var wrong = new List<string>();
            foreach (object[] c in Operations)
            {
                string name = c[0] + "." + c[1];
                MethodInfo m = GameType((string)c[0]).GetMethod((string)c[1], BindingFlags.Public |
                    BindingFlags.Instance | BindingFlags.Static, null, (Type[])c[2], null);
                if (m == null)
                    wrong.Add(name + " missing");
                else if (m.ReturnType != (Type)c[3])
                    wrong.Add(name + " returns " + m.ReturnType.Name);
            }
            Assert.AreEqual("", string.Join("; ", wrong.ToArray()));
        }

        // (type, field, field type): serialized fields that scenes and callers rely on.
        static readonly object[][] Fields =
        {
            new object[] { "GameController", "weaponIcons", typeof(Texture[]) },
            new object[] { "GameController", "weaponSlots", typeof(GameObject[]) },
            new object[] { "GameController", "aimTarget", typeof(GameObject) },
            new object[] { "GameController", "dead", typeof(bool) },
            new object[] { "WaveSpawner", "enemyPrefabs", typeof(GameObject[]) },
            new object[] { "PlayerGun", "laserSight", typeof(bool) },
            new object[] { "ProjectileBase", "itemKey", typeof(string) },
            new object[] { "ActorTargetHolder", "targetObject", typeof(GameObject) },
            new object[] { "UseSelectable", "selectable", typeof(bool) },
            new object[] { "HudStatus", "hidden", typeof(bool) },
            new object[] { "HudStatus", "value", typeof(float) },
            new object[] { "LevelState", "fireReleased", typeof(bool) },
            new object[] { "IntermissionScreen", "showing", typeof(bool) },
            new object[] { "PauseController", "isPaused", typeof(bool) },
            new object[] { "PlayerPadScheme", "controllerConnected", typeof(bool) },
        };

        [Test]
        public void ContractFieldsArePublicWithTheirTypes()
        {
            var wrong = new List<string>();
            foreach (object[] c in Fields)
            {
                FieldInfo f = GameType((string)c[0]).GetField((string)c[1], BindingFlags.Public | BindingFlags.Instance);
                if (f == null || f.FieldType != (Type)c[2])
                    wrong.Add(c[0] + "." + c[1] + (f == null ? " missing" : " is " + f.FieldType.Name));
            }
            Assert.AreEqual("", string.Join("; ", wrong.ToArray()));
        }

        static string[] DeclaredFieldNames(Type t)
        {
            var fields = new List<FieldInfo>(t.GetFields(BindingFlags.Public | BindingFlags.NonPublic |
                                                         BindingFlags.Instance | BindingFlags.DeclaredOnly));
            // Metadata order is declaration order, which is the order scenes store the values in.
            fields.Sort((a, b) => a.MetadataToken.CompareTo(b.MetadataToken));
            return fields.ConvertAll(f => f.Name).ToArray();
        }

        [Test]
        public void SerializedFieldsKeepTheirDeclarationOrder()
        {
            // (type, expected leading fields, expected last field)
            object[][] cases =
            {
                new object[] { "PauseLock", new[] { "locked" }, "locked" },
                new object[] { "GameController", new[] { "orbiterObject", "auxObject", "pauseObject", "managerObject" }, "weaponIcons" },
                new object[] { "WaveSpawner", new[] { "waveStartSound", "breakStartSound", "breakBanner" }, "enemyPrefabs" },
                new object[] { "PlayerGun", new[] { "fireSound", "windUpPrefab" }, "laserSight" },
                new object[] { "ProjectileBase", new[] { "playerObject", "damageKind" }, "itemKey" },
                new object[] { "QueuedHit", new[] { "projectileObject", "damageKind", "damage", "delay", "projectileKind", "creditPlayer" }, "creditPlayer" },
            };
            foreach (object[] c in cases)
            {
                string[] names = DeclaredFieldNames(GameType((string)c[0]));
                string[] lead = (string[])c[1];
                Assert.IsTrue(names.Length >= lead.Length, c[0] + " has too few fields");
                for (int i = 0; i < lead.Length; i++)
                    Assert.AreEqual(lead[i], names[i], c[0] + " field " + i);
                Assert.AreEqual(c[2], names[names.Length - 1], c[0] + " last field");
            }
        }

        [Test]
        public void GameEnumsTakeTheirValues()
        {
            object[][] cases =
            {
                new object[] { "PadButtonState", new[] { "Pressed", "Held", "Released", "None" }, new[] { 0, 1, 2, 3 } },
                new object[] { "RepeatMode", new[] { "Once", "Restart", "BackAndForth" }, new[] { 0, 1, 2 } },
                new object[] { "TweenCurve", new[] { "ExponentialOut", "CircularOut", "Linear", "Impulse" }, new[] { 16, 19, 21, 28 } },
            };
            foreach (object[] c in cases)
            {
                Type t = GameType((string)c[0]);
                string[] names = (string[])c[1];
                int[] values = (int[])c[2];
                for (int i = 0; i < names.Length; i++)
                    Assert.AreEqual(values[i], Convert.ToInt32(Enum.Parse(t, names[i])), c[0] + "." + names[i]);
            }
            Assert.AreEqual(4, Enum.GetValues(GameType("PadButtonState")).Length, "PadButtonState members");
            Assert.AreEqual(29, Enum.GetValues(GameType("TweenCurve")).Length, "TweenCurve members");
        }

        [Test]
        public void ControlSchemesImplementTheInterface()
        {
            Type scheme = GameType("IControlScheme");
            Assert.AreEqual(18, scheme.GetMethods().Length, "IControlScheme operations");
            foreach (string name in new[] { "PlayerPadScheme", "MenuPadNavigator" })
                Assert.IsTrue(scheme.IsAssignableFrom(GameType(name)), name + " implements IControlScheme");
            MethodInfo m = scheme.GetMethod("OnButton1");
            Assert.AreEqual(GameType("PadButtonState"), m.GetParameters()[0].ParameterType, "OnButton1 argument");
        }

        // The methods the call instructions in the method's IL reach (a byte that only looks like a
        // call resolves to nothing or to an unrelated method, which the callers' tests ignore).
        static IEnumerable<MethodBase> CalledMethods(MethodBase method)
        {
            MethodBody body = method.GetMethodBody();
            if (body == null)
                yield break;
            byte[] il = body.GetILAsByteArray();
            Type[] typeArgs = method.DeclaringType.IsGenericType ? method.DeclaringType.GetGenericArguments() : null;
            for (int i = 0; i + 4 < il.Length; i++)
            {
                if (il[i] != 0x28 && il[i] != 0x6F) // call, callvirt
                    continue;
                MethodBase target = null;
                try
                {
                    target = method.Module.ResolveMethod(BitConverter.ToInt32(il, i + 1), typeArgs, null);
                }
                catch (ArgumentException)
                {
                }
                if (target != null)
                    yield return target;
            }
        }

        // A shell member: its body reports itself not built, or it is an override whose whole body
        // hands on to its base. An iterator's body lives in a compiler-made nested class and counts
        // for the class that declares the iterator.
        static bool IsShellMember(MethodBase method)
        {
            var calls = new List<MethodBase>(CalledMethods(method));
            foreach (MethodBase target in calls)
                if (target.DeclaringType == typeof(ContractShellAttribute) && target.Name == "NotBuilt")
                    return true;
            bool overrides = method is MethodInfo && method.IsVirtual &&
                             (method.Attributes & MethodAttributes.NewSlot) == 0 &&
                             ((MethodInfo)method).GetBaseDefinition().DeclaringType != method.DeclaringType;
            if (!overrides || calls.Count != 1 || method.GetMethodBody().GetILAsByteArray().Length > 24)
                return false;
            MethodBase only = calls[0];
            return only.Name == method.Name && only.DeclaringType != method.DeclaringType &&
                   only.DeclaringType.IsAssignableFrom(method.DeclaringType);
        }

        static Type Outermost(Type t)
        {
            while (t.DeclaringType != null)
                t = t.DeclaringType;
            return t;
        }

        static HashSet<Type> TypesWithShellMembers(Assembly assembly)
        {
            var result = new HashSet<Type>();
            foreach (Type t in assembly.GetTypes())
            {
                if (t == typeof(ContractShellAttribute))
                    continue;
                foreach (MethodInfo m in t.GetMethods(Members))
                    if (IsShellMember(m))
                        result.Add(Outermost(t));
                foreach (ConstructorInfo c in t.GetConstructors(Members))
                    if (IsShellMember(c))
                        result.Add(Outermost(t));
            }
            return result;
        }

        static bool Marked(Type t)
        {
            return t.GetCustomAttributes(typeof(ContractShellAttribute), false).Length > 0;
        }

        static List<Type> MarkedTypes(Assembly assembly)
        {
            var result = new List<Type>();
            foreach (Type t in assembly.GetTypes())
                if (Marked(t))
                    result.Add(t);
            return result;
        }

        [Test]
        public void ShellMarkerMatchesTheShellMembers()
        {
            foreach (Assembly assembly in new[] { FirstPass, Game })
            {
                HashSet<Type> shells = TypesWithShellMembers(assembly);
                var unmarked = new List<string>();
                foreach (Type t in shells)
                    if (!Marked(t))
                        unmarked.Add(t.Name);
                var stale = new List<string>();
                foreach (Type t in MarkedTypes(assembly))
                {
                    if (!shells.Contains(t))
                        stale.Add(t.Name);
                    if (t.IsEnum || t.IsInterface || typeof(Delegate).IsAssignableFrom(t))
                        stale.Add(t.Name + " (complete as declared)");
                }
                string where = assembly.GetName().Name;
                Assert.AreEqual("", string.Join(", ", unmarked.ToArray()), where + ": shell members without the marker");
                Assert.AreEqual("", string.Join(", ", stale.ToArray()), where + ": marked without a shell member");
            }
        }

        // Lists the shells left and fails unless there are none.
        [Test]
        public void ListsTheContractShellsLeft()
        {
            var names = new List<string>();
            foreach (Assembly assembly in new[] { FirstPass, Game })
                foreach (Type t in MarkedTypes(assembly))
                    names.Add(assembly.GetName().Name + ": " + t.FullName);
            names.Sort(StringComparer.Ordinal);
            foreach (string name in names)
                Console.WriteLine("contract shell " + name);
            Console.WriteLine("contract shells: " + names.Count);
            // The game is complete: every class has its real body.
            Assert.AreEqual("", string.Join(", ", names.ToArray()), "contract shells left");
        }
    }
}
