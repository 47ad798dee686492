using TalmarEngine;

// An item of the sprite animation ticker's intrusive list.
public interface ITickable
{
    bool TickAnimation(float seconds);
    ITickable Prev { get; set; }
    ITickable Next { get; set; }
}
