// Waypoint navigation and the particle effect behaviours.
using TalmarEngine;

namespace TalmarTests
{
    public class WaypointNavigatorTests
    {
        // A manager with a waypoint registry, and an enemy with an actor and a navigator whose
        // target is a player-tagged object.
        static WaypointNavigator Navigator(out WaypointRegistry registry, out GameObject target)
        {
            PhysicsNative.StartPhysics();
            GameObject manager = PlayerFixture.Tagged("Manager", GameTags.ManagerTag);
            registry = Native.AddScriptTo<WaypointRegistry>(manager.transform);
            target = PlayerFixture.Tagged("Player", GameTags.PlayerTag);
            target.transform.position = new Vector3(0f, 1f, 20f);
            ActorController actor = EnemyFixture.Actor(3f, 0f);
            actor.transform.position = new Vector3(0f, 1f, 0f);
            WaypointNavigator mover = Native.AddScriptTo<WaypointNavigator>(actor.transform);
            mover.managerObject = manager;
            mover.target = target;
            mover.ResetPath();
            return mover;
        }

        static GameObject Point(WaypointRegistry registry, Vector3 at)
        {
            GameObject point = new GameObject("Waypoint" + registry.waypoints.Count);
            point.transform.position = at;
            Native.AddScriptTo<WaypointMarker>(point.transform);
            Waypoint marker = Native.AddScriptTo<Waypoint>(point.transform);
            registry.Register(point);
            Assert.AreEqual(registry.waypoints.Count - 1, marker.Index);
            return point;
        }

        static GameObject Wall(Vector3 at)
        {
            GameObject wall = new GameObject("Wall");
            wall.layer = GameTexts.ObstacleLayer;
            wall.transform.position = at;
            wall.AddComponent<BoxCollider>().size = new Vector3(30f, 4f, 1f);
            PhysicsNative.FixedStep();
            return wall;
        }

        [Test]
        public void AClearLineToTheTargetWinsOverWaypointsAndEmptiesTheMemory()
        {
            WaypointRegistry registry;
            GameObject target;
            WaypointNavigator mover = Navigator(out registry, out target);
            GameObject side = Point(registry, new Vector3(3f, 1f, 2f));
            mover.visited.Add(side);
            mover.UpdatePath();
            Assert.IsTrue(mover.current == target);
            Assert.AreEqual(0, mover.visited.Count);
            Assert.IsTrue(mover.GetComponent<ActorController>().target == target, "the actor chases the target");
        }

        [Test]
        public void BehindAWallTheVisibleWaypointNearestTheTargetIsChosenAndRemembered()
        {
            WaypointRegistry registry;
            GameObject target;
            WaypointNavigator mover = Navigator(out registry, out target);
            Wall(new Vector3(0f, 1f, 10f));
            GameObject far = Point(registry, new Vector3(-8f, 1f, 2f));
            GameObject near = Point(registry, new Vector3(8f, 1f, 8f));
            GameObject hidden = Point(registry, new Vector3(0f, 1f, 15f));
            mover.UpdatePath();
            Assert.IsTrue(mover.current == near, "visible and nearest the target: " + (mover.current ? mover.current.name : "none"));
            Assert.IsTrue(mover.visited.Contains(near) && !mover.visited.Contains(hidden));
            Assert.IsTrue(mover.GetComponent<ActorController>().target == near);
            mover.UpdatePath();
            Assert.IsTrue(mover.current == near, "farther than 4 from it: keeps walking");
            mover.transform.position = new Vector3(7f, 1f, 7f);
            mover.UpdatePath();
            Assert.IsTrue(mover.current == far, "the visited one is passed over: " + mover.current.name);
        }

        [Test]
        public void NoDistantPointLeavesAFarEnemyWhereItIs()
        {
            WaypointRegistry registry;
            GameObject target;
            WaypointNavigator mover = Navigator(out registry, out target);
            GameController controller = Native.AddScriptTo<GameController>(target.transform);
            target.transform.position = new Vector3(0f, 1f, 200f);
            mover.current = mover.gameObject;
            mover.awayTimer = 25f;
            mover.CheckAway();
            Assert.AreEqual(new Vector3(0f, 1f, 0f), mover.transform.position);
            Assert.IsTrue(controller.GetDistantPoint() == null);
        }
    }

    public class EmitterTests
    {
        static T Effect<T>(string name) where T : MonoBehaviour
        {
            GameObject effect = new GameObject(name);
            effect.AddComponent("EllipsoidParticleEmitter");
            return Native.AddScriptTo<T>(effect.transform);
        }

        [Test]
        public void APoolPlaysItsFirstIdleBurstAndNothingWhenAllAreBusy()
        {
            GameObject prefab = new GameObject("Burst");
            prefab.active = false;
            prefab.AddComponent("EllipsoidParticleEmitter");
            Native.AddScriptTo<EmitterBurst>(prefab.transform);
            EmitterPool pool = Native.AddScriptToNewGameObject<EmitterPool>();
            pool.burstPrefab = prefab;
            pool.poolSize = 2;
            Native.RunFrame();
            Assert.AreEqual(2, pool.pool.Count);
            Vector3[] spots = { new Vector3(1f, 0f, 0f), new Vector3(2f, 0f, 0f), new Vector3(3f, 0f, 0f) };
            foreach (Vector3 spot in spots)
                pool.PlayAt(spot);
            GameObject first = (GameObject)pool.pool[0];
            GameObject second = (GameObject)pool.pool[1];
            Assert.AreEqual(spots[0], first.transform.position);
            Assert.AreEqual(spots[1], second.transform.position, "the first idle one");
            Assert.IsTrue(first.GetComponent<EmitterBurst>().Busy && second.GetComponent<EmitterBurst>().Busy);
            pool.Park(first);
            Assert.AreEqual(pool.parkPosition, first.transform.position, "all busy: the third call moved nothing");
        }

        [Test]
        public void ABurstWithoutAStopRuleStaysBusyAndATimeoutEndsIt()
        {
            EmitterBurst endless = Effect<EmitterBurst>("Endless");
            EmitterBurst timed = Effect<EmitterBurst>("Timed");
            timed.useTimeout = true;
            timed.timeout = 0.5f;
            endless.Trigger(true);
            timed.Trigger(true);
            PlayerFixture.Frames(6, 0.1);
            Assert.IsTrue(endless.Busy, "nothing stops it but a caller");
            Assert.IsFalse(timed.Busy);
            Assert.IsFalse(timed.particleEmitter.emit);
            Native.StepTime(-1);
        }

        [Test]
        public void AnEmptyOneShotEffectGoesOnItsSecondFrame()
        {
            EmitterWithSound effect = Effect<EmitterWithSound>("Puff");
            GameObject made = effect.gameObject;
            effect.particleEmitter.emit = false;
            Native.RunFrame();
            Assert.IsTrue(made, "kept on its first frame");
            Native.RunFrame();
            Assert.IsFalse(made, "gone on its second");
        }

        [Test]
        public void AShrinkingEffectFlattensAndVanishes()
        {
            ShrinkingEffect effect = Effect<ShrinkingEffect>("Spark");
            GameObject made = effect.gameObject;
            Native.RunFrame();
            Native.StepTime(0.02);
            Assert.IsTrue(made, "not before its minimum age");
            Native.StepTime(0.05);
            Assert.IsFalse(made);
            Native.StepTime(-1);
        }
    }
}
