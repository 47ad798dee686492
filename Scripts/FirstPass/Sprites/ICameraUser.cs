using TalmarEngine;

// An object sized or placed for a camera: sprites, sprite texts and screen placements.
public interface ICameraUser
{
    void RefreshCamera();
    void UseCamera(Camera camera);
    Camera ViewCamera { get; set; }
}
