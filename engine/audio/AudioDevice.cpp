/*
 * Picks the backend: the factories that want OpenAL try it first and fall back to the null device
 * when it fails, so none of them returns a null pointer.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenAlAudioDevice.h"

namespace vx {

std::unique_ptr<AudioDevice> AudioDevice::Open(const std::string& deviceName) {
    if (auto device = OpenAlAudioDevice::Open(deviceName)) return device;
    return CreateNull();
}

std::unique_ptr<AudioDevice> AudioDevice::CreateNull() {
    return std::make_unique<NullAudioDevice>();
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
    if (auto device = OpenAlAudioDevice::OpenLoopback(sampleRate)) return device;
    return CreateNull();
}

}  // namespace vx
