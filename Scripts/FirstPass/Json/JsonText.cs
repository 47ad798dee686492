using System.Collections;
using System.Text;
using TalmarEngine;

// Reads and writes JSON text: objects as hash tables, arrays as lists, numbers as doubles.
[ContractShell]
public static class JsonText
{
    static int errorPosition = -1;
    static string lastText = "";

    public static object Decode(string text) { return ContractShellAttribute.NotBuilt<object>("JsonText.Decode"); }
    public static string Encode(object value) { return ContractShellAttribute.NotBuilt<string>("JsonText.Encode"); }
    public static bool DecodeSucceeded() { return ContractShellAttribute.NotBuilt<bool>("JsonText.DecodeSucceeded"); }
    public static int ErrorPosition() { return ContractShellAttribute.NotBuilt<int>("JsonText.ErrorPosition"); }
    public static string ErrorExcerpt() { return ContractShellAttribute.NotBuilt<string>("JsonText.ErrorExcerpt"); }
    public static bool WriteContainer(object value, StringBuilder builder) { return ContractShellAttribute.NotBuilt<bool>("JsonText.WriteContainer"); }
}
