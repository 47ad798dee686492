using TalmarEngine;

// Logs, for each of the first 12 frames, the frame index each of the fixture's atlas sprites
// shows: "AtlasSpriteProbe <frame>: coin <index>, composite step <step> frame <index>, still
// <0|1 shown>".
public class AtlasSpriteProbe : MonoBehaviour
{
    public AtlasSprite coin;
    public SuperSprite composite;
    public StaticSprite still;

    int frames;

    void LateUpdate()
    {
        if (frames >= 12)
            return;
        AtlasSpriteBase step = composite.GetCurrentSprite();
        FrameClip stepClip = step != null ? step.GetCurrentClip() : null;
        FrameClip coinClip = coin.GetCurrentClip();
        Debug.Log("AtlasSpriteProbe " + frames + ": coin " + (coinClip != null ? coinClip.FrameIndex : -1) +
                  ", composite step " + composite.GetCurrent().curStep + " frame " + (stepClip != null ? stepClip.FrameIndex : -1) +
                  ", still " + (still.IsHidden() ? 0 : 1));
        frames++;
    }
}
