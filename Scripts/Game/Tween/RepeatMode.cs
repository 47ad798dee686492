// How a tween repeats.
public enum RepeatMode
{
    Once = 0,
    Restart = 1,
    BackAndForth = 2,
}
