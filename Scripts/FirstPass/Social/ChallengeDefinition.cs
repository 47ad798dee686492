using TalmarEngine;

// A challenge record of the preference-channel social bridge.
public struct ChallengeDefinition
{
    public string firstText;
    public long number;
    public string secondText;
    public bool flag;
}
