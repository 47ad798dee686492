// How PaintTexture fits a texture into its rectangle.
namespace TalmarEngine
{
    public enum ImageFit
    {
        FillStretch = 0,
        FillCrop = 1,
        FitInside = 2,
    }
}
