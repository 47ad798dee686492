// A text writer that sends managed console output to the engine's console.
using System;
using System.IO;
using System.Runtime.CompilerServices;
using System.Text;

namespace TalmarEngine
{
    internal sealed class TalmarLogWriter : TextWriter
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void WriteStringToTalmarLog(string s);

        public static void Init()
        {
            Console.SetOut(new TalmarLogWriter());
        }

        public override Encoding Encoding { get { return Encoding.UTF8; } }

        public override void Write(char value) { WriteStringToTalmarLog(value.ToString()); }

        public override void Write(string s) { WriteStringToTalmarLog(s); }
    }
}
