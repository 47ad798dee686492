// Required components and editor-script detection from script class attributes.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class AttributeHelperEngineTests
    {
        private class ComponentX : Component { }
        private class ComponentY : Component { }

        [ComponentRequirement(typeof(ComponentX))]
        private class DirectOne : MonoBehaviour { }

        private class Middle : MonoBehaviour { }

        [ComponentRequirement(typeof(ComponentX))]
        private class TwoLevels : Middle { }

        [ComponentRequirement(typeof(ComponentX))]
        [ComponentRequirement(typeof(ComponentY), typeof(ComponentX))]
        private class TwoAttributes : MonoBehaviour { }

        [ComponentRequirement(typeof(ComponentY))]
        private class Base : MonoBehaviour { }

        [ComponentRequirement(typeof(ComponentX))]
        private class Derived : Base { }

        private class Plain : MonoBehaviour { }

        [EditorScriptAttribute]
        private class EditorBase : MonoBehaviour { }

        private class EditorDerived : EditorBase { }

        [Test]
        public void RequiredComponentsFollowTheClassChain()
        {
            object[][] cases =
            {
                // class, expected (null for a null answer)
                new object[] { typeof(DirectOne), new Type[] { typeof(ComponentX), null, null } },
                new object[] { typeof(TwoLevels), new Type[] { typeof(ComponentX) } },
                new object[] { typeof(Derived), new Type[] { typeof(ComponentX), typeof(ComponentY) } },
                new object[] { typeof(Plain), null },
            };
            foreach (object[] c in cases)
            {
                Type[] got = AttributeHelperEngine.GetRequiredComponents((Type)c[0]);
                Type[] want = (Type[])c[1];
                string name = ((Type)c[0]).Name;
                if (want == null)
                {
                    Assert.IsNull(got, name);
                    continue;
                }
                Assert.AreEqual(want.Length, got == null ? -1 : got.Length, name + " length");
                for (int i = 0; i < want.Length; i++)
                    Assert.AreEqual(want[i], got[i], name + "[" + i + "]");
            }
            // Several attributes on one class: their non-null types, in some attribute order.
            Type[] several = AttributeHelperEngine.GetRequiredComponents(typeof(TwoAttributes));
            Assert.AreEqual(3, several.Length);
            Assert.AreEqual(2, Array.FindAll(several, t => t == typeof(ComponentX)).Length);
        }

        [Test]
        public void EditorScriptAttributeIsFoundOnTheClassOrABase()
        {
            Assert.IsTrue(AttributeHelperEngine.CheckIsEditorScript(typeof(EditorBase)));
            Assert.IsTrue(AttributeHelperEngine.CheckIsEditorScript(typeof(EditorDerived)));
            Assert.IsFalse(AttributeHelperEngine.CheckIsEditorScript(typeof(Plain)));
        }
    }
}
