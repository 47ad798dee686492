// The control bases: the sprite control's hit box, hiding, label on demand, start-up defaults,
// clipping and cropping of its parts, container and copy; the text control's refit and copy; what
// the buttons, toggles and radio buttons copy of their invocation and sounds, and what their
// transitions animate.
using System;
using System.Reflection;
using TalmarEngine;
using Object = TalmarEngine.Object;
using F = TalmarTests.ControlFixture;

namespace TalmarTests
{
    public class SpriteControlBaseTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { F.DestroyAll(); }

        static BoxCollider Box(Component c) { return (BoxCollider)c.collider; }

        [Test]
        public void TheHitBoxIsTheQuadWidenedToALabelThatHasASize()
        {
            // label corners (top-left, bottom-right) in the control's space, whether it is covered,
            // and the box's size and centre
            var rows = new[]
            {
                new { tl = new Vector3(-3f, 0.2f, 0f), br = new Vector3(3f, -0.2f, 0f), fit = true, size = "(6, 1, 0)", centre = "(0, 0, 0)" },
                new { tl = new Vector3(-3f, 0.2f, 0f), br = new Vector3(3f, -0.2f, 0f), fit = false, size = "(2, 1, 0)", centre = "(0, 0, 0)" },
                new { tl = new Vector3(0f, 0.2f, 0f), br = new Vector3(0f, -0.2f, 0f), fit = true, size = "(2, 1, 0)", centre = "(0, 0, 0)" },
                new { tl = new Vector3(0f, 2f, 0f), br = new Vector3(4f, 1f, 0f), fit = true, size = "(5, 2.5, 0)", centre = "(1.5, 0.75, 0)" },
            };
            foreach (var row in rows)
            {
                ProbeSpriteControl control = F.Sprite<ProbeSpriteControl>();
                Assert.AreEqual("(2, 1, 0)", F.V(Box(control).size), "the quad alone");
                Assert.AreEqual("(0, 0, 0)", F.V(Box(control).center));
                Assert.IsTrue(Box(control).isTrigger, "the hit box is a trigger");
                control.label = F.PlacedLabel(control, row.tl, row.br);
                control.fitColliderToText = row.fit;
                string what = F.V(row.tl) + " " + F.V(row.br) + " fit " + row.fit;
                Assert.AreEqual(row.size, F.V(Box(control).size), what);
                Assert.AreEqual(row.centre, F.V(Box(control).center), what);
                control.UpdateCollider();
                Assert.AreEqual(row.size, F.V(Box(control).size), what + ", refitted");
                F.DestroyAll();
            }
        }

        [Test]
        public void HidingShrinksTheBoxToNothingAndShowingGivesBackTheFirstKeptSize()
        {
            ProbeSpriteControl control = F.Sprite<ProbeSpriteControl>();
            ProbeSpriteControl layer = F.Sprite<ProbeSpriteControl>("Layer", 1f, 1f, false);
            control.layerLists = new[] { new SpriteRoot[] { layer, null } };
            control.SetHidden(true);
            Assert.AreEqual("(0, 0, 0)", F.V(Box(control).size), "hidden");
            Assert.IsTrue(control.IsHidden() && layer.IsHidden(), "the layers hide with the control");
            control.SetHidden(true);
            control.SetHidden(false);
            Assert.AreEqual("(2, 1, 0)", F.V(Box(control).size), "shown after two hides");
            Assert.IsFalse(layer.IsHidden());

            control.SetHidden(true);
            control.Resize(4f, 1f);
            Assert.AreEqual("(0, 0, 0)", F.V(Box(control).size), "a hidden control is not refitted by a resize");
            control.SetHidden(false);
            Assert.AreEqual("(4, 1, 0)", F.V(Box(control).size), "showing refits to the new quad");
        }

        [Test]
        public void TextMakesOneLabelOnDemandOnceAManagerWithAFontExists()
        {
            ProbeSpriteControl control = F.Sprite<ProbeSpriteControl>();
            control.gameObject.layer = 5;
            Native.StartLogCapture();
            control.Text = "PLAY";
            string log = Native.TakeLog();
            Assert.IsNull(control.label, "no manager: no label");
            Assert.AreEqual("PLAY", control.Text, "the text is kept");
            Assert.Contains(KitNames.NoManagerForLabelText, log);
            Assert.Contains("'Control'", log, "the warning names the control");

            UIManager manager = F.Manager();
            control.Text = "";
            Assert.IsNull(control.label, "an empty text makes no label");
            control.Text = "PLAY";
            control.Text = "AGAIN";
            Assert.AreEqual(1, control.transform.childCount, "one label");
            SpriteText label = control.label;
            Assert.IsTrue(label != null && label.transform.parent == control.transform);
            Assert.AreEqual(KitNames.LabelObjectName, label.name);
            Assert.AreEqual(5, label.gameObject.layer, "the label is on the control's layer");
            Assert.IsTrue(label.fontAsset == manager.defaultFont, "the manager's font");
            Assert.AreEqual("AGAIN", label.Text);
            Assert.IsTrue(label.OwnerControl == (object)control && label.matchScreenPixels);
            Assert.AreEqual(-0.1f, label.depthOffset);
            Assert.AreEqual(SpriteText.BLOCK_ANCHOR.Middle, label.BlockAnchor);

            // the box covers the label's text, which is wider than the quad
            float width = label.PlacedBottomRight().x - label.PlacedTopLeft().x;
            Assert.IsTrue(width > 2f, "the fixture text is wider than the quad: " + width);
            Assert.AreEqual(F.V(new Vector3(width, Box(control).size.y, 0f)), F.V(Box(control).size));
        }

        [Test]
        public void StartTakesTheUnsetDragSettingsFromTheManager()
        {
            ProbeSpriteControl lone = F.Sprite<ProbeSpriteControl>();
            Assert.IsTrue(float.IsNaN(lone.dragOffset) && lone.dragEasing == -1 && lone.dragEasingDuration == -1f,
                          "no manager: they stay unset");
            F.Manager();
            ProbeSpriteControl unset = F.Sprite<ProbeSpriteControl>();
            Assert.AreEqual("1 22 1", unset.dragOffset + " " + unset.dragEasing + " " + unset.dragEasingDuration);

            ProbeSpriteControl set = Native.AddScriptToNewGameObject<ProbeSpriteControl>();
            F.Keep(set.gameObject);
            set.dragOffset = 3f;
            set.dragEasing = 5;
            set.Start();
            Assert.AreEqual("3 5 1", set.dragOffset + " " + set.dragEasing + " " + set.dragEasingDuration, "set ones are kept");
        }

        [Test]
        public void ClippingAndCroppingReachTheLayersAndTheLabelUnlessTheControlIgnoresClipping()
        {
            foreach (bool exempt in new[] { false, true })
            {
                ProbeSpriteControl control = F.Sprite<ProbeSpriteControl>();
                ProbeSpriteControl layer = F.Sprite<ProbeSpriteControl>("Layer", 2f, 1f, false);
                control.layerLists = new[] { new SpriteRoot[] { layer } };
                control.label = F.PlacedLabel(control, new Vector3(-0.2f, 0.2f, 0f), new Vector3(0.2f, -0.2f, 0f));
                control.clipExempt = exempt;
                var region = new Rect3D(new Rect(-0.5f, -0.5f, 1f, 1f));
                control.ClipRegion = region;
                Assert.AreEqual(!exempt, control.IsClipped, "control clipped, exempt " + exempt);
                Assert.AreEqual(!exempt, layer.IsClipped, "layer clipped, exempt " + exempt);
                Assert.AreEqual(!exempt, control.label.IsClipped, "label clipped, exempt " + exempt);
                if (!exempt)
                {
                    Assert.AreEqual("(1, 1, 0)", F.V(Box(control).size), "the clipped quad is the hit box");
                    control.ClearClip();
                    Assert.IsFalse(control.IsClipped || layer.IsClipped || control.label.IsClipped, "unclipped together");
                }
                control.CropRight(0.25f);
                Assert.AreEqual(0.25f, layer.cropRight, "the layer is cut as the control, exempt " + exempt);
                control.Uncrop();
                Assert.IsFalse(layer.isCropped);
                F.DestroyAll();
            }
        }

        [Test]
        public void TheContainerKnowsTheLayersAndLabelAndGetsTheRecordsPassedOn()
        {
            ProbeSpriteControl control = F.Sprite<ProbeSpriteControl>();
            ProbeSpriteControl layer = F.Sprite<ProbeSpriteControl>("Layer", 1f, 1f, false);
            control.layerLists = new[] { new SpriteRoot[] { layer } };
            control.label = F.PlacedLabel(control, Vector3.zero, Vector3.zero);
            ProbeControlContainer first = Native.AddScriptTo<ProbeControlContainer>(F.Keep(new GameObject("Panel A")).transform);
            ProbeControlContainer second = Native.AddScriptTo<ProbeControlContainer>(F.Keep(new GameObject("Panel B")).transform);

            control.Container = first;
            control.Container = second;
            Assert.AreEqual("+Layer,+Placed label,-Layer,-Placed label", first.Log);
            Assert.AreEqual("+Layer,+Placed label", second.Log);

            control.OnInput(F.Record(POINTER_INFO.EVENT_KIND.Tap));
            Assert.AreEqual("Tap", second.Events, "the base passes the record on");
            Assert.IsTrue(second.last.passedOnByControl, "marked as passed on by the control");

            // a control takes a container above it, unless an intermediate container stands between
            control.transform.parent = first.transform;
            Assert.IsTrue(control.AcceptContainer(first) && control.Container == (IUIObjectContainer)first);
            GameObject group = F.Keep(new GameObject("Group"));
            group.AddComponent<ListEntryGroup>();
            group.transform.parent = first.transform;
            control.transform.parent = group.transform;
            Assert.IsFalse(control.AcceptContainer(first), "an intermediate container keeps it");
        }

        [Test]
        public void ApplyStateLabelKeepsTheTextForTheMarkerAndMakesNoLabelForNothing()
        {
            F.Manager();
            ProbeSpriteControl control = F.Sprite<ProbeSpriteControl>();
            control.stateLabel = "";
            control.ApplyStateLabel(0);
            Assert.IsNull(control.label, "an empty state label makes no label");
            control.Text = "START";
            control.stateLabel = KitNames.NoChangeLabel;
            control.ApplyStateLabel(0);
            Assert.AreEqual("START", control.Text, "the marker keeps the text");
            control.stateLabel = null;
            control.ApplyStateLabel(0);
            Assert.AreEqual("START", control.Text, "a state without a label keeps the text");
            control.stateLabel = "GO";
            control.ApplyStateLabel(0);
            Assert.AreEqual("GO", control.label.Text);
        }

        [Test]
        public void WhileEditingAnEditedTextOrLabelDepthReachesTheLabel()
        {
            F.Manager();
            ProbeSpriteControl control = F.Sprite<ProbeSpriteControl>();
            control.Text = "OLD";
            Native.SetPlaying(false);
            try
            {
                control.EditorSync();
                control.text = "NEW";
                control.EditorSync();
                Assert.AreEqual("NEW", control.label.Text, "the edited text is set again");
                control.labelOffsetZ = -0.5f;
                control.EditorSync();
                Assert.AreEqual(-0.5f, control.label.depthOffset, "the label takes the edited depth");
                Assert.IsTrue(control.editorSnapshot is SpriteControlSnapshot);
            }
            finally
            {
                Native.SetPlaying(true);
            }
        }

        [Test]
        public void CopyWithAllFromASphereColliderControlAddsASphereCollider()
        {
            ProbeSpriteControl source = F.Sprite<ProbeSpriteControl>("Source", 2f, 1f, false);
            SphereCollider sphere = source.gameObject.AddComponent<SphereCollider>();
            sphere.center = new Vector3(0.5f, 0.25f, 0f);
            sphere.radius = 1.5f;
            sphere.isTrigger = true;
            source.data = "payload";
            source.m_releaseTargetsOnDisable = true;
            source.draggable = true;
            source.dragEasing = 7;
            source.dropMask = 4;

            ProbeSpriteControl copy = F.Sprite<ProbeSpriteControl>("Copy", 1f, 1f, false);
            copy.Copy(source);
            SphereCollider made = copy.collider as SphereCollider;
            Assert.IsTrue(made != null, "a sphere collider is added");
            Assert.AreEqual("(0.5, 0.25, 0) 1.5 True", F.V(made.center) + " " + made.radius + " " + made.isTrigger);
            Assert.AreEqual("payload", copy.data);
            Assert.IsTrue(copy.releaseTargetsOnDisable && copy.draggable && copy.dragEasing == 7);
            Assert.AreEqual(-1, (int)copy.dropMask, "the drop mask is not copied");

            // only the bits asked for
            ProbeSpriteControl partial = F.Sprite<ProbeSpriteControl>("Partial", 1f, 1f, false);
            partial.Copy(source, CopyFlags.Data);
            Assert.IsTrue(partial.collider == null && partial.data == (object)"payload" && !partial.draggable);
        }
    }

    public class TextControlBaseTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { F.DestroyAll(); }

        static ProbeTextControl Control(string name = "Text control")
        {
            ProbeTextControl control = Native.AddScriptToNewGameObject<ProbeTextControl>();
            F.Keep(control.gameObject);
            control.name = name;
            return control;
        }

        [Test]
        public void RefittingTheSameTextKeepsTheBox()
        {
            ProbeTextControl control = Control();
            control.AddCollider();
            BoxCollider box = (BoxCollider)control.collider;
            box.center = Vector3.zero;
            box.size = Vector3.one;
            control.label = F.PlacedLabel(control, new Vector3(-2f, 1f, 0f), new Vector3(2f, -1f, 0f));
            control.fitColliderToText = true;
            Assert.AreEqual("(4, 2, 0.5)", F.V(box.size), "fitted");
            Assert.AreEqual("(0, 0, 0)", F.V(box.center));
            control.UpdateCollider();
            control.UpdateCollider();
            Assert.AreEqual("(4, 2, 0.5)", F.V(box.size), "refitted twice");
            Assert.IsTrue(box.isTrigger);

            // a shorter text shrinks the box again
            control.label.placedTopLeft = new Vector3(-1f, 1f, 0f);
            control.label.placedBottomRight = new Vector3(1f, -1f, 0f);
            control.UpdateCollider();
            Assert.AreEqual("(2, 2, 0.5)", F.V(box.size), "a narrower text");
        }

        [Test]
        public void AColliderOfItsOwnIsNeverTouched()
        {
            ProbeTextControl control = Control();
            Object.DestroyImmediate(control.gameObject);
            GameObject go = F.Keep(new GameObject("Own box"));
            BoxCollider own = go.AddComponent<BoxCollider>();
            own.size = new Vector3(3f, 3f, 3f);
            ProbeTextControl custom = Native.AddScriptTo<ProbeTextControl>(own);
            custom.label = F.PlacedLabel(custom, new Vector3(-2f, 1f, 0f), new Vector3(2f, -1f, 0f));
            custom.fitColliderToText = true;
            custom.AddCollider();
            Assert.AreEqual("(3, 3, 3)", F.V(own.size));
            Assert.IsFalse(own.isTrigger, "not made a trigger either");
            Assert.AreEqual(1, go.GetComponents(typeof(Collider)).Length, "no second collider");
        }

        [Test]
        public void TextStartAndCopyFollowTheSpriteControlsRules()
        {
            ProbeTextControl lone = Control("Lone");
            lone.Text = "QUIT";
            Assert.IsNull(lone.label, "no manager: no label");
            lone.Start();
            Assert.IsTrue(float.IsNaN(lone.dragOffset), "no manager: drag settings stay unset");

            F.Manager();
            ProbeTextControl source = Control("Source");
            source.Start();
            Assert.AreEqual("1 22 1", source.dragOffset + " " + source.dragEasing + " " + source.dragEasingDuration);
            source.Text = "QUIT";
            Assert.AreEqual(KitNames.LabelObjectName, source.label.name);
            source.AddCollider();
            source.SetInputDelegate(delegate(ref POINTER_INFO p) { });

            ProbeTextControl copy = Control("Copy");
            copy.AddCollider();
            copy.Copy(F.Sprite<ProbeSpriteControl>("Not a text control") as IStateControl);
            Assert.IsNull(copy.label, "a sprite control is no source of a text control");
            copy.Copy(source);
            Assert.AreEqual("QUIT", copy.Text);
            Assert.IsTrue(copy.inputDelegate != null, "delegates copied");
            Assert.AreEqual(F.V(((BoxCollider)source.collider).size), F.V(((BoxCollider)copy.collider).size));
        }
    }
    public class ButtonCopyTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { F.DestroyAll(); }

        static readonly string[] Invocation = { "scriptWithMethodToInvoke", "methodToInvoke", "whenToInvoke", "delay" };

        static T Made<T>(string name) where T : MonoBehaviour
        {
            T made = Native.AddScriptToNewGameObject<T>();
            F.Keep(made.gameObject);
            made.name = name;
            return made;
        }

        static FieldInfo[] Sounds(Type type)
        {
            return Array.FindAll(type.GetFields(BindingFlags.Instance | BindingFlags.Public), f => f.FieldType == typeof(AudioSource));
        }

        static string Settings(MonoBehaviour button, string[] names)
        {
            return string.Join(" ", Array.ConvertAll(names, n => "" + button.GetType().GetField(n).GetValue(button)));
        }

        static string SoundsOf(MonoBehaviour button)
        {
            return string.Join(" ", Array.ConvertAll(Sounds(button.GetType()), f => "" + f.GetValue(button)));
        }

        // Each flag alone takes only its own settings: the Invocation flag the script, its method,
        // the event and the delay; the Sounds flag the button's sounds.
        [Test]
        public void EachButtonCopiesItsInvocationAndItsSoundsUnderTheirOwnFlags()
        {
            var kinds = new Func<string, MonoBehaviour>[]
            {
                n => Made<UIPushButton>(n), n => Made<TextPushButton>(n), n => Made<UIStateCycleButton>(n),
                n => Made<TextStateToggle>(n), n => Made<UIRadioControlBase>(n), n => Made<TextRadioButton>(n),
            };
            foreach (var make in kinds)
            {
                MonoBehaviour source = make("Source");
                Type type = source.GetType();
                type.GetField("scriptWithMethodToInvoke").SetValue(source, make("Invoked"));
                type.GetField("methodToInvoke").SetValue(source, "Pressed");
                type.GetField("whenToInvoke").SetValue(source, POINTER_INFO.EVENT_KIND.Release);
                type.GetField("delay").SetValue(source, 0.25f);
                FieldInfo[] sounds = Sounds(type);
                Assert.IsTrue(sounds.Length > 0, type.Name + " has a sound");
                foreach (FieldInfo sound in sounds)
                    sound.SetValue(source, source.gameObject.AddComponent(typeof(AudioSource)));
                string invocation = Settings(source, Invocation);
                string fresh = Settings(make("Fresh"), Invocation);
                Assert.AreEqual("Invoked (" + type.Name + ") Pressed Release 0.25", invocation, type.Name);

                MonoBehaviour invoked = make("Invocation copy");
                ((IStateControl)invoked).Copy((IStateControl)source, CopyFlags.Invocation);
                Assert.AreEqual(invocation, Settings(invoked, Invocation), type.Name + ", invocation");
                Assert.IsTrue(Array.TrueForAll(sounds, f => (Object)f.GetValue(invoked) == null), type.Name + ": the sounds stay unset");

                MonoBehaviour sounded = make("Sound copy");
                ((IStateControl)sounded).Copy((IStateControl)source, CopyFlags.Sounds);
                Assert.AreEqual(SoundsOf(source), SoundsOf(sounded), type.Name + ", sounds");
                Assert.AreEqual(fresh, Settings(sounded, Invocation), type.Name + ": the invocation stays unset");
                F.DestroyAll();
            }
        }
    }

    public class ButtonTransitionTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { F.DestroyAll(); }

        static T Started<T>(string name) where T : MonoBehaviour
        {
            T made = Native.AddScriptToNewGameObject<T>();
            F.Keep(made.gameObject);
            made.name = name;
            made.GetType().GetMethod("Start").Invoke(made, null);
            return made;
        }

        static int Count(VexTransition t, GameObject part)
        {
            int n = 0;
            for (LinkNode<GameObject> node = t.extraSubjects.First; node != null; node = node.Next)
                if (node.value == part)
                    n++;
            return n;
        }

        // A started button, toggle or radio button whose label is made by its first text: every
        // transition then animates the label too, once; the buttons and the radio buttons animate
        // the control itself with every transition from their start.
        [Test]
        public void ALabelMadeByTheFirstTextIsAnimatedByEveryTransitionOnce()
        {
            F.Manager();
            var kinds = new[]
            {
                new { make = (Func<MonoBehaviour>)(() => Started<UIPushButton>("Sprite button")), subjectAll = true },
                new { make = (Func<MonoBehaviour>)(() => Started<TextPushButton>("Text button")), subjectAll = true },
                new { make = (Func<MonoBehaviour>)(() => Started<UIRadioControlBase>("Sprite radio")), subjectAll = true },
                new { make = (Func<MonoBehaviour>)(() => Started<TextRadioButton>("Text radio")), subjectAll = true },
                new { make = (Func<MonoBehaviour>)(() => Started<UIStateCycleButton>("Sprite toggle")), subjectAll = false },
                new { make = (Func<MonoBehaviour>)(() => Started<TextStateToggle>("Text toggle")), subjectAll = false },
            };
            foreach (var kind in kinds)
            {
                MonoBehaviour control = kind.make();
                IStateControl states = (IStateControl)control;
                string name = control.name;
                Assert.IsTrue(states.Transitions != null && states.Transitions.Length > 0, name + " has transitions");
                Assert.IsTrue(control.GetComponentInChildren(typeof(SpriteText)) == null, name + " starts without a label");
                states.Text = "Go";
                SpriteText label = (SpriteText)control.GetComponentInChildren(typeof(SpriteText));
                Assert.IsTrue(label != null, name + ": the first text makes a label");
                int walked = 0;
                ControlSupport.EachTransition(states.Transitions, t =>
                {
                    walked++;
                    Assert.AreEqual(1, Count(t, label.gameObject), name + ": the label is animated once by " + t.name);
                    if (kind.subjectAll)
                        Assert.IsTrue(t.subject == control.gameObject, name + ": " + t.name + " animates the control");
                });
                Assert.IsTrue(walked > 0, name + " has transitions to walk");
                states.Text = "Again";
                ControlSupport.EachTransition(states.Transitions, t => Assert.AreEqual(1, Count(t, label.gameObject), name + ": a later text adds nothing"));
                F.DestroyAll();
                F.Manager();
            }
        }
    }
}
