using TalmarEngine;

// The token kinds of the JSON scanner.
public static class JsonToken
{
    public const int None = 0;
    public const int ObjectOpen = 1;
    public const int ObjectClose = 2;
    public const int ArrayOpen = 3;
    public const int ArrayClose = 4;
    public const int Colon = 5;
    public const int Comma = 6;
    public const int String = 7;
    public const int Number = 8;
    public const int True = 9;
    public const int False = 10;
    public const int Null = 11;
}
