// Small scenes for the use-button, station, gate, crate and shop tests: a level object with the use
// button and its caption, the two price displays, a progress store that owns or lacks an item, and a
// started player whose first gun can be filled.
using TalmarEngine;

namespace TalmarTests
{
    public static class UseFixture
    {
        public static Renderer Shown(GameObject on)
        {
            Renderer shown = (Renderer)on.AddComponent("MeshRenderer");
            GraphicsNative.SetUp();
            shown.sharedMaterial = new Material(GraphicsNative.ShaderSource);
            return shown;
        }

        public static GameObject TaggedShown(string name, string tag)
        {
            GameObject made = PlayerFixture.Tagged(name, tag);
            Shown(made);
            return made;
        }

        // The level object (manager tag) with a level state and a use button, its caption (with a
        // first child), the button and the cash and credits displays; Start has not run.
        public static UseButton Button()
        {
            GameObject caption = TaggedShown("Caption", GameTags.UseCaptionTag);
            GameObject hint = new GameObject("CaptionBack");
            Shown(hint);
            hint.transform.parent = caption.transform;
            TaggedShown("UseButton", GameTags.UseButtonTag);
            TaggedShown("Cash", GameTags.ScoreLabelTag);
            TaggedShown("Credits", GameTags.MoneyLabelTag);
            GameObject manager = new GameObject("Level");
            manager.active = false;
            manager.tag = GameTags.ManagerTag;
            Native.AddScriptTo<LevelState>(manager.transform);
            UseButton use = Native.AddScriptTo<UseButton>(manager.transform);
            manager.active = true;
            return use;
        }

        // A tagged progress store with the given credits that holds one item (owned or not, with
        // its unlock price); its start-up checks stay off.
        public static GamePrefs Store(float credits, string key, bool owned, float price)
        {
            UnlockableItem item = Native.AddScriptToNewGameObject<UnlockableItem>();
            item.prefsKey = key;
            item.price = price;
            GameObject holder = new GameObject("Store");
            holder.active = false;
            holder.tag = GameTags.GamePrefsTag;
            GamePrefs store = Native.AddScriptTo<GamePrefs>(holder.transform);
            store.itemObjects = new[] { item.gameObject };
            store.unlockObjects = new GameObject[0];
            store.modelGraceEnabled = false;
            Native.SetEnabled(store, false);
            holder.active = true;
            item.unlocked = owned;
            store.credits = credits;
            return store;
        }

        // A started player with the given gun kinds (kind 0 in hand) and the given cash; every gun
        // shoots a projectile with a magazine of 15 and a reserve of 30.
        public static GameController Player(int kinds, int cash)
        {
            GameController player = PlayerFixture.StartedPlayer(kinds);
            player.cash = cash;
            return player;
        }

        // Fills (or empties) the gun in the player's hand.
        public static void FillHand(GameController player, bool full)
        {
            PlayerGun gun = player.weaponSlots[0].GetComponent<PlayerGun>();
            GameObject shot = new GameObject("Shot");
            shot.active = false;
            ProjectileBase projectile = Native.AddScriptTo<ProjectileA>(shot.transform);
            projectile.clipSize = 15;
            projectile.maxReserveAmmo = 30;
            gun.projectilePrefab = shot;
            gun.reserveAmmo = projectile.GetMaxReserveAmmo();
            gun.roundsLoaded = full ? 15 : 3;
        }

        public static Color ColorOf(GameObject display, string property)
        {
            return display.renderer.material.GetColor(property);
        }
    }
}
