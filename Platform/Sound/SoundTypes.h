// The sound kit's vocabulary: result codes, mode bits, sound types and formats, time units, speaker
// modes, DSP unit types, the creation record, the 3D reverb property record, the callbacks, and the
// entry points that make a system and turn a result into its text.
#pragma once

#include <cstdint>

namespace FMOD
{
class System;
class Sound;
class Channel;
class ChannelGroup;
class DSP;
class DSPConnection;
class Reverb;
} // namespace FMOD

// The kit's enumerations are ints: a value outside the listed ones (a code outside the table, a
// stored speaker mode, a suggested type from a file) is carried as it is and answered as invalid.
//
// Results of every kit call. The values 20, 22, 25, 36, 37 and 56 are the ones the engine tests for.
enum FMOD_RESULT : int
{
    FMOD_OK = 0,
    FMOD_ERR_CHANNEL_ALLOC = 1,        // every channel plays something at least as important
    FMOD_ERR_FILE_BAD = 2,             // a file or a callback failed to read
    FMOD_ERR_FILE_NOTFOUND = 3,
    FMOD_ERR_INITIALIZED = 4,          // the call needs a system that is not initialised yet
    FMOD_ERR_UNINITIALIZED = 5,        // the call needs an initialised system
    FMOD_ERR_MEMORY = 6,
    FMOD_ERR_OUTPUT_INIT = 7,          // the output could not be opened
    FMOD_ERR_UNSUPPORTED = 8,
    FMOD_ERR_DSP_NOTINCHAIN = 9,       // DSP::remove on a unit that is in no chain
    FMOD_ERR_FILE_COULDNOTSEEK = 20,
    FMOD_ERR_FILE_EOF = 22,
    FMOD_ERR_FORMAT = 25,
    FMOD_ERR_INVALID_HANDLE = 36,      // the channel's sound ended, was stopped or was stolen
    FMOD_ERR_INVALID_PARAM = 37,
    FMOD_ERR_NOTREADY = 56,            // a user stream has no data yet
};

// The kit's text for a result ("Unknown error." for a value outside the table).
const char* FMOD_ErrorString(FMOD_RESULT result);

// Mode bits of sounds and channels.
typedef uint32_t FMOD_MODE;
enum : FMOD_MODE
{
    FMOD_DEFAULT = 0x00000000,
    FMOD_LOOP_OFF = 0x00000001,
    FMOD_LOOP_NORMAL = 0x00000002,
    FMOD_LOOP_BIDI = 0x00000004,
    FMOD_2D = 0x00000008,
    FMOD_3D = 0x00000010,
    FMOD_HARDWARE = 0x00000020,
    FMOD_SOFTWARE = 0x00000040,
    FMOD_CREATESTREAM = 0x00000080,     // decode while playing, from the source, a little ahead
    FMOD_CREATESAMPLE = 0x00000100,     // decode everything at creation (also the default)
    FMOD_CREATECOMPRESSEDSAMPLE = 0x00000200, // keep the encoded bytes, decode while playing
    FMOD_OPENUSER = 0x00000400,
    FMOD_OPENMEMORY = 0x00000800,       // the name is the address of the encoded data (length in the record)
    FMOD_OPENRAW = 0x00001000,          // headerless PCM described by the record
    FMOD_OPENONLY = 0x00002000,
    FMOD_ACCURATETIME = 0x00004000,
    FMOD_MPEGSEARCH = 0x00008000,       // look past leading junk for the first MPEG frame
    FMOD_NONBLOCKING = 0x00010000,
    FMOD_UNIQUE = 0x00020000,
    FMOD_IGNORETAGS = 0x02000000,
    FMOD_3D_CUSTOMROLLOFF = 0x04000000, // distance attenuation comes from the rolloff callback
};

// Codecs (the values of the sound type a creation record suggests and getFormat reports).
enum FMOD_SOUND_TYPE : int
{
    FMOD_SOUND_TYPE_UNKNOWN = 0,
    FMOD_SOUND_TYPE_AIFF = 2,
    FMOD_SOUND_TYPE_GCADPCM = 9,
    FMOD_SOUND_TYPE_IT = 10,
    FMOD_SOUND_TYPE_MOD = 12,
    FMOD_SOUND_TYPE_MPEG = 13,
    FMOD_SOUND_TYPE_OGGVORBIS = 14,
    FMOD_SOUND_TYPE_RAW = 16,
    FMOD_SOUND_TYPE_S3M = 17,
    FMOD_SOUND_TYPE_WAV = 20,
    FMOD_SOUND_TYPE_XM = 21,
    FMOD_SOUND_TYPE_XMA = 22,
    FMOD_SOUND_TYPE_AUDIOQUEUE = 24, // the platform's MPEG decoder: decoded by the MPEG codec here
};

// Sample formats of raw data and of what a sound reports.
enum FMOD_SOUND_FORMAT : int
{
    FMOD_SOUND_FORMAT_NONE = 0,
    FMOD_SOUND_FORMAT_PCM8 = 1,
    FMOD_SOUND_FORMAT_PCM16 = 2,
    FMOD_SOUND_FORMAT_PCM24 = 3,
    FMOD_SOUND_FORMAT_PCM32 = 4,
    FMOD_SOUND_FORMAT_PCMFLOAT = 5,
};

typedef uint32_t FMOD_TIMEUNIT;
enum : FMOD_TIMEUNIT
{
    FMOD_TIMEUNIT_MS = 1,
    FMOD_TIMEUNIT_PCM = 2,
    FMOD_TIMEUNIT_PCMBYTES = 4,
    FMOD_TIMEUNIT_RAWBYTES = 8,
};

enum FMOD_SPEAKERMODE : int
{
    FMOD_SPEAKERMODE_RAW = 0,
    FMOD_SPEAKERMODE_MONO = 1,
    FMOD_SPEAKERMODE_STEREO = 2,
    FMOD_SPEAKERMODE_QUAD = 3,
    FMOD_SPEAKERMODE_SURROUND = 4,
    FMOD_SPEAKERMODE_5POINT1 = 5,
    FMOD_SPEAKERMODE_7POINT1 = 6,
    FMOD_SPEAKERMODE_PROLOGIC = 7, // matrix-encoded surround carried over stereo
};
// Output channels of a speaker mode (raw and the matrix-encoded mode are carried as stereo).
int FMOD_SpeakerModeChannels(FMOD_SPEAKERMODE mode);

enum FMOD_OUTPUTTYPE : int
{
    FMOD_OUTPUTTYPE_AUTODETECT = 0, // the platform's output as the sound settings choose it
    FMOD_OUTPUTTYPE_UNKNOWN = 1,
    FMOD_OUTPUTTYPE_NOSOUND = 2,    // mixes nothing, plays nothing; channels still end on time
};

// Capability bits of a driver.
typedef uint32_t FMOD_CAPS;
enum : FMOD_CAPS
{
    FMOD_CAPS_NONE = 0,
    FMOD_CAPS_OUTPUT_MULTICHANNEL = 0x1,
    FMOD_CAPS_OUTPUT_FORMAT_PCMFLOAT = 0x2,
};

typedef uint32_t FMOD_INITFLAGS;
enum : FMOD_INITFLAGS
{
    FMOD_INIT_NORMAL = 0,
};

// How a channel delay is measured.
enum FMOD_DELAYTYPE : int
{
    FMOD_DELAYTYPE_END_MS = 0,         // the channel stops this many milliseconds after its sound ends (unused)
    FMOD_DELAYTYPE_DSPCLOCK_START = 1, // the channel starts when the DSP clock reaches the value
    FMOD_DELAYTYPE_DSPCLOCK_END = 2,   // the channel stops when the DSP clock reaches the value
};

// Built-in DSP unit types.
enum FMOD_DSP_TYPE : int
{
    FMOD_DSP_TYPE_UNKNOWN = 0,
    FMOD_DSP_TYPE_LOWPASS = 3,
    FMOD_DSP_TYPE_HIGHPASS = 5,
    FMOD_DSP_TYPE_ECHO = 6,
    FMOD_DSP_TYPE_DISTORTION = 8,
    FMOD_DSP_TYPE_CHORUS = 12,
    FMOD_DSP_TYPE_SFXREVERB = 18,
};

// Parameter indices of the built-in units.
enum FMOD_DSP_LOWPASS : int { FMOD_DSP_LOWPASS_CUTOFF = 0, FMOD_DSP_LOWPASS_RESONANCE = 1 };
enum FMOD_DSP_HIGHPASS : int { FMOD_DSP_HIGHPASS_CUTOFF = 0, FMOD_DSP_HIGHPASS_RESONANCE = 1 };
enum FMOD_DSP_ECHO : int
{
    FMOD_DSP_ECHO_DELAY = 0,       // ms, 10 ... 5000
    FMOD_DSP_ECHO_DECAYRATIO = 1,  // 0 ... 1
    FMOD_DSP_ECHO_MAXCHANNELS = 2, // 0 ... 16 (0: as many as the input has)
    FMOD_DSP_ECHO_DRYMIX = 3,
    FMOD_DSP_ECHO_WETMIX = 4,
};
enum FMOD_DSP_DISTORTION : int { FMOD_DSP_DISTORTION_LEVEL = 0 };
enum FMOD_DSP_CHORUS : int
{
    FMOD_DSP_CHORUS_DRYMIX = 0,
    FMOD_DSP_CHORUS_WETMIX1 = 1,
    FMOD_DSP_CHORUS_WETMIX2 = 2,
    FMOD_DSP_CHORUS_WETMIX3 = 3,
    FMOD_DSP_CHORUS_DELAY = 4, // ms
    FMOD_DSP_CHORUS_RATE = 5,  // Hz
    FMOD_DSP_CHORUS_DEPTH = 6,
    FMOD_DSP_CHORUS_FEEDBACK = 7,
};
enum FMOD_DSP_SFXREVERB : int
{
    FMOD_DSP_SFXREVERB_DRYLEVEL = 0,        // mB
    FMOD_DSP_SFXREVERB_ROOM = 1,            // mB
    FMOD_DSP_SFXREVERB_ROOMHF = 2,          // mB
    FMOD_DSP_SFXREVERB_ROOMROLLOFFFACTOR = 3,
    FMOD_DSP_SFXREVERB_DECAYTIME = 4,       // s
    FMOD_DSP_SFXREVERB_DECAYHFRATIO = 5,
    FMOD_DSP_SFXREVERB_REFLECTIONSLEVEL = 6, // mB
    FMOD_DSP_SFXREVERB_REFLECTIONSDELAY = 7, // s
    FMOD_DSP_SFXREVERB_REVERBLEVEL = 8,     // mB
    FMOD_DSP_SFXREVERB_REVERBDELAY = 9,     // s
    FMOD_DSP_SFXREVERB_DIFFUSION = 10,      // %
    FMOD_DSP_SFXREVERB_DENSITY = 11,        // %
    FMOD_DSP_SFXREVERB_HFREFERENCE = 12,    // Hz
    FMOD_DSP_SFXREVERB_ROOMLF = 13,         // mB
    FMOD_DSP_SFXREVERB_LFREFERENCE = 14,    // Hz
};

// Windows of the spectrum analysis.
enum FMOD_DSP_FFT_WINDOW : int
{
    FMOD_DSP_FFT_WINDOW_RECT = 0,
    FMOD_DSP_FFT_WINDOW_TRIANGLE = 1,
    FMOD_DSP_FFT_WINDOW_HAMMING = 2,
    FMOD_DSP_FFT_WINDOW_HANNING = 3,
    FMOD_DSP_FFT_WINDOW_BLACKMAN = 4,
    FMOD_DSP_FFT_WINDOW_BLACKMANHARRIS = 5,
};

// Where playSound puts the sound: FMOD_CHANNEL_FREE lets the kit pick.
enum FMOD_CHANNELINDEX : int
{
    FMOD_CHANNEL_FREE = -1,
};

enum FMOD_SYSTEM_CALLBACKTYPE : int
{
    FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED = 0, // the list of output devices changed
};

struct FMOD_VECTOR
{
    float x;
    float y;
    float z;
};

// Called by System::update (on the thread that calls it) when the device list changed.
typedef FMOD_RESULT (*FMOD_SYSTEM_CALLBACK)(FMOD::System* system, FMOD_SYSTEM_CALLBACKTYPE type, void* data1,
                                            void* data2);
// The attenuation of a channel whose sound carries FMOD_3D_CUSTOMROLLOFF, at a distance from the
// listener. Called on the thread that calls System::update (and by setPaused / setDelay when a 3D
// channel starts before its first update); the mixer uses the answer clamped to 0 ... 1.
typedef float (*FMOD_3D_ROLLOFFCALLBACK)(FMOD::Channel* channel, float distance);

// User file callbacks of a sound whose bytes the caller serves. They are called on the thread that
// calls createSound and System::update, never by the mixer. read answers FMOD_ERR_NOTREADY while no
// data has arrived (the stream waits and asks again at the next update) and FMOD_ERR_FILE_EOF with the
// last bytes.
typedef FMOD_RESULT (*FMOD_FILE_OPENCALLBACK)(const char* name, int unicode, unsigned int* fileSize, void** handle,
                                              void** userData);
typedef FMOD_RESULT (*FMOD_FILE_CLOSECALLBACK)(void* handle, void* userData);
typedef FMOD_RESULT (*FMOD_FILE_READCALLBACK)(void* handle, void* buffer, unsigned int sizeBytes,
                                              unsigned int* bytesRead, void* userData);
typedef FMOD_RESULT (*FMOD_FILE_SEEKCALLBACK)(void* handle, unsigned int position, void* userData);

// The creation record of createSound. cbsize is sizeof(FMOD_CREATESOUNDEXINFO); unset fields are 0.
struct FMOD_CREATESOUNDEXINFO
{
    int cbsize;
    unsigned int length;            // bytes of the data (memory or file range); 0: to the end of the file
    unsigned int fileoffset;        // where the data starts in the file
    int numchannels;                // raw data (else 0: from the data)
    int defaultfrequency;           // raw data, or the frequency to play at (0: from the data)
    FMOD_SOUND_FORMAT format;       // raw data
    unsigned int decodebuffersize;  // PCM frames decoded at a time for streams (0: the kit's)
    int initialsubsound;
    int numsubsounds;
    int* inclusionlist;
    int inclusionlistnum;
    void* pcmreadcallback;
    void* pcmsetposcallback;
    void* nonblockcallback;
    const char* dlsname;
    const char* encryptionkey;
    int maxpolyphony;
    void* userdata;                 // handed to the file callbacks
    FMOD_SOUND_TYPE suggestedsoundtype; // the codec to try first
    FMOD_FILE_OPENCALLBACK useropen;
    FMOD_FILE_CLOSECALLBACK userclose;
    FMOD_FILE_READCALLBACK userread;
    FMOD_FILE_SEEKCALLBACK userseek;
    int speakermap;
    FMOD::ChannelGroup* initialsoundgroup;
    unsigned int initialseekposition;
    FMOD_TIMEUNIT initialseekpostype;
    unsigned int* audioqueuepolicy; // the platform decoder policy (0 hardware first, 1 software only)
};

// The 3D reverb property record: 31 words (levels in mB, times in seconds, pans as vectors).
struct FMOD_REVERB_PROPERTIES
{
    int Instance;
    int Environment;        // -1: no standard environment
    float EnvSize;
    float EnvDiffusion;
    int Room;
    int RoomHF;
    int RoomLF;
    float DecayTime;
    float DecayHFRatio;
    float DecayLFRatio;
    int Reflections;
    float ReflectionsDelay;
    float ReflectionsPan[3];
    int Reverb;
    float ReverbDelay;
    float ReverbPan[3];
    float EchoTime;
    float EchoDepth;
    float ModulationTime;
    float ModulationDepth;
    float AirAbsorptionHF;
    float HFReference;
    float LFReference;
    float RoomRolloffFactor;
    float Diffusion;        // %
    float Density;          // %
    unsigned int Flags;
};
static_assert(sizeof(FMOD_REVERB_PROPERTIES) == 31 * 4, "the reverb record is 31 words");

// The kit's 27 standard reverb presets (0 off, 1 generic, ... 26 psychotic).
const FMOD_REVERB_PROPERTIES& FMOD_ReverbPreset(int index);
const int FMOD_REVERB_PRESET_COUNT = 27;

// The platform driver record that init takes: the phone's audio category, then whether output is
// forced to the speaker and whether other applications' audio mixes in. The desktop outputs keep it
// only for the record.
struct FMOD_PLATFORM_DRIVERDATA
{
    uint32_t audioCategory;
    uint8_t forceSpeakerOutput;
    uint8_t mixWithOthers;
    uint8_t reserved[2];
};
static_assert(sizeof(FMOD_PLATFORM_DRIVERDATA) == 8, "the driver record is 8 bytes");

// Makes a system object (the one installed by SetSoundSystemFactory, else the mixer).
FMOD_RESULT FMOD_System_Create(FMOD::System** system);
// The kit's debug output level; the mixer writes none at any level.
FMOD_RESULT FMOD_Debug_SetLevel(unsigned int level);
