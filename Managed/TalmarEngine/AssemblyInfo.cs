// Assembly-wide attributes of the engine assembly.
using System.Runtime.CompilerServices;

// The managed test host's test assembly checks the host-facing internals.
[assembly: InternalsVisibleTo("TalmarEngineTests")]

// The GUI benchmark's loops open GUI frames as the script host does.
[assembly: InternalsVisibleTo("TalmarGUIBench")]
