using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Typed shortcuts over the JSON reader and writer.
[ContractShell]
public static class JsonShortcuts
{
    public static ArrayList DecodeList(string text) { return ContractShellAttribute.NotBuilt<ArrayList>("JsonShortcuts.DecodeList"); }
    public static Hashtable DecodeTable(string text) { return ContractShellAttribute.NotBuilt<Hashtable>("JsonShortcuts.DecodeTable"); }
    public static string EncodeTable(Hashtable table) { return ContractShellAttribute.NotBuilt<string>("JsonShortcuts.EncodeTable"); }
    public static string EncodeList(ArrayList list) { return ContractShellAttribute.NotBuilt<string>("JsonShortcuts.EncodeList"); }
}
