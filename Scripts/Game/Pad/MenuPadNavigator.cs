using TalmarEngine;

// Lets a game pad operate the main menu: a pulsing highlight moves through the current screen's items.
[ContractShell]
public class MenuPadNavigator : MonoBehaviour, IControlScheme
{
    public GameObject currentItem;
    public GameObject[] currentList;
    public GameObject[] menuItems0;
    public GameObject[] menuItems1;
    public GameObject[] menuItems2;
    public GameObject[] menuItems3;
    public GameObject[] menuItems4;
    public GameObject[] menuItems5;
    public GameObject[] menuItems6;
    public GameObject menu6Scroller;
    public GameObject[] menuItems7;
    public GameObject menu7Scroller;
    public AudioClip connectSound;
    public AudioClip disconnectSound;
    public Vector3 savedScale;
    public bool connected;
    public int itemIndex;
    public int menu6Count = 2;
    public int menu7Count = 1;
    public bool notifiedBefore;

    void Start() { ContractShellAttribute.NotBuilt("MenuPadNavigator.Start"); }
    public void SelectMenu(int screen) { ContractShellAttribute.NotBuilt("MenuPadNavigator.SelectMenu"); }
    public int AddMenu6Item(GameObject item) { return ContractShellAttribute.NotBuilt<int>("MenuPadNavigator.AddMenu6Item"); }
    public void AddMenu7Item(GameObject item) { ContractShellAttribute.NotBuilt("MenuPadNavigator.AddMenu7Item"); }
    public bool IsConnected() { return ContractShellAttribute.NotBuilt<bool>("MenuPadNavigator.IsConnected"); }
    void HighlightItem() { ContractShellAttribute.NotBuilt("MenuPadNavigator.HighlightItem"); }
    void NextItem() { ContractShellAttribute.NotBuilt("MenuPadNavigator.NextItem"); }
    void PreviousItem() { ContractShellAttribute.NotBuilt("MenuPadNavigator.PreviousItem"); }
    void ActivateItem() { ContractShellAttribute.NotBuilt("MenuPadNavigator.ActivateItem"); }

    // Game-pad input.
    public void OnButton1(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnButton1"); }
    public void OnButton2(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnButton2"); }
    public void OnControllerConnected(bool connected) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnControllerConnected"); }
    public void OnButton3(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnButton3"); }
    public void OnButton4(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnButton4"); }
    public void OnButton5(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnButton5"); }
    public void OnButton6(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnButton6"); }
    public void OnButton7(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnButton7"); }
    public void OnButton8(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnButton8"); }
    public void OnButton9(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnButton9"); }
    public void OnButton10(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnButton10"); }
    public void OnDirectionUp(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnDirectionUp"); }
    public void OnDirectionDown(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnDirectionDown"); }
    public void OnDirectionLeft(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnDirectionLeft"); }
    public void OnDirectionRight(PadButtonState state) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnDirectionRight"); }
    public void OnPadDirection(Vector2 direction) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnPadDirection"); }
    public void OnLeftStick(Vector2 value, TouchPhase phase) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnLeftStick"); }
    public void OnRightStick(Vector2 value, TouchPhase phase) { ContractShellAttribute.NotBuilt("MenuPadNavigator.OnRightStick"); }
}
