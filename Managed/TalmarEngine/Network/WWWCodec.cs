// Byte-level escaping: percent escaping for URLs and form bodies, and the Q encoding of encoded
// words in multipart headers.
using System.IO;
using System.Text;

namespace TalmarEngine
{
    internal sealed class WWWCodec
    {
        private static readonly byte[] ucHexChars = Encoding.ASCII.GetBytes("0123456789ABCDEF");
        private static readonly byte[] lcHexChars = Encoding.ASCII.GetBytes("0123456789abcdef");
        private static readonly byte urlEscapeChar = 37;
        private static readonly byte urlSpace = 43;
        private static readonly byte[] urlForbidden = Encoding.ASCII.GetBytes("@&;:<>=?\"'/\\!#%+$,{}|^[]`");
        private static readonly byte qpEscapeChar = 61;
        private static readonly byte qpSpace = 95;
        private static readonly byte[] qpForbidden = Encoding.ASCII.GetBytes("&;=?\"'%+_");

        private static byte Hex2Byte(byte[] b, int offset)
        {
            byte result = 0;
            for (int i = offset; i < offset + 2; i++)
            {
                result = (byte)(result * 16);
                int d = b[i];
                if (d >= 48 && d <= 57)
                    d -= 48;
                else if (d >= 65 && d <= 70)
                    d -= 55;
                else if (d >= 97 && d <= 102)
                    d -= 87;
                else
                    return 63;
                result = (byte)(result + d);
            }
            return result;
        }

        private static byte[] Byte2Hex(byte b, byte[] hexChars)
        {
            return new byte[] { hexChars[b >> 4], hexChars[b & 15] };
        }

        public static string URLEncode(string toEncode, Encoding e)
        {
            return Encoding.ASCII.GetString(Encode(e.GetBytes(toEncode), urlEscapeChar, urlSpace, urlForbidden, false));
        }

        public static byte[] URLEncode(byte[] toEncode)
        {
            return Encode(toEncode, urlEscapeChar, urlSpace, urlForbidden, false);
        }

        public static string QPEncode(string toEncode, Encoding e)
        {
            return Encoding.ASCII.GetString(Encode(e.GetBytes(toEncode), qpEscapeChar, qpSpace, qpForbidden, true));
        }

        public static byte[] QPEncode(byte[] toEncode)
        {
            return Encode(toEncode, qpEscapeChar, qpSpace, qpForbidden, true);
        }

        private static bool ByteArrayContains(byte[] array, byte b)
        {
            for (int i = 0; i < array.Length; i++)
                if (array[i] == b)
                    return true;
            return false;
        }

        public static byte[] Encode(byte[] input, byte escapeChar, byte space, byte[] forbidden, bool uppercase)
        {
            using (MemoryStream stream = new MemoryStream(input.Length * 2))
            {
                byte[] digits = uppercase ? ucHexChars : lcHexChars;
                for (int i = 0; i < input.Length; i++)
                {
                    byte b = input[i];
                    if (b == 32)
                        stream.WriteByte(space);
                    else if (b < 32 || b > 126 || ByteArrayContains(forbidden, b))
                    {
                        stream.WriteByte(escapeChar);
                        stream.Write(Byte2Hex(b, digits), 0, 2);
                    }
                    else
                        stream.WriteByte(b);
                }
                return stream.ToArray();
            }
        }

        public static string URLDecode(string toEncode, Encoding e)
        {
            return e.GetString(Decode(AsciiBytes(toEncode), urlEscapeChar, urlSpace));
        }

        public static byte[] URLDecode(byte[] toEncode)
        {
            return Decode(toEncode, urlEscapeChar, urlSpace);
        }

        public static string QPDecode(string toEncode, Encoding e)
        {
            return e.GetString(Decode(AsciiBytes(toEncode), qpEscapeChar, qpSpace));
        }

        public static byte[] QPDecode(byte[] toEncode)
        {
            return Decode(toEncode, qpEscapeChar, qpSpace);
        }

        // ASCII bytes; a character outside ASCII becomes the question mark.
        private static byte[] AsciiBytes(string s)
        {
            byte[] bytes = new byte[s.Length];
            for (int i = 0; i < s.Length; i++)
                bytes[i] = s[i] < 128 ? (byte)s[i] : (byte)63;
            return bytes;
        }

        public static byte[] Decode(byte[] input, byte escapeChar, byte space)
        {
            using (MemoryStream stream = new MemoryStream(input.Length))
            {
                for (int i = 0; i < input.Length; i++)
                {
                    if (input[i] == space)
                        stream.WriteByte(32);
                    else if (input[i] == escapeChar && i + 2 < input.Length)
                    {
                        stream.WriteByte(Hex2Byte(input, i + 1));
                        i += 2;
                    }
                    else
                        stream.WriteByte(input[i]);
                }
                return stream.ToArray();
            }
        }

        public static bool SevenBitClean(string s, Encoding e)
        {
            return SevenBitClean(e.GetBytes(s));
        }

        public static bool SevenBitClean(byte[] input)
        {
            for (int i = 0; i < input.Length; i++)
                if (input[i] < 32 || input[i] > 126)
                    return false;
            return true;
        }
    }
}
