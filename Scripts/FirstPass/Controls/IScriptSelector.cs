using TalmarEngine;

// The editing tools' chooser of a control's invoked script and method.
public interface IScriptSelector
{
    MonoBehaviour SelectScript(MonoBehaviour script, ref string method);
}
