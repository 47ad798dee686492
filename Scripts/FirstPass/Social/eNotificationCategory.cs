using TalmarEngine;

// A notification category of the social bridge; the native side defines the values.
public enum eNotificationCategory
{
}
