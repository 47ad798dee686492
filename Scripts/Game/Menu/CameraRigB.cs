using TalmarEngine;

// The menu camera rig: holds the menu's eight preset views, moves the menu camera smoothly to the
// chosen one and tells the pad navigator which screen is shown.
public class CameraRigB : MonoBehaviour
{
    // Preset views, indexed like the main menu's states (0 to 7).
    public Transform[] views = new Transform[8];
    // The camera moved between the views; none moves the rig's own transform.
    public Transform cameraTransform;
    // How fast the camera approaches the chosen view.
    public float viewSpeed = 4f;
    public int currentView;

    Vector3 m_Velocity;

    // Starts the move to the view (0 to 7; others are ignored) and tells the pad navigator.
    public void GoToView(int view)
    {
        if (view < 0 || view >= views.Length)
        {
            Debug.Log("menu camera rig " + name + ": no view " + view);
            return;
        }
        currentView = view;
        MenuPadNavigator navigator = GetComponent<MenuPadNavigator>();
        if (navigator)
            navigator.SelectMenu(view);
    }

    // A shop row's buy button joins the pad navigator's list of the Extras screen (6).
    public void RegisterListButton(GameObject button)
    {
        MenuPadNavigator navigator = GetComponent<MenuPadNavigator>();
        if (navigator && button)
            navigator.AddMenu6Item(button);
    }

    // A buy button of the list behind the Extras screen's MORE joins the list of screen 7.
    public void RegisterSecondListButton(GameObject button)
    {
        MenuPadNavigator navigator = GetComponent<MenuPadNavigator>();
        if (navigator && button)
            navigator.AddMenu7Item(button);
    }

    void Update()
    {
        Transform moved = cameraTransform ? cameraTransform : transform;
        Transform target = currentView >= 0 && currentView < views.Length ? views[currentView] : null;
        if (target == null)
            return;
        float smoothTime = viewSpeed > 0f ? 1f / viewSpeed : 0f;
        moved.position = Vector3.SmoothDamp(moved.position, target.position, ref m_Velocity, smoothTime);
        moved.rotation = Quaternion.Slerp(moved.rotation, target.rotation, Mathf.Clamp01(viewSpeed * Time.deltaTime));
    }
}
