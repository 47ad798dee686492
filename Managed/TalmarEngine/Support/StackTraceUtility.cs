// Turns exceptions and call stacks into the text the engine writes to its log. Every frame line
// with a location ends in "(at <path>:<line>)", which the native log code reads back.
using System;
using System.Diagnostics;
using System.Reflection;
using System.Text;

namespace TalmarEngine
{
    public static class StackTraceUtility
    {
        private static string projectFolder = "";

        internal static void SetProjectFolder(string folder)
        {
            projectFolder = folder ?? "";
        }

        public static string ExtractStackTrace()
        {
            StackTrace trace = new StackTrace(1, true);
            return FormatFrames(trace);
        }

        public static string FormatFrames(StackTrace stackTrace)
        {
            StringBuilder sb = new StringBuilder(255);
            for (int i = 0; i < stackTrace.FrameCount; i++)
            {
                StackFrame frame = stackTrace.GetFrame(i);
                MethodBase method = frame.GetMethod();
                if (method == null)
                    continue;
                Type type = method.DeclaringType;
                if (type == null)
                    continue;
                string ns = type.Namespace;
                if (!string.IsNullOrEmpty(ns))
                {
                    sb.Append(ns);
                    sb.Append(".");
                }
                sb.Append(type.Name);
                sb.Append(":");
                sb.Append(method.Name);
                sb.Append("(");
                ParameterInfo[] parameters = method.GetParameters();
                for (int p = 0; p < parameters.Length; p++)
                {
                    if (p > 0)
                        sb.Append(", ");
                    sb.Append(parameters[p].ParameterType.Name);
                }
                sb.Append(")");
                string file = frame.GetFileName();
                if (file != null && !(type.Name == "Debug" && type.Namespace == "TalmarEngine"))
                {
                    sb.Append(" (at ");
                    file = file.Replace("\\", "/");
                    if (projectFolder.Length > 0 && file.StartsWith(projectFolder, StringComparison.Ordinal))
                        file = file.Substring(projectFolder.Length);
                    sb.Append(file);
                    sb.Append(":");
                    sb.Append(frame.GetFileLineNumber().ToString());
                    sb.Append(")");
                }
                sb.Append("\n");
            }
            return sb.ToString();
        }

        public static string ExceptionToText(object exception)
        {
            string message, stackTrace;
            ExtractStringFromExceptionInternal(exception, out message, out stackTrace);
            return message + "\n" + stackTrace;
        }

        internal static void ExtractStringFromExceptionInternal(object exceptiono, out string message, out string stackTrace)
        {
            if (exceptiono == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with null exception");
            Exception exception = exceptiono as Exception;
            if (exception == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with an exceptoin that was not of type System.Exception");

            StringBuilder sb = new StringBuilder(exception.StackTrace == null ? 512 : exception.StackTrace.Length * 2);
            message = "";
            string traceString = "";
            while (exception != null)
            {
                string own = exception.StackTrace ?? "";
                if (traceString.Length == 0)
                    traceString = own;
                else
                    traceString = own + "\n" + traceString;

                string errorMessage = exception.GetType().Name;
                string exceptionMessage = exception.Message ?? "";
                if (exceptionMessage.Trim().Length != 0)
                    errorMessage = errorMessage + ": " + exceptionMessage;
                message = errorMessage;
                if (exception.InnerException != null)
                    traceString = "Rethrow as " + errorMessage + "\n" + traceString;
                exception = exception.InnerException;
            }
            sb.Append(traceString + "\n");
            sb.Append(FormatFrames(new StackTrace(1, true)));
            stackTrace = sb.ToString();
        }

        internal static bool IsEngineOrSystemFrame(string frame)
        {
            return frame.StartsWith("TalmarEditor.", StringComparison.Ordinal)
                || frame.StartsWith("TalmarEngine.", StringComparison.Ordinal)
                || frame.StartsWith("System.", StringComparison.Ordinal)
                || frame.StartsWith("TalmarScript.Lang.", StringComparison.Ordinal)
                || frame.StartsWith("Boo.Lang.", StringComparison.Ordinal)
                || frame.StartsWith("TalmarEngine.SetupCoroutine", StringComparison.Ordinal);
        }

        internal static string PostprocessStacktrace(string oldString, bool stripEngineInternalInformation)
        {
            if (oldString == null)
                return "";
            string[] lines = oldString.Split('\n');
            StringBuilder sb = new StringBuilder(oldString.Length);
            for (int i = 0; i < lines.Length; i++)
                lines[i] = lines[i].Trim();

            for (int i = 0; i < lines.Length; i++)
            {
                string line = lines[i];
                if (line.Length == 0 || line[0] == '\n')
                    continue;
                if (line.StartsWith("in (unmanaged)", StringComparison.Ordinal))
                    continue;
                if (stripEngineInternalInformation && line.StartsWith("TalmarEditor.EditorGUIUtility:RenderGameViewCameras", StringComparison.Ordinal))
                    break;

                if (stripEngineInternalInformation && i < lines.Length - 1 && IsEngineOrSystemFrame(StripFramePrefix(line)))
                {
                    if (IsEngineOrSystemFrame(StripFramePrefix(lines[i + 1])))
                        continue;
                    int at = line.IndexOf(" (at", StringComparison.Ordinal);
                    if (at != -1)
                        line = line.Substring(0, at);
                }

                if (line.IndexOf("(wrapper managed-to-native)", StringComparison.Ordinal) != -1)
                    continue;
                if (line.IndexOf("(wrapper delegate-invoke)", StringComparison.Ordinal) != -1)
                    continue;
                if (line.IndexOf("at <0x00000> <unknown method>", StringComparison.Ordinal) != -1)
                    continue;
                if (stripEngineInternalInformation && line.StartsWith("[", StringComparison.Ordinal) && line.EndsWith("]", StringComparison.Ordinal))
                    continue;

                line = StripFramePrefix(line);
                int offsetStart = line.IndexOf("[0x", StringComparison.Ordinal);
                if (offsetStart != -1)
                {
                    int offsetEnd = line.IndexOf("]", offsetStart, StringComparison.Ordinal);
                    if (offsetEnd != -1 && offsetEnd > offsetStart)
                        line = line.Remove(offsetStart, offsetEnd - offsetStart + 1);
                }
                line = line.Replace("  in <filename unknown>:0", "");
                line = line.Replace(" in <filename unknown>:0", "");
                // Frames without symbols end in " in <module id>:0".
                int unknown = line.IndexOf(" in <", StringComparison.Ordinal);
                if (unknown != -1 && line.EndsWith(">:0", StringComparison.Ordinal))
                    line = line.Substring(0, unknown).TrimEnd();
                if (projectFolder.Length > 0)
                    line = line.Replace(projectFolder, "");
                line = line.Replace("\\", "/");

                int inPos = line.LastIndexOf("  in ", StringComparison.Ordinal);
                if (inPos != -1)
                {
                    line = line.Remove(inPos, 5);
                    line = line.Insert(inPos, " (at ");
                    line = line + ")";
                }
                sb.Append(line);
                sb.Append("\n");
            }
            return sb.ToString();
        }

        private static string StripFramePrefix(string line)
        {
            return line.StartsWith("at ", StringComparison.Ordinal) ? line.Substring(3) : line;
        }
    }
}
