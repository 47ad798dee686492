// The audio script classes over the engine: delays at the output rate, retired members, one-shots
// and clips played at a position without a clip, field conversions of filters and zones, the
// listener's statics, and clips streamed from a download.
using System.Threading;
using TalmarEngine;

namespace TalmarTests
{
    public class AudioScriptTests
    {
        private const int kWav = 20;

        private static AudioSource NewSource(string name)
        {
            GameObject go = new GameObject(name);
            return (AudioSource)go.AddComponent(typeof(AudioSource));
        }

        [Test]
        public void ScriptDelaysAreSamplesAt44100CountedAtTheOutputRate()
        {
            AudioNative.StartAudio(true, 24000);
            try
            {
                AudioSource source = NewSource("delayed");
                source.clip = AudioNative.MakeClip(kWav, 0);
                source.Play(44100);
                Assert.AreEqual(24000L, AudioNative.ScheduledDelay(source));
                Assert.IsTrue(source.isPlaying, "a delayed start counts as playing");
                source.Stop();
                Assert.IsFalse(source.isPlaying);
                source.Play();
                Assert.AreEqual(0L, AudioNative.ScheduledDelay(source));
                Assert.AreEqual(24000, AudioSettings.outputSampleRate);
                Native.DestroyImmediate(source.gameObject);
            }
            finally
            {
                AudioNative.StopAudio();
            }
        }

        [Test]
        public void RetiredMembersLogEvenOnADestroyedSource()
        {
            AudioSource source = NewSource("retired");
            Native.DestroyImmediate(source.gameObject);
            Native.StartLogCapture();
            Assert.AreEqual(0.0f, source.rolloffFactor);
            source.maxVolume = 2.0f;
            Assert.AreEqual(0.0f, source.minVolume);
            Assert.AreEqual("rolloffFactor is not supported anymore. Use min-, maxDistance and rolloffMode instead.\n" +
                            "maxVolume is not supported anymore. Use min-, maxDistance and rolloffMode instead.\n" +
                            "minVolume is not supported anymore. Use min-, maxDistance and rolloffMode instead.\n",
                            Native.TakeLog());
            source.PlayOneShot(null);
            source.PlayOneShot(null, 0.5f);
            bool raised = false;
            try
            {
                float volume = source.volume;
                Assert.AreEqual(0.0f, volume);
            }
            catch (System.NullReferenceException)
            {
                raised = true;
            }
            Assert.IsTrue(raised, "a live member of a destroyed source raises");
        }

        [Test]
        public void PlayingAClipAtAPositionWithoutAClipMakesNoObject()
        {
            AudioSource.PlayClipAtPosition(null, new Vector3(1, 2, 3));
            Assert.IsTrue(GameObject.Find("One shot audio") == null);
        }

        [Test]
        public void FilterAndZoneFieldsConvertAndClampAsTheyAreWritten()
        {
            GameObject go = new GameObject("effects");
            AudioEchoFilter echo = (AudioEchoFilter)go.AddComponent(typeof(AudioEchoFilter));
            echo.delay = 500.7f;
            Assert.AreEqual(500.0f, echo.delay);
            echo.delay = 3.0f;
            Assert.AreEqual(3.0f, echo.delay, "a script write is not clamped");
            AudioReverbZone zone = (AudioReverbZone)go.AddComponent(typeof(AudioReverbZone));
            zone.room = 5000;
            Assert.AreEqual(0, zone.room);
            zone.reflectionsDelay = 0.02f;
            Assert.AreEqual(0.02f, zone.reflectionsDelay);
            zone.reverbDelay = 0.04f;
            Assert.AreEqual(0.04f, zone.reverbDelay);
            zone.reverbPreset = AudioReverbPreset.Concerthall;
            Assert.AreEqual(-500, zone.roomHF);
            AudioReverbFilter reverb = (AudioReverbFilter)go.AddComponent(typeof(AudioReverbFilter));
            reverb.reverbPreset = AudioReverbPreset.Hangar;
            reverb.room = -20.0f;
            Assert.AreEqual(-1000.0f, reverb.room, "the preset holds the room level");
            AudioSource source = (AudioSource)go.AddComponent(typeof(AudioSource));
            source.spread = 180.0f;
            Assert.AreEqual(180.0f, source.spread);
            source.panLevel = 3.0f;
            Assert.AreEqual(1.0f, source.panLevel);
            source.volume = 0.25f;
            Assert.AreEqual(0.25f, source.volume);
            Assert.IsTrue(reverb.audio == source && go.audio == source, "the typed shortcuts");
            go.audio.volume = 0.5f;
            Assert.AreEqual(0.5f, reverb.audio.volume, "set and read through the shortcuts");
            source.rolloffMode = AudioRolloffMode.Linear;
            Assert.AreEqual(AudioRolloffMode.Linear, source.rolloffMode);
            Native.DestroyImmediate(go);
        }

        [Test]
        public void TheListenersVolumeAndPauseBelongToTheWholeMix()
        {
            AudioNative.StartAudio(true, 44100);
            try
            {
                AudioListener.volume = 0.5f;
                Assert.AreEqual(0.5f, AudioListener.volume);
                AudioListener.pause = true;
                Assert.IsTrue(AudioListener.pause);
                AudioListener.pause = false;
                Assert.AreEqual(AudioSpeakerMode.Stereo, AudioSettings.speakerMode);
                Assert.AreEqual(AudioSpeakerMode.Stereo, AudioSettings.driverCaps);
                float[] samples = AudioListener.GetOutputData(256, 0);
                Assert.AreEqual(256, samples.Length);
                Assert.IsFalse(object.ReferenceEquals(samples, AudioListener.GetOutputData(256, 0)));
            }
            finally
            {
                AudioNative.StopAudio();
            }
        }

        [Test]
        public void AnMp3DownloadStreamsIntoAClipThatPlays()
        {
            string server = AudioNative.SoundServer();
            AudioNative.StartAudio(false, 0);
            try
            {
                WWW www = new WWW(server + "/tone.mp3");
                for (int i = 0; i < 5000 && !www.isDone; ++i)
                    Thread.Sleep(1);
                Assert.IsTrue(www.isDone);
                AudioClip clip = www.GetAudioClip(false, true);
                Assert.IsTrue(clip != null);
                Assert.IsTrue(clip.isReadyToPlay);
                AudioSource source = NewSource("streamed");
                source.clip = clip;
                source.Play();
                AudioNative.RunAudio(4410);
                Assert.IsTrue(source.isPlaying);
                float[] mix = AudioListener.GetOutputData(1024, 0);
                float peak = 0.0f;
                foreach (float s in mix)
                    peak = Mathf.Max(peak, Mathf.Abs(s));
                Assert.IsTrue(peak > 0.1f, "the mix carries the tone, peak " + peak);
                Native.DestroyImmediate(source.gameObject);
                www.Dispose();
                bool raised = false;
                try
                {
                    www.GetAudioClip(true);
                }
                catch (System.NullReferenceException e)
                {
                    raised = e.Message == "WWW class has already been disposed.";
                }
                Assert.IsTrue(raised);
            }
            finally
            {
                AudioNative.StopAudio();
            }
        }

        [Test]
        public void ACachedRequestGivesNoAudioClip()
        {
            WWW cached = WWW.LoadFromCacheOrDownload("http://127.0.0.1:1/none.mp3", 1);
            Native.StartLogCapture();
            Assert.IsTrue(cached.audioClip == null);
            Assert.AreEqual("WWWCached data can only be accessed using the assetBundle property!\n", Native.TakeLog());
            cached.Dispose();
        }
    }
}
