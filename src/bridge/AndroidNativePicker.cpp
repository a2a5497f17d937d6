/*
 * Builds Android dialogs and an event intent by naming their classes to the host, and turns the
 * listener calls that come back into plain callbacks. The two pickers share ShowDialog, which
 * makes a listener proxy, constructs the dialog around it and shows it; the chosen ints then
 * travel from the host's UI thread to the main thread before the caller's callback sees them.
 * Every operation needs the activity from GetActivity or an object from New, and ends quietly when
 * it gets none. No state is kept here between calls.
 */
#include "bridge/AndroidNativePicker.h"

#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {

// The $ separates a nested Java interface from its outer class in the runtime name, where Java
// source would write a dot.
constexpr const char* kDateListener = "android.app.DatePickerDialog$OnDateSetListener";
constexpr const char* kTimeListener = "android.app.TimePickerDialog$OnTimeSetListener";

// The current time in the device's time zone. localtime_r fills the caller's own struct, so no
// static buffer is shared with other threads.
std::tm LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The ints of a listener call after its leading view argument; nullopt when
// the host sent something else.
template <std::size_t N>
std::optional<std::array<int, N>> IntsAfterView(const std::vector<host::Arg>& args) {
    // The view counts as one argument: for a date N is 3, so exactly 4 arguments are accepted.
    if (args.size() != N + 1) return std::nullopt;
    std::array<int, N> ints{};
    for (std::size_t i = 0; i < N; ++i) {
        // get_if matches the exact type held, so a number sent as a 64-bit integer or as text is
        // refused, not converted.
        const int* value = std::get_if<int>(&args[i + 1]);
        if (value == nullptr) return std::nullopt;
        ints[i] = *value;
    }
    return ints;
}

// Constructs an object of the named class; nullopt when the host lacks it.
std::optional<host::ObjectRef> New(host::Host& host, std::string_view className, const std::vector<host::Arg>& args) {
    std::optional<host::ClassRef> cls = host.FindClass(className);
    if (!cls) return std::nullopt;
    return host.NewObject(*cls, args);
}

// Opens a dialog built from the activity, a listener and the initial values.
// The listener stands in for the dialog's listener interface: it holds the
// choice's handler and, since the host calls it on its UI thread, hands the
// N ints after the view argument of `method` to the main thread.
template <std::size_t N>
void ShowDialog(std::string_view dialogClass, const char* listenerInterface, std::string_view method,
                std::function<void(const std::array<int, N>&)> onChosen, std::vector<host::Arg> initialValues) {
    // The host is not tested for null here: GetActivity gives nullopt without one, so the return
    // below also covers that case.
    std::shared_ptr<host::Host> host = host::Installed();
    std::optional<host::ObjectRef> activity = AndroidNativePicker::GetActivity();
    if (!activity) return;
    // The proxy outlives this call, so it owns a string copy of the method name and the handler
    // itself; a captured string_view could dangle.
    host::ObjectRef listener =
        host->NewProxy(listenerInterface, [method = std::string(method), onChosen = std::move(onChosen)](
                                              std::string_view called, const std::vector<host::Arg>& args) {
            // A proxy receives whatever method the host calls on it, so other names are passed
            // over.
            if (called != method) return;
            std::optional<std::array<int, N>> values = IntsAfterView<N>(args);
            if (!values) {
                engine::Log::Error(method + ": unexpected arguments");
                return;
            }
            // The handler and the values are copied into the posted task, because the listener's
            // arguments are gone by the time it runs.
            engine::World::PostToMainThread([onChosen, values = *values] { onChosen(values); });
        });
    // The order is that of the dialog's constructor: context, listener, then the initial values.
    std::vector<host::Arg> args = {*activity, listener};
    args.insert(args.end(), initialValues.begin(), initialValues.end());
    if (std::optional<host::ObjectRef> dialog = New(*host, dialogClass, args))
        host->CallVoidMethod(*dialog, "show", {});
}

}  // namespace

// Reads the static activity field of the player class afresh at each call, so a replaced activity
// is picked up and no old reference is held.
std::optional<host::ObjectRef> AndroidNativePicker::GetActivity() {
    const auto& host = host::Installed();
    if (host == nullptr) return std::nullopt;
    std::optional<host::ClassRef> cls = host->FindClass(kPlayerClass);
    if (!cls) return std::nullopt;
    return host->GetStaticObjectField(*cls, kActivityField).object;
}

// tm_year counts from 1900 and the dialog wants the full year, so 125 becomes 2025. tm_mon already
// counts from 0 as the dialog does, so March is 2 on the way in and on the way out.
void AndroidNativePicker::ShowDatePicker(OnDatePicked onDatePicked) {
    const std::tm today = LocalNow();
    ShowDialog<3>("android.app.DatePickerDialog", kDateListener, "onDateSet",
                  [onDatePicked = std::move(onDatePicked)](const std::array<int, 3>& date) {
                      // An empty callback is allowed; the choice is then dropped.
                      if (onDatePicked) onDatePicked(date[0], date[1], date[2]);
                  },
                  {today.tm_year + 1900, today.tm_mon, today.tm_mday});
}

void AndroidNativePicker::ShowTimePicker(OnTimePicked onTimePicked) {
    const std::tm now = LocalNow();
    ShowDialog<2>("android.app.TimePickerDialog", kTimeListener, "onTimeSet",
                  [onTimePicked = std::move(onTimePicked)](const std::array<int, 2>& time) {
                      if (onTimePicked) onTimePicked(time[0], time[1]);
                  },
                  {now.tm_hour, now.tm_min, true});
}

// Fills an edit intent for a calendar event and starts it from the activity. The times stay
// 64-bit, since milliseconds since the epoch do not fit in an int.
void AndroidNativePicker::SaveEvent(std::int64_t begin, std::int64_t end, const std::string& location) {
    std::shared_ptr<host::Host> host = host::Installed();
    if (host == nullptr) return;
    std::optional<host::ObjectRef> intent = New(*host, "android.content.Intent", {"android.intent.action.EDIT"});
    if (!intent) return;
    host->CallVoidMethod(*intent, "setType", {"vnd.android.cursor.item/event"});
    const std::vector<std::pair<const char*, host::Arg>> extras = {
        {"beginTime", begin},        {"endTime", end},       {"allDay", false},
        {"rrule", "FREQ=YEARLY"},    {"title", kEventTitle}, {"description", kEventDescription},
        {"eventLocation", location},
    };
    // Each extra keeps the type its Arg holds, which decides the putExtra overload the host's side
    // has to match: long, boolean or string.
    for (const auto& [key, value] : extras) host->CallVoidMethod(*intent, "putExtra", {key, value});
    if (std::optional<host::ObjectRef> activity = GetActivity()) {
        host->CallVoidMethod(*activity, "startActivity", {*intent});
    }
}

// The action is wrapped in a Runnable proxy that owns it, so what it captures by reference must
// still exist when the UI thread gets to it.
void AndroidNativePicker::RunOnUiThread(std::function<void()> action) {
    std::shared_ptr<host::Host> host = host::Installed();
    // An activity implies an installed host, which is why the host is used below without a test of
    // its own.
    std::optional<host::ObjectRef> activity = GetActivity();
    if (!activity) return;
    host::ObjectRef runnable = host->NewProxy(
        "java.lang.Runnable", [action = std::move(action)](std::string_view method, const std::vector<host::Arg>&) {
            if (method == "run" && action) action();
        });
    host->CallVoidMethod(*activity, "runOnUiThread", {runnable});
}
