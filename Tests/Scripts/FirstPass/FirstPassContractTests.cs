// The first-pass assembly against the naming contract: every kit, plug-in and screen-filter type
// is there with its kind and base, the signatures other assemblies call are as fixed, the slots the
// controls override are the sprite root's, interface lookups answer the controls, and a member
// that is not built yet logs its one line and answers the default. (The shell marker of both
// script assemblies is checked by the game's contract tests.)
using System;
using System.Collections.Generic;
using System.Reflection;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class FirstPassContractTests
    {
        static readonly Assembly FirstPass = typeof(ContractShellAttribute).Assembly;

        // Name, kind (c class, a abstract class, s static class, i interface, e enum, d delegate,
        // v struct) and base class ("" when it is the plain root of its kind).
        static readonly string[,] Types =
        {
            // Sprites, clips and batching.
            {"SpriteRoot", "a", "MonoBehaviour"}, {"SpriteBase", "a", "SpriteRoot"}, {"AtlasSpriteBase", "a", "SpriteBase"},
            {"AtlasSprite", "c", "AtlasSpriteBase"}, {"AtlasSpriteAlt", "c", "AtlasSpriteBase"}, {"StaticSprite", "c", "SpriteRoot"},
            {"MultiFrameSprite", "c", "SpriteBase"}, {"SpriteRoot+ResizeHandler", "d", ""}, {"SpriteRoot+PIVOT", "e", ""},
            {"SpriteRoot+QUAD_PLANE", "e", ""}, {"SpriteRoot+FACE_WINDING", "e", ""}, {"SpriteBase+ClipFinishedHandler", "d", ""},
            {"SPRITE_FRAME", "v", ""}, {"AtlasFrame", "c", ""}, {"AtlasAnimDef", "c", ""}, {"FrameClip", "c", ""},
            {"GridClip", "c", "FrameClip"}, {"ClipChain", "c", ""}, {"CLIP_END", "e", ""}, {"IAtlasSource", "i", ""},
            {"IQuadMesh", "i", ""}, {"OwnQuadMesh", "c", ""}, {"BatchedQuadMesh", "c", ""}, {"SpriteMeshBuilder", "c", "MonoBehaviour"},
            {"SortLayerComparer", "c", ""}, {"SpriteSettingsSnapshot", "c", ""}, {"StaticSpriteSnapshot", "c", "SpriteSettingsSnapshot"},
            {"MultiFrameSpriteSnapshot", "c", "SpriteSettingsSnapshot"}, {"ITickable", "i", ""}, {"ICameraUser", "i", ""},
            {"IEditTimeSync", "i", ""}, {"SpriteAnimationTicker", "c", "MonoBehaviour"}, {"SuperSprite", "c", "MonoBehaviour"},
            {"SuperSpriteAnim", "c", ""}, {"SuperSpriteStep", "c", ""}, {"AFTER_PLAY", "e", ""}, {"ScreenPlacement", "c", "MonoBehaviour"},
            {"PlacementAnchor", "c", ""}, {"HorizontalAnchor", "e", ""}, {"VerticalAnchor", "e", ""},
            // Text, rectangles, lists.
            {"SpriteText", "c", "MonoBehaviour"}, {"SpriteText+BLOCK_ANCHOR", "e", ""}, {"SpriteText+LINE_JUSTIFY", "e", ""},
            {"SpriteTextSnapshot", "c", ""}, {"BitmapFont", "c", ""}, {"FontGlyph", "c", ""}, {"FontCache", "s", ""},
            {"Rect3D", "v", ""}, {"VexLinkedList`1", "c", ""}, {"LinkNode`1", "c", ""}, {"ILinkable`1", "i", ""}, {"ListWalker`1", "c", ""},
            // Animations and transitions.
            {"VexAnimation", "a", ""}, {"VexAnimation+EASE_CURVE", "e", ""}, {"VexAnimation+VALUE_MODE", "e", ""},
            {"VexAnimation+ANIM_TYPE", "e", ""}, {"AnimEventHandler", "d", ""}, {"EasingFunction", "d", ""},
            {"AnimationRunner", "c", "MonoBehaviour"}, {"LocalPositionAnim", "c", "VexAnimation"}, {"LocalRotationAnim", "c", "VexAnimation"},
            {"LocalScaleAnim", "c", "VexAnimation"}, {"SpriteColorAnim", "c", "VexAnimation"}, {"ClipBlendAnim", "c", "VexAnimation"},
            {"PositionKickAnim", "c", "VexAnimation"}, {"AudioVolumeAnim", "c", "VexAnimation"}, {"VexTransition", "c", ""},
            {"TransitionSet", "c", ""}, {"TransitionDelegate", "d", ""}, {"AnimSettings", "c", ""}, {"IFieldDrawer", "i", ""},
            {"JsonText", "s", ""}, {"JsonShortcuts", "s", ""}, {"OpenFeintIOS", "c", "MonoBehaviour"},
            // Controls.
            {"UIManager", "c", "MonoBehaviour"}, {"UICameraEntry", "c", ""}, {"POINTER_INFO", "v", ""},
            {"POINTER_INFO+EVENT_KIND", "e", ""}, {"KEYBOARD_INFO", "v", ""}, {"IUIObject", "i", ""}, {"IUIListObject", "i", ""},
            {"IUIObjectContainer", "i", ""}, {"IKeyFocusable", "i", ""}, {"IStateControl", "i", ""}, {"InputDelegate", "d", ""},
            {"ValueChangedDelegate", "d", ""}, {"PointerInfoDelegate", "d", ""}, {"VexDragDropParams", "v", ""}, {"DragDropTracker", "c", ""},
            {"UIPointerRaycaster", "c", "MonoBehaviour"}, {"SpriteControlBase", "a", "AtlasSpriteBase"},
            {"SpriteControlSnapshot", "c", "SpriteSettingsSnapshot"}, {"CopyFlags", "e", ""}, {"ButtonState", "e", ""},
            {"UIPushButton", "c", "SpriteControlBase"}, {"UIPushButtonA", "c", "UIPushButton"}, {"UILevelLoadButton", "c", "UIPushButton"},
            {"UIPanelNavButton", "c", "UIPushButton"}, {"UILinkButton", "c", "UIPushButton"}, {"UIRayTriggerButton", "c", "UIPushButton"},
            {"UIScrollingList", "c", "MonoBehaviour"}, {"UIListEntry", "c", "UIPushButton"}, {"UIListClickEntry", "c", "UIListEntry"},
            {"TextControlBase", "a", "MonoBehaviour"}, {"TextPushButton", "c", "TextControlBase"}, {"TextRadioButton", "c", "TextControlBase"},
            {"TextStateToggle", "c", "TextControlBase"}, {"ListEntryGroup", "c", "TextControlBase"}, {"UIStateCycleButton", "c", "SpriteControlBase"},
            {"UIFillBar", "c", "SpriteControlBase"}, {"UIRadioControlBase", "c", "SpriteControlBase"}, {"UITabRadioButton", "c", "UIRadioControlBase"},
            {"RadioButtonGroup", "c", ""}, {"IRadioMember", "i", ""}, {"UISliderControl", "c", "SpriteControlBase"},
            {"UISliderThumb", "c", "UIPushButton"}, {"UIPanelBase", "a", "MonoBehaviour"}, {"UIPlainPanel", "c", "UIPanelBase"},
            {"UIPopupPanel", "c", "UIPanelBase"}, {"UIDraggablePanel", "c", "UIPanelBase"}, {"UIPanelSwitcher", "c", "MonoBehaviour"},
            {"PanelTransition", "e", ""}, {"PanelDirection", "e", ""}, {"UITextField", "c", "SpriteControlBase"},
            {"UITextFieldSnapshot", "c", "SpriteControlSnapshot"},
            // Plug-in bindings and managers, screen filters.
            {"AdBinding", "s", ""}, {"AdManager", "c", "MonoBehaviour"}, {"AdBannerController", "c", "MonoBehaviour"},
            {"AdMobBinding", "s", ""}, {"AdMobManager", "c", "MonoBehaviour"}, {"NativeDialogBinding", "s", ""},
            {"NativeDialogManager", "c", "MonoBehaviour"}, {"GameCenterBinding", "s", ""}, {"GameCenterManager", "c", "MonoBehaviour"},
            {"GameCenterScore", "c", ""}, {"GameCenterLeaderboard", "c", ""}, {"OfferWallPluginBinding", "s", ""},
            {"ScreenFilterBase", "c", "MonoBehaviour"}, {"WarpFilterA", "c", "ScreenFilterBase"}, {"AccumulationBlurFilter", "c", "ScreenFilterBase"},
            {"BlurFilter", "c", "MonoBehaviour"}, {"GlowFilter", "c", "MonoBehaviour"}, {"AdaptiveContrastFilter", "c", "MonoBehaviour"},
            {"FilmGrainFilter", "c", "MonoBehaviour"}, {"AmbientOcclusionFilter", "c", "MonoBehaviour"},
        };

        static Type Find(string name)
        {
            Type type = FirstPass.GetType(name);
            Assert.IsTrue(type != null, name + " is in the first-pass assembly");
            return type;
        }

        static string KindOf(Type type)
        {
            if (type.IsEnum) return "e";
            if (type.IsInterface) return "i";
            if (type.IsValueType) return "v";
            if (typeof(Delegate).IsAssignableFrom(type)) return "d";
            if (type.IsAbstract && type.IsSealed) return "s";
            return type.IsAbstract ? "a" : "c";
        }

        // The base a contract row names: the direct base, past the abstract bases in which a family
        // keeps its shared logic (the animation kinds', the warp filters'), which are no contract
        // types; VexAnimation and the other abstract contract bases stay.
        static Type ContractBase(Type type)
        {
            Type parent = type.BaseType;
            while (parent.IsAbstract && parent.Assembly == FirstPass && !IsContractType(parent))
                parent = parent.BaseType;
            return parent;
        }

        static bool IsContractType(Type type)
        {
            for (int i = 0; i < Types.GetLength(0); ++i)
                if (Types[i, 0] == type.Name)
                    return true;
            return false;
        }

        [Test]
        public void EveryContractTypeIsInTheFirstPassWithItsKindAndBase()
        {
            for (int i = 0; i < Types.GetLength(0); ++i)
            {
                Type type = Find(Types[i, 0]);
                Assert.IsTrue(type.IsPublic || type.IsNestedPublic, Types[i, 0] + " is public");
                Assert.AreEqual(Types[i, 1], KindOf(type), Types[i, 0] + " kind");
                if (Types[i, 2] != "")
                    Assert.AreEqual(Types[i, 2], ContractBase(type).Name, Types[i, 0] + " base");
                Assert.AreEqual("", type.Namespace ?? "", Types[i, 0] + " sits in the global namespace");
            }
            Assert.IsTrue(typeof(IUIObject).IsAssignableFrom(Find("UIPushButton")) && typeof(IUIListObject).IsAssignableFrom(Find("UIListEntry")),
                          "the controls implement the control interfaces");
        }

        static MethodInfo Method(Type type, string name, Type result, params Type[] parameters)
        {
            MethodInfo method = type.GetMethod(name, BindingFlags.Public | BindingFlags.Instance | BindingFlags.Static, null, parameters, null);
            string shown = type.Name + "." + name + "(" + string.Join(", ", Array.ConvertAll(parameters, p => p.Name)) + ")";
            Assert.IsTrue(method != null, shown + " exists");
            Assert.AreEqual(result, method.ReturnType, shown + " result");
            return method;
        }

        [Test]
        public void TheSignaturesOtherAssembliesCallAreAsFixed()
        {
            Type root = typeof(SpriteRoot), atlas = typeof(AtlasSpriteBase);
            Assert.IsTrue(Method(root, "UseCamera", typeof(void), typeof(Camera)).IsVirtual, "UseCamera is a slot");
            Assert.IsTrue(Method(root, "SetHidden", typeof(void), typeof(bool)).IsVirtual, "SetHidden is a slot");
            Assert.IsTrue(Method(root, "Resize", typeof(void), typeof(float), typeof(float)).IsVirtual, "Resize is a slot");
            Method(root, "PlacedTopLeft", typeof(Vector3));
            Assert.IsTrue(Method(atlas, "PlayClip", typeof(void), typeof(int)).IsVirtual, "PlayClip by index is a slot");
            Method(atlas, "SwitchToClip", typeof(void), typeof(int));
            Method(atlas, "FindClipIndex", typeof(int), typeof(string));
            Method(atlas, "ReplaceClips", typeof(void), typeof(AtlasAnimDef[]));
            Assert.IsTrue(Method(typeof(VexAnimation), "GetEasing", typeof(EasingFunction), typeof(VexAnimation.EASE_CURVE)).IsStatic, "GetEasing is class-wide");

            MethodInfo stop = Method(typeof(AnimationRunner), "StopSubject", typeof(void), typeof(object), typeof(bool));
            ParameterInfo toEnd = stop.GetParameters()[1];
            Assert.IsTrue(toEnd.IsOptional && false.Equals(toEnd.DefaultValue), "StopSubject(subject) stops where the animations are");
            Assert.IsTrue(typeof(AnimationRunner).GetProperty("Instance", BindingFlags.Public | BindingFlags.Static) != null, "AnimationRunner.Instance");

            string[] looks = { "Normal", "Over", "Active", "Disabled" };
            Assert.AreEqual(looks.Length, Enum.GetValues(typeof(ButtonState)).Length, "ButtonState has the four looks");
            for (int i = 0; i < looks.Length; ++i)
                Assert.AreEqual(i, (int)Enum.Parse(typeof(ButtonState), looks[i]), "ButtonState." + looks[i]);
            Assert.AreEqual(22, (int)VexAnimation.EASE_CURVE.OutExpo, "the lists' easing 22 is OutExpo");
            Assert.AreEqual(9, (int)SpriteRoot.PIVOT.FrameDefined, "the default pivot");
            Assert.AreEqual(typeof(POINTER_INFO.EVENT_KIND), typeof(POINTER_INFO).GetField("inputEvent").FieldType, "a tap is built with inputEvent");
            Method(typeof(IUIObject), "OnInput", typeof(void), typeof(POINTER_INFO));
            Method(typeof(IUIObject), "AddInputDelegate", typeof(void), typeof(InputDelegate));
            Assert.IsTrue(typeof(InputDelegate).GetMethod("Invoke").GetParameters()[0].ParameterType.IsByRef, "handlers take the record by reference");
            Assert.AreEqual(typeof(UIPushButton), typeof(UIPushButtonA).BaseType);
            Assert.AreEqual(0, typeof(UIPushButtonA).GetFields(BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance | BindingFlags.DeclaredOnly).Length,
                            "UIPushButtonA adds no field, so scenes store it as a push button");
            Method(typeof(UIPushButtonA), "Create", typeof(UIPushButtonA), typeof(string), typeof(Vector3));
        }

        [Test]
        public void TheControlsOverrideTheSpriteRootsSlots()
        {
            string[] slots = { "UseCamera", "get_ViewCamera", "set_ViewCamera", "EditorSync", "get_IsClipped", "set_IsClipped",
                               "get_ClipRegion", "set_ClipRegion", "SetHidden", "ClearClip", "Uncrop", "CropBottom", "CropTop",
                               "CropLeft", "CropRight", "OnDisable", "OnEnable", "Copy", "InitQuad", "Start", "Awake" };
            foreach (string slot in slots)
            {
                MethodInfo found = null;
                foreach (MethodInfo method in typeof(SpriteControlBase).GetMethods(BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly))
                    if (method.Name == slot && method.GetBaseDefinition().DeclaringType == typeof(SpriteRoot))
                        found = method;
                Assert.IsTrue(found != null, "the control base overrides SpriteRoot." + slot);
            }
            MethodInfo resetUVs = typeof(UIPushButton).GetMethod("ResetAppliedUVs");
            Assert.IsTrue(resetUVs.DeclaringType == typeof(UIPushButton) && resetUVs.GetBaseDefinition().DeclaringType == typeof(SpriteRoot),
                          "the push button overrides the sprite's initial UVs");
        }

        [Test]
        public void SpriteRootSettingsKeepTheirSceneOrder()
        {
            // Scenes store script fields by position, so the serialized fields keep this order.
            string[] expected = { "batcher", "viewCamera", "batched", "sortLayer", "keepAcrossLevels", "facingPlane", "faceWinding",
                                  "quadWidth", "quadHeight", "pixelInset", "pivot", "matchScreenPixels", "sizeFromFrame", "clipRegion",
                                  "quadOffset", "tint", "startHidden", "clipExempt" };
            var serialized = new List<string>();
            foreach (FieldInfo field in typeof(SpriteRoot).GetFields(BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly))
                if (!field.IsNotSerialized)
                    serialized.Add(field.Name);
            Assert.AreEqual(string.Join(" ", expected), string.Join(" ", serialized.ToArray()), "SpriteRoot's serialized fields");
        }

        [Test]
        public void AnInterfaceLookupAnswersTheShellControl()
        {
            GameObject go = new GameObject("Shell control");
            UIPushButton button = (UIPushButton)go.AddComponent(typeof(UIPushButton));
            Assert.IsTrue(button != null, "a shell control can be added");
            IUIObject control = (IUIObject)go.GetComponent(typeof(IUIObject));
            Assert.IsTrue(control == (IUIObject)button, "GetComponent(typeof(IUIObject)) answers the button");
            Assert.AreEqual(1, go.GetComponents(typeof(IUIObject)).Length, "one control on the object");

            GameObject item = new GameObject("Shell list item");
            item.AddComponent(typeof(UIScrollingList));
            UIListEntry entry = (UIListEntry)item.AddComponent(typeof(UIListEntry));
            Assert.IsTrue((IUIListObject)item.GetComponent(typeof(IUIListObject)) == (IUIListObject)entry, "a list item by its interface");
            Assert.AreEqual(2, item.GetComponents(typeof(IUIObject)).Length, "the list and the item are both controls");
            Assert.IsNull(go.GetComponent(typeof(IUIListObject)), "a plain button is no list item");
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(item);
        }

        [Test]
        public void AShellMemberLogsItsLineOnceAndAnswersTheDefault()
        {
            // The first-pass classes are all built now: the members here stand for shells, as a
            // shell's body is exactly such a call.
            Native.StartLogCapture();
            Assert.AreEqual(0, ContractShellAttribute.NotBuilt<int>("ShellProbe.Count"), "a value shell answers the default");
            Assert.AreEqual(0, ContractShellAttribute.NotBuilt<int>("ShellProbe.Count"), "and again");
            Assert.IsNull(ContractShellAttribute.NotBuilt<GameObject>("ShellProbe.Create"), "a reference shell answers null");
            string log = Native.TakeLog();
            string line = "ShellProbe.Count: not built";
            int first = log.IndexOf(line, StringComparison.Ordinal);
            Assert.IsTrue(first >= 0, "the line is logged: " + log);
            Assert.IsTrue(log.IndexOf(line, first + line.Length, StringComparison.Ordinal) < 0, "only once: " + log);
            Assert.Contains("ShellProbe.Create: not built", log);
        }
    }
}
