using TalmarEngine;

// Dresses two objects with two different pictures drawn from one list.
public class RandomTexturePair : MonoBehaviour
{
    public GameObject objectA;
    public GameObject objectB;
    public Texture[] textures;

    void Start()
    {
        AssignTextures();
    }

    // A list of one picture dresses only the first object: there is no second picture to draw.
    public void AssignTextures()
    {
        if (textures == null || textures.Length == 0)
            return;
        int count = textures.Length;
        int i = Random.Range(0, count);
        SetTexture(objectA, textures[i]);
        if (count < 2)
            return;
        int j = Random.Range(0, count);
        while (j == i)
            j = Random.Range(0, count);
        SetTexture(objectB, textures[j]);
    }

    static void SetTexture(GameObject target, Texture texture)
    {
        if (target && target.renderer && target.renderer.material)
            target.renderer.material.mainTexture = texture;
    }
}
