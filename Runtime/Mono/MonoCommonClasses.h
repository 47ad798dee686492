// The managed classes and methods the engine calls by name, looked up once after the engine
// assembly loads (MonoManager::CacheCommonClasses). Every entry is null until then, and null when
// the lookup failed; users test an entry before relying on it.
#pragma once

#include "Runtime/Mono/MonoTypes.h"

#include <string>
#include <vector>

struct MonoCommonClasses
{
    // Engine classes (TalmarEngine namespace of the engine image).
    MonoClass* monoBehaviour = nullptr; // the class of class ID 114
    MonoClass* component = nullptr;
    MonoClass* scriptableObject = nullptr;
    MonoClass* vector2 = nullptr;
    MonoClass* vector3 = nullptr;
    MonoClass* vector4 = nullptr;
    MonoClass* rect = nullptr;
    MonoClass* quaternion = nullptr;
    MonoClass* matrix4x4 = nullptr;
    MonoClass* resolution = nullptr;
    MonoClass* particle = nullptr;
    MonoClass* color = nullptr;
    MonoClass* color32 = nullptr;
    MonoClass* camera = nullptr;
    MonoClass* renderTexture = nullptr;
    MonoClass* layerMask = nullptr;
    MonoClass* serializeField = nullptr;
    MonoClass* waitForSeconds = nullptr;
    MonoClass* waitForFixedUpdate = nullptr;
    MonoClass* waitForEndOfFrame = nullptr;
    MonoClass* iPhoneKeyboard = nullptr;
    MonoClass* coroutine = nullptr;
    MonoClass* event = nullptr;
    MonoClass* engineObject = nullptr;
    MonoClass* hideInInspector = nullptr;
    MonoClass* serializePrivateVariables = nullptr;
    MonoClass* guiStyle = nullptr;
    MonoClass* animationCurve = nullptr;
    MonoClass* boneWeight = nullptr;
    MonoClass* animationEvent = nullptr;
    MonoClass* assetBundleRequest = nullptr;
    MonoClass* assetBundleCreateRequest = nullptr;
    MonoClass* asyncOperation = nullptr;
    MonoClass* cacheIndex = nullptr;
    MonoClass* keyframe = nullptr;
    MonoClass* idList = nullptr;
    MonoClass* managedEvent = nullptr; // Event again: used to create managed events
    // Optional engine classes.
    MonoClass* raycastHit = nullptr;
    MonoClass* animationState = nullptr;
    MonoClass* collider = nullptr;
    MonoClass* www = nullptr;
    MonoClass* mesh = nullptr;
    MonoClass* collision = nullptr;
    MonoClass* contactPoint = nullptr;
    MonoClass* controllerColliderHit = nullptr;
    MonoClass* rpc = nullptr;
    MonoClass* hostData = nullptr;
    MonoClass* bitStream = nullptr;
    MonoClass* networkPlayer = nullptr;
    MonoClass* networkViewID = nullptr;
    MonoClass* networkMessageInfo = nullptr;
    MonoClass* detailPrototype = nullptr;
    MonoClass* treePrototype = nullptr;
    MonoClass* treeInstance = nullptr;
    MonoClass* splatPrototype = nullptr;
    MonoClass* cachedFile = nullptr;
    MonoClass* proceduralPropertyDescription = nullptr;
    // Core library.
    MonoClass* iEnumerator = nullptr;
    MonoClass* systemUInt16 = nullptr;
    MonoClass* systemUInt32 = nullptr;
    MonoClass* systemInt16 = nullptr;
    MonoClass* systemInt32 = nullptr;
    MonoClass* systemByte = nullptr;
    MonoClass* systemString = nullptr;
    MonoClass* systemSingle = nullptr;
    MonoClass* systemDouble = nullptr;
    MonoClass* systemEnum = nullptr;
    // Required methods.
    MonoMethod* invokeMember = nullptr;
    MonoMethod* invokeStatic = nullptr;
    MonoMethod* getRequiredComponents = nullptr;
    MonoMethod* checkIsEditorScript = nullptr;
    MonoMethod* extractStackTrace = nullptr;
    MonoMethod* extractStringFromException = nullptr;
    MonoMethod* postprocessStacktrace = nullptr;
    MonoMethod* getKeyboardControl = nullptr;
    MonoMethod* setKeyboardControl = nullptr;
    MonoMethod* callLogCallback = nullptr;
    // Optional methods.
    MonoMethod* beginGUI = nullptr;
    MonoMethod* endGUI = nullptr;
    MonoMethod* endGUIFromException = nullptr;
    MonoMethod* beginWindows = nullptr;
    MonoMethod* endWindows = nullptr;
    MonoMethod* beginTabControlSearch = nullptr;
    MonoMethod* endTabControlSearch = nullptr;
    MonoMethod* cullAllTerrains = nullptr;
    MonoMethod* cullAllTerrainsShadowCaster = nullptr;
};

// The cache of the current MonoManager; an all-null record before the engine assembly loaded.
MonoCommonClasses& GetMonoCommonClasses();
// The engine assembly image (image 0 of the MonoManager); null before it loaded.
MonoImage* GetEngineImage();
void SetEngineImage(MonoImage* image);
// The script images of the current MonoManager in assembly-index order (null entries allowed);
// the manager publishes its list and clears it when it goes away.
void SetScriptImageList(const std::vector<MonoImage*>* images);
// The first class of the name found in the script images in index order; null when none.
MonoClass* FindClassInScriptImages(const char* className, const char* nameSpace);

// Lookups of the cache. GetEngineClassInImage logs "Mono Class %s couldn't be found! ..." unless
// optional; GetEngineMethodInImages logs "Mono Class %s and method %s couldn't be found! ...";
// FindEngineMethodInImages is silent. Methods match any parameter count.
MonoClass* GetEngineClassInImage(MonoImage* engineImage, const char* name, bool optional);
MonoMethod* GetEngineMethodInImages(const char* className, const char* methodName);
MonoMethod* FindEngineMethodInImages(const char* className, const char* methodName);
// Fills the cache in its documented order from the engine image (null clears it), then hands the
// application folder to StackTraceUtility.SetProjectFolder.
void FillCommonClasses(MonoImage* engineImage, MonoClass* monoBehaviourClass, const std::string& applicationFolder);
void ClearCommonClasses();
