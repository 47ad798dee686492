// The kit's entry points: making and destroying systems, result texts, speaker-mode channels, the
// standard reverb presets and the output settings.
#include "Platform/Sound/Mixer/MixerSystem.h"
#include "Platform/Sound/SoundOutputSettings.h"
#include "Platform/Sound/System.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
// Creates, registers and destroys sound systems, and serves fixed tables and process-wide settings
// to the rest of the kit. FMOD_System_Create takes a system from the installed factory or falls
// back to the mixer, stores it in a registry that owns it, and hands out a plain pointer;
// DestroySoundSystem finds that pointer again and ends its life. A factory therefore has to be
// installed before the create call it should affect. The error texts and reverb presets are built
// from constant tables, and the output settings are one shared record.
SoundSystemFactory gFactory = nullptr;
std::mutex gSystemsLock;
// Owns every system that has been made and not yet destroyed. Both users hold gSystemsLock while
// they touch the vector, and new ones must too. As a function-local static it is built on first
// use, so it does not depend on the initialisation order of other files.
std::vector<std::unique_ptr<FMOD::System>>& Systems()
{
    static std::vector<std::unique_ptr<FMOD::System>> systems;
    return systems;
}
SoundOutputSettings& Settings()
{
    static SoundOutputSettings settings;
    return settings;
}

struct ResultText
{
    FMOD_RESULT result;
    const char* text;
};
// Searched by value, so the order of rows is free. Every text but that of FMOD_OK ends with a
// space, which matters to code that compares or joins them.
const ResultText kResultTexts[] = {
    {FMOD_OK, "No errors."},
    {FMOD_ERR_CHANNEL_ALLOC, "Every channel is playing a sound at least as important as this one. "},
    {FMOD_ERR_FILE_BAD, "Error loading file. "},
    {FMOD_ERR_FILE_NOTFOUND, "File not found. "},
    {FMOD_ERR_INITIALIZED, "Cannot call this command after System::init. "},
    {FMOD_ERR_UNINITIALIZED, "This command needs an initialized sound system. "},
    {FMOD_ERR_MEMORY, "Not enough memory or resources. "},
    {FMOD_ERR_OUTPUT_INIT, "The output device could not be opened. "},
    {FMOD_ERR_UNSUPPORTED, "The sound system does not support this operation. "},
    {FMOD_ERR_DSP_NOTINCHAIN, "The DSP unit is not in a chain. "},
    {FMOD_ERR_FILE_COULDNOTSEEK, "Couldn't perform seek operation. "},
    {FMOD_ERR_FILE_EOF, "End of file unexpectedly reached while trying to read essential data. "},
    {FMOD_ERR_FORMAT, "Unsupported file or audio format. "},
    {FMOD_ERR_INVALID_HANDLE, "An invalid object handle was used. "},
    {FMOD_ERR_INVALID_PARAM, "An invalid parameter was passed to this function. "},
    {FMOD_ERR_NOTREADY, "The data is not ready yet. "},
};

// The standard environments: the columns the presets set, then each environment's size and
// diffusion.
struct PresetRow
{
    // One less than the row's index in the table: row 0 (off) holds -1 and row 26 holds 25.
    int environment;
    int room, roomHF;
    float decayTime, decayHFRatio;
    int reflections;
    float reflectionsDelay;
    int reverb;
    float reverbDelay, diffusion, density, environmentSize, environmentDiffusion;
};
// The row order is the public preset index of FMOD_ReverbPreset, so inserting or moving a row
// changes what existing indices mean.
const PresetRow kPresetRows[FMOD_REVERB_PRESET_COUNT] = {
    {-1, -10000, -10000, 1.0F, 1.0F, -2602, 0.007F, 200, 0.011F, 0.0F, 0.0F, 7.5F, 1.0F},   // off
    {0, -1000, -100, 1.49F, 0.83F, -2602, 0.007F, 200, 0.011F, 100.0F, 100.0F, 7.5F, 1.0F},  // generic
    {1, -1000, -6000, 0.17F, 0.1F, -1204, 0.001F, 207, 0.002F, 100.0F, 100.0F, 1.4F, 1.0F},  // padded cell
    {2, -1000, -454, 0.4F, 0.83F, -1646, 0.002F, 53, 0.003F, 100.0F, 100.0F, 1.9F, 1.0F},    // room
    {3, -1000, -1200, 1.49F, 0.54F, -370, 0.007F, 1030, 0.011F, 100.0F, 60.0F, 1.4F, 1.0F},  // bathroom
    {4, -1000, -6000, 0.5F, 0.1F, -1376, 0.003F, -1104, 0.004F, 100.0F, 100.0F, 2.5F, 1.0F}, // living room
    {5, -1000, -300, 2.31F, 0.64F, -711, 0.012F, 83, 0.017F, 100.0F, 100.0F, 11.6F, 1.0F},   // stone room
    {6, -1000, -476, 4.32F, 0.59F, -789, 0.02F, -289, 0.03F, 100.0F, 100.0F, 21.6F, 1.0F},   // auditorium
    {7, -1000, -500, 3.92F, 0.7F, -1230, 0.02F, -2, 0.029F, 100.0F, 100.0F, 19.6F, 1.0F},    // concert hall
    {8, -1000, 0, 2.91F, 1.3F, -602, 0.015F, -302, 0.022F, 100.0F, 100.0F, 14.6F, 1.0F},     // cave
    {9, -1000, -698, 7.24F, 0.33F, -1166, 0.02F, 16, 0.03F, 100.0F, 100.0F, 36.2F, 1.0F},    // arena
    {10, -1000, -1000, 10.05F, 0.23F, -602, 0.02F, 198, 0.03F, 100.0F, 100.0F, 50.3F, 1.0F}, // hangar
    {11, -1000, -4000, 0.3F, 0.1F, -1831, 0.002F, -1630, 0.03F, 100.0F, 100.0F, 1.9F, 1.0F}, // carpeted hallway
    {12, -1000, -300, 1.49F, 0.59F, -1219, 0.007F, 441, 0.011F, 100.0F, 100.0F, 1.8F, 1.0F}, // hallway
    {13, -1000, -237, 2.7F, 0.79F, -1214, 0.013F, 395, 0.02F, 100.0F, 100.0F, 13.5F, 1.0F},  // stone corridor
    {14, -1000, -270, 1.49F, 0.86F, -1204, 0.007F, -4, 0.011F, 100.0F, 100.0F, 7.5F, 0.3F},  // alley
    {15, -1000, -3300, 1.49F, 0.54F, -2560, 0.162F, -229, 0.088F, 79.0F, 100.0F, 38.0F, 0.3F}, // forest
    {16, -1000, -800, 1.49F, 0.67F, -2273, 0.007F, -1691, 0.011F, 50.0F, 100.0F, 7.5F, 0.5F}, // city
    {17, -1000, -2500, 1.49F, 0.21F, -2780, 0.3F, -1434, 0.1F, 27.0F, 100.0F, 100.0F, 0.27F}, // mountains
    {18, -1000, -1000, 1.49F, 0.83F, -10000, 0.061F, 500, 0.025F, 100.0F, 100.0F, 17.5F, 1.0F}, // quarry
    {19, -1000, -2000, 1.49F, 0.5F, -2466, 0.179F, -1926, 0.1F, 21.0F, 100.0F, 42.5F, 0.21F}, // plain
    {20, -1000, 0, 1.65F, 1.5F, -1363, 0.008F, -1153, 0.012F, 100.0F, 100.0F, 8.3F, 1.0F},   // parking lot
    {21, -1000, -1000, 2.81F, 0.14F, 429, 0.014F, 1023, 0.021F, 80.0F, 60.0F, 1.7F, 0.8F},   // sewer pipe
    {22, -1000, -4000, 1.49F, 0.1F, -449, 0.007F, 1700, 0.011F, 100.0F, 100.0F, 1.8F, 1.0F}, // underwater
    {23, -1000, 0, 8.39F, 1.39F, -115, 0.002F, 985, 0.03F, 100.0F, 100.0F, 1.9F, 0.5F},      // drugged
    {24, -1000, -400, 17.23F, 0.56F, -1713, 0.02F, -613, 0.03F, 100.0F, 100.0F, 1.8F, 0.6F}, // dizzy
    {25, -1000, -151, 7.56F, 0.91F, -626, 0.02F, 774, 0.03F, 100.0F, 100.0F, 1.0F, 0.5F},    // psychotic
};

FMOD_REVERB_PROPERTIES MakePreset(const PresetRow& row)
{
    // Zeroing first matters: ReflectionsPan and ReverbPan are not set below and stay at zero
    // vectors.
    FMOD_REVERB_PROPERTIES p = {};
    p.Instance = 0;
    p.Environment = row.environment;
    p.EnvSize = row.environmentSize;
    p.EnvDiffusion = row.environmentDiffusion;
    p.Room = row.room;
    p.RoomHF = row.roomHF;
    p.RoomLF = 0;
    p.DecayTime = row.decayTime;
    p.DecayHFRatio = row.decayHFRatio;
    p.DecayLFRatio = 1.0F;
    p.Reflections = row.reflections;
    p.ReflectionsDelay = row.reflectionsDelay;
    p.Reverb = row.reverb;
    p.ReverbDelay = row.reverbDelay;
    // From here on, only Diffusion and Density vary by row; the echo, modulation, absorption and
    // reference values are the same in all presets.
    p.EchoTime = 0.25F;
    p.EchoDepth = 0.0F;
    p.ModulationTime = 0.25F;
    p.ModulationDepth = 0.0F;
    p.AirAbsorptionHF = -5.0F;
    p.HFReference = 5000.0F;
    p.LFReference = 250.0F;
    p.RoomRolloffFactor = 0.0F;
    p.Diffusion = row.diffusion;
    p.Density = row.density;
    p.Flags = 831;
    return p;
}
} // namespace

const char* FMOD_ErrorString(FMOD_RESULT result)
{
    for (const ResultText& entry : kResultTexts)
        if (entry.result == result)
            return entry.text;
    // Reached for any int outside the table, so the result is never null.
    return "Unknown error.";
}

int FMOD_SpeakerModeChannels(FMOD_SPEAKERMODE mode)
{
    // The enum value is not the channel count: FMOD_SPEAKERMODE_7POINT1 is 6 but gives 8 channels.
    // Values outside the enum also land in the default and give 2.
    switch (mode)
    {
    case FMOD_SPEAKERMODE_MONO: return 1;
    case FMOD_SPEAKERMODE_QUAD: return 4;
    case FMOD_SPEAKERMODE_SURROUND: return 5;
    case FMOD_SPEAKERMODE_5POINT1: return 6;
    case FMOD_SPEAKERMODE_7POINT1: return 8;
    default: return 2; // stereo, raw and the matrix-encoded mode
    }
}

const FMOD_REVERB_PROPERTIES& FMOD_ReverbPreset(int index)
{
    // Built once, on the first call, and not changed afterwards, so the returned references stay
    // valid until the program's statics are destroyed.
    static const std::vector<FMOD_REVERB_PROPERTIES> presets = [] {
        std::vector<FMOD_REVERB_PROPERTIES> all;
        for (const PresetRow& row : kPresetRows)
            all.push_back(MakePreset(row));
        return all;
    }();
    // An index out of range gives the nearest end instead of failing: -3 yields preset 0 (off) and
    // 40 yields preset 26 (psychotic).
    return presets[static_cast<size_t>(std::clamp(index, 0, FMOD_REVERB_PRESET_COUNT - 1))];
}

FMOD_RESULT FMOD_System_Create(FMOD::System** system)
{
    if (!system)
        return FMOD_ERR_INVALID_PARAM;
    // A factory that returns null is treated like no factory, so the mixer is made in both cases
    // and no null entry reaches the registry.
    std::unique_ptr<FMOD::System> made = gFactory ? gFactory() : nullptr;
    if (!made)
        made = std::make_unique<MixerSystem>();
    *system = made.get();
    std::lock_guard<std::mutex> lock(gSystemsLock);
    // The registry takes ownership here; the caller's pointer remains valid because moving a
    // unique_ptr does not move the object, even when the vector grows.
    Systems().push_back(std::move(made));
    return FMOD_OK;
}

// A null pointer or one the registry does not hold matches no entry, and the call does nothing.
void DestroySoundSystem(FMOD::System* system)
{
    // Declared outside the inner block so that it outlives the lock guard and the system is
    // deleted only at the end of the function.
    std::unique_ptr<FMOD::System> doomed;
    {
        std::lock_guard<std::mutex> lock(gSystemsLock);
        std::vector<std::unique_ptr<FMOD::System>>& systems = Systems();
        for (auto it = systems.begin(); it != systems.end(); ++it)
            if (it->get() == system)
            {
                // Moved out before the erase, which then removes an empty entry and deletes
                // nothing under the lock.
                doomed = std::move(*it);
                systems.erase(it);
                break;
            }
    }
    // Destroyed outside the registry's lock: a system's destructor closes its output.
}

FMOD_RESULT FMOD_Debug_SetLevel(unsigned int)
{
    return FMOD_OK;
}

void SetSoundSystemFactory(SoundSystemFactory factory)
{
    gFactory = factory;
}

void SetSoundOutputSettings(const SoundOutputSettings& settings)
{
    // Copies the whole record, but the capture vector is copied only as a pointer and must outlive
    // its use by an output.
    Settings() = settings;
}

const SoundOutputSettings& GetSoundOutputSettings()
{
    // Refers to the live record, so a reference kept by a caller shows the values of a later
    // SetSoundOutputSettings.
    return Settings();
}

bool RenderOfflineSound(FMOD::System* system, int frames)
{
    // The cast gives null for a null pointer as well as for a system of another class, such as one
    // from a factory, and the call then answers false without rendering.
    MixerSystem* mixer = dynamic_cast<MixerSystem*>(system);
    return mixer && mixer->RenderOffline(frames);
}
