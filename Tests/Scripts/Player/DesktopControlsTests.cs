// The desktop controls: the run a move picks, and which states stop a frame's move (releasing the
// fire control) on a desktop player (platform 1), while on the device (8) nothing happens at all.
using System.Reflection;
using TalmarEngine;

namespace TalmarTests
{
    public class DesktopControlsTests
    {
        [Test]
        public void AMovePicksItsRunAgainstTheObjectsAxes()
        {
            Vector3 north = new Vector3(0f, 0f, 1f), east = new Vector3(1f, 0f, 0f), south = new Vector3(0f, 0f, -1f);
            // (move, forward, right, the run)
            object[,] cases =
            {
                { new Vector3(1f, 0f, 1f), north, east, GameTexts.RunForwardAction }, // f = 0.707
                { new Vector3(0f, 0f, 0.2f), north, east, GameTexts.RunForwardAction },
                { new Vector3(-1f, 0f, -1f), north, east, GameTexts.RunBackwardAction },
                { new Vector3(1f, 0f, 0f), north, east, GameTexts.StrafeRightAction },
                { new Vector3(-1f, 0f, 0.5f), north, east, GameTexts.StrafeLeftAction }, // f = 0.447
                { new Vector3(1f, 0f, 0f), east, south, GameTexts.RunForwardAction },
                { new Vector3(0f, 0f, 1f), east, south, GameTexts.StrafeLeftAction },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
                Assert.AreEqual(cases[i, 3], DesktopControls.RunAction((Vector3)cases[i, 0], (Vector3)cases[i, 1], (Vector3)cases[i, 2]),
                                "case " + i);
        }

        static void Step(DesktopControls controls)
        {
            typeof(DesktopControls).GetMethod("Update", BindingFlags.Instance | BindingFlags.NonPublic).Invoke(controls, null);
        }

        [Test]
        public void PauseIntermissionOrDeathReleaseFireAndSkipTheMoveAndTheDeviceIgnoresTheControls()
        {
            GameController player = PlayerFixture.StartedPlayer(1);
            GameObject manager = PlayerFixture.Tagged("Manager", GameTags.ManagerTag);
            Native.AddScriptTo<PlatformScreenInfo>(manager.transform);
            LevelState level = Native.AddScriptTo<LevelState>(manager.transform);
            IntermissionScreen intermission = Native.AddScriptTo<IntermissionScreen>(manager.transform);
            Native.SetEnabled(intermission, false);
            GameObject pauseObject = PlayerFixture.Tagged("Pause", GameTags.PauseTag);
            PauseController pause = Native.AddScriptTo<PauseController>(pauseObject.transform);
            DesktopControls controls = Native.AddScriptTo<DesktopControls>(player.transform);
            controls.Init();
            Assert.IsTrue(controls.playerObject == player.gameObject && controls.managerObject == manager &&
                          controls.pauseObject == pauseObject, "its partners by tag");
            Quaternion turned = Quaternion.Euler(0f, 90f, 0f);
            // (platform, paused, intermission shown, dead, the frame moves)
            object[,] cases =
            {
                { 1, false, false, false, true }, { 1, true, false, false, false }, { 1, false, true, false, false },
                { 1, false, false, true, false }, { 8, false, false, false, false }, { 8, true, false, false, false },
            };
            try
            {
                for (int i = 0; i < cases.GetLength(0); i++)
                {
                    int platform = (int)cases[i, 0];
                    Native.SetPlatform(platform);
                    pause.isPaused = (bool)cases[i, 1];
                    intermission.showing = (bool)cases[i, 2];
                    player.dead = (bool)cases[i, 3];
                    bool moves = (bool)cases[i, 4];
                    player.transform.rotation = turned;
                    player.baseAnimation = "";
                    level.fireReleased = false;
                    Step(controls);
                    string what = "case " + i;
                    Assert.AreEqual(platform == 1, level.fireReleased, what + ": fire released on the desktop only");
                    Assert.IsTrue((player.transform.forward - new Vector3(0f, 0f, 1f)).magnitude < 1e-4f == moves,
                                  what + ": the move faces north only when it runs");
                    Assert.AreEqual(moves ? GameTexts.IdleAction : "", player.baseAnimation, what + ": no move, no animation");
                }
            }
            finally
            {
                Native.SetPlatform(-1);
            }
        }
    }
}
