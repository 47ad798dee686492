using TalmarEngine;

// A notification type of the social bridge; the native side defines the values.
public enum eNotificationType
{
}
