// The level hub, the platform and screen information, the camera follower, the aim sensor and the
// play log's state line.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class LevelStateTests
    {
        [Test]
        public void TheLevelFinishesInTheFirstFrameWithNoLivePlayer()
        {
            // (players: null = none tagged, else each one's dead flag; finished after one frame)
            object[][] cases = { new object[] { null, true }, new object[] { new[] { false }, false },
                                 new object[] { new[] { true }, true }, new object[] { new[] { true, false }, false } };
            foreach (object[] c in cases)
            {
                var made = new System.Collections.Generic.List<GameObject>();
                if (c[0] != null)
                    foreach (bool dead in (bool[])c[0])
                    {
                        GameController player = Native.AddScriptToNewGameObject<GameController>();
                        player.gameObject.tag = GameTags.PlayerTag;
                        player.dead = dead;
                        player.health = dead ? 0f : 100f;
                        made.Add(player.gameObject);
                    }
                LevelState level = Native.AddScriptToNewGameObject<LevelState>();
                level.CheckPlayers();
                string what = c[0] == null ? "no player" : string.Join(",", Array.ConvertAll((bool[])c[0], d => d ? "dead" : "alive"));
                Assert.AreEqual((bool)c[1], level.levelFinished, what);
                Assert.AreEqual((bool)c[1], level.resultsShown, what + ": the results show once finished");
                Assert.IsFalse(level.firstFrame);
                Native.DestroyImmediate(level.gameObject);
                foreach (GameObject o in made)
                    Native.DestroyImmediate(o);
            }
        }
    }

    public class PlatformScreenInfoTests
    {
        [Test]
        public void TheScaleAndCentreFollowTheScreen()
        {
            // (width, height, scale x, scale y, centre x, centre y)
            float[][] cases = { new[] { 480f, 320f, 0.46875f, 0.41666667f, 240f, 160f },
                                new[] { 1024f, 768f, 1f, 1f, 512f, 384f } };
            foreach (float[] c in cases)
            {
                Native.SetScreenSize((int)c[0], (int)c[1]);
                PlatformScreenInfo info = Native.AddScriptToNewGameObject<PlatformScreenInfo>();
                Assert.AreEqual(new Vector2(c[2], c[3]), info.GetScreenScale(), c[0] + " x " + c[1]);
                Assert.AreEqual(c[2], info.screenScale.x);
                Assert.AreEqual(c[3], info.screenScale.y);
                Assert.AreEqual(new Vector2(c[4], c[5]), info.ScreenCenter());
                Assert.AreEqual(c[2] * 100f, info.ScaleX(100f));
                Native.DestroyImmediate(info.gameObject);
            }
        }
    }

    public class OrbiterTests
    {
        [Test]
        public void AShakeFlipsTheSideOffsetAtEachIntervalAndStopsAtHalfAUnit()
        {
            // (frame length, frames between flips, frame on which the shake ends)
            double[][] cases = { new[] { 1.0 / 64, 4, 26 }, new[] { 1.0 / 32, 2, 13 } };
            foreach (double[] c in cases)
            {
                Orbiter rig = Native.AddScriptToNewGameObject<Orbiter>();
                Native.RunFrame();
                rig.Shake(true);
                float last = rig.shakeOffset;
                Assert.AreEqual(0.5f, last);
                int frame = 0;
                while (rig.shaking && frame < 100)
                {
                    Native.StepTime(c[0]);
                    frame++;
                    bool flipped = rig.shakeOffset != last;
                    bool due = rig.shaking && frame % (int)c[1] == 0;
                    Assert.AreEqual(due, flipped, "frame " + frame + " of " + c[0] + " s");
                    last = rig.shakeOffset;
                }
                Assert.AreEqual((int)c[2], frame, "the shake lasts 0.4 s");
                Assert.AreEqual(0.5f, Mathf.Abs(rig.shakeOffset));
                PlayerFixture.Frames(8, c[0]);
                Assert.AreEqual(last, rig.shakeOffset, "no flips once stopped");
                Native.DestroyImmediate(rig.gameObject);
            }
        }

        [Test]
        public void FollowKeepsTheOffsetAndTheStartHeight()
        {
            GameObject rigObject = new GameObject("Rig");
            rigObject.transform.position = new Vector3(0f, 9f, 0f);
            Orbiter rig = Native.AddScriptTo<Orbiter>(rigObject.transform);
            rig.offset = new Vector3(1f, 3f, -9f);
            for (int i = 0; i < 3; i++)
                rig.Follow(new Vector3(4f, 1f + i, 2f));
            Assert.AreEqual(new Vector3(5f, 12f, -7f), rig.transform.position, "the height does not pile up");
        }
    }

    public class AimTargetSensorTests
    {
        [Test]
        public void AnEnemyBehindAnObstacleNeverBecomesTheAimTarget()
        {
            PhysicsNative.StartPhysics();
            GameController player = PlayerFixture.StartedPlayer(0);
            player.transform.position = new Vector3(0f, 1f, 0f);
            AimTargetSensor sensor = Native.AddScriptTo<AimTargetSensor>(player.transform);
            sensor.SetPlayer(player.gameObject);
            GameObject hidden = Enemy("Hidden", new Vector3(0f, 1f, 10f));
            GameObject seen = Enemy("Seen", new Vector3(10f, 1f, 0f));
            GameObject wall = new GameObject("Wall");
            wall.layer = GameTexts.ObstacleLayer;
            wall.transform.position = new Vector3(0f, 1f, 5f);
            wall.AddComponent<BoxCollider>().size = new Vector3(4f, 4f, 1f);
            PhysicsNative.FixedStep();

            for (int i = 0; i < 3; i++)
                sensor.SendMessage("OnTriggerStay", hidden.GetComponent<Collider>());
            Assert.IsNull(player.aimTarget, "the wall hides the enemy");
            sensor.SendMessage("OnTriggerStay", seen.GetComponent<Collider>());
            Assert.IsTrue(player.aimTarget == seen, "an enemy in plain view is the target");
            sensor.SendMessage("OnTriggerStay", hidden.GetComponent<Collider>());
            Assert.IsTrue(player.aimTarget == seen, "the hidden one does not take over");
        }

        [Test]
        public void TheSensorAimsForThePlayerItHoldsNow()
        {
            PhysicsNative.StartPhysics();
            GameController first = PlayerFixture.StartedPlayer(0);
            GameController second = PlayerFixture.StartedPlayer(0);
            AimTargetSensor sensor = Native.AddScriptTo<AimTargetSensor>(first.transform);
            sensor.SetPlayer(first.gameObject);
            GameObject seen = Enemy("Seen", new Vector3(10f, 1f, 0f));
            PhysicsNative.FixedStep();

            sensor.SendMessage("OnTriggerStay", seen.GetComponent<Collider>());
            Assert.IsTrue(first.aimTarget == seen, "the first player aims at the enemy");
            first.aimTarget = null;
            sensor.SetPlayer(second.gameObject);
            sensor.SendMessage("OnTriggerStay", seen.GetComponent<Collider>());
            Assert.IsTrue(second.aimTarget == seen, "the player the sensor holds now aims");
            Assert.IsNull(first.aimTarget, "the one it held before does not");
            Native.DestroyImmediate(second);
            sensor.SendMessage("OnTriggerStay", seen.GetComponent<Collider>());
            Assert.IsTrue(sensor.lastTarget == seen, "a player object without its controller still has the enemy seen");
        }

        static GameObject Enemy(string name, Vector3 position)
        {
            GameObject enemy = new GameObject(name);
            enemy.tag = GameTags.EnemyTag;
            enemy.transform.position = position;
            enemy.AddComponent<BoxCollider>();
            return enemy;
        }
    }

    public class PlayLogTests
    {
        [Test]
        public void AStateLineNamesEveryKeyAndDashesWhatIsMissing()
        {
            string empty = PlayLog.StateLine();
            Assert.IsTrue(empty.StartsWith("play t=" + Time.time.ToString("0.00", System.Globalization.CultureInfo.InvariantCulture) + " "), empty);
            Assert.AreEqual(" player=- yaw=- clip=- hp=- armor=- cash=- dead=- cam=- finished=- wave=- break=- spawned=- " +
                            "alive=- kills=- shots=- hits=- nearest=- zone=- hpBar=- scoreLabel=- waveLabel=- ammo=- " +
                            "lstick=- rstick=- lheld=- rheld=- move=- credits=- notice=- achievements=" +
                            AchievementRecorder.recordedThisRun + " detail=- paused=- intermission=- help=- hint=- fire=- " +
                            "page=- countdown=- timeScale=" + Time.timeScale.ToString(System.Globalization.CultureInfo.InvariantCulture) +
                            " frame=" + Time.frameCount + " buttons=- resultsMessage=- pad=- lvis=- rvis=- focus=- barricades=0/0 repair=- traps=0 trapOn=0 weapon=- fuel=- menuState=- menuPage=- rows=- results=- owned=- navItem=- orientation=" +
                            iPhoneSettings.screenOrientation + " weapons=- use=- lighting=- powerups=- slowmo=- gate=- crateBuys=" +
                            WeaponCrate.purchasesThisRun + " boost=- blasts=" + BlastVolume.blastsThisRun + " seen=- sight=- banner=- keyboard=0 swollen=-",
                            empty.Substring(empty.IndexOf(" player=")));
            GameController player = PlayerFixture.StartedPlayer(0);
            player.transform.position = new Vector3(1.5f, 1f, -2.25f);
            player.currentAnimation = GameTexts.PlainClipPrefix + GameTexts.IdleAction;
            player.health = 99.5f;
            player.cash = 300;
            // The shop items' boosts, in a fixed order.
            player.powerBoost = true;
            Assert.Contains(" boost=power blasts=", PlayLog.StateLine());
            player.speedBoost = true;
            Assert.Contains(" boost=speed,power blasts=", PlayLog.StateLine());
            player.speedBoost = player.powerBoost = false;
            player.rightStickActive = true;
            player.moveVector = new Vector3(0.6f, -0.5f, 0.8f);
            // The move stick's centre in view points: the screen is 320 high, origin top left.
            Native.SetScreenSize(480, 320);
            VirtualStickLeft stick = Native.AddScriptTo<VirtualStickLeft>(PlayerFixture.Tagged("Left", GameTags.LeftStickTag).transform);
            Native.SetEnabled(stick, false);
            stick.centre = new Vector2(70f, 70f);
            string line = PlayLog.StateLine();
            Assert.Contains(" player=1.50,1.00,-2.25 yaw=0.00 clip=plain_idle hp=99.5 armor=50 cash=300 dead=0 cam=-", line);
            Assert.Contains(" lstick=70.00,250.00 rstick=- lheld=0 rheld=1 move=0.60,0.80", line);
        }

        // The break banner's own text and its countdown's while the banner shows, "-" once the wave
        // spawner has hidden it.
        [Test]
        public void TheBannerKeyReadsTheBreakBannerWhileItShows()
        {
            SpriteText banner = TextFixture.Label("Banner");
            banner.gameObject.tag = GameTags.BreakBannerTag;
            SpriteText countdown = TextFixture.Label("Countdown");
            countdown.transform.parent = banner.transform;
            banner.Text = "COME IN AT THE CORNERS";
            countdown.Text = "NEXT 9";
            Assert.IsTrue(PlayLog.StateLine().Contains(" banner=COME_IN_AT_THE_CORNERS/NEXT_9 "), PlayLog.StateLine());
            banner.renderer.enabled = false;
            Assert.IsTrue(PlayLog.StateLine().Contains(" banner=- "), PlayLog.StateLine());
        }

        // The drawn labels a pop left between the bounds of its pulse, by name and scale in name order;
        // not one still pulsing, one a rounding above its smallest scale, one at its largest or one
        // not drawn.
        [Test]
        public void TheSwollenKeyNamesTheLabelsAPopLeftLargerThanTheirNeighbours()
        {
            ScalePulse credits = PulseOn("Credits Label", 1.23f);
            ScalePulse waves = PulseOn("Waves", 1.1f);
            PulseOn("Rounded", 1.005f);
            PulseOn("Largest", 1.3f);
            PulseOn("Running", 1.2f).pulsing = true;
            PulseOn("Hidden", 1.2f).renderer.enabled = false;
            Assert.Contains(" swollen=Credits_Label:1.23,Waves:1.10", PlayLog.StateLine());
            credits.transform.localScale = Vector3.one;
            waves.transform.localScale = Vector3.one;
            Assert.Contains(" swollen=-", PlayLog.StateLine());
        }

        static ScalePulse PulseOn(string name, float scale)
        {
            SpriteText label = TextFixture.Label(name);
            ScalePulse pulse = Native.AddScriptTo<ScalePulse>(label.transform);
            pulse.minScale = 1f;
            pulse.maxScale = 1.3f;
            label.transform.localScale = new Vector3(scale, scale, scale);
            return pulse;
        }

        // What the camera shows of the player: its centre in view points (the middle of the picture
        // for a camera looking at it), "-" once it is behind the camera, and the first still obstacle
        // on the line from the camera to its chest, solid or drawn. The camera looks down from 7 m up
        // and 7 m back; a block 0.6 m in front of the player hides the chest when it is 2 m high, not
        // when it is 1.2 m high, and never as a trigger, a moving body or on a layer the camera leaves out.
        [Test]
        public void AStateLineShowsWhereThePlayerIsSeenAndWhatHidesItFromTheCamera()
        {
            PhysicsNative.StartPhysics();
            Native.SetScreenSize(480, 320);
            GameController player = PlayerFixture.StartedPlayer(0);
            player.transform.position = new Vector3(0f, 1f, 0f);
            GameObject eyeObject = new GameObject("Eye");
            eyeObject.tag = "MainCamera";
            Camera eye = eyeObject.AddComponent<Camera>();
            eye.transform.position = new Vector3(0f, 7f, -7f);
            eye.transform.LookAt(player.transform.position);
            PhysicsNative.FixedStep();
            // The centre of the camera's picture (the test host's surface may not be the screen's size).
            string middle = (eye.pixelWidth / 2f).ToString("0.00", System.Globalization.CultureInfo.InvariantCulture) + "," +
                            (Screen.height - eye.pixelHeight / 2f).ToString("0.00", System.Globalization.CultureInfo.InvariantCulture);
            Assert.Contains(" seen=" + middle + " sight=clear", PlayLog.StateLine());

            // (name, height, trigger, moving body, sight); a block is a collider, or with "drawn" in its
            // name a mesh the camera draws and nothing solid (a post, a station's rack), on the layer
            // the camera leaves out with "Unseen" in its name.
            eye.cullingMask = ~(1 << 9);
            object[][] blocks = { new object[] { "TallWall", 2f, false, false, "TallWall" },
                                  new object[] { "LowWall", 1.2f, false, false, "clear" },
                                  new object[] { "TallTrigger", 2f, true, false, "clear" },
                                  new object[] { "TallBody", 2f, false, true, "clear" },
                                  new object[] { "TallDrawnPost", 2f, false, false, "TallDrawnPost" },
                                  new object[] { "LowDrawnPost", 1.2f, false, false, "clear" },
                                  new object[] { "TallDrawnBody", 2f, false, true, "clear" },
                                  new object[] { "TallDrawnUnseenPost", 2f, false, false, "clear" } };
            foreach (object[] b in blocks)
            {
                string name = (string)b[0];
                float height = (float)b[1];
                GameObject block = new GameObject(name);
                block.transform.position = new Vector3(0f, height / 2f, -0.6f);
                if (name.Contains("Drawn"))
                {
                    Mesh sheet = new Mesh();
                    sheet.vertices = new[] { new Vector3(-2f, -height / 2f, 0f), new Vector3(2f, -height / 2f, 0f),
                                             new Vector3(2f, height / 2f, 0f), new Vector3(-2f, height / 2f, 0f) };
                    sheet.triangles = new[] { 0, 1, 2, 0, 2, 3 };
                    sheet.RecalculateBounds();
                    block.AddComponent<MeshFilter>().sharedMesh = sheet;
                    block.AddComponent<MeshRenderer>();
                    if (name.Contains("Unseen"))
                        block.layer = 9;
                }
                else
                {
                    BoxCollider box = block.AddComponent<BoxCollider>();
                    box.size = new Vector3(4f, height, 0.2f);
                    box.isTrigger = (bool)b[2];
                }
                if ((bool)b[3])
                    block.AddComponent<Rigidbody>().useGravity = false;
                PhysicsNative.FixedStep();
                Assert.Contains(" sight=" + (string)b[4], PlayLog.StateLine(), name);
                block.active = false;
                PhysicsNative.FixedStep();
            }

            player.transform.position = new Vector3(0f, 1f, -20f);
            PhysicsNative.FixedStep();
            Assert.Contains(" seen=- sight=", PlayLog.StateLine(), "behind the camera");
        }

        // The defences: the barricades standing (intact of all, a variant on its way out not counted)
        // and the first repair running, the player's live placed traps, the level traps on, and the
        // primary weapon's kind with its fuel.
        [Test]
        public void AStateLineCountsTheBarricadesTheTrapsAndThePrimaryWeaponsFuel()
        {
            PhysicsNative.StartPhysics();
            GameController player = PlayerFixture.StartedPlayer(0);
            // (broken variant, broken, working, repair progress)
            object[][] barricades = { new object[] { false, false, false, 0f }, new object[] { true, true, true, 12.5f },
                                      new object[] { true, true, false, 0f }, new object[] { false, true, false, 0f } };
            foreach (object[] b in barricades)
            {
                GameObject made = PlayerFixture.Tagged("Barricade", GameTags.BarricadeTag);
                made.active = false;
                Barricade barricade = Native.AddScriptTo<Barricade>(made.transform);
                barricade.brokenVariant = (bool)b[0];
                barricade.broken = (bool)b[1];
                barricade.working = (bool)b[2];
                barricade.repairProgress = (float)b[3];
                made.active = true;
            }
            GameObject placed = new GameObject("Placed");
            placed.active = false;
            Native.AddScriptTo<PlacedTrap>(placed.transform);
            player.effectsA.Add(placed);
            player.effectsA.Add(new GameObject("NoTrap"));
            player.effectsB.Add(null);
            foreach (bool on in new[] { true, false })
            {
                GameObject level = new GameObject("LevelTrap");
                level.active = false;
                Native.AddScriptTo<Trap>(level.transform).active = on;
                level.active = true;
            }
            GameObject weapon = new GameObject("Flamer");
            weapon.active = false;
            FuelWeapon fuel = Native.AddScriptTo<FuelWeapon>(weapon.transform);
            fuel.weaponType = 10;
            fuel.fuel = 37.5f;
            player.weaponSlots[0] = weapon;
            Assert.Contains(" barricades=1/3 repair=12.5 traps=1 trapOn=1 weapon=10 fuel=37.5", PlayLog.StateLine());
        }

        [Test]
        public void AStateLineShowsThePadTheSticksShownAndThePadsFocusOnlyInAMenu()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            PlayerPadScheme pad = Native.AddScriptTo<PlayerPadScheme>(PlayerFixture.Tagged("Pad", GameTags.PadSchemeTag).transform);
            Native.SetEnabled(pad, false);
            VirtualStickLeft left = Native.AddScriptTo<VirtualStickLeft>(PlayerFixture.Tagged("Left", GameTags.LeftStickTag).transform);
            VirtualStickRight right = Native.AddScriptTo<VirtualStickRight>(PlayerFixture.Tagged("Right", GameTags.RightStickTag).transform);
            Native.SetEnabled(left, false);
            Native.SetEnabled(right, false);
            left.hidden = true;
            PauseController pause = Native.AddScriptTo<PauseController>(PlayerFixture.Tagged("Pause", GameTags.PauseTag).transform);
            pad.highlighted = new GameObject("Resume Button");
            // (connected, paused, dead, the pad's keys)
            object[,] cases =
            {
                { true, true, false, " pad=1 lvis=0 rvis=1 focus=Resume_Button" },
                { true, false, true, " pad=1 lvis=0 rvis=1 focus=Resume_Button" },
                { true, false, false, " pad=1 lvis=0 rvis=1 focus=-" },
                { false, true, false, " pad=0 lvis=0 rvis=1 focus=-" },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                pad.controllerConnected = (bool)cases[i, 0];
                pause.isPaused = (bool)cases[i, 1];
                player.dead = (bool)cases[i, 2];
                Assert.Contains((string)cases[i, 3], PlayLog.StateLine());
            }
        }

        [Test]
        public void AStateLineDescribesTheWaveTheShootingAndTheNearestLiveEnemy()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            WaveSpawner spawner = EnemyFixture.Spawner(EnemyFixture.EnemyPrefab("Enemy"));
            ActorController near = EnemyFixture.Actor(3f, 0f);
            near.transform.position = new Vector3(3f, 1f, 4f);
            ActorController dead = EnemyFixture.Actor(0f, 0f);
            dead.transform.position = new Vector3(1f, 1f, 0f);
            spawner.spawnedThisWave = 3;
            spawner.registeredTotal = 2;
            spawner.TrackEnemy(new GameObject("Tracked"));
            LevelState level = spawner.GetComponent<LevelState>();
            level.AddShotFired();
            level.AddShotFired();
            level.AddHitLanded();
            player.transform.position = new Vector3(0f, 1f, 0f);
            player.linkedTrigger = new GameObject("North Zone");
            string line = PlayLog.StateLine();
            Assert.Contains(" wave=1 break=1 spawned=3 alive=1 kills=2 shots=2 hits=1 nearest=5.00 zone=North_Zone hpBar=-", line);
        }

        [Test]
        public void TheRandomSeedSettingSeedsTheGame()
        {
            Environment.SetEnvironmentVariable("TALMAR_RANDOM_SEED", "7");
            TalmarEngine.Random.seed = 1;
            PlayLog log = Native.AddScriptToNewGameObject<PlayLog>();
            int seeded = TalmarEngine.Random.seed;
            Native.DestroyImmediate(log.gameObject);
            Environment.SetEnvironmentVariable("TALMAR_RANDOM_SEED", "seven");
            Native.StartLogCapture();
            log = Native.AddScriptToNewGameObject<PlayLog>();
            string text = Native.TakeLog();
            Environment.SetEnvironmentVariable("TALMAR_RANDOM_SEED", null);
            Assert.AreEqual(7, seeded);
            Assert.Contains("play log: bad random seed \"seven\"\n", text);
        }

        [Test]
        public void BadSettingsAreReportedAndPlayGoesOn()
        {
            Environment.SetEnvironmentVariable("TALMAR_PLAY_LOG", "soon");
            Environment.SetEnvironmentVariable("TALMAR_START_LEVEL", "Nowhere");
            Native.StartLogCapture();
            PlayLog log = Native.AddScriptToNewGameObject<PlayLog>();
            Native.RunFrame();
            string text = Native.TakeLog();
            Environment.SetEnvironmentVariable("TALMAR_PLAY_LOG", null);
            Environment.SetEnvironmentVariable("TALMAR_START_LEVEL", null);
            Assert.Contains("play log: bad period \"soon\"\n", text);
            Assert.Contains("play log: no level \"Nowhere\"\n", text);
            Assert.IsFalse(text.Contains("play t="), "no state lines without a period");
            Assert.IsTrue(log, "the log object stays");
        }
    }
}
