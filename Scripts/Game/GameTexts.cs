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
    public const string SpecialLevelName = "Bonus";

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
    public const string ScorePrefix = "Score ";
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
    public const string PracticeHelpPage = "practice";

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

    // ---- Usable objects, lighting, crates, power-ups and small scene behaviours. ----
    // The use button: the desktop use key (engine key code 101), the reply of a use that sold
    // something, the two colour properties of the flashed price displays and the level where the
    // crate is paid in cash.
    public const string UseKey = "e";
    public const int UseKeyCode = 101;
    public const string UseSuccessText = "SOLD";
    public const string FlashColorProperty = "_Color";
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
    public const string LoginTargetLevel = LoadingSceneName;
    public const string LoginAcceptedReply = "LOGIN OK";
    public const int LoginReplyLimit = 64;
    public const string LoginKey = "LoginName";
    public const string LoginNameField = "name";
    public const string LoginSecretField = "password";
}

