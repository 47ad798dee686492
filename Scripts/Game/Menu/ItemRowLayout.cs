using TalmarEngine;

// Names the parts of a shop row template.
public class ItemRowLayout : MonoBehaviour
{
    public GameObject buyButton;
    public GameObject iconObject;
    public GameObject nameLabel;
    public GameObject descriptionLabel;
    public GameObject priceLabel;
}
