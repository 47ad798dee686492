using System.Collections;
using TalmarEngine;

// Typed shortcuts over the JSON reader and writer: the decoded value when it is a list or a table,
// else null (JsonText.DecodeSucceeded then tells a failed decoding from a value of another kind).
public static class JsonShortcuts
{
    public static ArrayList DecodeList(string text) { return JsonText.Decode(text) as ArrayList; }
    public static Hashtable DecodeTable(string text) { return JsonText.Decode(text) as Hashtable; }
    public static string EncodeTable(Hashtable table) { return JsonText.Encode(table); }
    public static string EncodeList(ArrayList list) { return JsonText.Encode(list); }
}
