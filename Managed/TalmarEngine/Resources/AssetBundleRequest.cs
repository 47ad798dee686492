// The background load of one asset of a bundle; its asset is looked up in the bundle by the stored
// name and type on every read.
using System;
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class AssetBundleRequest : AsyncOperation
    {
        // Set by the engine when it makes the request, in this order after the operation handle.
        internal AssetBundle m_AssetBundle;
        internal string m_Path;
        internal Type m_Type;

        private AssetBundleRequest() {}

        public Object asset
        {
            get { return m_AssetBundle.Load(m_Path, m_Type); }
        }
    }
}
