using TalmarEngine;

// The second intro screen: the same sequence, ending in its own level.
public class IntroSequenceAlt : IntroSequence
{
    public IntroSequenceAlt()
    {
        nextLevel = GameTexts.IntroAltNextLevel;
    }
}
