using TalmarEngine;

// What halts a level's play: the player dead, the game paused, the level's in-between screen
// showing. Each test holds only when its object exists and carries the component.
public static class PlayHalt
{
    public static bool MenuShown(GameObject manager)
    {
        IntermissionScreen menu = manager ? manager.GetComponent<IntermissionScreen>() : null;
        return menu && menu.showing;
    }

    public static bool Paused(GameObject pauseObject)
    {
        PauseController pause = pauseObject ? pauseObject.GetComponent<PauseController>() : null;
        return pause && pause.isPaused;
    }

    public static bool Dead(GameObject player)
    {
        GameController controller = player ? player.GetComponent<GameController>() : null;
        return controller && controller.dead;
    }

    // Play halts while the player is dead, the game is paused or the in-between screen shows.
    public static bool Halted(GameObject player, GameObject pauseObject, GameObject manager)
    {
        return Dead(player) || Paused(pauseObject) || MenuShown(manager);
    }
}
