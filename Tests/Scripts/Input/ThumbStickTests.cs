// The two thumb sticks driven by real touches through the touch raycaster: the knob's clamp, the
// move stick's ground vector and move input, the run-or-strafe choice, hiding a held stick, a level
// that lacks its hub or its player, the aim stick's start from the player's yaw, and a finished
// level's drag letting go of either stick.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class ThumbStickTests
    {
        const int B = TouchFixture.Began, M = TouchFixture.Moved, E = TouchFixture.Ended;
        // The sticks' centres in view points (origin top left), as the arena places them.
        const float LeftX = 70f, RightX = 410f, StickY = 250f;

        class Sticks
        {
            public TouchFixture scene;
            public VirtualStickLeft left;
            public VirtualStickRight right;
            public GameController player;
            public LevelState level;
        }

        // Both sticks under the controls camera, the level hub (unless left out) and a started
        // player with one weapon whose move input is not capped (unless left out).
        static Sticks MakeSticks(bool withLevel, bool withPlayer, float playerYaw)
        {
            var s = new Sticks();
            s.scene = new TouchFixture();
            s.scene.view.gameObject.tag = GameTags.ControlsCameraTag;
            GameObject manager = s.scene.Keep(PlayerFixture.Tagged("Manager", GameTags.ManagerTag));
            if (withLevel)
                s.level = Native.AddScriptTo<LevelState>(manager.transform);
            if (withPlayer)
            {
                s.player = PlayerFixture.StartedPlayer(1);
                s.scene.Keep(s.player.gameObject);
                s.player.speedFactor = 1f;
                s.player.maxSpeed = 1e9f;
                s.player.transform.rotation = Quaternion.Euler(0f, playerYaw, 0f);
            }
            s.left = Native.AddScriptTo<VirtualStickLeft>(s.scene.Box("Left Stick", LeftX, StickY, 160f, GameTags.LeftStickTag).transform);
            s.right = Native.AddScriptTo<VirtualStickRight>(s.scene.Box("Right Stick", RightX, StickY, 160f, GameTags.RightStickTag).transform);
            Native.RunFrame();
            return s;
        }

        static bool Near(float a, float b) { return Math.Abs(a - b) < 1e-3f; }

        // (pixels dragged right of the centre, where the knob ends right of it)
        static readonly float[][] Clamps = { new[] { 150f, 100f }, new[] { 100f, 100f }, new[] { 60f, 60f } };

        [Test]
        public void TheKnobFollowsTheFingerUpTo100PixelsFromTheCentre()
        {
            foreach (float[] c in Clamps)
            {
                Sticks s = MakeSticks(true, true, 0f);
                try
                {
                    Vector2 expected = new Vector2(LeftX, TouchFixture.Height - StickY);
                    Assert.IsTrue((s.left.centre - expected).magnitude < 1e-3f, "centre in screen pixels: " + s.left.centre);
                    TouchFixture.Touch(B, 0, LeftX, StickY);
                    Assert.AreEqual(s.left.centre, s.left.knob, "a press does not move the knob");
                    TouchFixture.Touch(M, 0, LeftX + c[0], StickY);
                    Vector2 offset = s.left.knob - s.left.centre;
                    Assert.IsTrue(Near(offset.x, c[1]) && Near(offset.y, 0f), "drag " + c[0] + ": knob at " + offset);
                }
                finally
                {
                    s.scene.Dispose();
                }
            }
        }

        [Test]
        public void DraggingUpGivesTheGroundVectorAndItsMoveInputAndFacesTheWayUp()
        {
            const float d = 40f;
            Sticks s = MakeSticks(true, true, 90f);
            try
            {
                TouchFixture.Touch(B, 0, LeftX, StickY);
                Assert.IsTrue(s.player.leftStickActive, "held");
                TouchFixture.Touch(M, 0, LeftX, StickY - d);
                Assert.IsTrue((s.left.moveVector - new Vector3(0f, -d, d)).magnitude < 1e-3f, "ground vector " + s.left.moveVector);
                Vector3 expected = new Vector3(0f, -d, d).normalized;
                Assert.IsTrue((s.player.moveVector - expected).magnitude < 1e-4f, "direction " + s.player.moveVector);
                Assert.IsTrue(Near(s.player.moveSpeed, new Vector3(0f, -d, d).magnitude * 45f), "speed " + s.player.moveSpeed);
                // The aim stick is free: the player turns to +z, and the aim stick keeps that rotation.
                Assert.IsTrue(Vector3.Angle(s.player.transform.forward, Vector3.forward) < 0.1f, "facing " + s.player.transform.forward);
                Assert.IsTrue(Quaternion.Angle(s.right.aimRotation, s.player.transform.rotation) < 0.1f);
                TouchFixture.Touch(E, 0, LeftX, StickY - d);
                Assert.IsFalse(s.player.leftStickActive, "released");
                Assert.AreEqual(Vector3.zero, s.player.moveVector);
                Assert.AreEqual(s.left.centre, s.left.knob);
            }
            finally
            {
                s.scene.Dispose();
            }
        }

        // Once the level has finished, a drag lets go of the stick it moves: the knob goes back to
        // the centre, the move stick stops the player and the aim stick stops firing.
        [Test]
        public void ADragAfterTheLevelHasFinishedLetsGoOfEitherStick()
        {
            foreach (bool aim in new[] { false, true })
            {
                Sticks s = MakeSticks(true, true, 0f);
                try
                {
                    float x = aim ? RightX : LeftX;
                    TouchFixture.Touch(B, 0, x, StickY);
                    TouchFixture.Touch(M, 0, x + 30f, StickY);
                    string what = aim ? "aim stick" : "move stick";
                    Assert.IsTrue(aim ? s.right.firing && s.player.rightStickActive : s.player.leftStickActive, what + " held");
                    Assert.IsTrue((aim ? s.right.knob - s.right.centre : s.left.knob - s.left.centre).magnitude > 1f, what + " moved");
                    s.level.levelFinished = true;
                    TouchFixture.Touch(M, 0, x + 60f, StickY);
                    Assert.AreEqual(aim ? s.right.centre : s.left.centre, aim ? s.right.knob : s.left.knob, what + ": the knob is back");
                    if (aim)
                        Assert.IsTrue(!s.right.firing && !s.player.rightStickActive && s.level.fireReleased, "the aim stick stops firing");
                    else
                        Assert.IsTrue(!s.player.leftStickActive && s.player.moveVector == Vector3.zero, "the move stick stops the player");
                }
                finally
                {
                    s.scene.Dispose();
                }
            }
        }

        // (r = right·n, f = forward·n, action): exactly ±0.6 runs.
        static readonly object[][] Actions =
        {
            new object[] { -0.6f, 0.8f, GameTexts.RunForwardAction },
            new object[] { 0.6f, 0.8f, GameTexts.RunForwardAction },
            new object[] { 0.6f, -0.8f, GameTexts.RunBackwardAction },
            new object[] { -0.6001f, 0.8f, GameTexts.StrafeLeftAction },
            new object[] { 0.6001f, 0.8f, GameTexts.StrafeRightAction },
            new object[] { 0f, 0f, GameTexts.RunForwardAction },
            new object[] { float.NaN, float.NaN, GameTexts.RunBackwardAction },
        };

        [Test]
        public void ASidewaysShareOfExactlyPointSixRunsAndMoreStrafes()
        {
            foreach (object[] c in Actions)
                Assert.AreEqual((string)c[2], ThumbStick.DirectionalAction((float)c[0], (float)c[1]), "r " + c[0] + ", f " + c[1]);

            // With the aim stick held the player keeps facing +z, so a drag right strafes right.
            Sticks s = MakeSticks(true, true, 0f);
            try
            {
                TouchFixture.Touch(B, 1, RightX, StickY);
                Assert.IsTrue(s.player.rightStickActive);
                Assert.IsFalse(s.level.fireReleased, "the aim stick holds the fire release");
                TouchFixture.Touch(B, 0, LeftX, StickY);
                TouchFixture.Touch(M, 0, LeftX + 50f, StickY);
                Assert.AreEqual(GameTexts.StrafeRightAction, s.player.baseAnimation);
                Assert.IsTrue(Vector3.Angle(s.player.transform.forward, Vector3.forward) < 0.1f, "facing kept");
                TouchFixture.Touch(E, 1, RightX, StickY);
                Assert.IsTrue(s.level.fireReleased);
            }
            finally
            {
                s.scene.Dispose();
            }
        }

        [Test]
        public void HidingTheHeldMoveStickLeavesThePlayerMovingUntilItIsShownAgain()
        {
            Sticks s = MakeSticks(true, true, 0f);
            try
            {
                TouchFixture.Touch(B, 0, LeftX, StickY);
                TouchFixture.Touch(M, 0, LeftX, StickY - 30f);
                Vector3 moving = s.player.moveVector;
                Vector2 knob = s.left.knob;
                s.left.HideStick();
                TouchFixture.Touch(E, 0, LeftX, StickY - 30f);
                Assert.IsTrue(s.left.hidden);
                Assert.IsTrue(s.player.leftStickActive, "still held");
                Assert.AreEqual(moving, s.player.moveVector);
                Assert.AreEqual(knob, s.left.knob);
                s.left.RefreshVisibility();
                Assert.IsFalse(s.left.hidden);
                Assert.IsFalse(s.player.leftStickActive);
                Assert.AreEqual(Vector3.zero, s.player.moveVector);
            }
            finally
            {
                s.scene.Dispose();
            }
        }

        // (with the level hub, with the player, what the one error names)
        static readonly object[][] Missing =
        {
            new object[] { false, true, "no LevelState" },
            new object[] { true, false, "no player" },
        };

        [Test]
        public void AMoveStickWithoutItsHubOrPlayerSaysSoOnceAndStaysInert()
        {
            foreach (object[] c in Missing)
            {
                Sticks s = MakeSticks((bool)c[0], (bool)c[1], 0f);
                try
                {
                    // A hub without players would end the level (and lock the sticks): it is held still.
                    if (s.level)
                    {
                        s.level.enabled = false;
                        s.level.levelFinished = false;
                    }
                    Native.StartLogCapture();
                    TouchFixture.Touch(B, 0, LeftX, StickY);
                    for (int i = 1; i <= 3; i++)
                        TouchFixture.Touch(M, 0, LeftX + 10f * i, StickY);
                    TouchFixture.Touch(E, 0, LeftX, StickY);
                    string log = Native.TakeLog();
                    string[] lines = log.Split(new[] { '\n' }, StringSplitOptions.RemoveEmptyEntries);
                    Assert.AreEqual(1, lines.Length, log);
                    Assert.Contains((string)c[2], lines[0]);
                    Assert.Contains("Left Stick", lines[0]);
                    Assert.AreEqual(s.left.centre, s.left.knob, "the knob stays");
                }
                finally
                {
                    s.scene.Dispose();
                }
            }
        }

        [Test]
        public void TheAimStartsFromThePlayersYawAndTurnsTowardTheDrag()
        {
            Sticks s = MakeSticks(true, true, 90f);
            try
            {
                Native.RunFrame();
                Assert.IsTrue(Math.Abs(Quaternion.Dot(s.right.aimRotation, s.right.aimRotation) - 1f) < 1e-4f, "a unit rotation");
                Assert.IsTrue(Math.Abs(s.player.transform.eulerAngles.y - 90f) < 0.1f, "yaw " + s.player.transform.eulerAngles.y);
                s.right.FireDelay = 0.5f;
                Assert.AreEqual(0.5f, s.right.fireDelay);
                TouchFixture.Touch(B, 0, RightX, StickY);
                Assert.IsTrue(s.right.firing);
                // Dragging down on the screen aims toward -z.
                TouchFixture.Touch(M, 0, RightX, StickY + 60f);
                Native.RunFrame();
                Assert.IsTrue(Math.Abs(s.player.transform.eulerAngles.y - 180f) < 0.1f, "yaw " + s.player.transform.eulerAngles.y);
                TouchFixture.Touch(E, 0, RightX, StickY + 60f);
                Assert.IsFalse(s.right.firing);
                Assert.AreEqual(0f, s.right.fireTimer);
            }
            finally
            {
                s.scene.Dispose();
            }
        }
    }
}
