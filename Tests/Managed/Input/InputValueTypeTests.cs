// The input and layer value types: their layouts as the engine copies them, the second set of
// member names reading the same fields, and the array getters.
using System;
using System.Runtime.InteropServices;
using TalmarEngine;

namespace TalmarTests
{
    public class InputValueTypeTests
    {
        [Test]
        public void RecordsHaveTheEngineLayouts()
        {
            Assert.AreEqual(32, Marshal.SizeOf(typeof(iPhoneTouch)));
            Assert.AreEqual(16, Marshal.SizeOf(typeof(iPhoneAccelerationEvent)));
            Assert.AreEqual(28, Marshal.SizeOf(typeof(LocationInfo)));
            Assert.AreEqual(20, (int)Marshal.OffsetOf(typeof(LocationInfo), "m_Timestamp"));

            // A record made by the engine arrives whole, the time stamp at double precision.
            LocationInfo fix = AnimationNative.MakeLocation();
            Assert.AreEqual(1.5f, fix.latitudeDegrees);
            Assert.AreEqual(-2.25f, fix.longitudeDegrees);
            Assert.AreEqual(300f, fix.altitudeMetres);
            Assert.AreEqual(4f, fix.horizontalErrorMetres);
            Assert.AreEqual(5f, fix.verticalErrorMetres);
            Assert.AreEqual(1700000000.123456, fix.fixTime);
            Assert.AreEqual(fix.latitude, fix.latitudeDegrees);
            Assert.AreEqual(fix.timestamp, fix.fixTime);
        }

        [Test]
        public void ArraysAreNewAndEmptyWithoutInput()
        {
            iPhoneTouch[] first = iPhoneInput.touchList;
            iPhoneTouch[] second = iPhoneInput.touchList;
            Assert.IsTrue(first != null && first.Length == 0, "no touches: an empty array");
            Assert.IsFalse(object.ReferenceEquals(first, second), "a new array on every read");
            Assert.AreEqual(0, iPhoneInput.touches.Length);
            Assert.IsTrue(iPhoneInput.accelerationEventList != null);
            Assert.AreEqual(iPhoneInput.accelerationEventCount, iPhoneInput.accelerationEventList.Length);
        }

        [Test]
        public void SecondNamesReadTheSameFields()
        {
            iPhoneTouch touch = default(iPhoneTouch);
            Assert.AreEqual(touch.fingerId, touch.touchId);
            Assert.IsTrue(touch.positionStep == touch.moveDelta && touch.moveDelta == touch.deltaPosition);
            Assert.AreEqual(touch.timeStep, touch.moveInterval);
            Assert.AreEqual(touch.tapCount, touch.tapTally);
            Assert.AreEqual((int)touch.phase, touch.touchStage);
            iPhoneAccelerationEvent sample = default(iPhoneAccelerationEvent);
            Assert.AreEqual(sample.timeStep, sample.sampleInterval);
            Assert.IsTrue(sample.accelVector == sample.acceleration);

            LayerMask mask = new LayerMask();
            mask.maskBits = -1;
            Assert.AreEqual(-1, mask.maskBits);
            LayerMask copy = mask;
            copy.maskBits = 4;
            Assert.AreEqual(-1, mask.maskBits, "a copy is its own value");
            Assert.AreEqual(4, (int)copy);
        }
    }
}
