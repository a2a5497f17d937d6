#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace testsupport {

// Hears every audio source of the world and records each start and stop as
// "<object name> started" / "<object name> stopped", checking the contract as
// it records: a start comes from a playing source at the beginning of its
// clip, on an active and enabled source; a stop comes from a source that no
// longer plays and was started before. A world reset removes the listener,
// so make the recorder after the fixture's reset (in the test, not as a
// member of the fixture).
class SoundRecorder {
public:
    SoundRecorder() {
        id_ = engine::AudioSource::AddListener(
            [this](const engine::AudioSource& source, engine::AudioSource::Change change) { Note(source, change); });
    }
    ~SoundRecorder() { engine::AudioSource::RemoveListener(id_); }
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    std::vector<std::string> lines;
    // The pitch and volume each start was made with, beside its line.
    struct Start {
        std::string name;
        float pitch;
        float volume;
    };
    std::vector<Start> starts;

    // The lines recorded since the last call.
    std::vector<std::string> TakeLines() {
        std::vector<std::string> taken(lines.begin() + static_cast<long>(taken_), lines.end());
        taken_ = lines.size();
        return taken;
    }

private:
    void Note(const engine::AudioSource& source, engine::AudioSource::Change change) {
        const std::string& name = source.gameObject().name();
        bool& started = playing_[&source];
        if (change == engine::AudioSource::Change::Started) {
            if (!source.isPlaying() || source.time() != 0) ADD_FAILURE() << name << " started but not at its start";
            if (!source.isActiveAndEnabled()) ADD_FAILURE() << name << " started while disabled or inactive";
            started = true;
            starts.push_back({name, source.pitch, source.volume});
            lines.push_back(name + " started");
        } else {
            if (!started) ADD_FAILURE() << name << " stopped without a start";
            if (source.isPlaying()) ADD_FAILURE() << name << " stopped but still playing";
            started = false;
            lines.push_back(name + " stopped");
        }
    }

    int id_ = 0;
    std::size_t taken_ = 0;
    std::map<const engine::AudioSource*, bool> playing_;
};

}  // namespace testsupport
