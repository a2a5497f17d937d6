#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/host/Host.h"

// The phone's own date and time dialogs and its calendar editor, reached
// through the host. Without a host or an activity there is nothing to open
// and the operations do nothing.
class AndroidNativePicker {
public:
    // The month counts from 0, as the dialog gives it.
    using OnDatePicked = std::function<void(int year, int month, int day)>;
    using OnTimePicked = std::function<void(int hour, int minute)>;

    // The host runtime's player class, whose static field holds the activity.
    static constexpr const char* kPlayerClass = "com.nortaq.world.player.WorldPlayer";
    static constexpr const char* kActivityField = "currentActivity";

    static constexpr const char* kEventTitle = "First virtual meeting";
    static constexpr const char* kEventDescription = "Our first meeting in the world: come as your avatar.";

    // Open the dialog on today's date (or the current time, 24-hour view).
    // The callback runs on the main thread in the frame after the user
    // chooses, since the dialog answers on the host's UI thread.
    static void ShowDatePicker(OnDatePicked onDatePicked);
    static void ShowTimePicker(OnTimePicked onTimePicked);

    // Opens the calendar editor with a new yearly entry; begin and end are
    // milliseconds since the epoch.
    static void SaveEvent(std::int64_t begin, std::int64_t end, const std::string& location);

    // The current activity of the process; nullopt when there is none.
    static std::optional<host::ObjectRef> GetActivity();

    // Runs the action on the activity's UI thread (not the main thread).
    static void RunOnUiThread(std::function<void()> action);
};
