// A form for an HTTP POST: a URL-encoded body while it holds only text fields, a multipart
// form-data body once raw data was added.
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Text;

namespace TalmarEngine
{
    public sealed class WWWForm
    {
        private List<byte[]> formData;
        private List<string> fieldNames;
        private List<string> fileNames;
        private List<string> types;
        private byte[] boundary;
        private bool containsFiles;

        private static readonly byte[] PngSignature = { 137, 80, 78, 71, 13, 10, 26, 10 };

        public WWWForm()
        {
            formData = new List<byte[]>();
            fieldNames = new List<string>();
            fileNames = new List<string>();
            types = new List<string>();
            // 40 letters and digits, each of the 62 equally likely.
            boundary = new byte[40];
            for (int i = 0; i < 40; i++)
            {
                int c = Random.Range(48, 110);
                if (c > 57)
                    c += 7;
                if (c > 90)
                    c += 6;
                boundary[i] = (byte)c;
            }
        }

        public void AddField(string fieldName, string value)
        {
            AddField(fieldName, value, Encoding.UTF8);
        }

        public void AddField(string fieldName, string value, Encoding e)
        {
            fieldNames.Add(fieldName);
            fileNames.Add(null);
            formData.Add(e.GetBytes(value));
            types.Add("text/plain; charset=\"" + e.WebName + "\"");
        }

        public void AddField(string fieldName, int i)
        {
            AddField(fieldName, i.ToString());
        }

        public void AddBinaryData(string fieldName, byte[] contents)
        {
            AddBinaryData(fieldName, contents, null, null);
        }

        public void AddBinaryData(string fieldName, byte[] contents, string fileName)
        {
            AddBinaryData(fieldName, contents, fileName, null);
        }

        public void AddBinaryData(string fieldName, byte[] contents, string fileName, string mimeType)
        {
            containsFiles = true;
            bool isPng = contents.Length > 8;
            for (int i = 0; isPng && i < 8; i++)
                isPng = contents[i] == PngSignature[i];
            if (fileName == null)
                fileName = fieldName + (isPng ? ".png" : ".dat");
            if (mimeType == null)
                mimeType = isPng ? "image/png" : "application/octet-stream";
            fieldNames.Add(fieldName);
            fileNames.Add(fileName);
            formData.Add(contents);
            types.Add(mimeType);
        }

        public Hashtable headers
        {
            get
            {
                Hashtable result = new Hashtable();
                if (containsFiles)
                    result["Content-Type"] = "multipart/form-data; boundary=\"" + Encoding.UTF8.GetString(boundary) + "\"";
                else
                    result["Content-Type"] = "application/x-www-form-urlencoded";
                return result;
            }
        }

        public byte[] data
        {
            get
            {
                using (MemoryStream stream = new MemoryStream(1024))
                {
                    if (containsFiles)
                        WriteMultipart(stream);
                    else
                        WriteUrlEncoded(stream);
                    return stream.ToArray();
                }
            }
        }

        private void WriteUrlEncoded(MemoryStream stream)
        {
            byte[] ampersand = Encoding.ASCII.GetBytes("&");
            byte[] equals = Encoding.ASCII.GetBytes("=");
            for (int i = 0; i < formData.Count; i++)
            {
                if (i > 0)
                    Write(stream, ampersand);
                Write(stream, WWWCodec.URLEncode(Encoding.UTF8.GetBytes(fieldNames[i])));
                Write(stream, equals);
                Write(stream, WWWCodec.URLEncode(formData[i]));
            }
        }

        private void WriteMultipart(MemoryStream stream)
        {
            byte[] dDash = Encoding.ASCII.GetBytes("--");
            byte[] crlf = Encoding.ASCII.GetBytes("\r\n");
            byte[] contentTypeHeader = Encoding.ASCII.GetBytes("Content-Type: ");
            byte[] dispositionHeader = Encoding.ASCII.GetBytes("Content-disposition: form-data; name=\"");
            byte[] endQuote = Encoding.ASCII.GetBytes("\"");
            byte[] fileNameField = Encoding.ASCII.GetBytes("; filename=\"");
            for (int i = 0; i < formData.Count; i++)
            {
                Write(stream, crlf);
                Write(stream, dDash);
                Write(stream, boundary);
                Write(stream, crlf);
                Write(stream, contentTypeHeader);
                Write(stream, Encoding.UTF8.GetBytes(types[i]));
                Write(stream, crlf);
                Write(stream, dispositionHeader);
                Write(stream, Encoding.UTF8.GetBytes(HeaderForm(fieldNames[i])));
                Write(stream, endQuote);
                if (fileNames[i] != null)
                {
                    Write(stream, fileNameField);
                    Write(stream, Encoding.UTF8.GetBytes(HeaderForm(fileNames[i])));
                    Write(stream, endQuote);
                }
                Write(stream, crlf);
                Write(stream, crlf);
                Write(stream, formData[i]);
            }
            Write(stream, crlf);
            Write(stream, dDash);
            Write(stream, boundary);
            Write(stream, dDash);
            Write(stream, crlf);
        }

        // Names that are not plain 7-bit text, or that hold an encoded-word opener, become an
        // encoded word.
        private static string HeaderForm(string name)
        {
            if (WWWCodec.SevenBitClean(name, Encoding.UTF8) && name.IndexOf("=?") == -1)
                return name;
            return "=?" + Encoding.UTF8.WebName + "?Q?" + WWWCodec.QPEncode(name, Encoding.UTF8) + "?=";
        }

        private static void Write(MemoryStream stream, byte[] bytes)
        {
            stream.Write(bytes, 0, bytes.Length);
        }
    }
}
