using TalmarEngine;

// The game's fixed texts other than tags: one constant per role (damage kinds, level names, skins,
// shader properties, animation and action names, labels), shared by every script that uses the
// role. Constants are added as the game grows and never renamed.
public static class GameTexts
{
    // The layer the kit's controls sit on; the UI cameras cull only it. Named in the TagManager.
    public const string KitLayerName = "GameKit";
    public const int KitLayer = 8;
    // The layer of walls and props that block sight (the player's of enemies, enemies' of their
    // target) and end projectiles. Named in the TagManager.
    public const string ObstacleLayerName = "Obstacles";
    public const int ObstacleLayer = 19;

    // Damage kinds a hit carries.
    public const string DamageKindStandard = "standard";
    public const string DamageKindAlternate = "alternate";

    // Levels.
    public const string FirstLevelName = "Arena";
    public const string SpecialLevelName = "Practice";

    // Player skins.
    public const string SkinA = "skinA";
    public const string SkinB = "skinB";
    public const string SkinC = "skinC";

    // Shader properties.
    public const string GlowColorProperty = "_Color";
    public const string PageTextureProperty = "_MainTex";
    public const string ReflectionTextureProperty = "_ReflectionTex";
    // The notice pop-up's backdrop colour (its alpha fades).
    public const string BackdropColorProperty = "_Color";

    // Animation and action names.
    public const string IdleAction = "idle";
    public const string RunForwardAction = "runForward";
    public const string RunBackwardAction = "runBackward";
    public const string StrafeLeftAction = "strafeLeft";
    public const string StrafeRightAction = "strafeRight";
    public const string EmptyRunForwardAction = "emptyRunForward";
    public const string EmptyRunBackwardAction = "emptyRunBackward";
    // A player clip is a prefix (plain or armed hands) followed by the action or a run suffix.
    public const string PlainClipPrefix = "plain_";
    public const string ArmedClipPrefix = "armed_";
    // The weapon kinds whose clips show the weapon held in both hands (the rest use the plain clips).
    public static readonly int[] ArmedWeaponKinds = { 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13 };
    // Where a carried second weapon waits out of sight.
    public static readonly Vector3 ParkedWeaponPosition = new Vector3(-9999f, -9999f, -9999f);
    public const string RunForwardClipSuffix = "run";
    public const string RunBackwardClipSuffix = "runBack";
    public const string FireClip = "fire";
    // The legs' two run states that the sprint speeds up.
    public const string SprintStateA = "plain_run";
    public const string SprintStateB = "armed_run";
    public const string ContactBeginAction = "contactBegin";
    public const string ContactEndAction = "contactEnd";
    public const string DeathClip = "death";
    public const string SwitchPartName = "Lever";
    public const string SwitchOnAnimation = "switchOn";
    public const string SwitchOffAnimation = "switchOff";
    public const string ItemSecondAnimation = "second";

    // The lighting preset a finished level switches to.
    public const string FinishedLightingPreset = "finished";

    // Item keys of the four purchasable upgrades the player starts with once owned.
    public const string SprintUpgradeKey = "upgradeSprint";
    public const string ArmorUpgradeKey = "upgradeArmor";
    public const string CashUpgradeKey = "upgradeCash";
    public const string PowerUpgradeKey = "upgradePower";

    // Achievements counted by the player.
    public const int KillAchievementA = 1143512;
    public const int KillAchievementB = 1143532;

    // Labels and their pieces.
    // The HUD's cash label, named and written as the results panel's CASH figure is.
    public const string ScorePrefix = "CASH " + ResultsCashPrefix;
    // The credits label of the menu and the HUD.
    public const string CreditsLabelPrefix = "CREDITS ";
    public const string WavePrefix = "Wave ";
    public const string BreakCountdownPrefix = "Next wave in ";
    public const string AmmoSeparator = "/";
    public const string UnlimitedAmmoText = "--";
    public const string PhaseSeparator = " - ";
    public const string ConnectedWord = "connected";
    public const string DisconnectedWord = "disconnected";

    // Game-pad event texts: a control's name and its phase word ("button 3 pressed"); the pad event
    // log records them and the player's pad scheme logs the same texts (PadEventLog.EventText).
    public const string PadConnectionText = "pad ";
    public const string PadPressedWord = " pressed";
    public const string PadHeldWord = " held";
    public const string PadReleasedWord = " released";
    public const string PadButtonName = "button ";
    public const string PadDirectionName = "direction ";
    public const string PadDirectionText = "pad direction ";
    public const string LeftStickText = "left stick ";
    public const string RightStickText = "right stick ";
    // Between the two values of a moving stick's text.
    public const string StickValueJoin = " ";

    // Desktop controls: the input axes, the pause and swap keys, the debug keys (health, then
    // invulnerability) and the keys that give weapon kinds 0 to 13.
    public const string HorizontalAxis = "Horizontal";
    public const string VerticalAxis = "Vertical";
    public const string PauseKey = "p";
    public const string SwapKey = "q";
    public const string HurtDebugKey = "k";
    public const string InvulnerableDebugKey = "i";
    public static readonly string[] WeaponDebugKeys = { "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "f1", "f2", "f3", "f4" };

    // Help pages.
    public const string DefaultHelpPage = "controls";
    public const string PracticeHelpPage = "PracticeHelpPage";

    // Preference keys, reply markers, files and class names the game looks up by text.
    public const string LatestVersionKey = "LatestVersion";
    public const string EntryNameKey = "EntryName";
    public const string ReplyErrorMarker = "ERROR";
    public const string MovieFileSuffix = ".mp4";
    public const string RigidbodyClassName = "Rigidbody";

    // The progress store: its preference keys, the digest's salt and empty-slot text, the reset
    // notice, the device texts that choose the default detail level and allow the model grace,
    // the scenes of the back-key rule and the build's version and variant.
    public const string CreditsKey = "Credits";
    public const string CheckKey = "ProgressCheck";
    public const string SeedKey = "ProgressSeed";
    public const string SetupDoneKey = "SetupDone";
    public const string DetailKey = "DetailLevel";
    public const string ResetMarkerKey = "ProgressReset";
    public const string ModelGraceKey = "ModelGrace";
    public const string CheckSalt = "talmar-arena-progress";
    public const string EmptySlotText = "-";
    public const string ResetNoticeText = "YOUR SAVED PROGRESS WAS RESET";
    public const string DeviceMaker = "iP";
    public const string WideScreenModel = "iPad3";
    public static readonly string[] CapableModels = { "iPhone4", "iPhone5", "iPad2", "iPad3", "iPod5" };
    public static readonly string[] BackKeyLevels = { "Arena", "Bonus", "Practice", "Shop" };
    public const string MenuSceneName = "Menu";
    public const string TitleSceneName = "Title";
    public const string VersionText = "1.0";
    public const string BuildVariant = "full";

    // Enemy actors: the layer of their colliders (the gun's hit ray tests only it), their walk states, looping and special
    // animations, death animations, the growl sound event and the six damage kinds a hit can carry.
    public const int EnemyLayer = 8;
    public const string WalkStateA = "walk";
    public const string WalkStateB = "walkFast";
    public const string ActorAttackAnimation = ContactBeginAction;
    public const string ActorHurtAnimation = "hurt";
    public const string ActorIdleAnimation = "stand";
    public const string ActorSpecialAnimation = "special";
    public const string ActorDeathAnimation = "death";
    public const string ActorImpaledDeathAnimation = "deathImpaled";
    public const string ActorPinnedDeathAnimation = "deathPinned";
    public const string GrowlEvent = "growl";
    public const string DamagePlain = DamageKindStandard;
    public const string DamagePlainQuiet = DamageKindAlternate;
    public const string DamageGreen = "green";
    public const string DamageGreenShort = "greenShort";
    public const string DamageBurn = "burn";
    public const string DamageChill = "chill";
    // The ammunition upgrade shared by the guns and their projectiles.
    public const string AmmoUpgradeKey = "upgradeAmmo";

    // ---- The online services: the promotion text, the leaderboard's notice, the offer wall's points
    // server and the social facade. ----
    // The promotion text: tokens separated by '^'; each key's value is the token after it.
    public const char TokenSeparator = '^';
    public const string PromoVersionKey = LatestVersionKey;
    public const string PromoReservedKey = "Reserved";
    public const string PromoIdKey = "PromoId";
    public const string PromoImageThirdKey = "ImageC";
    public const string PromoStoreSecondKey = "StoreB";
    public const string PromoImageKey = "ImageA";
    public const string PromoStoreKey = "StoreA";
    public const string PromoImageSecondKey = "ImageB";
    public const string PromoStoreThirdKey = "StoreC";
    public const string PromoShowKey = "ShowPromo";
    // Preference keys of the promotion: the last promotion shown and how often the update notice
    // was shown for a differing version.
    public const string PromoSeenKey = "PromoSeen";
    public const string UpdateNoticeCountKey = "UpdateNoticeCount";
    public const int UpdateNoticeLimit = 5;
    public const string UpdateNoticeText = "A NEW VERSION OF THE GAME IS AVAILABLE";
    public const string PromoSceneName = "Promo";
    // The services' paths under the test setting's web base.
    public const string PromoTextPath = "/promo.txt";
    public const string OfferQueryPath = "/offers/query";
    public const string OfferAwardPath = "/offers/award";
    public const string PromoStoreCaption = "GET IT";
    public const string PromoCloseCaption = "CLOSE";

    // The leaderboard service's notice on a confirmed achievement.
    public const string AchievementNoticeText = "ACHIEVEMENT UNLOCKED";
    // Shown when a service needs the network and the device has none.
    public const string NoConnectionText = "NO INTERNET CONNECTION";
    // Follows an item's name in the notice of its first unlock.
    public const string UnlockSuffix = " UNLOCKED";

    // The achievement recorder's preference key of one achievement: the prefix and the number.
    public const string AchievementKeyPrefix = "Achievement";
    public const float AchievementReward = 2f;

    // The offer wall's points server: the kept user id (prefix and five digits), the request's
    // parameters, the reply's keys and its acknowledgement of an award, and the notices.
    public const string OfferUserIdKey = "OfferUserId";
    public const string OfferUserIdPrefix = "player";
    public const string OfferQuerySeparator = "?";
    public const string OfferQueryJoiner = "&";
    public const string OfferIdParameter = "id=";
    public const string OfferAmountParameter = "amount=";
    public const string OfferIdentityKey = "id";
    public const string OfferAmountKey = "amount";
    public const string OfferAwardAckKey = "awarded";
    // A device without an identifier of its own answers this one; with the debug log on, the check
    // then asks for the test identity.
    public const string OfferTestDevice = "simulator";
    public const string OfferTestIdentity = "test-identity";
    public const string OfferEarnedText = "YOU EARNED FREE CREDITS";
    public const int OfferTransitionEffect = 4;
    public const int OfferWallColor = 6881280;

    // The inert social facade's configuration and default user.
    public const string SocialConfigA = "arena";
    public const string SocialConfigB = "1.0";
    public const string SocialConfigC = "";
    public const string SocialConfigD = "";
    public const string SocialDefaultUser = "local";

    // ---- The level loop: the intermission, the pause menu's levels and the help overlay's pages. ----
    // The no-ads unlock's item key and the text between the countdown label's text and its seconds.
    public const string NoAdsKey = "noAds";
    public const string CountdownSeparator = " ";
    // The level the pause menu's quit and menu buttons load, and the two further levels it can load.
    public const string MenuLevelName = MenuSceneName;
    public const string LevelOneName = FirstLevelName;
    public const string LevelTwoName = SpecialLevelName;
    // The help pages: six chains and two single pages. The third chain starts with PracticeHelpPage.
    public const string HelpPageA1 = "HelpPageA1";
    public const string HelpPageA2 = "HelpPageA2";
    public const string HelpPageA3 = "HelpPageA3";
    public const string HelpPageA4 = "HelpPageA4";
    public const string HelpPageB1 = "HelpPageB1";
    public const string HelpPageB2 = "HelpPageB2";
    public const string HelpPageB3 = "HelpPageB3";
    public const string HelpPageB4 = "HelpPageB4";
    public const string HelpPageC2 = "HelpPageC2";
    public const string HelpPageC3 = "HelpPageC3";
    public const string HelpPageD1 = "HelpPageD1";
    public const string HelpPageD2 = "HelpPageD2";
    public const string HelpPageD3 = "HelpPageD3";
    public const string HelpPageE1 = "HelpPageE1";
    public const string HelpPageE2 = "HelpPageE2";
    public const string HelpPageF1 = "HelpPageF1";
    public const string HelpPageF2 = "HelpPageF2";
    public const string MilestoneHelpPage = "MilestoneHelpPage";
    public const string PlayTimeHelpPage = "PlayTimeHelpPage";
    // ---- Barricades, placed traps, the trap launcher, the fuel weapon, level traps and the turret,
    // special enemies and their attack zones. ----
    // The placed trap's three states; the idle state is also its model's idle clip.
    public const string TrapIdleState = "idle";
    public const string TrapArmedState = "armed";
    public const string TrapFiringState = "firing";
    public const string TrapArmedAnimation = "armed";
    public const string SphereColliderClassName = "SphereCollider";
    // Damage kinds of the placed traps: kind 13 chills, every other kind cuts.
    public const string PlacedTrapChillDamage = DamageChill;
    public const string PlacedTrapDamage = DamagePlain;
    public const int PlacedTrapKindA = 12;
    public const int PlacedTrapKindB = 13;
    public const int PlacedTrapAchievementA = 1143452;
    public const int PlacedTrapAchievementB = 1143482;
    // Item keys of the trap launcher's and the fuel weapon's upgrades (the fuel weapon shares the
    // projectile weapons' ammunition upgrade).
    public const string TrapStockUpgradeKey = "upgradeTraps";
    public const string FuelUpgradeKey = AmmoUpgradeKey;
    // The fuel weapon: its clips, its heavy kind (type 11) and its two achievements.
    public const string FuelAttackAnimation = "attack";
    public const string FuelIdleAnimation = "idle";
    public const string FuelHeavyDamage = DamageBurn;
    public const string FuelDamage = DamagePlain;
    public const int FuelHeavyAchievement = 1143442;
    public const int FuelAchievement = 1143432;
    // The reach sensor plays the weapon crate's open and close clips (CrateOpenAnimation and
    // CrateCloseAnimation, with the crate's texts below).
    // A special enemy's three own deaths, chosen by its standard death animation.
    public const string SpecialDeathAnimationA = "specialDeathA";
    public const string SpecialDeathAnimationB = "specialDeathB";
    public const string SpecialDeathAnimationC = "specialDeathC";
    // Layer 9 blocks an enemy's attack zone: what stands on it hides the player.
    public const int AttackZoneBlockLayerMask = 1 << 9;
    // Children of a level trap, found by name, and its parts' clips.
    public const string TrapPartAName = "PartA";
    public const string TrapPartBName = "PartB";
    public const string TrapSwitchAName = "SwitchA";
    public const string TrapSwitchBName = "SwitchB";
    public const string TrapEffectAnchorName = "EffectAnchor";
    public const string TrapFocusName = "Focus";
    public const string TrapFocusAltName = "Turret";
    public const string TrapAnchor1Name = "Anchor1";
    public const string TrapAnchor2Name = "Anchor2";
    public const string TrapAnchor3Name = "Anchor3";
    public const string TrapAnchor4Name = "Anchor4";
    public const string PartsOnAnimation = "partsOn";
    public const string PartsOffAnimation = "partsOff";
    public const int TrapKindParts = 1000;
    public const int TrapKindFocus = 1001;
    public const int TrapKindAnchors = 1002;
    public const int TrapKindTurret = 1003;
    // A trap switch's label ("<label> - <title>: 3 credits") and prompt ("<title>?").
    public const string TrapLabelJoin1 = " - ";
    public const string TrapLabelJoin2 = ": ";
    public const string TrapLabelEnd = " credits";
    public const string TrapPromptStart = "";
    public const string TrapPromptEnd = "?";
    // ---- The online score board and the results panel's score post. ----
    // The score reply: '^'-separated tokens, each record a name, its four statistics and its end;
    // a reply starting with the marker is an error. A row's rank label is the rank and the suffix;
    // its detail label reads "WAVE 12  SCORE 3400  HITS 55%  CASH 900".
    public const string ScoreNameKey = "name";
    public const string ScoreWavesKey = "waves";
    public const string ScoreScoreKey = "score";
    public const string ScoreRatioKey = "ratio";
    public const string ScoreCashKey = "cash";
    public const string ScoreEndKey = "end";
    public const char ScoreReplyErrorMarker = '!';
    public const string ScoreRankSuffix = ".";
    public const string ScoreDetailPrefix = "WAVE ";
    public const string ScoreScoreSeparator = "  SCORE ";
    public const string ScoreRatioSeparator = "  HITS ";
    public const string ScoreRatioClosing = "%";
    public const string ScoreCashSeparator = "  CASH ";
    // What the Scores page's status label says under a board with no players: the board could not
    // be had (no answer, an error status or the error marker), or the server has no scores yet.
    public const string ScoresUnavailableText = "SCORES UNAVAILABLE";
    public const string ScoresNoneYetText = "NO SCORES YET";
    // The services' paths under the test setting's web base: the board (its number and the tail)
    // and the score post.
    public const string ScoreBoardPath = "/scores/{0}?{1}";
    public const string ScoreBoardTail = "top=100";
    public const string ScorePostPath = "/post";

    // ---- The level results panel. ----
    // The key Continue sets: the menu opens its pending page (the shop) at its next start.
    public const string MenuPendingPageKey = "MenuPendingPage";
    // No level of this game is a tutorial: the practice level is the special level, whose results
    // take a name for its own board, so the tutorial branch of the results stays unused.
    public const string ResultsTutorialLevelName = "Tutorial";
    public const string ResultsContinueText = "continue";
    public const string ResultsRetryText = "retry";
    public const string ResultsQuitText = "quit";
    public const string ResultsDoubleWavesKey = "doubleWaves";
    // What the message label says of the score: sent only once the score server has answered.
    public const string ResultsSubmittedText = "SCORE SENT";
    public const string ResultsSendingText = "SENDING SCORE";
    public const string ResultsSkippedText = "SCORE NOT SENT";
    public const string ResultsNoAddressText = "NOT SENT: NO SCORE SERVER";
    public const string ResultsAddressRefusedText = "NOT SENT: SERVER NOT ALLOWED";
    public const string ResultsOfflineText = "NOT SENT: OFFLINE";
    public const string ResultsNoAnswerText = "NOT SENT: NO ANSWER";
    public const string ResultsServerRefusedText = "NOT SENT: SERVER REFUSED IT";
    public const string ResultsTutorialText = "PRACTICE OVER";
    public const string ResultsCashPrefix = "$";
    public const string ResultsRatioFormat = "0.00";
    public const string ResultsRatioSeparator = ".";
    public const string ResultsRatioKept = "0";
    public const string ResultsRatioSuffix = "%";
    public const int ResultsPerfectAchievement = 1143412;
    public const int ResultsThousandAchievement = 1143422;
    // The score post's form keys, in the order they are sent, its fixed field and the check
    // number's constants (the score server computes the same number).
    public const string PostNameKey = "name";
    public const string PostWavesKey = "waves";
    public const string PostScoreKey = "score";
    public const string PostRatioKey = "ratio";
    public const string PostCashKey = "cash";
    public const string PostNonceKey = "nonce";
    public const string PostCheckKey = "check";
    public const string PostSpecialKey = "special";
    public const string PostModelKey = "model";
    public const string PostDetailKey = "detail";
    public const string PostDeviceKey = "device";
    public const string PostGameKey = "game";
    public const string PostGameValue = "arena";
    public const string PostCreditsKey = "credits";
    public const string PostDefaultDetail = "low";
    public const int PostNonceLimit = 100000;
    public const int PostCheckModulusA = 9973;
    public const int PostCheckFactor = 31;
    public const int PostCheckMask = 0x5A5A;
    public const int PostCheckModulusB = 65521;

    // ---- The shop lists. ----
    // The item whose row is the special row (no buy button, no name or price).
    public const string ShopSpecialItemName = "MORE CREDITS";
    public const string NotEnoughCreditsText = "NOT ENOUGH CREDITS";

    // ---- The detail-level selector. ----
    public const string DetailWarningText = "THIS DEVICE MAY RUN SLOWLY AT THIS DETAIL";
    public const string DetailLockedText = "LOCKED";

    // ---- The main menu. ----
    // The two game levels and their first-generation-tablet variants (the same levels here).
    public const string MenuLevelAName = FirstLevelName;
    public const string MenuLevelBName = "Depot";
    public const string MenuLevelATabletName = MenuLevelAName;
    public const string MenuLevelBTabletName = MenuLevelBName;
    public static readonly string[] MenuLinkUrls =
    {
        "https://arena.example/about", "https://arena.example/news", "https://arena.example/help", "https://arena.example/more",
    };
    public const string RatingTitle = "RATE THE GAME";
    public const string RatingMessage = "IF YOU ENJOY THE GAME, PLEASE RATE IT";
    public const string RatingStoreUrl = "https://arena.example/store";
    public const int RatingLaunches = 3;
    public const int RatingHours = 24;

    // ---- The menu scenes: the intro's next levels, the walker's animation, the flash colour. ----
    public const string IntroNextLevel = MenuSceneName;
    public const string IntroAltNextLevel = MenuSceneName;
    public const string IntroSceneName = "Intro";
    public const string WalkerAnimation = "walk";
    public const string FlashColorProperty = "_Color";

    // ---- The menu pad navigator: the items whose activation starts the next screen at its first item. ----
    public static readonly string[] NavResetItemNames =
    {
        "PlayPageButton", "ExtrasPageButton", "OptionsPageButton", "InfoPageButton", "ScoresPageButton",
        "HomeButton", "BackButton", "NextButton", "NextButtonAlt", "ContinueButton",
    };
    // ---- Usable objects, lighting, crates, power-ups and small scene behaviours. ----
    // The use button: the desktop use key (engine key code 101), the reply of a use that sold
    // something, the two colour properties of the flashed price displays and the level where the
    // crate is paid in cash.
    public const string UseKey = "e";
    public const int UseKeyCode = 101;
    public const string UseSuccessText = "SOLD";
    public const string FlashColorPropertySecond = "_TintColor";
    public const string CrateCashLevelName = FirstLevelName;
    // The hint list's entry shown while a pad's interact button takes the use button's place.
    public const string UseHintLabel = "USE";
    public const string UseHintPadEntry = "PadUseHint";
    // Weapon stations: the separator before a price and the three pieces of a locked weapon's offer.
    public const string StationPriceSeparator = " - ";
    public const string StationLockedFirst = " - ";
    public const string StationLockedSecond = " CREDITS (UNLOCK ";
    public const string StationLockedThird = ")";
    // The purchasable gate: its label, the build variant that adds the suffix, and the suffix.
    public const string GateLabel = "OPEN GATE - ";
    public const string GateVariantName = "lite";
    public const string GateVariantSuffix = " (FULL VERSION)";
    // The weapon crate: the four label pieces, its clips and the upgrade that makes it last longer.
    public const string CrateLabelFirst = "WEAPON CRATE - ";
    public const string CrateLabelSecond = " CREDITS";
    public const string CrateLabelThird = " CREDITS OR ";
    public const string CrateLabelFourth = " CASH";
    public const string CrateStartAnimation = "crateStart";
    public const string CrateOpenAnimation = "crateOpen";
    public const string CrateCloseAnimation = "crateClose";
    public const string CrateUpgradeKey = "upgradeCrate";
    // The lighting presets (the finished one is FinishedLightingPreset) and the zone tint property.
    public const string NormalLightingPreset = "normal";
    public const string DarkLightingPreset = "dark";
    public const string ZoneTintProperty = "_Color";
    // Blast volumes: their damage kind and the achievements for 3, 5 and 7 enemies in one blast.
    public const string DamageBlast = "blast";
    public const int BlastAchievementThree = 1143352;
    public const int BlastAchievementFive = 1143382;
    public const int BlastAchievementSeven = 1143392;
    // Colour pulse, beam and power-up blink properties.
    public const string PulseColorProperty = "_Color";
    public const string BeamTextureProperty = "_BeamTex";
    public const string PickupBlinkProperty = "_Color";
    // The loading screen's three texts and the level it loads.
    public static readonly string[] LoadingTexts = { "LOADING", "LOADING .", "LOADING . ." };
    public const string LoadingNextLevel = FirstLevelName;
    public const string LoadingSceneName = "Loading";
    public const string LoginSceneName = "Login";
    // The login screen: its labels, buttons, status texts, the level it forwards to, the reply the
    // service sends for an accepted login, the longest reply read and the preference key kept then.
    public const string LoginLabelOne = "NAME";
    public const string LoginLabelTwo = "PASSWORD";
    public const string LoginLabelThree = "SIGN IN";
    public const string LoginButtonText = "LOGIN";
    public const string QuitButtonText = "QUIT";
    public static readonly string[] LoginStatusTexts = { "SIGNING IN", "SIGNING IN .", "SIGNING IN . .", "SIGNING IN . . ." };
    // What the status line says when a login ends without signing in.
    public const string LoginNoServiceText = "NO LOGIN SERVICE";
    public const string LoginNoAnswerText = "LOGIN: NO ANSWER";
    public const string LoginNotAcceptedText = "LOGIN NOT ACCEPTED";
    public const string LoginTargetLevel = LoadingSceneName;
    public const string LoginAcceptedReply = "LOGIN OK";
    public const int LoginReplyLimit = 64;
    public const string LoginKey = "LoginName";
    public const string LoginNameField = "name";
    public const string LoginSecretField = "password";

    // The menu: a shop row's buy button is named this prefix and its item's preference key.
    public const string ShopBuyButtonPrefix = "Buy.";
    // The text an owned item's row shows where its buy button was.
    public const string OwnedMark = "OWNED";
}
