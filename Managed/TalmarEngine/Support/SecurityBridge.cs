// Bridge to the socket-policy prefetch of the security assembly, found by name at run time.
using System;
using System.Reflection;

namespace TalmarEngine
{
    public static class SecurityBridge
    {
        private const string TypeName = "TalmarEngine.Security.SocketPolicy";
        private const string AssemblyName = "TalmarEngine.Security";
        private const string MethodName = "PrefetchSocketPolicy";

        public static bool Prefetch(string ip, int atPort)
        {
            return Prefetch(ip, atPort, 3000);
        }

        public static bool Prefetch(string ip, int atPort, int maxWaitTime)
        {
            Type type = TypeLoader.GetType(TypeName, AssemblyName);
            if (type == null)
                throw new MissingMemberException("The security bridge type could not be found");
            MethodInfo method = type.GetMethod(MethodName, BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static);
            if (method == null)
                throw new MissingMemberException("The security bridge method could not be found: " + MethodName);
            return (bool)method.Invoke(null, new object[] { ip, atPort, maxWaitTime });
        }
    }
}
