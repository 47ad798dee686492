using TalmarEngine;

// Texels to UV on a texture of the given size in texels, for the sprites and the sprite texts: a
// size in texels, and a texel's place (origin top left) as a UV point (origin bottom left); (0, 0)
// while the texture's size is not known.
public static class TexelUV
{
    public static Vector2 Size(Vector2 texturePixels, Vector2 pixels)
    {
        if (texturePixels.x == 0f || texturePixels.y == 0f)
            return Vector2.zero;
        return new Vector2(pixels.x / texturePixels.x, pixels.y / texturePixels.y);
    }

    public static Vector2 Point(Vector2 texturePixels, Vector2 pixel)
    {
        if (texturePixels.x == 0f || texturePixels.y == 0f)
            return Vector2.zero;
        return new Vector2(pixel.x / (texturePixels.x - 1f), 1f - pixel.y / (texturePixels.y - 1f));
    }
}
