using TalmarEngine;

// Reports the game clock at every Update, for the test of the player's clock options.
public class ClockProbe : MonoBehaviour
{
    void Update()
    {
        Debug.Log("ClockProbe frame " + Time.frameCount + " time " + Time.time.ToString("R") + " delta " +
                  Time.deltaTime.ToString("R"));
    }
}
