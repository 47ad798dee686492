// Input: key codes and names with their errors, key state, mouse buttons past the key table,
// touch and acceleration indexes, and the main gyroscope.
using TalmarEngine;

namespace TalmarTests
{
    public class AppApiInputTests
    {
        [Test]
        public void InvalidKeyCodesAndNamesThrow()
        {
            Assert.IsFalse(Input.GetKey(0), "key code 0 is no key");
            foreach (int code in new[] { -1, 530, 600 })
            {
                TalmarException e = Assert.Throws<TalmarException>(() => Input.GetKey(code));
                Assert.AreEqual("Invalid KeyCode enum.", e.Message, "GetKey " + code);
                Assert.Throws<TalmarException>(() => Input.GetKeyDown(code));
                Assert.Throws<TalmarException>(() => Input.GetKeyUp(code));
            }
            TalmarException named = Assert.Throws<TalmarException>(() => Input.GetKeyDown("no such key"));
            Assert.AreEqual("Input Key named: no such key is unknown", named.Message);
        }

        [Test]
        public void HeldKeyIsSeenByNameCodeAndAnyKey()
        {
            AppApiNative.ClearInput();
            Assert.IsFalse(Input.anyKey, "nothing held");
            AppApiNative.SetKey(97, true);
            try
            {
                Assert.IsTrue(Input.GetKey("a"), "by name");
                Assert.IsTrue(Input.GetKey(97), "by code");
                Assert.IsTrue(Input.GetKeyDown("a"), "pressed this frame");
                Assert.IsFalse(Input.GetKey("b"), "another key");
                Assert.IsTrue(Input.anyKey && Input.anyKeyDown, "any key");
            }
            finally
            {
                AppApiNative.ClearInput();
            }
        }

        [Test]
        public void MouseButtonsPastTheKeyTableAreFalse()
        {
            AppApiNative.SetKey(323, true);
            try
            {
                Assert.IsTrue(Input.GetMouseButton(0), "button 0 is key 323");
                Assert.IsFalse(Input.GetMouseButton(500), "beyond the table");
                Assert.IsFalse(Input.GetMouseButtonDown(-400), "before the table");
            }
            finally
            {
                AppApiNative.ClearInput();
            }
        }

        [Test]
        public void TouchAndAccelerationIndexesAreChecked()
        {
            Assert.AreEqual(0, Input.touchCount);
            Assert.AreEqual(0, Input.touches.Length, "an empty array, not null");
            foreach (int index in new[] { -1, Input.touchCount })
            {
                TalmarException e = Assert.Throws<TalmarException>(() => Input.GetTouch(index));
                Assert.AreEqual("Index out of bounds.", e.Message, "touch " + index);
            }
            Assert.Throws<TalmarException>(() => Input.GetAccelerationEvent(-1));
            Assert.Throws<TalmarException>(() => Input.GetAccelerationEvent(Input.accelerationEventCount));
            Assert.AreEqual(Input.accelerationEventCount, Input.accelerationEvents.Length);
        }

        [Test]
        public void GyroIsOneObjectAndJoysticksAreNone()
        {
            Assert.IsTrue(object.ReferenceEquals(Input.gyro, Input.gyro), "same gyroscope");
            Assert.AreEqual(0, Input.GetJoystickNames().Length);
            Assert.AreEqual(0.0f, Input.GetAxis("no such axis"));
            Assert.IsFalse(Input.GetButton("no such axis"));
        }
    }
}
