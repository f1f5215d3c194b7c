// A handle to a loaded sound (from Audio::LoadClip); cheap to copy. A default or failed clip is
// invalid, and playing it does nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace detail {
// Shared by every handle to one clip; only Audio creates and frees it.
struct AudioClipData {
    std::string name;
    std::string path;
    std::vector<int16_t> pcm;  // in the device's format; empty in recording mode

    double seconds = 0;
    bool loaded = false;
};
}  // namespace detail

class AudioClip {
public:
    AudioClip() = default;

    // False when the file was missing or unreadable, or after Audio::Shutdown freed it.
    bool IsValid() const { return data && data->loaded; }
    // The name given to LoadClip (empty for a default clip); logs and scripts refer to it.
    const std::string& Name() const;
    // Length in seconds; 0 for an invalid clip.
    double Seconds() const { return IsValid() ? data->seconds : 0.0; }

private:
    friend class Audio;
    using Data = detail::AudioClipData;
    explicit AudioClip(std::shared_ptr<Data> d) : data(std::move(d)) {}
    std::shared_ptr<Data> data;
};

}  // namespace engine
