// Filling the cache of managed classes and methods the engine calls by name.
#include "Runtime/Mono/MonoCommonClasses.h"

#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

// Looks up managed classes and methods by name and stores the results in the shared record behind
// GetMonoCommonClasses. FillCommonClasses resets that record, then fills it from the engine image
// it is given, from the core library and, for methods, from the published script image list. That
// list must therefore be published before the fill, because the method lookups do not use the
// engine argument. A failed required lookup is logged and leaves null in its field, and the fill
// goes on. The last step runs managed code, so it needs loaded assemblies and not just a valid
// record.
MonoClass* GetEngineClassInImage(MonoImage* engineImage, const char* name, bool optional)
{
    MonoClass* klass = engineImage ? mono_class_from_name(engineImage, "TalmarEngine", name) : nullptr;
    if (klass == nullptr && !optional)
        ErrorString(FormatString("Mono Class %s couldn't be found! This might lead to random crashes later on!", name));
    return klass;
}

MonoMethod* FindEngineMethodInImages(const char* className, const char* methodName)
{
    // Only the first script image that has the class counts: if that class lacks the method, later
    // images are not tried.
    MonoClass* klass = FindClassInScriptImages(className, "TalmarEngine");
    // With -1 Mono ignores the parameter count, so among overloads the first one it meets is
    // returned.
    return klass ? mono_class_get_method_from_name(klass, methodName, -1) : nullptr;
}

// Adds the log message to the silent lookup. The message names class and method together because
// either one missing gives the same null.
MonoMethod* GetEngineMethodInImages(const char* className, const char* methodName)
{
    MonoMethod* method = FindEngineMethodInImages(className, methodName);
    if (method == nullptr)
        ErrorString(FormatString("Mono Class %s and method %s couldn't be found! This might lead to random crashes later on!",
                                 className, methodName));
    return method;
}

void ClearCommonClasses()
{
    // Assigning a fresh record puts every field back to its null initializer, so a field added to
    // the struct needs no extra line here.
    GetMonoCommonClasses() = MonoCommonClasses();
}

void FillCommonClasses(MonoImage* engine, MonoClass* monoBehaviourClass, const std::string& applicationFolder)
{
    // Clearing comes before the null test, so a call without an engine image still removes entries
    // left from an earlier fill.
    ClearCommonClasses();
    if (engine == nullptr)
        return;
    // This is a reference to the shared record, so each assignment below is visible to other users
    // at once, and the fields are all set before SetProjectFolder runs.
    MonoCommonClasses& c = GetMonoCommonClasses();
    auto req = [engine](const char* name) { return GetEngineClassInImage(engine, name, false); };
    auto opt = [engine](const char* name) { return GetEngineClassInImage(engine, name, true); };

    // Taken from the caller as it is: a null passed in is stored without any message.
    c.monoBehaviour = monoBehaviourClass;
    c.component = req("Component");
    c.scriptableObject = req("ScriptableObject");
    c.vector2 = req("Vector2");
    c.vector3 = req("Vector3");
    c.vector4 = req("Vector4");
    c.rect = req("Rect");
    c.quaternion = req("Quaternion");
    c.matrix4x4 = req("Matrix4x4");
    c.resolution = req("Resolution");
    c.particle = req("Particle");
    c.color = req("Color");
    c.color32 = req("Color32");
    c.camera = req("Camera");
    c.renderTexture = req("RenderTexture");
    c.layerMask = req("LayerMask");
    c.serializeField = req("SerializeField");
    c.waitForSeconds = req("WaitForSeconds");
    c.waitForFixedUpdate = req("WaitForFixedUpdate");
    c.waitForEndOfFrame = req("WaitForEndOfFrame");
    c.iPhoneKeyboard = req("iPhoneKeyboard");
    c.coroutine = req("Coroutine");
    c.event = req("Event");
    c.engineObject = req("Object");
    c.hideInInspector = req("HideInInspector");
    c.serializePrivateVariables = req("SerializePrivateVariables");
    c.guiStyle = req("GUIStyle");
    c.animationCurve = req("AnimationCurve");
    c.boneWeight = req("BoneWeight");
    c.animationEvent = req("AnimationEvent");
    c.assetBundleRequest = req("AssetBundleRequest");
    c.assetBundleCreateRequest = req("AssetBundleCreateRequest");
    c.asyncOperation = req("AsyncOperation");
    c.cacheIndex = req("CacheIndex");
    c.keyframe = req("Keyframe");
    c.idList = req("IDList");
    // The same lookup as c.event, so both fields hold the same class, and a missing Event class is
    // logged twice.
    c.managedEvent = req("Event");

    // A miss from here on leaves null without a message, so code using these fields has to cope
    // with their absence.
    c.raycastHit = opt("RaycastHit");
    c.animationState = opt("AnimationState");
    c.collider = opt("Collider");
    c.www = opt("WWW");
    c.mesh = opt("Mesh");
    c.collision = opt("Collision");
    c.contactPoint = opt("ContactPoint");
    c.controllerColliderHit = opt("ControllerColliderHit");
    c.rpc = opt("RPC");
    c.hostData = opt("HostData");
    c.bitStream = opt("BitStream");
    c.networkPlayer = opt("NetworkPlayer");
    c.networkViewID = opt("NetworkViewID");
    c.networkMessageInfo = opt("NetworkMessageInfo");
    c.detailPrototype = opt("DetailPrototype");
    c.treePrototype = opt("TreePrototype");
    c.treeInstance = opt("TreeInstance");
    c.splatPrototype = opt("SplatPrototype");
    c.cachedFile = opt("CachedFile");
    c.proceduralPropertyDescription = opt("ProceduralPropertyDescription");

    // These classes live in the core library and not in the engine image, so they are asked of
    // Mono directly and a miss is not logged.
    MonoImage* corlib = mono_get_corlib();
    c.iEnumerator = mono_class_from_name(corlib, "System.Collections", "IEnumerator");
    c.systemUInt16 = mono_class_from_name(corlib, "System", "UInt16");
    c.systemUInt32 = mono_class_from_name(corlib, "System", "UInt32");
    c.systemInt16 = mono_class_from_name(corlib, "System", "Int16");
    c.systemInt32 = mono_class_from_name(corlib, "System", "Int32");
    c.systemByte = mono_class_from_name(corlib, "System", "Byte");
    c.systemString = mono_class_from_name(corlib, "System", "String");
    c.systemSingle = mono_class_from_name(corlib, "System", "Single");
    c.systemDouble = mono_class_from_name(corlib, "System", "Double");
    c.systemEnum = mono_get_enum_class();

    // The required methods are searched through the script image list, and each miss is logged.
    c.invokeMember = GetEngineMethodInImages("SetupCoroutine", "InvokeMember");
    c.invokeStatic = GetEngineMethodInImages("SetupCoroutine", "InvokeStatic");
    c.getRequiredComponents = GetEngineMethodInImages("AttributeHelperEngine", "GetRequiredComponents");
    c.checkIsEditorScript = GetEngineMethodInImages("AttributeHelperEngine", "CheckIsEditorScript");
    c.extractStackTrace = GetEngineMethodInImages("StackTraceUtility", "ExtractStackTrace");
    c.extractStringFromException = GetEngineMethodInImages("StackTraceUtility", "ExtractStringFromExceptionInternal");
    c.postprocessStacktrace = GetEngineMethodInImages("StackTraceUtility", "PostprocessStacktrace");
    c.getKeyboardControl = GetEngineMethodInImages("GUIUtility", "Internal_GetKeyboardControl");
    c.setKeyboardControl = GetEngineMethodInImages("GUIUtility", "Internal_SetKeyboardControl");
    c.callLogCallback = GetEngineMethodInImages("Application", "CallLogCallback");

    // These methods use the silent lookup, so a null field is the only sign that one is absent.
    c.beginGUI = FindEngineMethodInImages("GUIUtility", "BeginGUI");
    c.endGUI = FindEngineMethodInImages("GUIUtility", "EndGUI");
    c.endGUIFromException = FindEngineMethodInImages("GUIUtility", "EndGUIFromException");
    c.beginWindows = FindEngineMethodInImages("GUI", "BeginWindows");
    c.endWindows = FindEngineMethodInImages("GUI", "EndWindows");
    c.beginTabControlSearch = FindEngineMethodInImages("GUIUtility", "BeginTabControlSearch");
    c.endTabControlSearch = FindEngineMethodInImages("GUIUtility", "EndTabControlSearch");
    c.cullAllTerrains = FindEngineMethodInImages("Terrain", "CullAllTerrains");
    c.cullAllTerrainsShadowCaster = FindEngineMethodInImages("Terrain", "CullAllTerrainsShadowCaster");

    if (MonoMethod* setProjectFolder = GetEngineMethodInImages("StackTraceUtility", "SetProjectFolder"))
    {
        // The folder is passed with a trailing slash, so "/data/game" becomes "/data/game/". An
        // empty folder stays empty, since adding the slash would turn it into the file system
        // root.
        std::string folder = applicationFolder;
        if (!folder.empty())
            folder += "/";
        void* args[1] = {NewManagedString(folder.c_str())};
        MonoObject* exception = nullptr;
        // The method is static, hence the null instance. Passing the exception slot makes Mono
        // hand a managed exception back here, where it is logged and the filled cache stays in
        // place.
        mono_runtime_invoke(setProjectFolder, nullptr, args, &exception);
        if (exception != nullptr)
            LogManagedException(exception, 0);
    }
}
