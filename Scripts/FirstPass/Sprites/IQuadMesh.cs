using TalmarEngine;

// The mesh object through which a sprite's quad reaches the screen: an own mesh or a batch slot.
public interface IQuadMesh
{
    SpriteRoot Owner { get; set; }
    Texture Texture { get; }
    Material Material { get; }
    Vector3[] Vertices { get; }
    Vector2[] UVs { get; }
    Vector2[] SecondUVs { get; }
    bool UseSecondUVs { get; set; }
    void Init();
    void VerticesChanged();
    void UVsChanged();
    void SetColor(Color color);
    void Hide(bool hide);
    bool IsHidden { get; }
}
