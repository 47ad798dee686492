// The player's pad scheme: held buttons change nothing and the frame's movement runs only on the
// pad platform; opposed directions resolve to up and to left; no direction plays the forward run
// and then the idle; the first connection change is silent; the right stick fires after the fire
// interval a weapon sets; in the pause menu the focused item pulses while time stands still, an
// index that names no item keeps the focused one, and the directions and the action button move
// and use the focus.
using System.Collections.Generic;
using System.Reflection;
using TalmarEngine;

namespace TalmarTests
{
    public class PlayerPadSchemeTests
    {
        const int PadPlatform = 11;

        // A started player, the manager (platform info, level state), the pause object (not paused)
        // and the scheme on its tagged object with a sound source, started on the device platform.
        static PlayerPadScheme Scheme(out GameController player)
        {
            player = PlayerFixture.StartedPlayer(1);
            GameObject manager = PlayerFixture.Tagged("Manager", GameTags.ManagerTag);
            Native.AddScriptTo<PlatformScreenInfo>(manager.transform);
            Native.AddScriptTo<LevelState>(manager.transform);
            Native.AddScriptTo<PauseController>(PlayerFixture.Tagged("Pause", GameTags.PauseTag).transform);
            GameObject holder = PlayerFixture.Tagged("Pad Scheme", GameTags.PadSchemeTag);
            holder.AddComponent<AudioSource>();
            PlayerPadScheme scheme = Native.AddScriptTo<PlayerPadScheme>(holder.transform);
            Native.RunFrame();
            Assert.IsTrue(scheme.playerObject == player.gameObject && scheme.managerObject == manager,
                          "its partners by tag");
            return scheme;
        }

        static void Step(PlayerPadScheme scheme)
        {
            typeof(PlayerPadScheme).GetMethod("Update", BindingFlags.Instance | BindingFlags.NonPublic).Invoke(scheme, null);
        }

        static string Fields(object target)
        {
            var parts = new List<string>();
            foreach (FieldInfo field in target.GetType().GetFields(BindingFlags.Instance | BindingFlags.Public))
                parts.Add(field.Name + "=" + field.GetValue(target));
            return string.Join(" ", parts.ToArray());
        }

        [Test]
        public void HeldChangesNothingAndTheFrameMovesThePlayerOnlyOnThePadPlatform()
        {
            GameController player;
            PlayerPadScheme scheme = Scheme(out player);
            scheme.debugLog = true;
            scheme.OnControllerConnected(true);
            string scheme0 = Fields(scheme), player0 = player.baseAnimation + player.moveVector;
            var held = new System.Action<PadButtonState>[]
            {
                scheme.OnButton1, scheme.OnButton2, scheme.OnButton3, scheme.OnButton4, scheme.OnButton5, scheme.OnButton6,
                scheme.OnButton7, scheme.OnButton8, scheme.OnButton9, scheme.OnButton10, scheme.OnDirectionUp,
                scheme.OnDirectionDown, scheme.OnDirectionLeft, scheme.OnDirectionRight,
            };
            foreach (var operation in held)
                operation(PadButtonState.Held);
            Assert.AreEqual(scheme0, Fields(scheme), "Held leaves every field as it was");
            Assert.AreEqual(player0, player.baseAnimation + player.moveVector, "and the player too");

            scheme.OnDirectionUp(PadButtonState.Pressed);
            Assert.AreEqual(1f, scheme.upPressed);
            try
            {
                foreach (int platform in new[] { 8, 1, PadPlatform })
                {
                    Native.SetPlatform(platform);
                    player.moveVector = Vector3.zero;
                    Native.StepTime(0.1);
                    Step(scheme);
                    Assert.AreEqual(platform == PadPlatform, player.moveVector != Vector3.zero, "platform " + platform);
                }
            }
            finally
            {
                Native.SetPlatform(-1);
            }
        }

        [Test]
        public void OpposedDirectionsMoveAsUpAndAsLeftAndNoDirectionRunsForwardThenIdles()
        {
            GameController player;
            PlayerPadScheme scheme = Scheme(out player);
            scheme.OnControllerConnected(true);
            // (directions held, the movement): up is −x, left is +z.
            object[,] cases =
            {
                { "up down", new Vector3(-1f, 0f, 0f) }, { "left right", new Vector3(0f, 0f, 1f) },
                { "down", new Vector3(1f, 0f, 0f) }, { "right", new Vector3(0f, 0f, -1f) },
                { "up left", new Vector3(-1f, 0f, 1f).normalized },
            };
            Native.SetPlatform(PadPlatform);
            try
            {
                for (int i = 0; i < cases.GetLength(0); i++)
                {
                    string held = (string)cases[i, 0];
                    scheme.upPressed = held.Contains("up") ? 1f : 0f;
                    scheme.downPressed = held.Contains("down") ? 1f : 0f;
                    scheme.leftPressed = held.Contains("left") ? 1f : 0f;
                    scheme.rightPressed = held.Contains("right") ? 1f : 0f;
                    Native.StepTime(0.1);
                    Step(scheme);
                    Assert.IsTrue((player.moveVector - (Vector3)cases[i, 1]).magnitude < 1e-4f, held + ": " + player.moveVector);
                    Assert.IsTrue(player.baseAnimation != GameTexts.IdleAction, held + " runs");
                }

                // Nothing held: the forward run is chosen, then the idle plays in the same frame.
                scheme.upPressed = scheme.downPressed = scheme.leftPressed = scheme.rightPressed = 0f;
                scheme.debugLog = true;
                Native.StartLogCapture();
                Step(scheme);
                string log = Native.TakeLog();
                Assert.IsTrue(log.Contains("pad action " + GameTexts.RunForwardAction), log);
                Assert.AreEqual(GameTexts.IdleAction, player.baseAnimation);

                // A held left stick leaves the frame's movement to the stick.
                scheme.leftStick = new Vector2(0.5f, 0f);
                scheme.upPressed = 1f;
                player.moveVector = Vector3.zero;
                Step(scheme);
                Assert.AreEqual(Vector3.zero, player.moveVector, "no direction movement while the stick is away");
            }
            finally
            {
                Native.SetPlatform(-1);
            }
        }

        [Test]
        public void TheFirstConnectionChangeIsSilentAndLaterOnesPlayTheirClip()
        {
            AudioNative.StartAudio(true, 24000);
            try
            {
                GameController player;
                PlayerPadScheme scheme = Scheme(out player);
                AudioSource source = scheme.GetComponent<AudioSource>();
                scheme.connectSound = AudioNative.MakeClip(20, 0);
                scheme.disconnectSound = AudioNative.MakeClip(20, 0);
                // (connected, one-shots after it, the newest one's clip)
                object[,] cases =
                {
                    { true, 0, null }, { false, 1, scheme.disconnectSound }, { true, 2, scheme.connectSound },
                };
                for (int i = 0; i < cases.GetLength(0); i++)
                {
                    scheme.OnControllerConnected((bool)cases[i, 0]);
                    Assert.AreEqual(cases[i, 0], scheme.controllerConnected, "case " + i);
                    Assert.AreEqual((int)cases[i, 1], AudioNative.OneShotCount(source), "case " + i);
                    AudioClip clip = (AudioClip)cases[i, 2];
                    if (clip)
                        Assert.AreEqual(clip.GetInstanceID(), AudioNative.LastOneShotClip(source), "case " + i);
                }
            }
            finally
            {
                AudioNative.StopAudio();
            }
        }

        [Test]
        public void TheRightStickFiresAtOnceWithNoIntervalAndAfterAHalfSecondHoldWithAWeaponsHalfSecond()
        {
            PhysicsNative.StartPhysics();
            GameController player;
            PlayerPadScheme scheme = Scheme(out player);
            PlayerGun gun = player.weaponSlots[0].GetComponent<PlayerGun>();
            GameObject prefab = new GameObject("Shot");
            prefab.active = false;
            ProjectileBase shot = Native.AddScriptTo<ProjectileA>(prefab.transform);
            shot.clipSize = 100;
            shot.maxReserveAmmo = -1;
            gun.projectilePrefab = prefab;
            gun.roundsLoaded = 100;
            gun.range = 1f;
            gun.active = true;
            gun.owner = player.gameObject;
            GameObject muzzle = new GameObject("Muzzle");
            muzzle.transform.parent = gun.transform;
            gun.muzzle = muzzle;
            player.fireInterval = 0f; // the player's own pace between shots stays out of the way
            Native.RunFrame();

            // (the weapon's control factor, the Moved calls of 0.1 s that do not fire yet)
            object[,] cases = { { 0f, 0 }, { 0.5f, 5 } };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                gun.controlFactor = (float)cases[i, 0];
                gun.PushControlFactor();
                Assert.AreEqual(gun.controlFactor, scheme.fireInterval, "the weapon writes the scheme's interval");
                scheme.OnRightStick(new Vector2(0f, 1f), TouchPhase.Began);
                Assert.IsTrue(scheme.rightStickActive && scheme.fireHeld);
                int quiet = (int)cases[i, 1];
                for (int moved = 0; moved <= quiet; moved++)
                {
                    int before = gun.roundsLoaded;
                    gun.shotClock = 10f;
                    Native.StepTime(0.1);
                    scheme.OnRightStick(new Vector2(1f, 0f), TouchPhase.Moved);
                    Assert.AreEqual(moved < quiet ? before : before - 1, gun.roundsLoaded, "case " + i + ", Moved " + moved);
                }
                Assert.IsTrue(Vector3.Angle(player.transform.forward, new Vector3(1f, 0f, 0f)) < 1f, "the stick turns the player east");
                scheme.OnRightStick(Vector2.zero, TouchPhase.Ended);
                Assert.IsTrue(!scheme.rightStickActive && scheme.fireTimer == 0f, "the end resets the stick");
            }
        }
        // The sticks' turns give the player only a yaw, as a unit rotation: the yaw-only quaternion
        // of a tilted forward is shorter than 1, and the rotation setter normalises it.
        [Test]
        public void TheSticksTurnThePlayerWithAUnitRotationAboutTheVerticalOnly()
        {
            GameController player;
            PlayerPadScheme scheme = Scheme(out player);
            // (stick value, the heading it gives on the ground; zero: straight up, any heading)
            object[,] cases =
            {
                { new Vector2(1f, 0f), new Vector3(1f, 0f, 0f) }, { new Vector2(0f, -1f), new Vector3(0f, 0f, -1f) },
                { new Vector2(0.3f, 0.4f), new Vector3(0.6f, 0f, 0.8f) }, { new Vector2(-0.01f, 0.01f), new Vector3(-1f, 0f, 1f).normalized },
                { new Vector2(0f, 0f), Vector3.zero },
            };
            foreach (bool left in new[] { false, true })
                for (int i = 0; i < cases.GetLength(0); i++)
                {
                    string what = (left ? "left" : "right") + " stick, case " + i;
                    player.transform.rotation = Quaternion.Euler(0f, 33f, 0f);
                    Vector2 value = (Vector2)cases[i, 0];
                    if (left)
                        scheme.OnLeftStick(value, TouchPhase.Moved);
                    else
                    {
                        scheme.OnRightStick(value, TouchPhase.Began);
                        scheme.OnRightStick(value, TouchPhase.Moved);
                    }
                    Quaternion q = player.transform.rotation;
                    float length = Mathf.Sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
                    Assert.IsTrue(Mathf.Abs(length - 1f) < 1e-4f, what + ": a unit rotation, not " + q);
                    Assert.IsTrue((player.transform.up - Vector3.up).magnitude < 1e-4f, what + ": no tilt, up is " + player.transform.up);
                    Assert.IsTrue(Mathf.Abs(player.transform.forward.magnitude - 1f) < 1e-4f, what + ": no scale in the turn");
                    Vector3 heading = (Vector3)cases[i, 1];
                    if (heading != Vector3.zero)
                        Assert.IsTrue((player.transform.forward - heading).magnitude < 1e-3f, what + ": faces " + player.transform.forward);
                    if (left)
                        scheme.OnLeftStick(Vector2.zero, TouchPhase.Ended);
                    else
                        scheme.OnRightStick(Vector2.zero, TouchPhase.Ended);
                }
        }

        [Test]
        public void AMovingLeftStickNamesTheSharedStickPointAndItsValue()
        {
            GameController player;
            PlayerPadScheme scheme = Scheme(out player);
            Vector2 value = new Vector2(0.5f, -0.25f);
            scheme.OnLeftStick(value, TouchPhase.Moved);
            Assert.AreEqual(GameTexts.LeftStickText + InputSetup.leftStickPoint + GameTexts.StickValueJoin + value, scheme.leftStickText);
            scheme.OnLeftStick(Vector2.zero, TouchPhase.Ended);
            Assert.AreEqual(GameTexts.LeftStickText + Vector2.zero + GameTexts.PhaseSeparator + "Ended", scheme.leftStickText, "a phase without movement");
        }

        static Vector3 PeakScale(Transform item, int frames)
        {
            Vector3 peak = item.localScale;
            for (int i = 0; i < frames; i++)
            {
                Native.StepTime(0.05);
                if (item.localScale.x > peak.x)
                    peak = item.localScale;
            }
            return peak;
        }

        static bool Near(Vector3 a, Vector3 b) { return (a - b).magnitude < 2e-3f; }

        [Test]
        public void ButtonThreePausesWithTheFirstItemPulsingWhileTimeStandsAndAnIndexOfNoItemKeepsIt()
        {
            var scene = new LevelLoopScene();
            try
            {
                Native.AddScriptTo<PlatformScreenInfo>(scene.manager.transform);
                ControlProbe resume = scene.Button("Resume Button", GameTags.ResumeButtonTag);
                ControlProbe quit = scene.Button("Quit Button", GameTags.QuitButtonTag);
                scene.Plain("Pause Backdrop", GameTags.PauseBackdropTag);
                Vector3 resumeSize = new Vector3(2f, 2f, 1f);
                resume.transform.localScale = resumeSize;
                GameObject holder = scene.Keep(PlayerFixture.Tagged("Pad Scheme", GameTags.PadSchemeTag));
                PlayerPadScheme scheme = Native.AddScriptTo<PlayerPadScheme>(holder.transform);
                Native.RunFrame();
                scheme.OnControllerConnected(true);
                MethodInfo setHighlight = typeof(PlayerPadScheme).GetMethod("SetHighlight", BindingFlags.Instance | BindingFlags.NonPublic);

                scheme.OnButton3(PadButtonState.Pressed);
                Assert.IsTrue(scene.pause.isPaused && scheme.pauseHeld, "button 3 pauses");
                Assert.AreEqual(0f, Time.timeScale);
                Assert.IsTrue(scheme.highlighted == resume.gameObject, "item 0 has the focus");
                Vector3 pulse = new Vector3(1.15f, 1.15f, 1f);
                Assert.IsTrue(Near(PeakScale(resume.transform, 20), pulse), "it pulses from (1, 1, 1) to 115 % in x and y: " + resume.transform.localScale);
                Assert.IsTrue(resume.transform.localScale.x >= 0.999f, "never below its pulse's rest");
                Assert.IsTrue(Near(quit.transform.localScale, Vector3.one), "item 1 stays still");

                // An index that names neither item stops the pulse and starts it again on the same item.
                setHighlight.Invoke(scheme, new object[] { 5 });
                Assert.IsTrue(scheme.highlighted == resume.gameObject, "the focused item is kept");
                Assert.IsTrue(Near(scheme.highlightScale, resumeSize), "its own size was given back before the new pulse");
                Assert.IsTrue(Near(resume.transform.localScale, Vector3.one), "the new pulse starts from (1, 1, 1)");
                Assert.IsTrue(Near(PeakScale(resume.transform, 20), pulse), "and pulses again");

                // Down moves the focus on, giving the first item its size back; up brings it back.
                // (direction pressed, the focused item)
                object[,] moves = { { "down", quit }, { "down", resume }, { "up", quit }, { "up", resume } };
                for (int i = 0; i < moves.GetLength(0); i++)
                {
                    if ((string)moves[i, 0] == "down")
                        scheme.OnDirectionDown(PadButtonState.Pressed);
                    else
                        scheme.OnDirectionUp(PadButtonState.Pressed);
                    ControlProbe focused = (ControlProbe)moves[i, 1];
                    ControlProbe other = focused == resume ? quit : resume;
                    Assert.IsTrue(scheme.highlighted == focused.gameObject, "move " + i + ": " + scheme.highlighted);
                    Assert.IsTrue(Near(other.transform.localScale, other == resume ? resumeSize : Vector3.one), "move " + i + ": the other item's size");
                    Assert.AreEqual(0f, scheme.upPressed + scheme.downPressed, "a menu move holds no direction");
                }

                // The action button taps the focused item: the resume button resumes.
                scheme.OnButton5(PadButtonState.Pressed);
                Assert.IsFalse(scene.pause.isPaused, "the resume button took the tap");
                Assert.AreEqual(1f, Time.timeScale);
                Assert.IsFalse(scheme.actionHeld, "a menu tap is no weapon action");
                Assert.IsTrue(Near(resume.transform.localScale, resumeSize), "the pulse ends with the menu");
            }
            finally
            {
                scene.Dispose();
            }
        }
    }
}
