using System;

// A value of a plug-in payload that does not have the form its record needs; the payload readers
// catch it and refuse the whole answer with one log line.
public class PayloadException : Exception
{
    public PayloadException(string message) : base(message) { }
}
