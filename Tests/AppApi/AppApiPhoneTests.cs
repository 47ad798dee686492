// The older phone API: index checks, the keyboard and movie defaults, location-service defaults.
using TalmarEngine;

namespace TalmarTests
{
    public class AppApiPhoneTests
    {
        [Test]
        public void TouchAndAccelerationIndexesAreChecked()
        {
            Assert.AreEqual(0, iPhoneInput.touches.Length, "empty, not null");
            foreach (int index in new[] { -1, iPhoneInput.touchCount })
            {
                TalmarException e = Assert.Throws<TalmarException>(() => iPhoneInput.GetTouch(index));
                Assert.AreEqual("Index out of bounds.", e.Message);
            }
            Assert.Throws<TalmarException>(() => iPhoneInput.GetAccelerationEvent(iPhoneInput.accelerationEventCount));
        }

        [Test]
        public void KeyboardOpenedWithTextOnlyUsesTheDefaults()
        {
            iPhoneKeyboard keyboard = iPhoneKeyboard.Open("hello");
            // type, autocorrection (0 = default: on), multiline, secure, placeholder | text
            Assert.AreEqual("0 0 0 0 |hello", AppApiNative.KeyboardState(), "default single-line keyboard");
            Assert.AreEqual("hello", keyboard.text);
            keyboard.text = "bye";
            Assert.AreEqual("bye", keyboard.text);
        }

        [Test]
        public void MovieAndLocationDefaults()
        {
            iPhoneUtils.PlayMovie("intro.mp4", new Color(2.0f, 0.5f, -1.0f, 1.0f));
            // scaling mode 1 (aspect fit); channels clamped to 0..1 and rounded to bytes
            Assert.AreEqual("1 1 0.501961 0 1", AppApiNative.MovieState());
            iPhoneSettings.StartLocationServiceUpdates();
            Assert.AreEqual("10 10", AppApiNative.LocationState());
            iPhoneSettings.StartLocationServiceUpdates(25.0f);
            Assert.AreEqual("25 10", AppApiNative.LocationState());
            iPhoneSettings.StopLocationServiceUpdates();
        }
    }
}
